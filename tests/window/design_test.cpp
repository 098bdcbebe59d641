// Form1 as designed: places in twips, colours, fonts that can draw the
// program's own characters, pictures at their natural size.
#include "design.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QRawFont>
#include <QScreen>
#include <QTest>
#include <QtMath>
#include <memory>
#include <utility>

#include "accessibility.h"
#include "answer_box.h"
#include "drill_window.h"
#include "pictures.h"
#include "spoken.h"

using mirvalde::Control;
using mirvalde::testing::DrillWindow;
namespace design = mirvalde::design;

namespace {

const char* nameOf(Control control) { return mirvalde::designerName(control).data(); }

}  // namespace

Q_DECLARE_METATYPE(Control)

class DesignTest : public QObject {
  Q_OBJECT

 private slots:
  void formIsFixedWithCloseOnly();
  void everyRowFindsItsControl();
  void controlsStandWhereDesigned_data();
  void controlsStandWhereDesigned();
  void coloursAndAlignment_data();
  void coloursAndAlignment();
  void stripLiesBeneathExpressionAndBox();
  void fontsDrawTheProgramsCharacters_data();
  void fontsDrawTheProgramsCharacters();
  void contextMenuKeepsTheDesktopsFont();
  void picturesAndIcon();
  void picturesDrawnPixelForPixel_data();
  void picturesDrawnPixelForPixel();
  void picturesFollowTheScreen();
  void missingSharpPictureFallsBackToThePlainOne();
  void pictureScaledDownFromTheDenserDrawing_data();
  void pictureScaledDownFromTheDenserDrawing();
  void windowScalesWithTheScreen();
  void widestExpressionStaysInView();
  void answerBoxCutsLongText();
  void wholeAnswerInView_data();
  void wholeAnswerInView();
};

void DesignTest::formIsFixedWithCloseOnly() {
  DrillWindow w;
  QCOMPARE(w.form()->windowTitle(), "Mirvalde");
  QCOMPARE(w.form()->size(), mirvalde::pixelRect(design::formTwips).size());
  QCOMPARE(w.form()->minimumSize(), w.form()->maximumSize());
  const Qt::WindowFlags flags = w.form()->windowFlags();
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  QCOMPARE(w.form()->palette().color(QPalette::Window), mirvalde::qColor(design::formBackground));
}

// A row of the design or the accessibility table that names no control of
// the window would be skipped unseen.
void DesignTest::everyRowFindsItsControl() {
  DrillWindow w;
  for (const auto& row : design::controls) {
    QVERIFY2(w.form()->findChild<QWidget*>(nameOf(row.control)), nameOf(row.control));
  }
  for (const auto& row : mirvalde::controlSpeech()) {
    QVERIFY2(w.form()->findChild<QWidget*>(nameOf(row.control)), nameOf(row.control));
  }
}

void DesignTest::controlsStandWhereDesigned_data() {
  QTest::addColumn<Control>("control");
  for (const auto& row : design::controls) QTest::newRow(nameOf(row.control)) << row.control;
}

// Where the table puts it, shown at start only where the form loads with
// it, taking the focus only where the table gives it a place in the tab order.
void DesignTest::controlsStandWhereDesigned() {
  QFETCH(Control, control);
  const design::ControlDesign& row = design::of(control);
  DrillWindow w;
  QWidget* widget = w.control(nameOf(control));
  QCOMPARE(widget->geometry(), mirvalde::pixelRect(row.twips));
  QCOMPARE(widget->isVisible(), row.shownAtDesign && control != Control::Command2);
  const bool takesFocus = row.kind == design::Kind::Button || row.kind == design::Kind::TextBox;
  QCOMPARE(widget->focusPolicy() != Qt::NoFocus, takesFocus);
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    QCOMPARE(button->text(), mirvalde::fromUtf8(row.caption));
  }
}

