// Writes the fuzz targets' starting inputs: seeds that the suite's own writers produce, and
// regression cases, the hostile files that once stopped, swamped or crashed a program.
//
// usage: fuzz_make_corpus FOLDER   (makes FOLDER/seeds/<target>/ and FOLDER/regressions/<target>/)

#include "cardfile/admin/adminrecords.h"
#include "cardfile/contacts/contactstore.h"
#include "cardfile/envelopes/envelopeprofile.h"
#include "cardfile/vouchers/kpdocument.h"
#include "companions/uwaga/porada.h"
#include "platform/files/paths.h"
#include "platform/files/safefile.h"
#include "platform/files/singlerecordfile.h"
#include "platform/files/textfile.h"
#include "platform/jpeg/tests/jpegencoder.h"
#include "print/fontsettings.h"
#include "terminy/dayplan.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// The root the corpus is written under; main sets it before any generator runs.
QString outputFolder;
// Points at main's temporary folder and is null until main sets it. Every call to written() needs
// it, so the generators may run only after that.
QTemporaryDir *scratch = nullptr;

// Builds FOLDER/kind/target with mkpath, cleans the name and writes the bytes. Failing to open, or
// writing fewer bytes than given, prints the path and exits with status 1.
void put(const char *kind, const char *target, const QString &name, const QByteArray &bytes)
{
    const QString folder = outputFolder + QLatin1Char('/') + QLatin1String(kind) + QLatin1Char('/') + QLatin1String(target);
    QDir().mkpath(folder);
    // Names hold the numbers they test; a shell-safe file name of them.
    QString safe = name;
    // Every character that is not an ASCII letter or digit, '-' or '.' becomes '_'. For example,
    // "positions-$FFFF" becomes "positions-_FFFF", while "positions--1" stays as it is. Names that
    // differ only in replaced characters map to one file, and Truncate lets the later one win.
    for (QChar &c : safe)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('.'))
            c = QLatin1Char('_');
    QFile file(folder + QLatin1Char('/') + safe);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

// Seeds are the well-formed inputs that the suite's own writers produce.
void seed(const char *target, const char *name, const QByteArray &bytes)
{
    put("seeds", target, QLatin1String(name), bytes);
}

// Regressions go to a folder of their own, next to the seeds of the same target.
void regression(const char *target, const char *name, const QByteArray &bytes)
{
    put("regressions", target, QLatin1String(name), bytes);
}

// What a writer of the suite put in a file of the scratch folder.
QByteArray written(const QString &name, const std::function<void(const QString &path)> &write)
{
    // Calls reuse the same few scratch names (record.dat, text.txt), so each result is read back
    // at once, before the next writer uses that file.
    const QString path = scratch->filePath(name);
    write(path);
    return platform::readWholeFile(path);
}

QByteArray recordBytes(const platform::Record &record)
{
    // The bytes of the record as the single-record writer stores them in a file.
    return written(QStringLiteral("record.dat"),
                   [&](const QString &path) { platform::SingleRecordFile::write(path, record); });
}

QByteArray textFile(const QStringList &lines)
{
    // The same writer that uwaga::writeTip uses, which the tip tests show joins lines by CR LF in
    // Windows-1250.
    return written(QStringLiteral("text.txt"), [&](const QString &path) { platform::writeTextLines(path, lines); });
}

// A record of the given size whose every byte is 0xFF: each length byte says 255, over any
// capacity, and every 32-bit number is -1.
QByteArray allLengthsOver(int size)
{
    // One byte per position, so the length bytes and numbers claimed above hold wherever the
    // fields lie.
    return QByteArray(size, char(0xFF));
}

QByteArray int32Bytes(std::int32_t value)
{
    // A four-byte record holding one 32-bit number, which is what the counter regressions are made
    // of.
    platform::Record r(4);
    r.setInt32(0, value);
    return r.bytes();
}

