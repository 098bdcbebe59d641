#include "pictures.h"

#include <QImage>
#include <QList>
#include <algorithm>

#include "design.h"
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

// The ones a plain screen shows are built in, decoded. Above ratio 1 a
// denser drawing serves, decoded here from its GIF: the least dense that
// needs no enlarging (the densest where none is dense enough). Loaded from
// its "@2x" or "@3x" name it carries that ratio and is drawn pixel for
// pixel on a screen of that ratio; at any other ratio it is scaled smoothly
// to the screen's own pixels once, here, since a label would resample it
// without smoothing every time it paints. A drawing that cannot be read
// gives way to the next less dense, and at last to the plain picture,
// enlarged: better than a blank.
QPixmap sharpPicture(const Picture& plain, std::string_view name, qreal ratio) {
  if (ratio <= 1) return pixmap(plain);
  auto density = std::find_if(denserDrawings.begin(), denserDrawings.end(),
                              [&](int drawn) { return drawn >= ratio; });
  if (density == denserDrawings.end()) --density;
  for (;; --density) {
    const QPixmap sharp(":/" + fromUtf8(design::pictureFile(name, *density)));
    if (!sharp.isNull()) {
      if (ratio == sharp.devicePixelRatio()) return sharp;
      QPixmap scaled = sharp.scaled((sharp.deviceIndependentSize() * ratio).toSize(),
                                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      scaled.setDevicePixelRatio(ratio);
      return scaled;
    }
    if (density == denserDrawings.begin()) return pixmap(plain);
  }
}

}  // namespace mirvalde
