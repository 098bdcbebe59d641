#include "design.h"

#include <QApplication>
#include <QColor>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace mirvalde {
namespace {

Qt::Alignment alignment(design::Align align) {
  switch (align) {
    case design::Align::Left:
      return Qt::AlignLeft | Qt::AlignVCenter;
    case design::Align::Centre:
      return Qt::AlignCenter;
    case design::Align::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
  }
  return {};
}

// Where fonts come from fontconfig the Gothic stand-in is asked for first: a
// family that is not installed costs a fontconfig fallback sort for every
// script drawn in it, a good part of the window's start-up, and the designed
// face is a Windows one. (The heavy face draws no text: the strip has none.)
QStringList families(design::Face face) {
  const bool gothic = face == design::Face::Gothic;
  QStringList names;
  for (const std::string_view name : gothic ? design::gothicFaces : design::heavyGothicFaces) {
    names << fromUtf8(name);
  }
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  if (gothic) names.move(1, 0);
#endif
  return names;
}

void apply(QWidget* control, const design::ControlDesign& design) {
  control->setGeometry(pixelRect(design.twips));
  QPalette palette = control->palette();
  if (design.background) {
    // Labels paint the Window role, the answer box its Base role.
    palette.setColor(QPalette::Window, qColor(*design.background));
    palette.setColor(QPalette::Base, qColor(*design.background));
    control->setAutoFillBackground(true);
  }
  if (design.textColour) palette.setColor(QPalette::WindowText, qColor(*design.textColour));
  control->setPalette(palette);
  if (design.font) control->setFont(designedFont(*design.font));
  if (auto* label = qobject_cast<QLabel*>(control)) label->setAlignment(alignment(design.align));
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setAlignment(alignment(design.align));
  if (auto* button = qobject_cast<QPushButton*>(control)) button->setText(fromUtf8(design.caption));
  control->setVisible(design.shownAtDesign);
}

}  // namespace

QRect pixelRect(design::Rect twips) {
  const design::Rect p = design::pixels(twips);
  return {p.left, p.top, p.width, p.height};
}

QColor qColor(design::Rgb rgb) { return {rgb.red, rgb.green, rgb.blue}; }

QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont designedFont(const design::Font& design) {
  QFont font;
  font.setFamilies(families(design.face));
  font.setWeight(static_cast<QFont::Weight>(design.weight));
  font.setPointSizeF(design.points);
  return font;
}

QFont designedFont(Control control) {
  if (control == Control::Form1) control = Control::Text1;
  const auto& design = design::of(control);
  return design.font ? designedFont(*design.font) : QFont();
}

// A line edit lays its empty text out the moment it is made, in the
// application's font. Left as the desktop's, that font's face (DejaVu Sans
// on Debian) is looked up and opened for no control at all: every control
// draws in its own designed font. The context menu of the answer box is the
// one thing drawn in the desktop's font, so menus keep it.
void prepareApplicationFont() {
  // Setting the application's font forgets every font set for a class.
  const QFont menus = QApplication::font("QMenu");
  QApplication::setFont(designedFont(Control::Form1));
  QApplication::setFont(menus, "QMenu");
}

void applyDesign(const Widgets& widgets) {
  QWidget* form = widgets[static_cast<std::size_t>(Control::Form1)];
  form->setWindowTitle(fromUtf8(design::formCaption));
  form->setFixedSize(pixelRect(design::formTwips).size());
  QPalette palette = form->palette();
  palette.setColor(QPalette::Window, qColor(design::formBackground));
  form->setPalette(palette);
  for (const auto& design : design::controls) {
    apply(widgets[static_cast<std::size_t>(design.control)], design);
  }
}

QFont fittingFont(const QFont& designed, const QString& text, qreal room) {
  const qreal smallest = designed.pointSizeF() * design::smallestFit;
  constexpr qreal step = 0.25;
  QFont font = designed;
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

void setFittingText(QLabel* label, const QFont& designed, const QString& text) {
  label->setFont(fittingFont(designed, text, label->contentsRect().width()));
  label->setText(text);
}

}  // namespace mirvalde