// 1 << 20 = 1,048,576 'x' characters, the line that the "megabyte" cases are built from.
const QString longLine = QString(1 << 20, QLatin1Char('x'));

struct Extreme {
    const char *name;
    std::int32_t value;
};
// The names serve as file names or as name suffixes, and the values cover both ends of the 32-bit
// range and the numbers around zero.
const Extreme extremes[] = {
    {"int-min", INT32_MIN}, {"minus-one", -1}, {"zero", 0}, {"one", 1}, {"int-max", INT32_MAX},
};

// Numbers as typed or stored texts: the ends of the 32-bit range, hexadecimal, and past it.
const char *const numberTexts[] = {"2147483647", "-2147483648", "4294967295", "$FFFFFFFF", "0x7FFFFFFF",
                                   "99999999999999999999", "-1", "99999", "-9999", "$FFFF", "858993460"};

void contactStore()
{
    // The store is set up in the scratch folder, which is given a NOTATKI folder first. The seeds
    // taken right after createFilesWhenMissing are the files before any contact exists.
    const QString folder = scratch->path();
    QDir(folder).mkpath(QStringLiteral("NOTATKI"));
    cardfile::ContactStore store;
    store.setDataDirectory(folder);
    store.createFilesWhenMissing();
    seed("contactstore", "empty", platform::readWholeFile(store.bookPath()));
    seed("contactcounter", "new", platform::readWholeFile(store.counterPath()));
    store.load();
    const char *names[] = {"Kowalski Jan", "Nowak Anna", "Wiśniewska Zofia", "Żółć Gęśla"};
    // Each name is added and selected, then given the same ten fields and a photo path; the book
    // and counter are read only after save().
    for (const char *name : names) {
        store.add(QString::fromUtf8(name));
        store.select(store.lastAddedIndex());
        store.storeFields({QStringLiteral("Jan"), QStringLiteral("Kowalski"), QStringLiteral("ul. Polna 1"),
                           QStringLiteral("Kraków"), QStringLiteral("12 345 67 89"), QString(),
                           QStringLiteral("600 100 200"), QStringLiteral("jan@example.pl"),
                           QStringLiteral("www.example.pl"), QStringLiteral("jan")},
                          QStringLiteral("/home/jan/zdjecie.jpg"));
    }
    store.save();
    seed("contactstore", "four-contacts", platform::readWholeFile(store.bookPath()));
    seed("contactcounter", "after-four", platform::readWholeFile(store.counterPath()));

    // One record of the book's full size with every byte 0xFF, and a file of only 100 bytes.
    regression("contactstore", "length-bytes-over-capacity", allLengthsOver(cardfile::kBookRecordSize));
    regression("contactstore", "short", QByteArray(100, 'a'));
    // Entries out of the list's order and behind free ones, as hand-made stores hold them.
    cardfile::ContactBook book;
    // The entries sit at slots 500, 3, 250 and 0 with their texts in a different order. Each photo
    // path is /dev/zero, a file that never ends.
    const int at[] = {500, 3, 250, 0};
    const char *texts[] = {"002 Zet", "000 alfa", "001 Alfa", "999 ostatni"};
    for (int k = 0; k < 4; ++k) {
        book.setText(cardfile::ContactField::ListText, at[k], QString::fromUtf8(texts[k]));
        book.setText(cardfile::ContactField::PhotoPath, at[k], QStringLiteral("/dev/zero"));
    }
    regression("contactstore", "out-of-order", book.record().bytes());
    cardfile::ContactBook full;
    // Every one of the kBookEntries slots holds a text, so no slot is left free.
    for (int i = 0; i < cardfile::kBookEntries; ++i)
        full.setText(cardfile::ContactField::ListText, i, cardfile::identifierText(i) + QStringLiteral(" Kontakt"));
    regression("contactstore", "full", full.record().bytes());

    for (const Extreme &e : extremes)
        regression("contactcounter", e.name, int32Bytes(e.value));
    // The counter at 999 and at 1000, the values the two names speak of.
    regression("contactcounter", "last-identifier", int32Bytes(999));
    regression("contactcounter", "identifiers-used-up", int32Bytes(1000));
    regression("contactcounter", "short", QByteArray(3, '\x05'));
}

