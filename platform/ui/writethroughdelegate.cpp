/*
 * Skips refilling a line edit whose text already equals the cell's edit value, so its cursor stays
 * put; other editors refill normally.
 */
#include "platform/ui/writethroughdelegate.h"

#include <QLineEdit>

namespace platform {

void WriteThroughDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (line && line->text() == index.data(Qt::EditRole).toString())
        return;
    QStyledItemDelegate::setEditorData(editor, index);
}

} // namespace platform
