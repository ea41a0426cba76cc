// The main window's store operations at a full store (501 contacts), through the real buttons
// with scripted dialogs, offscreen. Each timed region is the click plus the events it leaves
// (list layout, repaint). BENCH_DATA_PARENT picks where the data folder lives (tmpfs or disk).
#include "contactdata.h"

#include "cardfile/contacts/cardfile_f.h"
#include "ui_cardfile_f.h"
#include "platform/files/paths.h"
#include "platform/jpeg/jpegdecoder.h"
#include "platform/ui/scripteddialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

using platform::ScriptedDialogs;

namespace {

Tcardfile_f *window = nullptr;
ScriptedDialogs *script = nullptr;
QString dataFolder;

Ui::Tcardfile_f *ui() { return window->ui(); }
int count() { return ui()->listazadan->count(); }

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// New contacts get identifier 501 and so sort last; removing the last keeps identifiers in range.
void addOne()
{
    bench::setCounter(dataFolder, bench::kContacts);
    script->queue(ScriptedDialogs::input(QStringLiteral("Nowak-Zielińska Małgorzata")));
    ui()->SpeedButton2->click();
}

void removeLast()
{
    ui()->listazadan->setCurrentRow(count() - 1);
    script->queue(ScriptedDialogs::yes());
    ui()->SpeedButton3->click();
}

// Before the act only the one answer it needs may wait; after it none.
bool healthy(benchmark::State &state, bool acted)
{
    if (!script->problems().isEmpty() || (acted && script->pending() != 0)) {
        const QString what = script->problems().join(QStringLiteral("; "));
        state.SkipWithError(what.isEmpty() ? "a scripted answer was not used" : qPrintable(what));
        return false;
    }
    for (const auto &shown : script->shown()) {
        if (shown.kind == ScriptedDialogs::Kind::Error) {
            state.SkipWithError(qPrintable(shown.text));
            return false;
        }
    }
    if (acted)
        script->clear();
    return true;
}

// prepare() runs untimed; act() and the events it leaves are timed.
template<typename Prepare, typename Act>
void measure(benchmark::State &state, Prepare prepare, Act act, int expectedCount)
{
    using clock = std::chrono::steady_clock;
    double handlerTotal = 0, worst = 0;
    for (auto _ : state) {
        prepare();
        settle();
        if (!healthy(state, false))
            return;
        const auto t0 = clock::now();
        act();
        const auto t1 = clock::now();
        settle();
        const auto t2 = clock::now();
        const double whole = std::chrono::duration<double>(t2 - t0).count();
        state.SetIterationTime(whole);
        handlerTotal += std::chrono::duration<double>(t1 - t0).count();
        worst = std::max(worst, whole);
        if (!healthy(state, true))
            return;
        if (count() != expectedCount) {
            state.SkipWithError("unexpected number of contacts after the operation");
            return;
        }
    }
    state.counters["handler_ms"] = benchmark::Counter(handlerTotal * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["max_ms"] = worst * 1e3;
}

void Dodaj_500_to_501(benchmark::State &state)
{
    measure(
        state,
        [] {
            if (count() == bench::kContacts)
                removeLast();
            bench::setCounter(dataFolder, bench::kContacts);
            script->queue(ScriptedDialogs::input(QStringLiteral("Nowak-Zielińska Małgorzata")));
        },
        [] { ui()->SpeedButton2->click(); }, bench::kContacts);
}

void Usun_501_to_500_with_write(benchmark::State &state)
{
    measure(
        state,
        [] {
            if (count() < bench::kContacts)
                addOne();
            ui()->listazadan->setCurrentRow(count() - 1);
            script->queue(ScriptedDialogs::yes());
        },
        [] { ui()->SpeedButton3->click(); }, bench::kContacts - 1);
}

void Zapisz_kontakt(benchmark::State &state)
{
    int n = 0;
    measure(
        state,
        [&n] {
            if (count() < bench::kContacts)
                addOne();
            ui()->listazadan->setCurrentRow(250);
            for (QLineEdit *edit : window->cardEdits())
                edit->setText(QStringLiteral("zmiana %1").arg(++n));
        },
        [] { ui()->SpeedButton9->click(); }, bench::kContacts);
}

// The store file alone, as "Usuń" writes it: temporary file, fsync, rename, folder fsync.
void Store_write_only(benchmark::State &state)
{
    measure(
        state,
        [] {
            if (count() < bench::kContacts)
                addOne();
        },
        [] { window->store().save(); }, bench::kContacts);
}

// Found in the last item, so the search passes the whole list.
void Szukaj_found_last(benchmark::State &state)
{
    measure(
        state,
        [] {
            if (count() < bench::kContacts)
                addOne();
            ui()->listazadan->setCurrentRow(0);
            ui()->coszukac->setText(ui()->listazadan->item(count() - 1)->text());
        },
        [] { ui()->SpeedButton30->click(); }, bench::kContacts);
}

// Not found: the whole list, the information box, back to item 0.
void Szukaj_not_found(benchmark::State &state)
{
    measure(
        state,
        [] {
            if (count() < bench::kContacts)
                addOne();
            ui()->listazadan->setCurrentRow(0);
            ui()->coszukac->setText(QStringLiteral("nie ma takiego"));
            script->queue(ScriptedDialogs::ok());
        },
        [] { ui()->SpeedButton30->click(); }, bench::kContacts);
}

// Contacts 1 and 2 have camera photographs of their own (4000 x 3000), contact 3 has none.
QString photograph(int k)
{
    return dataFolder + QStringLiteral("/LOGO/aparat%1.jpg").arg(k);
}

void givePhotographs()
{
    bench::writeCameraPhotograph(photograph(1), 1);
    bench::writeCameraPhotograph(photograph(2), 2);
    window->store().book().setText(cardfile::ContactField::PhotoPath, 1, photograph(1));
    window->store().book().setText(cardfile::ContactField::PhotoPath, 2, photograph(2));
}

// Selections alternating between contacts 1 and 2, each with a photograph of its own, so each
// shows a photograph other than the one on show. `shown` is what each selection waits for.
void selectOtherPhotograph(benchmark::State &state, void (*shown)(int row))
{
    int row = 1;
    measure(
        state,
        [&row] {
            if (count() < bench::kContacts)
                addOne();
            row = row == 1 ? 2 : 1;
        },
        [&row, shown] {
            ui()->listazadan->setCurrentRow(row);
            shown(row);
        },
        bench::kContacts);
}

// Until the selection handler returns: the fallback is on show, a worker decodes the photograph.
void Select_other_photograph(benchmark::State &state)
{
    selectOtherPhotograph(state, [](int) {});
}

// Until the photograph itself is on show.
void Select_other_photograph_until_shown(benchmark::State &state)
{
    selectOtherPhotograph(state, [](int row) {
        const QString name = QFileInfo(photograph(row)).fileName();
        while (ui()->Image1->accessibleDescription() != name)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    });
}

// Back and forth between a contact with a photograph and one without: the photograph shown
// again is the one kept.
void Select_same_photograph_again(benchmark::State &state)
{
    measure(
        state,
        [] {
            if (count() < bench::kContacts)
                addOne();
            ui()->listazadan->setCurrentRow(3);
        },
        [] { ui()->listazadan->setCurrentRow(1); }, bench::kContacts);
}

// For comparison, what a selection cost when the photograph was decoded whole and the control
// stretched it at paint: the same file put into the same control that way.
void Whole_decode_stretched_reference(benchmark::State &state)
{
    int k = 1;
    measure(
        state, [&k] { k = k == 1 ? 2 : 1; },
        [&k] { ui()->Image1->setPixmap(QPixmap::fromImage(platform::loadJpegFile(photograph(k)))); },
        bench::kContacts);
    ui()->listazadan->setCurrentRow(0);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const QString parent = qEnvironmentVariable("BENCH_DATA_PARENT", QStringLiteral("/tmp"));
    QTemporaryDir dir(parent + QStringLiteral("/bench_contacts_XXXXXX"));
    dataFolder = dir.path();
    bench::makeDataFolder(dataFolder);
    platform::setCurrentDirectory(dataFolder);
    auto dialogs = std::make_unique<ScriptedDialogs>();
    script = dialogs.get();
    platform::setDialogs(std::move(dialogs));

    window = new Tcardfile_f;
    window->FormCreate();
    window->show();
    settle();
    std::printf("data folder: %s, %d contacts listed\n", qPrintable(dataFolder), count());

    givePhotographs();
    for (auto *b : {benchmark::RegisterBenchmark("Dodaj_500_to_501", Dodaj_500_to_501),
                    benchmark::RegisterBenchmark("Usun_501_to_500_with_write", Usun_501_to_500_with_write),
                    benchmark::RegisterBenchmark("Store_write_only", Store_write_only),
                    benchmark::RegisterBenchmark("Zapisz_kontakt", Zapisz_kontakt),
                    benchmark::RegisterBenchmark("Szukaj_found_last", Szukaj_found_last),
                    benchmark::RegisterBenchmark("Szukaj_not_found", Szukaj_not_found),
                    benchmark::RegisterBenchmark("Select_other_photograph", Select_other_photograph),
                    benchmark::RegisterBenchmark("Select_other_photograph_until_shown",
                                                 Select_other_photograph_until_shown),
                    benchmark::RegisterBenchmark("Select_same_photograph_again", Select_same_photograph_again),
                    benchmark::RegisterBenchmark("Whole_decode_stretched_reference",
                                                 Whole_decode_stretched_reference)})
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete window;
    platform::setDialogs(nullptr);
    return 0;
}
