#include "window/design.h"

#include <QApplication>
#include <QColor>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>

namespace mirvalde {
namespace {

const QColor lightGreen(192, 255, 192);
const QColor red(255, 0, 0);
const QColor lightYellow(255, 255, 128);

enum class Face { Gothic, HeavyGothic };

struct FontDesign {
  Face face;
  qreal points;
  bool bold;
};

struct ControlDesign {
  const char* name;
  QRect twips;  // left, top, width, height in the client area
  std::optional<QColor> background;
  std::optional<QColor> textColour;
  Qt::Alignment alignment;
  std::optional<FontDesign> font;
};

const Qt::Alignment centred = Qt::AlignCenter;
const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;

// clang-format off
const ControlDesign controls[] = {
    {"Command1", {3720, 1200, 1215, 495}, {},          {},  {},      FontDesign{Face::Gothic, 15.75, true}},
    {"Label2",   {120, 1200, 2295, 495},  red,         {},  centred, FontDesign{Face::Gothic, 24, true}},
    {"Label3",   {120, 1920, 3735, 615},  lightYellow, {},  right,   FontDesign{Face::Gothic, 24, true}},
    {"Text1",    {3840, 1920, 1335, 495}, lightYellow, {},  centred, FontDesign{Face::Gothic, 24, true}},
    {"Label4",   {5280, 1800, 855, 735},  lightYellow, red, centred, FontDesign{Face::Gothic, 36, true}},
    {"Command2", {4920, 1200, 1215, 495}, {},          {},  {},      FontDesign{Face::Gothic, 15.75, true}},
    {"Label5",   {120, 1800, 5055, 735},  lightYellow, {},  {},      FontDesign{Face::HeavyGothic, 36, false}},
    {"Image1",   {120, 120, 6015, 975},   {},          {},  {},      {}},
    {"Image2",   {2040, 2640, 4155, 390}, {},          {},  {},      {}},
};
// clang-format on

QRect pixels(const QRect& twips) {
  return {twips.x() / twipsPerPixel, twips.y() / twipsPerPixel, twips.width() / twipsPerPixel,
          twips.height() / twipsPerPixel};
}

// IPAGothic is fixed-pitch like the face it stands in for. Where fonts come
// from fontconfig the stand-in is asked for first: a family that is not
// installed costs a fontconfig fallback sort for every script drawn in it,
// a good part of the window's start-up, and the designed face is a Windows one.
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
const QStringList gothicFamilies{"IPAGothic", "ＭＳ ゴシック", "Noto Sans CJK JP"};
#else
const QStringList gothicFamilies{"ＭＳ ゴシック", "IPAGothic", "Noto Sans CJK JP"};
#endif

QFont font(const FontDesign& design) {
  QFont font;
  if (design.face == Face::Gothic) {
    font.setFamilies(gothicFamilies);
    font.setWeight(design.bold ? QFont::Bold : QFont::Normal);
  } else {
    // An extra-bold face by design; Debian's heaviest Gothic stands in for it.
    font.setFamilies({"ＤＨＰ特太ゴシック体", "Noto Sans CJK JP Black", "Noto Sans CJK JP"});
    font.setWeight(QFont::Black);
  }
  font.setPointSizeF(design.points);
  return font;
}

void apply(QWidget* control, const ControlDesign& design) {
  control->setGeometry(pixels(design.twips));
  QPalette palette = control->palette();
  if (design.background) {
    // Labels paint the Window role, the answer box its Base role.
    palette.setColor(QPalette::Window, *design.background);
    palette.setColor(QPalette::Base, *design.background);
    control->setAutoFillBackground(true);
  }
  if (design.textColour) palette.setColor(QPalette::WindowText, *design.textColour);
  control->setPalette(palette);
  if (design.font) control->setFont(font(*design.font));
  if (!design.alignment) return;
  if (auto* label = qobject_cast<QLabel*>(control)) label->setAlignment(design.alignment);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setAlignment(design.alignment);
}

}  // namespace

QFont designedFont(const QString& controlName) {
  for (const auto& design : controls) {
    if (controlName == QLatin1String(design.name) && design.font) return font(*design.font);
  }
  return {};
}

QFont fittingFont(const QString& controlName, const QString& text, qreal room) {
  constexpr qreal smallest = 4;  // points; a longer text is cut rather than made unreadable
  constexpr qreal step = 0.25;
  QFont font = designedFont(controlName);
  const qreal width = QFontMetricsF(font).horizontalAdvance(text);
  if (width <= room) return font;
  // Widths grow about in step with the size: start close to the fit, then
  // step down past what hinting rounds up.
  const qreal estimate = std::floor(font.pointSizeF() * room / width / step) * step;
  font.setPointSizeF(std::max(smallest, estimate));
  while (QFontMetricsF(font).horizontalAdvance(text) > room && font.pointSizeF() > smallest) {
    font.setPointSizeF(font.pointSizeF() - step);
  }
  return font;
}

void setFittingText(QLabel* label, const QString& text) {
  label->setFont(fittingFont(label->objectName(), text, label->contentsRect().width()));
  label->setText(text);
}

// A line edit lays its empty text out the moment it is made, in the
// application's font. Left as the desktop's, that font's face (DejaVu Sans
// on Debian) is looked up and opened for no control at all: every control
// draws in its own designed font. The context menu of the answer box is the
// one thing drawn in the desktop's font, so menus keep it.
void applyFormFont(QWidget* form) {
  // Setting the application's font forgets every font set for a class.
  const QFont menus = QApplication::font("QMenu");
  const QFont gothic = designedFont("Text1");
  QApplication::setFont(gothic);
  QApplication::setFont(menus, "QMenu");
  form->setFont(gothic);
}

void applyDesign(QWidget* form) {
  form->setFixedSize(formTwips / twipsPerPixel);
  QPalette palette = form->palette();
  palette.setColor(QPalette::Window, lightGreen);
  form->setPalette(palette);
  for (const auto& design : controls) {
    if (auto* control = form->findChild<QWidget*>(design.name)) apply(control, design);
  }
}

}  // namespace mirvalde
