#pragma once

// The envelope window's way from its files to the printout: the edits show the stored texts,
// the options pick the size, the picture and the orientation, and "Drukuj kopertę" prints
// what the edits hold.

#include "cardfile/envelopes/envelopeprintout.h"
#include "cardfile/envelopes/envelopeprofile.h"
#include "fuzz/support.h"

namespace fuzz {

inline void printEnvelopeOf(const cardfile::EnvelopeLayout &layout, const cardfile::EnvelopeLogo &logo,
                            const cardfile::EnvelopeOptions &options, const cardfile::FormOfAddress &form)
{
    static const QImage picture = [] {
        QImage image(40, 16, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        return image;
    }();
    cardfile::EnvelopeTexts e;
    e.spacing = layout.spacing();
    e.senderLeft = layout.senderLeft();
    e.senderTop = layout.senderTop();
    const int size = options.size() >= 1 && options.size() <= 4 ? options.size() - 1 : 0;
    e.addressLeft = layout.left(size);
    e.addressTop = layout.top(size);
    for (int k = 0; k < 4; ++k)
        e.sender[std::size_t(k)] = layout.senderLine(k);
    e.form = form.text();
    e.recipient = {QStringLiteral("Jan"), QStringLiteral("Kowalski"), QStringLiteral("ul. Łąkowa 3"),
                   QStringLiteral("00-950 Kraków")};
    e.landscape = options.landscape() == 1;
    e.picture = options.picture() == 1 && !logo.path().isEmpty();
    e.pictureLeft = logo.left();
    e.pictureTop = logo.top();
    e.image = picture;
    usePagePrinter();
    reported([&] { cardfile::printEnvelope(e); });
}

} // namespace fuzz
