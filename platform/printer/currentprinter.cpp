/*
 * Keeps one process-wide printer in a function-local static and builds a QtPrinter lazily whenever
 * that slot is empty.
 */
#include "platform/printer/currentprinter.h"

#include "platform/printer/qtprinter.h"

namespace platform {

namespace {

std::unique_ptr<Printer> &current()
{
    static std::unique_ptr<Printer> instance;
    return instance;
}

} // namespace

Printer &printer()
{
    std::unique_ptr<Printer> &p = current();
    // A slot that was never filled, or was emptied by setPrinter, gets a new QtPrinter here.
    if (!p)
        p = std::make_unique<QtPrinter>();
    return *p;
}

void setPrinter(std::unique_ptr<Printer> printer)
{
    current() = std::move(printer);
}

} // namespace platform
