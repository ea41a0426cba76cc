// The voucher printout, both copies on one page.
#include "cardfile/vouchers/kpprintout.h"

#include "cardfile/vouchers/kpwords.h"
#include "platform/printer/canvasfont.h"
#include "platform/printer/currentprinter.h"
#include "platform/printer/printer.h"
#include "print/czcionki.h"
#include "print/drukarka.h"

#include <QStringList>
#include <algorithm>

namespace wkp {
namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kTeal = 0x808000;

// Where the amount in words goes: below the title rows, left of "Razem" and the total, above
// the signature row, in at most two lines.
constexpr int kWordsX = 12;
constexpr int kWordsY = 95;
constexpr int kRazemX = 135;
constexpr int kWordsGap = 1; // before "Razem", so the two never read as one
constexpr int kSignaturesY = 105;
constexpr int kWordsLines = 2;
// Far above any face that fits the 10 units (29 points) between the words and the signatures.
constexpr int kLargestWordsPoints = 72;

class Copy
{
public:
    explicit Copy(const VoucherPage &page) : p(page) {}

    void print(int a)
    {
        using namespace drukarka;
        if (p.colour)
            SetPrintPenColor(kRed);
        titleFont();
        PrintRect(10, a + 3, 170, 1);

        textColour(kTeal);
        if (p.kind == 1)
            PrintText(10, a + 6, QStringLiteral("Dowód wpłaty KP nr ") + p.number + QLatin1Char('/') + p.suffix);
        else if (p.kind == 2)
            PrintText(10, a + 6, QStringLiteral("Dowód wypłaty KW nr ") + p.number + QLatin1Char('/') + p.suffix);
        PrintText(155, a + 6, p.date);

        bodyFont(0);
        textColour(kBlack);
        PrintText(10, a + 12, QStringLiteral("Wystawił :"));
        if (p.kind == 1)
            PrintText(100, a + 12, QStringLiteral("Od kogo :"));
        else if (p.kind == 2)
            PrintText(100, a + 12, QStringLiteral("Komu :"));

        box(10, a, p.company);
        box(100, a, p.payer);

        bodyFont(1);
        textColour(kBlack);
        PrintText(12, a + 40, QStringLiteral("Tytułem"));
        PrintText(152, a + 40, QStringLiteral("Kwota"));

        bodyFont(0);
        for (int i = 0; i < 10; ++i) {
            PrintRect(10, a + 45 + 5 * i, 140, 5);
            PrintText(12, a + 46 + 5 * i, p.titles[std::size_t(i)]);
        }

        SetPrintFont(QStringLiteral("Courier New"), 9);
        SetPrintBold(0);
        for (int i = 0; i <= 10; ++i) {
            PrintRect(150, a + 45 + 5 * i, 30, 5);
            if (i < 10)
                PrintText(152, a + 46 + 5 * i, p.amounts[std::size_t(i)]);
        }
        PrintText(kRazemX, a + 96, QStringLiteral("Razem"));
        PrintText(152, a + 96, p.total);

        wordsLines(a, wordsLine(p.total));

        signatureBoxes(a + kSignaturesY, 5);
        textColour(kRed);
        PrintText(11, a + 106, QStringLiteral("wystawił"));
        PrintText(36, a + 106, QStringLiteral("sprawdził"));
        PrintText(61, a + 106, QStringLiteral("zatwierdził"));
        PrintText(86, a + 106, QStringLiteral("raport kasowy"));
        PrintText(111, a + 106, QStringLiteral("pokwitowanie kwoty"));
        signatureBoxes(a + 110, 10);
    }

private:
    // The words' lines at the body face, or at the largest smaller one that holds them.
    void wordsLines(int a, const QString &words)
    {
        bodyFont(0);
        WordsLayout layout = layOut(a, words);
        bool shrunk = false;
        if (!layout.fits) {
            const int from = std::min(points() - 1, kLargestWordsPoints);
            for (int size = from; size >= 1 && !layout.fits; --size) {
                drukarka::SetPrintFont(face(), size);
                layout = layOut(a, words);
                shrunk = true;
            }
        }
        for (int k = 0; k < layout.lines.size(); ++k)
            drukarka::PrintText(kWordsX, a + kWordsY + k * layout.lineStep, layout.lines.at(k));
        if (shrunk)
            bodyFont(0);
    }

    struct WordsLayout {
        QStringList lines;
        int lineStep = 0; // print units from one line to the next
        bool fits = false;
    };

