#pragma once

#include <QStyledItemDelegate>

namespace platform {

// A grid delegate for cells that take every keystroke of their editor as it is typed: the
// cell's text coming back to the editor is the editor's own, and setting it again would
// throw the cursor to the end.
class WriteThroughDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
};

} // namespace platform