void DesignTest::coloursAndAlignment_data() {
  QTest::addColumn<Control>("control");
  for (const auto& row : design::controls) {
    if (row.kind == design::Kind::Label) QTest::newRow(nameOf(row.control)) << row.control;
  }
}

void DesignTest::coloursAndAlignment() {
  QFETCH(Control, control);
  const design::ControlDesign& row = design::of(control);
  const QColor plain = QApplication::palette().color(QPalette::WindowText);
  const Qt::Alignment alignment = row.align == design::Align::Centre  ? Qt::AlignHCenter
                                  : row.align == design::Align::Right ? Qt::AlignRight
                                                                      : Qt::AlignLeft;
  DrillWindow w;
  QLabel* label = w.label(nameOf(control));
  QVERIFY(label->autoFillBackground());
  QCOMPARE(label->palette().color(QPalette::Window), mirvalde::qColor(*row.background));
  QCOMPARE(label->palette().color(QPalette::WindowText),
           row.textColour ? mirvalde::qColor(*row.textColour) : plain);
  QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, alignment);
  QCOMPARE(label->alignment() & Qt::AlignVertical_Mask, Qt::AlignVCenter);
  QCOMPARE(label->frameShape(), QFrame::NoFrame);
}

void DesignTest::stripLiesBeneathExpressionAndBox() {
  DrillWindow w;
  w.press(Qt::Key_Return);
  QWidget* strip = w.label("Label5");
  QCOMPARE(w.text1()->palette().color(QPalette::Base),
           mirvalde::qColor(*design::of(Control::Text1).background));
  QVERIFY(!w.text1()->hasFrame());
  QCOMPARE(w.text1()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  for (QWidget* above :
       {static_cast<QWidget*>(w.label("Label3")), static_cast<QWidget*>(w.text1())}) {
    QVERIFY(strip->geometry().contains(above->geometry()));
    // Where both stand, the one on top is what the point shows.
    QCOMPARE(w.form()->childAt(above->geometry().center()), above);
  }
  QVERIFY(w.label("Label5")->text().isEmpty());
}

void DesignTest::fontsDrawTheProgramsCharacters_data() {
  QTest::addColumn<Control>("control");
  for (const auto& row : design::controls) {
    if (row.font) QTest::newRow(nameOf(row.control)) << row.control;
  }
}

// The face the font resolves to must hold every character the program shows:
// without a Japanese face each kanji draws as a box.
void DesignTest::fontsDrawTheProgramsCharacters() {
  QFETCH(Control, control);
  const design::Font designed = *design::of(control).font;
  DrillWindow w;
  const QFont font = w.control(nameOf(control))->font();
  QCOMPARE(font.pointSizeF(), designed.points);
  QCOMPARE(font.weight(), static_cast<QFont::Weight>(designed.weight));
  const QRawFont face = QRawFont::fromFont(font);
  QVERIFY(face.isValid());
  for (const QChar c : QString("出題判定第問＋＝？○×0123456789()+-")) {
    QVERIFY2(face.supportsCharacter(c),
             qPrintable(QString("%1 lacks %2").arg(face.familyName(), c)));
  }
}

// The window's controls start in the answer box's face, so that no other
// face is opened; the box's context menu, the one thing drawn in the
// desktop's font, still is, however many windows have been made.
void DesignTest::contextMenuKeepsTheDesktopsFont() {
  const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  for (int made = 0; made < 2; ++made) {
    DrillWindow w;
    QCOMPARE(w.form()->font(), mirvalde::designedFont(Control::Text1));
    const std::unique_ptr<QMenu> menu(w.text1()->createStandardContextMenu());
    menu->ensurePolished();
    QCOMPARE(menu->font(), desktop);
  }
}

void DesignTest::picturesAndIcon() {
  DrillWindow w;
  for (const char* name : {"Image1", "Image2"}) {
    const QLabel* image = w.label(name);
    QVERIFY2(!image->pixmap().isNull(), name);
    QCOMPARE(image->pixmap().deviceIndependentSize().toSize(), image->size());
  }
  const QIcon icon = w.form()->windowIcon();
  QVERIFY(!icon.isNull());
  QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
  // The window reads the icon from its PNG twin; a remade pair must still match.
  const QImage ico(MIRVALDE_ASSETS "/mirvalde.ico");
  QVERIFY(!ico.isNull());
  QCOMPARE(icon.pixmap(QSize(32, 32), 1).toImage().convertToFormat(QImage::Format_ARGB32),
           ico.convertToFormat(QImage::Format_ARGB32));
  // Drawn again at twice the resolution, not the small one enlarged.
  QImage sharp = QImage(MIRVALDE_ASSETS "/mirvalde-64.png")
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  sharp.setDevicePixelRatio(2);
  QCOMPARE(
      icon.pixmap(QSize(32, 32), 2).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
      sharp);
}

namespace {

// At ratios 2 and 3 the pictures on screen are the ones drawn at two and
// three times the resolution, pixel for pixel; at ratio 1 the original ones.
// At a ratio in between, the label's pixmap has exactly the screen's pixels,
// so that painting it resamples nothing.
void compareDrawnPicture(QLabel* image, const QString& file, qreal ratio) {
  if (ratio != 1 && ratio != 2 && ratio != 3) {
    const QSize screenPixels = image->pixmap().size();
    QCOMPARE(image->pixmap().devicePixelRatio(), ratio);
    QVERIFY(qAbs(screenPixels.width() - image->width() * ratio) <= 1);
    QVERIFY(qAbs(screenPixels.height() - image->height() * ratio) <= 1);
    return;
  }
  const QImage drawn = image->grab().toImage();
  const QImage original(MIRVALDE_ASSETS "/" + QString::fromStdString(design::pictureFile(
                                                  file.toStdString(), static_cast<int>(ratio))));
  QCOMPARE(drawn.size(), original.size());
  QCOMPARE(drawn, original.convertToFormat(drawn.format()));
}

}  // namespace

void DesignTest::picturesDrawnPixelForPixel_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("file");
  QTest::newRow("title banner") << "Image1"
                                << "title";
  QTest::newRow("credit strip") << "Image2"
                                << "credit";
}

