// How Form1 and its controls look before any event has run: places and sizes
// in twips, colours, alignment and fonts, as one table.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

class QLabel;
class QWidget;

namespace mirvalde {

/// Twips per pixel at 96 dots per inch; Qt scales logical pixels for other screens.
inline constexpr int twipsPerPixel = 15;

/// The client area of Form1, in twips.
inline constexpr QSize formTwips{6240, 3105};

/// The designed font of a control, with Debian's Japanese Gothic faces behind
/// the faces it was designed for.
[[nodiscard]] QFont designedFont(const QString& controlName);

/// Makes the answer box's face the font the program and `form` start in, so
/// that the controls made after this open no other face; popup menus keep
/// the desktop's font.
void applyFormFont(QWidget* form);

/// Places, sizes, colours, alignment and fonts of every control named in the
/// table, found among the children of `form` by object name.
void applyDesign(QWidget* form);

/// The control's designed font, or a smaller one where `text` would be wider
/// than `room` logical pixels.
[[nodiscard]] QFont fittingFont(const QString& controlName, const QString& text, qreal room);

/// Shows `text` in the label's designed font, or in a smaller one where the
/// text would not fit its width: the whole text always stays in view.
void setFittingText(QLabel* label, const QString& text);

}  // namespace mirvalde
