// The pictures a plain screen shows and the window's icon, built into the
// program already decoded.
#pragma once

#include <QPixmap>
#include <QRgb>
#include <array>
#include <span>
#include <string_view>

namespace mirvalde {

/// A picture as the build wrote it (see picture_rows.h).
struct Picture {
  int width;
  int height;
  const uchar* pixels;
  std::span<const QRgb> colours;  // 0xAARRGGBB, alpha not premultiplied
};

/// The picture in the screen's own pixel format, ready to draw.
[[nodiscard]] QPixmap pixmap(const Picture& picture);

/// The device pixel ratios the pictures are drawn for beside 1, least first:
/// the resources ":/NAME@2x.gif" and ":/NAME@3x.gif".
inline constexpr std::array denserDrawings{2, 3};

/// The picture `name` for a screen of the given device pixel ratio: `plain`
/// at ratio 1; above it, one of its denser drawings in the screen's own
/// pixels, or `plain` where none can be read.
[[nodiscard]] QPixmap sharpPicture(const Picture& plain, std::string_view name, qreal ratio);

namespace pictures {

// From assets/: title.gif, credit.gif, and the icon, mirvalde.png (the
// pixels of mirvalde.ico), with mirvalde-64.png, the icon drawn at twice
// the resolution.
extern const Picture title;
extern const Picture credit;
extern const Picture icon;
extern const Picture icon64;

}  // namespace pictures
}  // namespace mirvalde
