// The design table applied to Qt: places, sizes, colours, alignment and
// fonts of Form1 and its controls.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <array>

#include "controls.h"
#include "design_table.h"

class QLabel;
class QWidget;

namespace mirvalde {

/// Form1's widgets, indexed by control.
using Widgets = std::array<QWidget*, allControls.size()>;

/// A text of the rules (UTF-8) as Qt holds it.
[[nodiscard]] QString fromUtf8(std::string_view text);

/// A place of the table in Qt's logical pixels.
[[nodiscard]] QRect pixelRect(design::Rect twips);

/// A colour of the table.
[[nodiscard]] QColor qColor(design::Rgb rgb);

/// A control's designed font, with the faces that stand in for the designed one.
[[nodiscard]] QFont designedFont(const design::Font& design);

/// The font of a control in the table; that of the answer box for the form.
[[nodiscard]] QFont designedFont(Control control);

/// Makes the answer box's face the application's font, so that the controls
/// made after this open no other face; popup menus keep the desktop's font.
/// Once, at application start.
void prepareApplicationFont();

/// Form1's size, colours and caption, and every control's place, colours,
/// alignment, font and caption, from the table.
void applyDesign(const Widgets& widgets);

/// `designed`, or a smaller size of it where `text` would be wider than `room`
/// logical pixels.
[[nodiscard]] QFont fittingFont(const QFont& designed, const QString& text, qreal room);

/// Shows `text` in the label's designed font, or in a smaller one where the
/// text would not fit its width: the whole text always stays in view.
void setFittingText(QLabel* label, const QFont& designed, const QString& text);

}  // namespace mirvalde
