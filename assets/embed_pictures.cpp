// Writes pictures into C++ source, decoded already: one byte a pixel, an
// index into the picture's own colours. The program then starts with no
// image decoder and no image plugin to load, and nothing to decode.
//
//   embed_pictures OUTPUT.cpp NAME=FILE...
//
// Every picture must have at most 256 colours (GIF has no more; the icons
// have a few dozen). A picture with more is refused rather than dithered.
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QList>
#include <QTextStream>
#include <cstdio>

#include "picture_rows.h"

namespace {

struct Decoded {
  QList<QRgb> colours;
  QByteArray rows;  // each padded as picture_rows.h says
};

using mirvalde::bytesPerLine;

bool decode(const QImage& image, Decoded& out) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  QHash<QRgb, int> index;
  out.rows = QByteArray(qsizetype(bytesPerLine(argb.width())) * argb.height(), '\0');
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      auto found = index.constFind(line[x]);
      if (found == index.constEnd()) {
        if (out.colours.size() == 256) return false;
        found = index.insert(line[x], int(out.colours.size()));
        out.colours.append(line[x]);
      }
      out.rows[qsizetype(y) * bytesPerLine(argb.width()) + x] = char(*found);
    }
  }
  return true;
}

void writeArray(QTextStream& out, const QString& declaration, const QStringList& items) {
  out << declaration << " = {";
  for (qsizetype i = 0; i < items.size(); ++i) {
    out << (i % 24 == 0 ? "\n    " : "") << items[i] << ',';
  }
  out << "\n};\n";
}

void writePicture(QTextStream& out, const QString& name, const QString& file, const QImage& image,
                  const Decoded& decoded) {
  QStringList bytes;
  for (const char byte : decoded.rows) bytes << QString::number(uchar(byte));
  QStringList colours;
  for (const QRgb colour : decoded.colours)
    colours << QString("0x%1").arg(colour, 8, 16, QChar('0'));
  out << "\n// " << QFileInfo(file).fileName() << ", " << image.width() << " x " << image.height()
      << '\n';
  writeArray(out, "alignas(4) const uchar " + name + "Pixels[]", bytes);
  writeArray(out, "const QRgb " + name + "Colours[]", colours);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp NAME=FILE...\n", argv[0]);
    return 2;
  }
  QString source;
  QTextStream out(&source);
  out << "// Made by embed_pictures at build time from the files named below.\n"
         "#include \"pictures.h\"\n\nnamespace mirvalde::pictures {\nnamespace {\n";
  QStringList definitions;
  for (int i = 2; i < argc; ++i) {
    const QString argument = QString::fromLocal8Bit(argv[i]);
    const QString name = argument.section('=', 0, 0);
    const QString file = argument.section('=', 1);
    const QImage image(file);
    Decoded decoded;
    if (image.isNull() || !decode(image, decoded)) {
      std::fprintf(stderr, "embed_pictures: %s: %s\n", qPrintable(file),
                   image.isNull() ? "cannot be read" : "has more than 256 colours");
      return 1;
    }
    writePicture(out, name, file, image, decoded);
    definitions << QString("const Picture %1{%2, %3, %1Pixels, %1Colours};")
                       .arg(name)
                       .arg(image.width())
                       .arg(image.height());
  }
  out << "\n}  // namespace\n\n"
      << definitions.join('\n') << "\n\n}  // namespace mirvalde::pictures\n";
  out.flush();
  QFile output(QString::fromLocal8Bit(argv[1]));
  if (!output.open(QIODevice::WriteOnly) ||
      output.write(source.toUtf8()) != source.toUtf8().size()) {
    std::fprintf(stderr, "embed_pictures: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
