/*
 * Builds the records a recording printer stores, compares them field by field, and renders them as
 * text for test output. Each factory starts from simple(), so fields its kind does not use stay at
 * their defaults and two equal calls compare equal. PrintTo is the hook googletest looks up to
 * print a value in failure messages.
 */
#include "platform/printer/recordedcall.h"

#include <ostream>

namespace platform {

RecordedCall RecordedCall::simple(Kind kind)
{
    RecordedCall c;
    c.kind = kind;
    return c;
}

RecordedCall RecordedCall::setOrientation(Orientation orientation)
{
    RecordedCall c = simple(Kind::SetOrientation);
    c.orientation = orientation;
    return c;
}

RecordedCall RecordedCall::rectangle(int x1, int y1, int x2, int y2, quint32 penColor,
                                     quint32 brushColor)
{
    RecordedCall c = simple(Kind::Rectangle);
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.penColor = penColor;
    c.brushColor = brushColor;
    return c;
}

RecordedCall RecordedCall::textOut(int x, int y, const QString &text, const CanvasFont &font,
                                   quint32 brushColor)
{
    RecordedCall c = simple(Kind::TextOut);
    c.x1 = x;
    c.y1 = y;
    c.text = text;
    c.font = font;
    c.brushColor = brushColor;
    return c;
}

RecordedCall RecordedCall::stretchDraw(const QRect &target, QSize imageSize)
{
    RecordedCall c = simple(Kind::StretchDraw);
    c.target = target;
    c.imageSize = imageSize;
    return c;
}

bool RecordedCall::operator==(const RecordedCall &o) const
{
    // Every field is compared, unused ones included. This works only because the factories leave
    // those fields at their defaults, so a textOut never differs from another over stray rectangle
    // corners.
    return kind == o.kind && orientation == o.orientation && x1 == o.x1 && y1 == o.y1
           && x2 == o.x2 && y2 == o.y2 && penColor == o.penColor && brushColor == o.brushColor
           && text == o.text && font == o.font && target == o.target
           && imageSize == o.imageSize;
}

namespace {

QString hex(quint32 v)
{
    // Gives eight lowercase hex digits, zero-padded, so 0xFF prints as 0x000000ff.
    return QStringLiteral("0x%1").arg(v, 8, 16, QLatin1Char('0'));
}

} // namespace

QString RecordedCall::describe() const
{
    switch (kind) {
    case Kind::BeginDoc:
        return QStringLiteral("beginDoc");
    case Kind::EndDoc:
        return QStringLiteral("endDoc");
    case Kind::NewPage:
        return QStringLiteral("newPage");
    case Kind::AbortDoc:
        return QStringLiteral("abortDoc");
    case Kind::SetOrientation:
        return QStringLiteral("setOrientation(%1)")
            .arg(orientation == Orientation::Landscape ? "landscape" : "portrait");
    case Kind::Rectangle:
        return QStringLiteral("rectangle(%1, %2, %3, %4) pen %5 brush %6")
            .arg(x1).arg(y1).arg(x2).arg(y2).arg(hex(penColor), hex(brushColor));
    case Kind::TextOut:
        // arg(text, font.name) fills %3 and %4 in one pass, so a percent sign inside the text is
        // not taken as a placeholder by a later arg.
        return QStringLiteral("textOut(%1, %2, \"%3\") font \"%4\" height %5 style %6 colour %7"
                              " brush %8")
            .arg(x1).arg(y1).arg(text, font.name).arg(font.height).arg(font.style)
            .arg(hex(font.color), hex(brushColor));
    case Kind::StretchDraw:
        return QStringLiteral("stretchDraw(%1, %2, %3x%4) image %5x%6")
            .arg(target.x()).arg(target.y()).arg(target.width()).arg(target.height())
            .arg(imageSize.width()).arg(imageSize.height());
    }
    // Reached only for a kind value outside the enumerators, because every listed kind returns
    // inside the switch.
    return QString();
}

void PrintTo(const RecordedCall &call, std::ostream *out)
{
    *out << call.describe().toStdString();
}

} // namespace platform