void administration()
{
    cardfile::NetworkSettings local;
    // Mode 1 is stored with a local path, and mode 2 below with a server path.
    local.setMode(1);
    local.setLocalPath(QStringLiteral("/home/jan/dane"));
    seed("siec", "local", recordBytes(local.record));
    cardfile::NetworkSettings server;
    server.setMode(2);
    server.setServerPath(QStringLiteral("/mnt/serwer/dane"));
    seed("siec", "server", recordBytes(server.record));
    regression("siec", "length-bytes-over-capacity", allLengthsOver(cardfile::NetworkSettings::kSize));

    cardfile::RunHistory history;
    history.setLastDate(QStringLiteral("05/03/2007"));
    history.setLastTime(QStringLiteral("12:30:00"));
    history.setRunCount(QStringLiteral("41"));
    seed("historia", "forty-one", recordBytes(history.record));
    // A record of the history's size, written before anything has been set in it.
    seed("historia", "new", recordBytes(platform::Record(cardfile::RunHistory::kSize)));
    // Run-count texts at and past the 32-bit ends, 15 digits, a bare sign, and a leading space
    // followed by letters. The same history record is reused, so only the count differs from the
    // "forty-one" seed.
    const struct {
        const char *name, *count;
    } counts[] = {{"count-int-max", "2147483647"}, {"count-int-min", "-2147483648"}, {"count-15-digits", "999999999999999"},
                  {"count-plus", "+"}, {"count-minus", "-"}, {"count-then-letters", " 12abc"}};
    for (const auto &c : counts) {
        history.setRunCount(QLatin1String(c.count));
        regression("historia", c.name, recordBytes(history.record));
    }
    regression("historia", "length-bytes-over-capacity", allLengthsOver(cardfile::RunHistory::kSize));

    cardfile::VersionFile version;
    version.setVersionCode(QLatin1String(cardfile::kProgramVersionCode));
    seed("wer", "installed", recordBytes(version.record));
    regression("wer", "length-bytes-over-capacity", allLengthsOver(cardfile::VersionFile::kSize));

    // Three lines: a short version text, a number and the note. The regressions put the megabyte
    // line in the note and then in both first lines.
    seed("updatenote", "newer", textFile({QStringLiteral("27.02"), QStringLiteral("1"),
                                          QStringLiteral("Nowa wersja poprawia wydruk kopert.")}));
    regression("updatenote", "megabyte-note",
               textFile({QStringLiteral("27.02"), QStringLiteral("1"), longLine}));
    regression("updatenote", "megabyte-version", textFile({longLine, longLine}));

    cardfile::CompanyData company;
    // Six company lines, the fifth of them empty.
    const char *lines[] = {"Firma Handlowa", "ul. Długa 5", "00-950 Warszawa", "NIP 123-456-78-90", "", "tel. 22"};
    for (int k = 0; k < 6; ++k)
        company.setLine(k, QString::fromUtf8(lines[k]));
    seed("firma", "six-lines", recordBytes(company.record));
    regression("firma", "length-bytes-over-capacity", allLengthsOver(cardfile::CompanyData::kSize));
}

