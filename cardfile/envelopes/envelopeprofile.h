// The envelope's default files and profiles.
#pragma once

#include "platform/files/record.h"

#include <QString>
#include <cstdint>

namespace cardfile {

// "dane_kop_1.dat": the sender lines and the positions of both blocks, in print units.
struct EnvelopeLayout {
    static constexpr int kSize = 480;
    static constexpr int kSenderCapacity = 80;
    static constexpr int kPositionCapacity = 5;
    static constexpr int kSenderPositionCapacity = 50;
    platform::Record record{kSize};

    // k = 0..3
    QString senderLine(int k) const { return record.text(81 * k, kSenderCapacity); }
    void setSenderLine(int k, const QString &t) { record.setText(81 * k, kSenderCapacity, t); }
    // size = 0..3
    QString left(int size) const { return record.text(324 + 6 * size, kPositionCapacity); }
    void setLeft(int size, const QString &t) { record.setText(324 + 6 * size, kPositionCapacity, t); }
    QString top(int size) const { return record.text(348 + 6 * size, kPositionCapacity); }
    void setTop(int size, const QString &t) { record.setText(348 + 6 * size, kPositionCapacity, t); }
    QString spacing() const { return record.text(372, kPositionCapacity); }
    void setSpacing(const QString &t) { record.setText(372, kPositionCapacity, t); }
    QString senderLeft() const { return record.text(378, kSenderPositionCapacity); }
    void setSenderLeft(const QString &t) { record.setText(378, kSenderPositionCapacity, t); }
    QString senderTop() const { return record.text(429, kSenderPositionCapacity); }
    void setSenderTop(const QString &t) { record.setText(429, kSenderPositionCapacity, t); }

    // What a newly created file holds.
    static EnvelopeLayout initial();
};

// "dane_kop_log_1.dat": the picture file and its place, in picture pixels.
struct EnvelopeLogo {
    static constexpr int kSize = 243;
    static constexpr int kPathCapacity = 230;
    static constexpr int kPositionCapacity = 5;
    platform::Record record{kSize};

    QString path() const { return record.text(0, kPathCapacity); }
    void setPath(const QString &t) { record.setText(0, kPathCapacity, t); }
    QString left() const { return record.text(231, kPositionCapacity); }
    void setLeft(const QString &t) { record.setText(231, kPositionCapacity, t); }
    QString top() const { return record.text(237, kPositionCapacity); }
    void setTop(const QString &t) { record.setText(237, kPositionCapacity, t); }
};

// "dane_kop_ori_1.dat": selected size 1-4 (0 in a new file), print picture, landscape.
struct EnvelopeOptions {
    static constexpr int kSize = 3;
    platform::Record record{kSize};

    std::uint8_t size() const { return record.byte(0); }
    void setSize(std::uint8_t v) { record.setByte(0, v); }
    std::uint8_t picture() const { return record.byte(1); }
    void setPicture(std::uint8_t v) { record.setByte(1, v); }
    std::uint8_t landscape() const { return record.byte(2); }
    void setLandscape(std::uint8_t v) { record.setByte(2, v); }
};

// "dane_kop_for.dat": the form of address.
struct FormOfAddress {
    static constexpr int kSize = 21;
    static constexpr int kCapacity = 20;
    platform::Record record{kSize};

    QString text() const { return record.text(0, kCapacity); }
    void setText(const QString &t) { record.setText(0, kCapacity, t); }
};

// A named profile: a layout, a logo and the options, one after the other.
struct EnvelopeProfile {
    static constexpr int kSize = EnvelopeLayout::kSize + EnvelopeLogo::kSize + EnvelopeOptions::kSize;
    static_assert(kSize == 726, "profiles are 726 bytes");
    platform::Record record{kSize};

    static EnvelopeProfile join(const EnvelopeLayout &layout, const EnvelopeLogo &logo,
                                const EnvelopeOptions &options);
    EnvelopeLayout layout() const;
    EnvelopeLogo logo() const;
    EnvelopeOptions options() const;
};

// The four default files below a data root.
QString envelopeLayoutPath(const QString &dataRoot);
QString envelopeLogoPath(const QString &dataRoot);
QString envelopeOptionsPath(const QString &dataRoot);
QString formOfAddressPath(const QString &dataRoot);

} // namespace cardfile
