#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform {

// A panel shown over other controls of its window (a help text over a form). While it shows,
// the controls under it take no keyboard focus, by Tab, click or mnemonic, so nothing is typed
// into a field the user cannot see; when it hides, the focus goes back where it was.
class CoveringPanel : public QObject
{
public:
    // focusTarget, a control of the panel, holds the focus while the panel shows.
    static void install(QWidget *panel, QWidget *focusTarget);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CoveringPanel(QWidget *panel, QWidget *focusTarget);
    bool covers(const QWidget *widget) const;
    void cover();
    void uncover();

    QWidget *m_panel;
    QPointer<QWidget> m_focusTarget;
    QPointer<QWidget> m_focusBefore;
    QList<QPair<QPointer<QWidget>, Qt::FocusPolicy>> m_covered;
    bool m_covering = false;
};

} // namespace platform
