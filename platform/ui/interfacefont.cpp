#include "platform/ui/interfacefont.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPalette>
#include <QWidget>
#include <QtEndian>

#include <cstring>

namespace platform {

namespace {

constexpr int kPoints = 8;

bool resolves(const QString &family)
{
    QFont font(family);
    font.setPointSize(kPoints);
    return QFontInfo(font).family().compare(family, Qt::CaseInsensitive) == 0;
}

// Wine's copy declares tighter line metrics than the ones Windows draws Tahoma with: its
// bitmap strikes and its typographic values give 8 points a line of 10 pixels, where the forms
// expect 13, and the accents of capitals rise out of the line. The Windows ascent and descent
// are in the same file; the strikes and the outline sizes are told to use them.
QByteArray withWindowsLineMetrics(QByteArray font)
{
    const auto size = quint32(font.size());
    auto *data = reinterpret_cast<uchar *>(font.data());
    if (size < 12)
        return font;
    const quint32 tables = qFromBigEndian<quint16>(data + 4);
    quint32 os2 = 0, os2Length = 0, eblc = 0, eblcLength = 0, head = 0, headLength = 0;
    for (quint32 i = 0; i < tables && 12 + 16 * (i + 1) <= size; ++i) {
        const uchar *entry = data + 12 + 16 * i;
        const quint32 offset = qFromBigEndian<quint32>(entry + 8);
        const quint32 length = qFromBigEndian<quint32>(entry + 12);
        if (offset > size || length > size - offset)
            continue;
        if (std::memcmp(entry, "OS/2", 4) == 0)
            os2 = offset, os2Length = length;
        else if (std::memcmp(entry, "EBLC", 4) == 0)
            eblc = offset, eblcLength = length;
        else if (std::memcmp(entry, "head", 4) == 0)
            head = offset, headLength = length;
    }
    if (os2Length < 78 || headLength < 20)
        return font;
    const int unitsPerEm = qFromBigEndian<quint16>(data + head + 18);
    const int winAscent = qFromBigEndian<quint16>(data + os2 + 74);
    const int winDescent = qFromBigEndian<quint16>(data + os2 + 76);
    if (unitsPerEm == 0 || winAscent + winDescent == 0)
        return font;
    // Not the typographic values: the Windows ones.
    const quint16 useTypoMetrics = 0x80;
    qToBigEndian<quint16>(qFromBigEndian<quint16>(data + os2 + 62) & ~useTypoMetrics, data + os2 + 62);
    // Each strike's horizontal line metrics, at its own size in pixels.
    if (eblcLength >= 8) {
        const quint32 strikes = qFromBigEndian<quint32>(data + eblc + 4);
        for (quint32 i = 0; i < strikes && 8 + 48 * (i + 1) <= eblcLength; ++i) {
            uchar *strike = data + eblc + 8 + 48 * i;
            const int ppem = strike[45];
            strike[16] = uchar(qint8((winAscent * ppem + unitsPerEm / 2) / unitsPerEm));
            strike[17] = uchar(qint8(-((winDescent * ppem + unitsPerEm / 2) / unitsPerEm)));
        }
    }
    return font;
}

bool registerTahomaCopy()
{
    for (const QString &folder : tahomaFolders()) {
        QFile file(QDir(folder).filePath(QStringLiteral("tahoma.ttf")));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The regular face only: the bold file beside it holds regular-weight outlines, so
        // bold is drawn from the regular face instead.
        if (QFontDatabase::addApplicationFontFromData(withWindowsLineMetrics(file.readAll())) >= 0)
            return true;
    }
    return false;
}

} // namespace

QStringList tahomaFolders()
{
    return {QStringLiteral("/usr/share/wine/fonts"), QStringLiteral("/usr/lib/wine/fonts"),
            QStringLiteral("/opt/wine-stable/share/wine/fonts")};
}

QString setUpInterfaceFont(QApplication &app)
{
    const QString tahoma = QStringLiteral("Tahoma");
    if (!resolves(tahoma))
        registerTahomaCopy();
    // Without Tahoma: faces no wider than it for the forms' texts, from the suite's packages.
    const QStringList candidates = {tahoma, QStringLiteral("Liberation Sans"),
                                    QStringLiteral("DejaVu Sans Condensed")};
    QString family;
    for (const QString &candidate : candidates) {
        if (resolves(candidate)) {
            family = candidate;
            break;
        }
    }
    QFont font = family.isEmpty() ? QApplication::font() : QFont(family);
    font.setPointSize(kPoints);
    if (family.isEmpty())
        qWarning("No face with Tahoma's metrics is installed; texts may not fit their windows.");
    else if (family != tahoma)
        qWarning("Tahoma is not installed; the windows use %s, whose metrics differ.", qPrintable(family));
    app.setFont(font);
    return QFontInfo(font).family();
}

void showDisabledTextReadable(QWidget *widget)
{
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    widget->setPalette(palette);
}

} // namespace platform
