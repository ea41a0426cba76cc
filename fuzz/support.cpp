#include "fuzz/support.h"

#include "platform/files/paths.h"
#include "platform/printer/canvasfont.h"
#include "platform/printer/canvaspainting.h"
#include "platform/printer/currentprinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzz {

void startGui()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    // Lives to the end of the process, as a program's application object does.
    new QGuiApplication(argc, argv);
}

const QString &dataFolder()
{
    static const QString folder = [] {
        // Every input writes its files anew: memory, not a disk.
        const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm")
                                                                                : QDir::tempPath();
        static QTemporaryDir dir(base + QStringLiteral("/suite-fuzz-XXXXXX"));
        if (!dir.isValid()) {
            std::fprintf(stderr, "no scratch folder below %s\n", qPrintable(base));
            std::abort();
        }
        for (const char *sub : {"Admini", "NOTATKI", "FONT", "DOKUMENTY", "Koperty", "TERMINARZ", "Uwaga", "LOGO"})
            QDir(dir.path()).mkdir(QLatin1String(sub));
        return dir.path();
    }();
    platform::setCurrentDirectory(folder);
    return folder;
}

void putFile(const QString &relative, const QByteArray &bytes)
{
    QFile file(dataFolder() + QLatin1Char('/') + relative);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::abort();
    }
}

void require(bool holds, const char *what)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

PagePrinter::PagePrinter() = default;

PagePrinter::~PagePrinter()
{
    if (m_painter.isActive())
        m_painter.end();
}

int PagePrinter::pageWidth() const
{
    // A4 at the printer's resolution.
    return m_orientation == platform::Orientation::Portrait ? 620 : 877;
}

int PagePrinter::pageHeight() const
{
    return m_orientation == platform::Orientation::Portrait ? 877 : 620;
}

void PagePrinter::newSheet()
{
    if (m_painter.isActive())
        m_painter.end();
    // One sheet for all inputs: a fresh large allocation each time is most of the cost.
    static QImage portrait, landscape;
    QImage &sheet = m_orientation == platform::Orientation::Portrait ? portrait : landscape;
    if (sheet.isNull())
        sheet = QImage(pageWidth(), pageHeight(), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    m_painter.begin(&sheet);
}

void PagePrinter::startDocument()
{
    newSheet();
}

void PagePrinter::finishDocument()
{
    m_painter.end();
}

void PagePrinter::startPage()
{
    newSheet();
}

void PagePrinter::dropDocument()
{
    if (m_painter.isActive())
        m_painter.end();
}

void PagePrinter::drawRectangle(int x1, int y1, int x2, int y2)
{
    platform::paintRectangle(m_painter, x1, y1, x2, y2, penColor(), brushColor());
}

void PagePrinter::drawText(int x, int y, const QString &text)
{
    platform::paintText(m_painter, x, y, text, platform::canvasQFont(font(), dpiY()), font().color, brushColor());
}

void PagePrinter::drawStretched(const QRect &target, const QImage &image)
{
    platform::paintStretched(m_painter, target, image);
}

QSize PagePrinter::measureText(const QString &text) const
{
    return platform::textBox(QFontMetrics(platform::canvasQFont(font(), dpiY())), text);
}

void usePagePrinter()
{
    platform::setPrinter(std::make_unique<PagePrinter>());
}

} // namespace fuzz
