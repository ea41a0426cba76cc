/*
 * Prints a cash voucher twice in one print job. page.kind picks the heading: 1 gives the KP
 * receipt and 2 gives the KW payout. Copy::print draws one copy with every y coordinate taken as
 * offset a plus a fixed step, and printVoucher calls it at 0 and at 140. Copy keeps only a
 * reference to the page, so the page must outlive it. In colour mode the print calls switch pen
 * and text colours, and in black mode they keep the black that printVoucher sets at the start of
 * the job.
 */
#include "cardfile/kpprintout.h"

#include "cardfile/kpwords.h"
#include "print/czcionki.h"
#include "print/drukarka.h"

namespace wkp {
namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kTeal = 0x808000;

// One copy's layout. Each drawing call goes straight to drukarka, and the only state is the page
// reference.
class Copy
{
public:
    explicit Copy(const VoucherPage &page) : p(page) {}

    // A copy reaches from a+3, the title rule, to a+120, the bottom of the lower signature boxes
    // at a+110 with height 10. The second copy at 140 starts at 143, so the two copies do not
    // overlap.
    void print(int a)
    {
        using namespace drukarka;
        // Only the pen turns red here. In black mode the pen keeps printVoucher's black.
        if (p.colour)
            SetPrintPenColor(kRed);
        titleFont();
        PrintRect(10, a + 3, 170, 1);

        textColour(kTeal);
        // A kind other than 1 or 2 prints no heading, but the date is still printed.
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
        // Row i's top is at a+45+5i, so the ten title rows cover a+45 to a+95.
        for (int i = 0; i < 10; ++i) {
            PrintRect(10, a + 45 + 5 * i, 140, 5);
            PrintText(12, a + 46 + 5 * i, p.titles[std::size_t(i)]);
        }

        SetPrintFont(QStringLiteral("Courier New"), 9);
        SetPrintBold(0);
        // There is one box more than there are amounts: box 10, at a+95, stays empty of amounts
        // and holds the total printed at a+96.
        for (int i = 0; i <= 10; ++i) {
            PrintRect(150, a + 45 + 5 * i, 30, 5);
            if (i < 10)
                PrintText(152, a + 46 + 5 * i, p.amounts[std::size_t(i)]);
        }
        PrintText(135, a + 96, QStringLiteral("Razem"));
        PrintText(152, a + 96, p.total);

        bodyFont(0);
        // The total in words goes on the left, on the same row as the total figure.
        PrintText(12, a + 95, wordsLine(p.total));

        // First a 5-high label row at a+105, then a 10-high signature row below it at a+110.
        signatureBoxes(a + 105, 5);
        textColour(kRed);
        PrintText(11, a + 106, QStringLiteral("wystawił"));
        PrintText(36, a + 106, QStringLiteral("sprawdził"));
        PrintText(61, a + 106, QStringLiteral("zatwierdził"));
        PrintText(86, a + 106, QStringLiteral("raport kasowy"));
        PrintText(111, a + 106, QStringLiteral("pokwitowanie kwoty"));
        signatureBoxes(a + 110, 10);
    }

private:
    void titleFont()
    {
        // The title is always 5 larger than the body size, and both come from usableFontSize.
        drukarka::SetPrintFont(p.fontName, fontSize() + 5);
        drukarka::SetPrintBold(1);
    }
    void bodyFont(std::uint8_t bold)
    {
        drukarka::SetPrintFont(p.fontName, fontSize());
        drukarka::SetPrintBold(bold);
    }
    std::int32_t fontSize() const { return czcionki::usableFontSize(p.fontSize); }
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
    // Four 25-wide boxes from x 10 to 110, then one 70-wide box that ends at 180, the same right
    // edge as the title rule at 10+170.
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
    // After the first copy, colour mode has left both text and pen red, so they are set back to
    // black before the second copy. Black mode changed neither.
    if (page.colour) {
        drukarka::SetPrintFontColor(kBlack);
        drukarka::SetPrintPenColor(kBlack);
    }
    copy.print(140);
    drukarka::EndPrintJob();
}

} // namespace wkp