void DesignTest::picturesDrawnPixelForPixel() {
  QFETCH(QString, name);
  QFETCH(QString, file);
  DrillWindow w;
  compareDrawnPicture(w.label(name.toLatin1()), file, w.form()->devicePixelRatioF());
}

// Moved between a plain screen and a dense one, the window draws the
// pictures for the screen it is on.
void DesignTest::picturesFollowTheScreen() {
  QScreen* plain = nullptr;
  QScreen* dense = nullptr;
  for (QScreen* screen : QGuiApplication::screens()) {
    (screen->devicePixelRatio() == 1 ? plain : dense) = screen;
  }
  if (!plain || !dense) {
    // Where the two screens were set up, they must have taken, or this would pass unrun.
    if (qEnvironmentVariableIsSet("MIRVALDE_TWO_SCREENS")) QFAIL("the second screen did not take");
    QSKIP("needs a screen of ratio 1 and one of another ratio");
  }
  DrillWindow w;
  for (QScreen* screen : {dense, plain, dense}) {
    w.form()->move(screen->geometry().topLeft() + QPoint(10, 10));
    QTRY_COMPARE(w.form()->screen(), screen);
    compareDrawnPicture(w.label("Image1"), "title", screen->devicePixelRatio());
    compareDrawnPicture(w.label("Image2"), "credit", screen->devicePixelRatio());
  }
}

