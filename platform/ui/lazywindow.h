#pragma once

#include <QWidget>

namespace platform {

// A window created at program start whose controls are built only when first needed: when it
// is shown, or when code reaches them. Creating it then costs next to nothing.
class LazyWindow : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    void setVisible(bool visible) override
    {
        if (visible)
            ensureControls();
        QWidget::setVisible(visible);
    }

protected:
    void ensureControls()
    {
        if (m_built)
            return;
        m_built = true;
        buildControls();
    }
    virtual void buildControls() = 0;

private:
    bool m_built = false;
};

} // namespace platform
