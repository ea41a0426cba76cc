#pragma once

#include "platform/printer/printer.h"
#include "platform/printer/recordedcall.h"

#include <QList>
#include <QSize>

namespace platform {

// A printer that keeps every call, for tests of printouts. Errors are those of any printer.
class RecordingPrinter : public Printer
{
public:
    // An A4 page at 600 dpi with 1/6 inch margins, in portrait.
    static constexpr int defaultDpi = 600;
    static constexpr QSize defaultPageSize{4761, 6816};

    explicit RecordingPrinter(int dpi = defaultDpi, QSize portraitPageSize = defaultPageSize);

    void setResolution(int dpiX, int dpiY);
    // The printable area in portrait; landscape swaps it.
    void setPageSize(QSize portraitPageSize);

    const QList<RecordedCall> &calls() const { return m_calls; }
    // Only the calls of one kind, in order.
    QList<RecordedCall> calls(RecordedCall::Kind kind) const;
    void clear() { m_calls.clear(); }

    int dpiX() const override { return m_dpiX; }
    int dpiY() const override { return m_dpiY; }
    int pageWidth() const override;
    int pageHeight() const override;
    Orientation orientation() const override { return m_orientation; }

protected:
    void applyOrientation(Orientation orientation) override;
    void startDocument() override;
    void finishDocument() override;
    void startPage() override;
    void dropDocument() override;
    void drawRectangle(int x1, int y1, int x2, int y2) override;
    void drawText(int x, int y, const QString &text) override;
    void drawStretched(const QRect &target, const QImage &image) override;
    // Not a call on the page: measuring is not recorded.
    QSize measureText(const QString &text) const override;

private:
    int m_dpiX;
    int m_dpiY;
    QSize m_pageSize;
    Orientation m_orientation = Orientation::Portrait;
    QList<RecordedCall> m_calls;
};

} // namespace platform
