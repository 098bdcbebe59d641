#include "pictures.h"

#include <QImage>
#include <QList>

#include "picture_rows.h"

namespace mirvalde {

// Converted, not kept indexed: Qt 6.4 loses an indexed pixmap's colours
// whenever it copies part of one (QLabel does when it rescales its picture
// for a screen of another ratio), and then draws black or crashes.
QPixmap pixmap(const Picture& picture) {
  QImage image(picture.pixels, picture.width, picture.height, bytesPerLine(picture.width),
               QImage::Format_Indexed8);
  image.setColorTable(QList<QRgb>(picture.colours.begin(), picture.colours.end()));
  return QPixmap::fromImage(image);
}

// The ones a plain screen shows are built in, decoded. Above ratio 1 the
// drawing at twice the resolution serves, decoded here from its GIF: loaded
// from its "@2x" name it carries ratio 2 and is drawn pixel for pixel at
// ratio 2; at any other ratio it is scaled smoothly to the screen's own
// pixels once, here, since a label would resample it without smoothing every
// time it paints. Should it fail to load, the plain picture, enlarged, is
// better than a blank.
QPixmap sharpPicture(const Picture& plain, const QString& doubled, qreal ratio) {
  if (ratio <= 1) return pixmap(plain);
  const QPixmap sharp(doubled);
  if (sharp.isNull()) return pixmap(plain);
  if (ratio == sharp.devicePixelRatio()) return sharp;
  const QSizeF natural = sharp.deviceIndependentSize();
  QPixmap scaled =
      sharp.scaled((natural * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  scaled.setDevicePixelRatio(ratio);
  return scaled;
}

}  // namespace mirvalde
