// The envelope's default files and profiles.
#include "cardfile/envelopes/envelopeprofile.h"

#include "platform/files/paths.h"

namespace cardfile {

// Starts from an all-zero record, so the four sender lines stay empty. Each size gets the same
// left and top: size 0 → 50/50, size 1 → 100/100, size 2 → 150/150, size 3 → 200/200. Spacing and
// the sender block's left and top are all 5.
EnvelopeLayout EnvelopeLayout::initial()
{
    EnvelopeLayout layout;
    layout.record.fill('\0');
    const char *positions[] = {"50", "100", "150", "200"};
    for (int size = 0; size < 4; ++size) {
        layout.setLeft(size, QLatin1String(positions[size]));
        layout.setTop(size, QLatin1String(positions[size]));
    }
    layout.setSpacing(QStringLiteral("5"));
    layout.setSenderLeft(QStringLiteral("5"));
    layout.setSenderTop(QStringLiteral("5"));
    return layout;
}

// Concatenates the three records' bytes in the order layout, logo, options: 480 + 243 + 3 = 726
// bytes, the profile's kSize. layout(), logo() and options() cut at the same offsets, so the order
// must match them.
EnvelopeProfile EnvelopeProfile::join(const EnvelopeLayout &layout, const EnvelopeLogo &logo,
                                      const EnvelopeOptions &options)
{
    EnvelopeProfile profile;
    profile.record = platform::Record(layout.record.bytes() + logo.record.bytes() + options.record.bytes());
    return profile;
}

EnvelopeLayout EnvelopeProfile::layout() const
{
    EnvelopeLayout part;
    // The first 480 bytes. If the record is shorter, left() returns fewer bytes.
    part.record = platform::Record(record.bytes().left(EnvelopeLayout::kSize));
    return part;
}

EnvelopeLogo EnvelopeProfile::logo() const
{
    EnvelopeLogo part;
    // Bytes 480 to 722.
    part.record = platform::Record(record.bytes().mid(EnvelopeLayout::kSize, EnvelopeLogo::kSize));
    return part;
}

EnvelopeOptions EnvelopeProfile::options() const
{
    EnvelopeOptions part;
    // Bytes 723 to 725, starting at 480 + 243.
    part.record = platform::Record(
        record.bytes().mid(EnvelopeLayout::kSize + EnvelopeLogo::kSize, EnvelopeOptions::kSize));
    return part;
}

// These four paths name the default files that the envelope window creates on first start and
// overwrites on save.
QString envelopeLayoutPath(const QString &dataRoot)
{
    return platform::dataPath(dataRoot, QStringLiteral("\\ADMINI\\dane_kop_1.dat"));
}

QString envelopeLogoPath(const QString &dataRoot)
{
    return platform::dataPath(dataRoot, QStringLiteral("\\ADMINI\\dane_kop_log_1.dat"));
}

QString envelopeOptionsPath(const QString &dataRoot)
{
    return platform::dataPath(dataRoot, QStringLiteral("\\ADMINI\\dane_kop_ori_1.dat"));
}

QString formOfAddressPath(const QString &dataRoot)
{
    return platform::dataPath(dataRoot, QStringLiteral("\\ADMINI\\dane_kop_for.dat"));
}

} // namespace cardfile
