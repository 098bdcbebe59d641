// How the build lays a decoded picture out for the program: one byte a
// pixel, each an index into the picture's colours, rows padded to whole
// 32-bit words as QImage wants them.
#pragma once

namespace mirvalde {

[[nodiscard]] constexpr int bytesPerLine(int width) noexcept { return (width + 3) / 4 * 4; }

}  // namespace mirvalde
