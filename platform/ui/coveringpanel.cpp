#include "platform/ui/coveringpanel.h"

#include <QApplication>
#include <QEvent>

namespace platform {

void CoveringPanel::install(QWidget *panel, QWidget *focusTarget)
{
    new CoveringPanel(panel, focusTarget);
}

CoveringPanel::CoveringPanel(QWidget *panel, QWidget *focusTarget)
    : QObject(panel), m_panel(panel), m_focusTarget(focusTarget)
{
    panel->installEventFilter(this);
    // Whatever else gives the focus to a covered control (a mnemonic of a label beside it, a
    // handler, accessibility) hands it to the panel at once, before a key can reach it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (m_covering && now && m_focusTarget && covers(now))
            m_focusTarget->setFocus(Qt::OtherFocusReason);
    });
    if (panel->isVisible())
        cover();
}

bool CoveringPanel::covers(const QWidget *widget) const
{
    const QWidget *parent = m_panel->parentWidget();
    if (!parent || widget == parent || widget == m_panel || m_panel->isAncestorOf(widget)
        || !parent->isAncestorOf(widget))
        return false;
    // Only what lies below the panel in the stacking order.
    const QWidget *top = widget;
    while (top->parentWidget() != parent)
        top = top->parentWidget();
    const QObjectList &stack = parent->children();
    if (stack.indexOf(top) > stack.indexOf(m_panel))
        return false;
    return QRect(widget->mapTo(parent, QPoint(0, 0)), widget->size()).intersects(m_panel->geometry());
}

void CoveringPanel::cover()
{
    if (m_covering || !m_panel->parentWidget())
        return;
    m_covering = true;
    m_panel->raise();
    for (QWidget *widget : m_panel->parentWidget()->findChildren<QWidget *>()) {
        // A widget with a focus proxy (a list's viewport) passes its policy on to the proxy,
        // and putting its own back would overwrite the proxy's.
        if (widget->focusProxy() || !covers(widget))
            continue;
        m_covered.append({widget, widget->focusPolicy()});
        widget->setFocusPolicy(Qt::NoFocus);
        widget->installEventFilter(this);
    }
    m_focusBefore = m_panel->window()->focusWidget();
    if (m_focusTarget)
        m_focusTarget->setFocus(Qt::OtherFocusReason);
}

void CoveringPanel::uncover()
{
    if (!m_covering)
        return;
    m_covering = false;
    for (const auto &[widget, policy] : m_covered) {
        if (widget) {
            widget->setFocusPolicy(policy);
            widget->removeEventFilter(this);
        }
    }
    m_covered.clear();
    // Back where it was, unless the user has taken it elsewhere beside the panel meanwhile.
    const QWidget *focus = m_panel->window()->focusWidget();
    if (m_focusBefore && (!focus || focus == m_panel || m_panel->isAncestorOf(focus)))
        m_focusBefore->setFocus(Qt::OtherFocusReason);
    m_focusBefore = nullptr;
}

bool CoveringPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panel) {
        if (event->type() == QEvent::Show)
            cover();
        else if (event->type() == QEvent::Hide)
            uncover();
        return false;
    }
    // A covered control's mnemonic does nothing.
    return m_covering && event->type() == QEvent::Shortcut;
}

} // namespace platform
