#pragma once

// What the fuzz targets share: the input as bytes, a scratch data folder, a page printer that
// paints what a printout draws, and the failures a reader may report.

#include "platform/files/ioerror.h"
#include "platform/jpeg/pictureerror.h"
#include "platform/printer/printer.h"
#include "platform/printer/printererror.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzz {

inline QByteArray bytesOf(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A QGuiApplication on the offscreen platform, made once; for fonts and painting.
void startGui();

// A data folder of this process (on tmpfs where there is one), with the folders the programs
// expect below it. The current directory is left there.
const QString &dataFolder();
// Writes bytes to a file below the data folder, as given ("Admini/siec.dat").
void putFile(const QString &relative, const QByteArray &bytes);

// A printer whose page is an image: every call is painted by the same canvas routines the
// real printer backend uses, so coordinates that reach the canvas are exercised too.
class PagePrinter : public platform::Printer
{
public:
    static constexpr int kDpi = 75;
    PagePrinter();
    ~PagePrinter() override;

    int dpiX() const override { return kDpi; }
    int dpiY() const override { return kDpi; }
    int pageWidth() const override;
    int pageHeight() const override;
    platform::Orientation orientation() const override { return m_orientation; }

protected:
    void applyOrientation(platform::Orientation orientation) override { m_orientation = orientation; }
    void startDocument() override;
    void finishDocument() override;
    void startPage() override;
    void dropDocument() override;
    void drawRectangle(int x1, int y1, int x2, int y2) override;
    void drawText(int x, int y, const QString &text) override;
    void drawStretched(const QRect &target, const QImage &image) override;
    QSize measureText(const QString &text) const override;

private:
    // A canvas font as QFont and metrics, with the boxes of the texts measured in it.
    struct Face;
    Face &face() const;
    void newSheet();

    platform::Orientation m_orientation = platform::Orientation::Portrait;
    QPainter m_painter;
};

// Installs a fresh PagePrinter as the process's printer.
void usePagePrinter();

// Runs f; the failures a reader or a printout reports to the user (the I/O error, the
// picture and printer errors) are expected outcomes. Anything else escapes and is a finding.
template<class F>
void reported(F &&f)
{
    try {
        f();
    } catch (const platform::IoError &) {
    } catch (const platform::PictureError &) {
    } catch (const platform::PrinterError &) {
    }
}

// A property that must hold whatever the input; a finding when it does not.
void require(bool holds, const char *what);

} // namespace fuzz