void envelopes()
{
    // The layout starts from its initial values; the sender lines are added before any of the
    // regressions are made.
    cardfile::EnvelopeLayout layout = cardfile::EnvelopeLayout::initial();
    seed("envelopelayout", "initial", recordBytes(layout.record));
    layout.setSenderLine(0, QStringLiteral("Firma Handlowa"));
    layout.setSenderLine(1, QStringLiteral("ul. Długa 5"));
    seed("envelopelayout", "with-sender", recordBytes(layout.record));
    for (const char *number : numberTexts) {
        // Each copy of the with-sender layout gets one number text in the left and top of all four
        // sizes, the spacing and the sender position, giving one regression per entry of
        // numberTexts.
        cardfile::EnvelopeLayout far = layout;
        for (int size = 0; size < 4; ++size) {
            far.setLeft(size, QLatin1String(number));
            far.setTop(size, QLatin1String(number));
        }
        far.setSpacing(QLatin1String(number));
        far.setSenderLeft(QLatin1String(number));
        far.setSenderTop(QLatin1String(number));
        regression("envelopelayout", (QByteArray("positions-") + number).constData(), recordBytes(far.record));
    }
    regression("envelopelayout", "length-bytes-over-capacity", allLengthsOver(cardfile::EnvelopeLayout::kSize));

    cardfile::EnvelopeLogo logo;
    logo.setPath(QStringLiteral("/home/jan/logo.jpg"));
    logo.setLeft(QStringLiteral("10"));
    logo.setTop(QStringLiteral("20"));
    seed("envelopelogo", "logo", recordBytes(logo.record));
    for (const char *number : numberTexts) {
        // The same is done for the logo's position, with the path kept.
        cardfile::EnvelopeLogo far = logo;
        far.setLeft(QLatin1String(number));
        far.setTop(QLatin1String(number));
        regression("envelopelogo", (QByteArray("position-") + number).constData(), recordBytes(far.record));
    }
    regression("envelopelogo", "length-bytes-over-capacity", allLengthsOver(cardfile::EnvelopeLogo::kSize));

    cardfile::EnvelopeOptions options;
    seed("envelopeoptions", "new", recordBytes(options.record));
    // 4 is the largest size that printEnvelopeOf maps to itself; it turns sizes 1 to 4 into layout
    // indexes 0 to 3 and uses 0 for any other value.
    options.setSize(4);
    options.setPicture(1);
    options.setLandscape(1);
    seed("envelopeoptions", "size-4-picture-landscape", recordBytes(options.record));
    regression("envelopeoptions", "all-bytes-over", allLengthsOver(cardfile::EnvelopeOptions::kSize));

    cardfile::FormOfAddress form;
    form.setText(QStringLiteral("Szanowny Pan"));
    seed("formofaddress", "pan", recordBytes(form.record));
    regression("formofaddress", "length-bytes-over-capacity", allLengthsOver(cardfile::FormOfAddress::kSize));

    // Joins the with-sender layout, the logo and the options as they stand after the size-4
    // changes.
    seed("envelopeprofile", "profile",
         recordBytes(cardfile::EnvelopeProfile::join(layout, logo, options).record));
    for (const char *number : numberTexts) {
        cardfile::EnvelopeLayout far = layout;
        far.setSenderLeft(QLatin1String(number));
        far.setSenderTop(QLatin1String(number));
        // Index 3 is the address position that options size 4 selects, since printEnvelopeOf uses
        // size - 1.
        far.setLeft(3, QLatin1String(number));
        cardfile::EnvelopeLogo farLogo = logo;
        farLogo.setLeft(QLatin1String(number));
        farLogo.setTop(QLatin1String(number));
        regression("envelopeprofile", (QByteArray("positions-") + number).constData(),
                   recordBytes(cardfile::EnvelopeProfile::join(far, farLogo, options).record));
    }
    regression("envelopeprofile", "length-bytes-over-capacity", allLengthsOver(cardfile::EnvelopeProfile::kSize));
}

