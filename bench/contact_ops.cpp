// The main window's store operations at a full store (501 contacts), through the real buttons
// with scripted dialogs, offscreen. Each timed region is the click plus the events it leaves
// (list layout, repaint). BENCH_DATA_PARENT picks where the data folder lives (tmpfs or disk).
#include "contactdata.h"

#include "cardfile/cardfile_f.h"
#include "ui_cardfile_f.h"
#include "platform/files/paths.h"
#include "platform/ui/scripteddialogs.h"

#include <QApplication>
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

    for (auto *b : {benchmark::RegisterBenchmark("Dodaj_500_to_501", Dodaj_500_to_501),
                    benchmark::RegisterBenchmark("Usun_501_to_500_with_write", Usun_501_to_500_with_write),
                    benchmark::RegisterBenchmark("Store_write_only", Store_write_only),
                    benchmark::RegisterBenchmark("Zapisz_kontakt", Zapisz_kontakt),
                    benchmark::RegisterBenchmark("Szukaj_found_last", Szukaj_found_last),
                    benchmark::RegisterBenchmark("Szukaj_not_found", Szukaj_not_found)})
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete window;
    platform::setDialogs(nullptr);
    return 0;
}
