#include "window/pictures.h"

#include <QImage>
#include <QList>

namespace mirvalde {

// Converted, not kept indexed: Qt 6.4 loses an indexed pixmap's colours
// whenever it copies part of one (QLabel does when it rescales its picture
// for a screen of another ratio), and then draws black or crashes.
QPixmap pixmap(const Picture& picture) {
  const int bytesPerLine = (picture.width + 3) / 4 * 4;
  QImage image(picture.pixels, picture.width, picture.height, bytesPerLine,
               QImage::Format_Indexed8);
  image.setColorTable(QList<QRgb>(picture.colours.begin(), picture.colours.end()));
  return QPixmap::fromImage(image);
}

}  // namespace mirvalde
