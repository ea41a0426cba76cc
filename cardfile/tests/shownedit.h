// What an edit shows of its text, as the user sees it.
#pragma once

#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <gtest/gtest.h>

// The width the edit draws its text in, as the style lays it out.
inline int textRoom(QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const int margin = 2; // Qt's own on either side
    return contents.width() - edit->textMargins().left() - edit->textMargins().right() - 2 * margin;
}

// An edit whose text is wider than it shows that text from its first character: its picture,
// short of its right edge, is the picture of a like edit wide enough to show the whole text.
inline ::testing::AssertionResult showsItsBeginning(QLineEdit *edit)
{
    const QString text = edit->text();
    const int room = textRoom(edit);
    const int width = QFontMetrics(edit->font()).horizontalAdvance(text);
    if (width <= room)
        return ::testing::AssertionFailure() << edit->objectName().toStdString() << ": \"" << text.toStdString()
                                             << "\" fits, there is nothing to see";
    QLineEdit like(edit->parentWidget());
    like.setGeometry(QRect(edit->pos(), QSize(edit->width() + width, edit->height())));
    like.setFont(edit->font());
    like.setFrame(edit->hasFrame());
    like.setAlignment(edit->alignment());
    like.setTextMargins(edit->textMargins());
    like.setReadOnly(edit->isReadOnly());
    like.setEnabled(edit->isEnabled());
    like.setText(text);
    like.show();
    const QRect compared(0, 0, room, edit->height());
    if (edit->grab().toImage().copy(compared) == like.grab().toImage().copy(compared))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << edit->objectName().toStdString() << " does not show \""
                                         << text.toStdString() << "\" from its beginning";
}