// A dense screen whose denser drawings cannot be read still shows the
// picture, the plain one enlarged, never a blank.
void DesignTest::missingSharpPictureFallsBackToThePlainOne() {
  for (const qreal ratio : {1.5, 2.0, 3.0}) {
    const QPixmap shown = mirvalde::sharpPicture(mirvalde::pictures::title, "missing", ratio);
    QVERIFY(!shown.isNull());
    QCOMPARE(shown.toImage(), mirvalde::pixmap(mirvalde::pictures::title).toImage());
  }
  const QPixmap sharp = mirvalde::sharpPicture(mirvalde::pictures::title, "title", 2);
  QCOMPARE(sharp.deviceIndependentSize(),
           QSizeF(mirvalde::pictures::title.width, mirvalde::pictures::title.height));
}

// Between the ratios drawn for, the denser drawing is scaled down to the
// screen's pixels, never the less dense one enlarged: at 2.5 from the third
// drawing, above 3 the densest there is.
void DesignTest::pictureScaledDownFromTheDenserDrawing_data() {
  QTest::addColumn<qreal>("ratio");
  QTest::addColumn<int>("drawn");
  QTest::newRow("1.25") << 1.25 << 2;
  QTest::newRow("2.5") << 2.5 << 3;
  QTest::newRow("4") << 4.0 << 3;
}

void DesignTest::pictureScaledDownFromTheDenserDrawing() {
  QFETCH(qreal, ratio);
  QFETCH(int, drawn);
  const QPixmap shown = mirvalde::sharpPicture(mirvalde::pictures::credit, "credit", ratio);
  QCOMPARE(shown.devicePixelRatio(), ratio);
  const QImage drawing(MIRVALDE_ASSETS "/" +
                       QString::fromStdString(design::pictureFile("credit", drawn)));
  QImage expected = drawing.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  expected.setDevicePixelRatio(ratio);
  QCOMPARE(shown.toImage().convertToFormat(QImage::Format_ARGB32),
           expected.convertToFormat(QImage::Format_ARGB32));
}

// On a high-density screen the window is that many times larger in the
// screen's pixels, and every control keeps its place in it.
void DesignTest::windowScalesWithTheScreen() {
  DrillWindow w;
  w.press(Qt::Key_Return);
  const qreal ratio = w.form()->devicePixelRatioF();
  const QImage shot = w.form()->grab().toImage();
  const QSize size = mirvalde::pixelRect(design::formTwips).size();
  QVERIFY(qAbs(shot.width() - size.width() * ratio) <= 1);
  QVERIFY(qAbs(shot.height() - size.height() * ratio) <= 1);
  const QColor green = mirvalde::qColor(design::formBackground);
  const auto colourAt = [&](QPoint logical) {
    return shot.pixelColor((QPointF(logical) * ratio).toPoint());
  };
  for (const char* name : {"Label2", "Label4", "Label5"}) {
    const QLabel* label = w.label(name);
    const QColor colour = label->palette().color(QPalette::Window);
    const QRect place = label->geometry();
    // Just inside each corner the control's colour, just outside the window's.
    QCOMPARE(colourAt(place.topLeft() + QPoint(2, 2)), colour);
    QCOMPARE(colourAt(place.bottomRight() - QPoint(2, 2)), colour);
    QCOMPARE(colourAt(place.topLeft() - QPoint(2, 2)), green);
    QCOMPARE(colourAt(place.bottomRight() + QPoint(3, 3)), green);
  }
}

// The expression grows with the range; at the widest it must still show whole.
void DesignTest::widestExpressionStaysInView() {
  DrillWindow w;
  QLabel* label = w.label("Label3");
  for (const QString text : {"(-32767)＋(-32767)＝", "(-10)＋(+9)＝", "0＋0＝"}) {
    mirvalde::setFittingText(label, mirvalde::designedFont(Control::Label3), text);
    QCOMPARE(label->text(), text);
    QVERIFY(QFontMetricsF(label->font()).horizontalAdvance(text) <= label->contentsRect().width());
    QVERIFY(label->font().pointSizeF() > 8);
  }
  QCOMPARE(label->font().pointSizeF(), design::of(Control::Label3).font->points);
}

