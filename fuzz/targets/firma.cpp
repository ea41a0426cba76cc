// "Admini/firma.dat": the six company lines, loaded at start and stored by the company window.
#include "cardfile/admin/adminrecords.h"
#include "fuzz/support.h"

// Writes the fuzz input into the data folder as the company file, then runs a load, store and load
// cycle. Each of the six loaded lines must fit kLineCapacity, and after the store each must read
// back unchanged.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::dataFolder();
    fuzz::putFile(QStringLiteral("Admini/firma.dat"), fuzz::bytesOf(data, size));
    fuzz::reported([&] {
        cardfile::LoadCompanyData();
        std::array<QString, 6> lines;
        for (int k = 0; k < 6; ++k) {
            lines[std::size_t(k)] = cardfile::companyData().data.line(k);
            fuzz::require(lines[std::size_t(k)].size() <= cardfile::CompanyData::kLineCapacity, "a line holds 50");
        }
        // The lines are stored exactly as first loaded, so any difference after the second load
        // comes from the store and reload.
        cardfile::StoreCompanyData(lines);
        cardfile::LoadCompanyData();
        for (int k = 0; k < 6; ++k)
            fuzz::require(cardfile::companyData().data.line(k) == lines[std::size_t(k)], "stored lines read back");
    });
    return 0;
}
