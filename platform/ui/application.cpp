#include "platform/ui/application.h"

#include "platform/files/paths.h"
#include "platform/files/programlock.h"
#include "platform/ui/caption.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/interfacefont.h"
#include "platform/ui/printdialogtexts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#define SUITE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SUITE_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef SUITE_ADDRESS_SANITIZER
#define SUITE_ADDRESS_SANITIZER 0
#endif

namespace platform {

void prepareApplicationEnvironment()
{
    // Registers with the accessibility bus even when no screen reader announced itself.
    if (qEnvironmentVariableIsEmpty("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}

namespace {
QString &titleOfProgram()
{
    static QString title;
    return title;
}
} // namespace

void setUpApplication(QApplication &app, const QString &title)
{
    // No application display name: on X11 Qt appends it to every caption (" — name").
    titleOfProgram() = title;
    // Qt's widgets and dialogs take their sizes, dates and month names from the default
    // locale; what the programs take from the system's settings reads QLocale::system().
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    QLocale::setDefault(polish);
    setUpInterfaceFont(app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "qt" gathers the catalogues of every module; "qtbase" alone where it is missing.
    for (const QString &catalogue : {QStringLiteral("qt"), QStringLiteral("qtbase")}) {
        auto *translator = new QTranslator(&app);
        if (translator->load(polish, catalogue, QStringLiteral("_"), folder)) {
            QApplication::installTranslator(translator);
            break;
        }
        delete translator;
    }
    // After Qt's catalogue, so it is asked first.
    QApplication::installTranslator(new PrintDialogTexts(&app));
    keepCaptionsExact(app);
}

QString programTitle()
{
    return titleOfProgram();
}

namespace {
// Held to the end of the process; a normal return from main releases it with the statics.
std::unique_ptr<ProgramLock> &heldLock()
{
    static std::unique_ptr<ProgramLock> lock;
    return lock;
}

std::function<void(int)> &endHandler()
{
    static std::function<void(int)> handler;
    return handler;
}
} // namespace

bool takeProgramLock(const QString &program)
{
    auto lock = std::make_unique<ProgramLock>(currentDirectory(), program);
    switch (lock->take()) {
    case ProgramLock::Outcome::Taken:
        lock->releaseOnTerminationSignals();
        heldLock() = std::move(lock);
        return true;
    case ProgramLock::Outcome::HeldByAnother:
        dialogs().information(QStringLiteral("Program jest już uruchomiony dla tego folderu danych."));
        return false;
    case ProgramLock::Outcome::NotPossible:
        break;
    }
    return true;
}

void setEndProcessHandler(std::function<void(int)> handler)
{
    endHandler() = std::move(handler);
}

void endProcess(int code)
{
    if (endHandler())
        endHandler()(code);
    if (heldLock())
        heldLock()->release();
    // Every file was written and flushed by its own operation; nothing else is to be saved.
    std::fflush(nullptr);
#if SUITE_ADDRESS_SANITIZER
    // exit() runs the leak check of a sanitized build; no window is asked or closed by it.
    std::exit(code);
#else
    std::_Exit(code);
#endif
}

} // namespace platform