void font()
{
    FontSettings settings;
    settings.setColor(0xFF000008u);
    settings.setName(QStringLiteral("Tahoma"));
    settings.setSize(8);
    // After this seed the settings are changed in place, so the second seed and every regression
    // carry the Courier New values.
    seed("font", "tahoma-8", recordBytes(settings.record));
    settings.setColor(0x0000FFu);
    settings.setName(QStringLiteral("Courier New"));
    settings.setSize(12);
    settings.setStyle(0x3);
    seed("font", "courier-12-bold-italic", recordBytes(settings.record));
    for (const Extreme &e : extremes) {
        settings.setSize(e.value);
        regression("font", (QByteArray("size-") + e.name).constData(), recordBytes(settings.record));
    }
    // A size just past the extremes, kept as a case of its own.
    settings.setSize(513);
    regression("font", "size-513", recordBytes(settings.record));
    regression("font", "length-bytes-over-capacity", allLengthsOver(FontSettings::kSize));
}

void vouchers()
{
    wkp::VoucherDocument document;
    // In these calls the first argument 0 takes the text and 1 takes the amount, row by row.
    document.setCell(0, 0, QStringLiteral("Zapłata za fakturę 12/2007"));
    document.setCell(1, 0, QStringLiteral("  100.00"));
    document.setCell(0, 1, QStringLiteral("Zaliczka"));
    document.setCell(1, 1, QStringLiteral("23.45"));
    seed("voucherdocument", "two-rows", recordBytes(document.record));
    // Amounts that overflow or underflow a double, nan and inf, a half cent, and values just past
    // the 32-bit and unsigned 32-bit ends.
    const char *amounts[] = {"1e308", "-1e308", "99999999999999999999", "2147483648.99", "-2147483649",
                             "1e-400", "nan", "inf", "0.005", "4294967296"};
    for (const char *amount : amounts) {
        wkp::VoucherDocument extreme;
        for (int r = 0; r < wkp::VoucherDocument::kRows; ++r) {
            // Each row also gets a 200-character text, so the long texts and the odd amounts are
            // read together.
            extreme.setCell(0, r, QString(200, QLatin1Char('W')));
            extreme.setCell(1, r, QLatin1String(amount));
        }
        regression("voucherdocument", (QByteArray("amounts-") + amount).constData(), recordBytes(extreme.record));
    }
    regression("voucherdocument", "length-bytes-over-capacity", allLengthsOver(wkp::VoucherDocument::kSize));

    wkp::VoucherCounter counter;
    counter.setNumber(1);
    seed("vouchercounter", "first", recordBytes(counter.record));
    counter.setNumber(17);
    counter.setSuffix(QStringLiteral("2007"));
    seed("vouchercounter", "seventeen", recordBytes(counter.record));
    // The suffix "2007" stays set, so only the number differs from the "seventeen" seed.
    for (const Extreme &e : extremes) {
        counter.setNumber(e.value);
        regression("vouchercounter", e.name, recordBytes(counter.record));
    }
    regression("vouchercounter", "length-bytes-over-capacity", allLengthsOver(wkp::VoucherCounter::kSize));
}

void planner()
{
    terminy::DayPlan day;
    // Rows run from 1 to kSlotCount, and every slot is given its label as its time.
    for (int row = 1; row <= terminy::kSlotCount; ++row)
        day.setSlotTime(row, terminy::slotLabel(row));
    seed("dayfile", "labels-only", recordBytes(day.record));
    day.setTask(1, QStringLiteral("Spotkanie z klientem"));
    day.setTask(40, QStringLiteral("Zadzwonić do banku"));
    seed("dayfile", "two-tasks", recordBytes(day.record));
    // Every task is 200 copies of one non-ASCII letter.
    for (int row = 1; row <= terminy::kSlotCount; ++row)
        day.setTask(row, QString(200, QChar(0x0141)));
    regression("dayfile", "every-slot-full", recordBytes(day.record));
    regression("dayfile", "length-bytes-over-capacity", allLengthsOver(terminy::DayPlan::kSize));
}

