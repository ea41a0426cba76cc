#include "platform/ui/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

namespace platform {

void prepareApplicationEnvironment()
{
    // Registers with the accessibility bus even when no screen reader announced itself.
    if (qEnvironmentVariableIsEmpty("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}

void setUpApplication(QApplication &app, const QString &displayName)
{
    app.setApplicationDisplayName(displayName);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"),
                         QStringLiteral("_"), folder))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

namespace {
std::function<void(int)> &endHandler()
{
    static std::function<void(int)> handler;
    return handler;
}
} // namespace

void setEndProcessHandler(std::function<void(int)> handler)
{
    endHandler() = std::move(handler);
}

void endProcess(int code)
{
    if (endHandler())
        endHandler()(code);
    // Every file was written and flushed by its own operation; nothing else is to be saved.
    std::fflush(nullptr);
    std::_Exit(code);
}

} // namespace platform
