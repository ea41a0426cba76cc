#include "platform/ui/icons.h"

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QString>

#include <cstring>

namespace platform {

namespace {

// A picture drawn at build time: px x px premultiplied 32-bit pixels in the resources. Copied
// into an image of its own, since resource data keeps no pixel alignment.
QPixmap storedPicture(const QString &path, int px)
{
    const QResource resource(path);
    const QByteArray pixels = resource.uncompressedData();
    QImage image(px, px, QImage::Format_ARGB32_Premultiplied);
    if (pixels.size() != image.sizeInBytes())
        return QPixmap();
    std::memcpy(image.bits(), pixels.constData(), size_t(pixels.size()));
    return QPixmap::fromImage(std::move(image));
}

QIcon storedIcon(const QString &name, std::initializer_list<int> sizes)
{
    QIcon icon;
    for (const int px : sizes) {
        const QPixmap picture = storedPicture(QStringLiteral(":/icons/%1/%2.argb").arg(px).arg(name), px);
        if (!picture.isNull())
            icon.addPixmap(picture);
    }
    return icon;
}

} // namespace

QIcon buttonIcon(const char *name, int size)
{
    return storedIcon(QLatin1String(name), {size, 2 * size});
}

void setButtonIcon(QAbstractButton *button, const char *name, int size)
{
    button->setIcon(buttonIcon(name, size));
    button->setIconSize(QSize(size, size));
}

QIcon programIcon(const char *program)
{
    return storedIcon(QLatin1String("apps-") + QLatin1String(program), {16, 24, 32, 48, 64, 96, 128});
}

} // namespace platform