void companions()
{
    // The two-argument writeTip, so the seed is the two lines joined by CR LF with no final break.
    seed("tip", "tip", written(QStringLiteral("uwaga.dat"), [](const QString &path) {
             uwaga::writeTip(path, {QStringLiteral("Kopię danych rób co tydzień."), QStringLiteral("Miłego dnia!")});
         }));
    regression("tip", "megabyte-line", textFile({longLine}));
    // Bare CR, bare LF, CR LF and CR before CR LF in one file.
    regression("tip", "mixed-breaks", QByteArray("a\rb\nc\r\n\r\r\nd\n"));
    seed("showflag", "show", written(QStringLiteral("wlacz.dat"), [](const QString &path) { uwaga::writeShowFlag(path, true); }));
    seed("showflag", "hide", written(QStringLiteral("wlacz.dat"), [](const QString &path) { uwaga::writeShowFlag(path, false); }));
    // An empty flag file, the case that readShowFlag rejects with ReadBeyondEnd.
    regression("showflag", "empty", QByteArray());

    seed("offerlist", "two-offers", textFile({QStringLiteral("oferta1"), QStringLiteral("Promocja")}));
    QStringList names;
    // Names that climb out of a folder, hold separators or characters special in paths and URLs,
    // contain spaces or non-ASCII letters, or end in a dot.
    for (const char *name : {"../../etc/passwd", "..", "a\\b", "c:d", "x?y#z", "100%", "spacja w nazwie", "Łódź-Żółć",
                             "kropka."})
        names << QString::fromUtf8(name);
    regression("offerlist", "unsafe-names", textFile(names));
    QStringList many;
    // A thousand names, oferta0 to oferta999.
    for (int k = 0; k < 1000; ++k)
        many << QStringLiteral("oferta%1").arg(k);
    regression("offerlist", "thousand-offers", textFile(many));
    regression("offerlist", "megabyte-line", textFile({longLine}));

    seed("linkfile", "links", textFile({QStringLiteral("http://www.example.pl"), QStringLiteral("mailto:biuro@example.pl")}));
    // Link texts with schemes other than the seed's http and mailto.
    regression("linkfile", "other-schemes", textFile({QStringLiteral("file:///etc/passwd"), QStringLiteral("javascript:alert(1)")}));
    regression("linkfile", "megabyte-line", textFile({longLine, longLine}));
}

void texts()
{
    // The trailing empty line makes the writer end the file with a CR LF: {"a", "", "b"} gives
    // "a\r\n\r\nb" in the tip tests.
    seed("textlines", "titles", textFile({QStringLiteral("Zapłata za fakturę"), QStringLiteral("Zaliczka"), QString()}));
    regression("textlines", "megabyte-line", textFile({longLine}));
    // Line breaks only, including a CR directly before a CR LF.
    regression("textlines", "only-breaks", QByteArray("\r\r\n\n\r\n\r"));
    // The explicit length of 6 keeps the NUL bytes, which a plain literal would cut off.
    regression("textlines", "nul-bytes", QByteArray("a\0b\r\n\0", 6));

    // Bytes 0 to 255 in order, every value the Windows-1250 decoder can meet.
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte.append(char(b));
    seed("cp1250", "every-byte", everyByte);
    // A capacity byte of 20, a length byte of 5 and 20 character slots make 22 bytes. The literal
    // is split so that the hex escape "\x05" does not run on into "Ad", which are hex digits too.
    seed("countedtext", "capacity-20", QByteArray(1, char(20)) + QByteArray("\x05" "Adam!") + QByteArray(15, '\0'));
    // A capacity of 10 with a length byte of 255 and only 10 characters after it.
    regression("countedtext", "length-over-capacity", QByteArray(1, char(10)) + QByteArray(1, char(0xFF)) + QByteArray(10, 'z'));
}

