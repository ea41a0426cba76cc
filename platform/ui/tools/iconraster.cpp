// Build tool: draws an SVG picture at the given sizes and writes each as raw premultiplied
// 32-bit pixels, the form the programs copy straight into a pixmap.
//   iconraster PICTURE.svg SIZE OUTPUT [SIZE OUTPUT ...]
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: iconraster PICTURE.svg SIZE OUTPUT [SIZE OUTPUT ...]\n");
        return 2;
    }
    // No window system: the pictures hold no text, so no font is needed either.
    QCoreApplication app(argc, argv);
    const QString picture = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; i += 2) {
        const int size = QByteArray(argv[i]).toInt();
        QImageReader reader(picture, "svg");
        reader.setScaledSize(QSize(size, size));
        QImage image = reader.read();
        if (image.isNull()) {
            std::fprintf(stderr, "iconraster: %s: %s (Qt's svg image plugin comes with libqt6svg6)\n",
                         argv[1], qPrintable(reader.errorString()));
            return 1;
        }
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QFile out(QString::fromLocal8Bit(argv[i + 1]));
        if (!out.open(QIODevice::WriteOnly)
            || out.write(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()) != image.sizeInBytes()) {
            std::fprintf(stderr, "iconraster: cannot write %s\n", argv[i + 1]);
            return 1;
        }
    }
    return 0;
}
