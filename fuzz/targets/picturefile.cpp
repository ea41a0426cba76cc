// Pictures read from a file as the programs read them: the file source filling and skipping
// in pieces, the decode at a control's shown size (stretched, or clipped to a box at natural
// size), and the decode a program starts ahead of its toolkit, taken over by the control.
#include "fuzz/support.h"
#include "platform/jpeg/jpegdecoder.h"
#include "platform/jpeg/picturecache.h"

#include <QCoreApplication>
#include <exception>

namespace {

// Small sizes, as cheap to decode as the code they reach allows: smaller than the seeds, so
// that the pictures are reduced, cropped and cut short.
const QSize photograph(19, 25);
const QSize newsBox(40, 30);

// The picture the cache shows for `path` after the prefetched decode was handed to it; null
// when either refused it.
QImage prefetchedThenRequested(const QString &path)
{
    platform::prefetchPicture(path, photograph);
    platform::PictureCache cache;
    QImage shown;
    bool answered = false;
    fuzz::reported([&] {
        cache.request(
            path, photograph,
            [&](const QImage &image) {
                shown = image;
                answered = true;
            },
            [&](std::exception_ptr) { answered = true; });
        cache.finishPending();
    });
    // A damage in the data is reported from the event loop.
    for (int turn = 0; !answered && cache.pending() && turn < 100000; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    fuzz::require(answered || !cache.pending(), "a pending request is answered");
    return shown;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QString path = [] {
        fuzz::startGui();
        return fuzz::dataFolder() + QStringLiteral("/LOGO/obraz.jpg");
    }();
    fuzz::putFile(QStringLiteral("LOGO/obraz.jpg"), fuzz::bytesOf(data, size));

    QImage stretched;
    fuzz::reported([&] {
        stretched = platform::loadJpegFile(path, photograph);
        fuzz::require(stretched.size() == photograph, "a stretched picture has the shown size");
    });
    fuzz::require(prefetchedThenRequested(path) == stretched, "the decode started ahead gives the same picture");

    fuzz::reported([&] {
        const QImage clipped = platform::loadJpegFileClipped(path, newsBox);
        fuzz::require(!clipped.isNull() && clipped.width() <= newsBox.width() && clipped.height() <= newsBox.height(),
                      "a clipped picture lies within its box");
        // A picture smaller than the box both ways is decoded whole either way.
        if (clipped.width() < newsBox.width() && clipped.height() < newsBox.height())
            fuzz::require(platform::decodeJpeg(fuzz::bytesOf(data, size)) == clipped,
                          "a picture within the box is the whole picture");
    });
    return 0;
}