void pictures(const QString &sourceFolder)
{
    // Channel values stay within 0 to 255: x * 16 reaches 240 and y * 32 reaches 224.
    QImage image(16, 8, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 16, y * 32, 128));
    // The baseline is reused for the header, truncation and header-only cases and as a picturefile
    // seed.
    const QByteArray baseline = encodeJpeg(image);
    seed("jpeg", "baseline", baseline);
    seed("jpeg", "progressive", encodeJpeg(image, JpegKind::Progressive));
    seed("jpeg", "grayscale", encodeJpeg(image, JpegKind::Grayscale));
    seed("jpeg", "adobe-cmyk", encodeAdobeCmykJpeg(8, 8, 10, 20, 30, 40));
    // If the file is absent from the source folder, this seed is simply not written.
    QFile clouds(sourceFolder + QStringLiteral("/data/skeleton/LOGO/Chmury.jpg"));
    if (clouds.open(QIODevice::ReadOnly))
        seed("jpeg", "chmury", clouds.readAll());

    const struct {
        const char *name;
        int width, height;
    } headers[] = {
        {"header-65535x65535", 65535, 65535}, {"header-16385x1", 16385, 1},      {"header-0x0", 0, 0},
        {"header-16384x16384", 16384, 16384}, {"header-12000x9000", 12000, 9000}, {"header-10000x10000", 10000, 10000},
        {"header-1x16384", 1, 16384},
    };
    // Each case is the 16 by 8 baseline with the frame size given by its name.
    for (const auto &h : headers)
        regression("jpeg", h.name, withFrameSize(baseline, h.width, h.height));
    regression("jpeg", "truncated", baseline.left(baseline.size() / 2));
    // Everything before the first 0xFF 0xDA pair in the baseline.
    regression("jpeg", "header-only", baseline.left(baseline.indexOf("\xFF\xDA")));

    // From a file: larger than the fuzzed control in colour and grey, in one scan and in several, and
    // with markers long enough that skipping them crosses the file source's pieces.
    QImage large(96, 72, QImage::Format_RGB32);
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x)
            large.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF));
    const QByteArray largeBaseline = encodeJpeg(large, JpegKind::Baseline, 30);
    seed("picturefile", "baseline", baseline);
    seed("picturefile", "96x72-baseline", largeBaseline);
    seed("picturefile", "96x72-progressive", encodeJpeg(large, JpegKind::Progressive, 30));
    seed("picturefile", "96x72-grayscale", encodeJpeg(large, JpegKind::Grayscale, 30));
    seed("picturefile", "adobe-cmyk", encodeAdobeCmykJpeg(96, 72, 10, 20, 30, 40));
    // The baseline given long markers by withLargeMarkers, so that skipping them crosses the file
    // source's pieces.
    seed("picturefile", "long-marker", withLargeMarkers(baseline, 1));
    regression("picturefile", "progressive-10000x10000",
               withFrameSize(encodeJpeg(image, JpegKind::Progressive), 10000, 10000));
    // The 96 by 72 baseline claiming a 10000 by 10000 frame, next to the small progressive one
    // claiming the same.
    regression("picturefile", "baseline-10000x10000", withFrameSize(largeBaseline, 10000, 10000));
    regression("picturefile", "truncated", largeBaseline.left(largeBaseline.size() / 2));
}

} // namespace

int main(int argc, char **argv)
{
    // An output folder and a source folder are both needed; any other count prints the usage and
    // returns 2.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER SOURCE-FOLDER\n", argv[0]);
        return 2;
    }
    // Set before the application object is built, since the platform plugin is chosen then;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    outputFolder = QString::fromLocal8Bit(argv[1]);
    // Clearing the folder first means only this run's files remain, not those of earlier runs.
    QDir(outputFolder).removeRecursively();
    // The scratch folder lives until main returns and is removed with dir.
    QTemporaryDir dir;
    scratch = &dir;

    contactStore();
    administration();
    envelopes();
    font();
    vouchers();
    planner();
    companions();
    texts();
    // The pictures come last; they are the only generator that reads from the source folder.
    pictures(QString::fromLocal8Bit(argv[2]));
    return 0;
}