    // The words broken at blanks in the current face so that no line reaches "Razem" and the
    // lines, each directly below the one before, end above the signature row.
    static WordsLayout layOut(int a, const QString &words)
    {
        const drukarka::PrinterMetrics &m = drukarka::Metrics();
        const platform::Printer &printer = platform::printer();
        WordsLayout layout;
        if (words.isEmpty() || m.PxPerMmX <= 0 || m.PxPerMmY <= 0) { // nothing to measure
            layout.lines << words;
            layout.fits = true;
            return layout;
        }
        const int room = (kRazemX - kWordsGap - kWordsX) * m.PxPerMmX;
        const auto fitsRoom = [&](const QString &line) {
            return printer.textExtent(line).width() < room;
        };
        const int height = printer.textExtent(words).height();
        layout.lineStep = (height + m.PxPerMmY - 1) / m.PxPerMmY;

        bool tooWide = false;
        QString rest = words;
        while (!rest.isEmpty() && !fitsRoom(rest)) {
            // The longest run of whole words that stays in the room; at least one word.
            const QLatin1Char blank(' ');
            int cut = rest.indexOf(blank);
            if (cut < 0)
                break;
            tooWide = tooWide || !fitsRoom(rest.left(cut));
            for (int next = rest.indexOf(blank, cut + 1); next >= 0 && fitsRoom(rest.left(next));
                 next = rest.indexOf(blank, next + 1))
                cut = next;
            layout.lines << rest.left(cut);
            rest = rest.mid(cut + 1);
        }
        if (!rest.isEmpty())
            layout.lines << rest;
        tooWide = tooWide || !fitsRoom(layout.lines.last());
        if (layout.lines.size() > kWordsLines) {
            // Past the last line the rest is printed on it, should nothing fit.
            const QString tail = layout.lines.mid(kWordsLines - 1).join(QLatin1Char(' '));
            layout.lines = layout.lines.mid(0, kWordsLines - 1) << tail;
            tooWide = true;
        }
        const int lastLine = int(layout.lines.size()) - 1;
        const int lastTop = (a + kWordsY + lastLine * layout.lineStep) * m.PxPerMmY;
        layout.fits = !tooWide && lastTop + height <= (a + kSignaturesY) * m.PxPerMmY;
        return layout;
    }

    void titleFont()
    {
        drukarka::SetPrintFont(face(), points() + 5);
        drukarka::SetPrintBold(1);
    }
    void bodyFont(std::uint8_t bold)
    {
        drukarka::SetPrintFont(face(), fontSize());
        drukarka::SetPrintBold(bold);
    }
    // No stored face is the default face: an empty name would keep the amounts' face set
    // before it, and the second copy would print in it.
    QString face() const { return p.fontName.isEmpty() ? platform::CanvasFont::defaultFamily() : p.fontName; }
    std::int32_t fontSize() const { return czcionki::usableFontSize(p.fontSize); }
    // The body's size in points; the default size (0) counts as the default points.
    std::int32_t points() const { return fontSize() > 0 ? fontSize() : platform::CanvasFont::defaultPoints; }
    // Black mode keeps the black set at the start of the job.
    void textColour(std::uint32_t colour)
    {
        if (p.colour)
            drukarka::SetPrintFontColor(colour);
    }
    void box(int x, int a, const std::array<QString, 4> &lines)
    {
        drukarka::PrintRect(x, a + 16, 80, 20);
        textColour(kRed);
        for (int k = 0; k < 4; ++k)
            drukarka::PrintText(x + 2, a + 17 + 4 * k, lines[std::size_t(k)]);
    }
    static void signatureBoxes(int y, int h)
    {
        for (int x : {10, 35, 60, 85})
            drukarka::PrintRect(x, y, 25, h);
        drukarka::PrintRect(110, y, 70, h);
    }

    const VoucherPage &p;
};

} // namespace

void printVoucher(const VoucherPage &page)
{
    drukarka::BeginPrintJob(0, 0);
    drukarka::SetPrintFontColor(kBlack);
    drukarka::SetPrintPenColor(kBlack);
    Copy copy(page);
    copy.print(0);
    if (page.colour) {
        drukarka::SetPrintFontColor(kBlack);
        drukarka::SetPrintPenColor(kBlack);
    }
    copy.print(140);
    drukarka::EndPrintJob();
}

} // namespace wkp
