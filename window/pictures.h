// The pictures a plain screen shows and the window's icon, built into the
// program already decoded.
#pragma once

#include <QPixmap>
#include <QRgb>
#include <span>

namespace mirvalde {

/// A picture as the build wrote it: one byte a pixel, rows padded to whole
/// 32-bit words, each byte an index into the picture's colours.
struct Picture {
  int width;
  int height;
  const uchar* pixels;
  std::span<const QRgb> colours;  // 0xAARRGGBB, alpha not premultiplied
};

/// The picture in the screen's own pixel format, ready to draw.
[[nodiscard]] QPixmap pixmap(const Picture& picture);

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