// A longer text is cut, not refused: what fits stays, and so does what the
// learner typed before it.
void DesignTest::answerBoxCutsLongText() {
  DrillWindow w;
  w.press(Qt::Key_Return);
  QCOMPARE(w.text1()->maxLength(), mirvalde::answerBoxMaxLength);
  QCOMPARE(mirvalde::answerBoxMaxLength, 32767);
  const QString longAnswer = "1" + QString(40000, '0');
  w.type("7");
  w.text1()->insert(longAnswer);
  QCOMPARE(w.text1()->text().size(), mirvalde::answerBoxMaxLength);
  QCOMPARE(w.text1()->text(), "7" + longAnswer.left(mirvalde::answerBoxMaxLength - 1));
  w.text1()->insert("5");
  QCOMPARE(w.text1()->text().size(), mirvalde::answerBoxMaxLength);
  QVERIFY(!w.text1()->text().contains('5'));
}

namespace {

// The first and last columns of an image that hold dark ink (the lettering),
// in device pixels; -1 when there are none.
std::pair<int, int> inkColumns(const QImage& image) {
  int first = -1;
  int last = -1;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (qGray(image.pixel(x, y)) < 96) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  }
  return {first, last};
}

// `text` drawn on its own in `font`, wide enough for all of it, as a widget
// on the same screen draws it.
QImage drawnAlone(const QString& text, const QFont& font) {
  QLabel alone(text);
  alone.setFont(font);
  alone.setContentsMargins(20, 0, 20, 0);
  alone.adjustSize();
  return alone.grab().toImage();
}

}  // namespace

void DesignTest::wholeAnswerInView_data() {
  QTest::addColumn<QString>("committed");
  QTest::addColumn<QString>("composing");

  QTest::newRow("-1000 committed") << "－１０００"
                                   << "";
  QTest::newRow("-1000 composing") << ""
                                   << "－１０００";
  QTest::newRow("-1000 half composed") << "－１"
                                       << "０００";
  QTest::newRow("1000 committed") << "１０００"
                                  << "";
  QTest::newRow("narrow -1000") << "-1000"
                                << "";
  QTest::newRow("-50 composing") << ""
                                 << "－５０";
}

// What the learner types must show whole, not scrolled: the box's lettering
// shrinks, and grows back for the next answer.
void DesignTest::wholeAnswerInView() {
  QFETCH(QString, committed);
  QFETCH(QString, composing);
  DrillWindow w;
  w.press(Qt::Key_Return);
  w.type(committed);
  if (!composing.isEmpty()) w.compose(composing);
  const QString shown = committed + composing;
  QCOMPARE(w.answerBox()->shownText(), shown);

  // Scrolled or cut, the lettering would be narrower than the whole text drawn
  // alone by at least a digit.
  const qreal ratio = w.form()->devicePixelRatioF();
  // Read-only, the box draws no text cursor: only the lettering is ink.
  w.text1()->setReadOnly(true);
  const auto [first, last] = inkColumns(w.text1()->grab().toImage());
  w.text1()->setReadOnly(false);
  QCOMPARE(w.answerBox()->shownText(), shown);
  const auto [aloneFirst, aloneLast] = inkColumns(drawnAlone(shown, w.text1()->font()));
  const int width = last - first;
  const int whole = aloneLast - aloneFirst;
  QVERIFY2(qAbs(width - whole) <= qCeil(2 * ratio),
           qPrintable(QString("shown %1 device pixels wide, whole %2").arg(width).arg(whole)));
  QVERIFY(w.text1()->font().pointSizeF() >= 12);

  if (!composing.isEmpty()) w.commit(composing);
  QCOMPARE(w.text1()->text(), shown);
  w.press(Qt::Key_Tab);
  w.click(w.text1());
  QCOMPARE(w.text1()->text(), "");
  QCOMPARE(w.text1()->font().pointSizeF(), design::of(Control::Text1).font->points);
}

MIRVALDE_TEST_MAIN(DesignTest)
#include "design_test.moc"
