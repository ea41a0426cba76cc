#pragma once

#include "platform/printer/canvasfont.h"
#include "platform/printer/printer.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <iosfwd>

namespace platform {

// One call on the recording printer, with the canvas state it was drawn in. Fields a kind
// does not use keep their defaults, so whole calls compare with ==.
struct RecordedCall
{
    enum class Kind { BeginDoc, EndDoc, NewPage, AbortDoc, SetOrientation, Rectangle, TextOut,
                      StretchDraw };

    Kind kind = Kind::BeginDoc;
    Orientation orientation = Orientation::Portrait; // SetOrientation
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;             // Rectangle corners; TextOut at (x1, y1)
    quint32 penColor = 0;                           // Rectangle
    quint32 brushColor = 0;                         // Rectangle fill, TextOut background
    QString text;                                   // TextOut
    CanvasFont font;                                // TextOut
    QRect target;                                   // StretchDraw
    QSize imageSize;                                // StretchDraw

    static RecordedCall beginDoc() { return simple(Kind::BeginDoc); }
    static RecordedCall endDoc() { return simple(Kind::EndDoc); }
    static RecordedCall newPage() { return simple(Kind::NewPage); }
    static RecordedCall abortDoc() { return simple(Kind::AbortDoc); }
    static RecordedCall setOrientation(Orientation orientation);
    static RecordedCall rectangle(int x1, int y1, int x2, int y2, quint32 penColor,
                                  quint32 brushColor);
    static RecordedCall textOut(int x, int y, const QString &text, const CanvasFont &font,
                                quint32 brushColor);
    static RecordedCall stretchDraw(const QRect &target, QSize imageSize);

    bool operator==(const RecordedCall &o) const;
    bool operator!=(const RecordedCall &o) const { return !(*this == o); }

    // Readable form for test failures.
    QString describe() const;

private:
    static RecordedCall simple(Kind kind);
};

void PrintTo(const RecordedCall &call, std::ostream *out);

} // namespace platform
