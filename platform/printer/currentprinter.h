#pragma once

#include "platform/printer/printer.h"

#include <memory>

namespace platform {

// The process's printer object; a QtPrinter made on first use.
Printer &printer();

// Replaces it (tests install a RecordingPrinter); null brings back a fresh QtPrinter on the
// next use.
void setPrinter(std::unique_ptr<Printer> printer);

} // namespace platform
