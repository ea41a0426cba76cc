#include "fuzz/support.h"

#include "platform/files/paths.h"
#include "platform/printer/canvasfont.h"
#include "platform/printer/canvaspainting.h"
#include "platform/printer/currentprinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QHashFunctions>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_set>

namespace fuzz {

namespace {

// The faces fontconfig knows, cut to the TrueType ones the printouts' names resolve to here
// anyway: a face that is not installed, as fuzzed names are, and a glyph a face lacks are
// looked for in every installed face, so fewer of them make a printout several times faster.
void onlyTrueTypeFonts()
{
    const QString fonts = QStringLiteral("/usr/share/fonts/truetype");
    if (qEnvironmentVariableIsSet("FONTCONFIG_FILE") || !QFileInfo(fonts).isDir())
        return;
    static QTemporaryFile config(QDir::tempPath() + QStringLiteral("/suite-fuzz-fonts-XXXXXX.conf"));
    if (!config.open())
        return;
    config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n"
                                "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                                "<reset-dirs/>\n<dir>%1</dir>\n</fontconfig>\n")
                     .arg(fonts)
                     .toUtf8());
    config.flush();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(config.fileName()));
}

} // namespace

void startGui()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    onlyTrueTypeFonts();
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
    // Over the file's old bytes, not into a truncated one: on tmpfs every page freed and taken
    // again is a cost most inputs of a target's size would pay in full.
    QFile file(dataFolder() + QLatin1Char('/') + relative);
    if (!file.open(QIODevice::ReadWrite) || file.write(bytes) != bytes.size() || !file.resize(bytes.size())) {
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

namespace {

// Kept from input to input, as nearly every input prints in the faces and many of the texts of
// the one before; bounded, so that a long run of fuzzed names stays small.
constexpr std::size_t kKeptFaces = 256;
constexpr qsizetype kKeptBoxes = 4096;
// The em size, in pixels, at which a face's texts are measured for every size of it.
constexpr int kMeasuredEm = 100;
constexpr int kSheetScale = 4;
constexpr std::size_t kKeptPaintings = 16384;

using FaceKey = std::tuple<QString, int, int>; // name, height, style

// A glyph the face lacks is looked for in every other installed face, text by text: with
// fuzzed texts that search is most of the cost. A box in its place serves as well here.
QFont unmerged(QFont font)
{
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

template<class Value>
Value &kept(std::map<FaceKey, Value> &faces, const platform::CanvasFont &f, const std::function<Value()> &make)
{
    FaceKey key{f.name, f.height, f.style};
    auto found = faces.find(key);
    if (found == faces.end()) {
        if (faces.size() >= kKeptFaces)
            faces.clear();
        found = faces.emplace(std::move(key), make()).first;
    }
    return found->second;
}

} // namespace

struct PagePrinter::Face
{
    QFont font;
    // Of this face at kMeasuredEm pixels: its cell height and the advances of its texts.
    struct Measured {
        QFont font;
        qreal cell;
        QHash<QString, qreal> advances;
    } *measured;
};

PagePrinter::Face &PagePrinter::face() const
{
    static std::map<FaceKey, Face> faces;
    static std::map<FaceKey, Face::Measured> measuredFaces;
    static FaceKey lastKey;
    static Face *last = nullptr;
    const platform::CanvasFont &f = font();
    if (last && std::get<1>(lastKey) == f.height && std::get<2>(lastKey) == f.style && std::get<0>(lastKey) == f.name)
        return *last;
    platform::CanvasFont reference = f;
    reference.height = -kMeasuredEm;
    Face::Measured &measured = kept<Face::Measured>(measuredFaces, reference, [&] {
        const QFont font = unmerged(platform::canvasQFont(reference, dpiY()));
        const QFontMetricsF metrics(font);
        return Face::Measured{font, metrics.ascent() + metrics.descent(), {}};
    });
    last = &kept<Face>(faces, f, [&] { return Face{unmerged(platform::canvasQFont(f, dpiY())), &measured}; });
    last->measured = &measured; // the measured faces may have been renewed since
    lastKey = FaceKey{f.name, f.height, f.style};
    return *last;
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
    // A quarter of the printer's resolution across and down: every call reaches the canvas with
    // the coordinates and sizes the printout gives, and a large face costs a sixteenth to fill.
    if (sheet.isNull())
        sheet = QImage(pageWidth() / kSheetScale, pageHeight() / kSheetScale, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    m_painter.begin(&sheet);
    m_painter.scale(1.0 / kSheetScale, 1.0 / kSheetScale);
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
    // A text painted in an earlier input with the same face, colours and place paints the
    // same pixels again, and the texts of most inputs are mostly those of the one before.
    struct Painted {
        platform::CanvasFont font;
        quint32 brush;
        platform::Orientation orientation;
        int x, y;
        QString text;
        bool operator==(const Painted &o) const
        {
            return x == o.x && y == o.y && brush == o.brush && orientation == o.orientation && text == o.text
                && font == o.font;
        }
    };
    struct Hash {
        std::size_t operator()(const Painted &p) const
        {
            return qHashMulti(0, p.x, p.y, p.text, p.font.name, p.font.height, p.font.style, p.font.color, p.brush);
        }
    };
    static std::unordered_set<Painted, Hash> painted;
    Painted call{font(), brushColor(), m_orientation, x, y, text};
    if (painted.count(call))
        return;
    if (painted.size() >= kKeptPaintings)
        painted.clear();
    platform::paintText(m_painter, x, y, text, face().font, font().color, brushColor());
    painted.insert(std::move(call));
}

void PagePrinter::drawStretched(const QRect &target, const QImage &image)
{
    platform::paintStretched(m_painter, target, image);
}

QSize PagePrinter::measureText(const QString &text) const
{
    // Measured once for every size of a face, scaled to this one: a printout that tries one
    // size after another until its text fits would find and shape the face at each of them.
    Face &f = face();
    Face::Measured &m = *f.measured;
    auto found = m.advances.constFind(text);
    if (found == m.advances.constEnd()) {
        if (m.advances.size() >= kKeptBoxes)
            m.advances.clear();
        found = m.advances.insert(text, QFontMetricsF(m.font).horizontalAdvance(text));
    }
    const qreal scale = qreal(f.font.pixelSize()) / kMeasuredEm;
    return QSize(qRound(*found * scale), qRound(m.cell * scale));
}

void usePagePrinter()
{
    platform::setPrinter(std::make_unique<PagePrinter>());
}

} // namespace fuzz
