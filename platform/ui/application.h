#pragma once

#include <QString>
#include <functional>

class QApplication;

namespace platform {

// Before the application object exists: accessibility on for screen readers.
void prepareApplicationEnvironment();

// After: Polish translations of Qt's own texts ("Tak", "Nie", "Anuluj"), Polish as the
// locale of Qt's widgets and dialogs (sizes, dates, month names), captions exactly as the
// windows set them, and the program's title for the error box. The process environment
// (LANG, LC_*) stays as it is: the system's own settings are read from it.
void setUpApplication(QApplication &app, const QString &title);

// The title given to setUpApplication: the caption of the application's error box.
QString programTitle();

// Takes the program's own lock in the current directory (the data folder) for the rest of
// the run; every end gives it back, endProcess included. When another copy of the program
// runs on the same folder, says so and returns false: the caller ends without writing.
// A folder that cannot hold the lock file does not keep the program from running.
bool takeProgramLock(const QString &program);

// Ends the process at once: no window is asked or closed first.
[[noreturn]] void endProcess(int code);
// Tests put a handler here that throws instead of ending the process.
void setEndProcessHandler(std::function<void(int)> handler);

} // namespace platform
