#pragma once

#include <QString>
#include <QWidget>

// The history window. Recording a run needs none of its fields, so the main window calls
// PobierzDane before this window exists.
class Thisto_f : public QWidget
{
    Q_OBJECT
public:
    explicit Thisto_f(QWidget *parent = nullptr);

    void FormCreate();

    static void PobierzDane();
    static void ZapiszUruchomienia();

    const QString &DataRoot() const { return m_dataRoot; }

private:
    QString m_dataRoot;
};

extern Thisto_f *histo_f;
