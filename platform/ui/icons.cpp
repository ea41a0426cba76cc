#include "platform/ui/icons.h"

#include <QAbstractButton>
#include <QString>

namespace platform {

QIcon buttonIcon(const char *name, int size)
{
    return QIcon(QStringLiteral(":/icons/%1/%2.svg").arg(size).arg(QLatin1String(name)));
}

void setButtonIcon(QAbstractButton *button, const char *name, int size)
{
    button->setIcon(buttonIcon(name, size));
    button->setIconSize(QSize(size, size));
}

QIcon programIcon(const char *program)
{
    return QIcon(QStringLiteral(":/icons/apps/%1.svg").arg(QLatin1String(program)));
}

} // namespace platform
