// The cash voucher window: KP and KW, numbering, total, change, print.
#pragma once

#include "platform/ui/lazywindow.h"

#include "cardfile/vouchers/kpdocument.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

class KpCellDelegate;
class QLabel;
class QTimer;
namespace Ui {
class Tkp_f;
}

// The voucher window's module state: it lives for the whole run.
namespace wkp {
extern std::uint8_t VoucherKind; // 0 before the first opening, 1 KP, 2 KW
extern QString DataRoot;
extern QString CounterPath;
extern std::uint8_t ColourPrint; // 0 black, 1 colour
extern std::uint8_t EditTarget;  // 1 company box, 2 payer box
// Back to the state at program start (tests).
void resetState();
} // namespace wkp

// One cash voucher (KP receipt or KW payment) for the contact selected in the main window.
class Tkp_f : public platform::LazyWindow
{
    Q_OBJECT
public:
    explicit Tkp_f(QWidget *parent = nullptr);
    ~Tkp_f() override;

    void FormCreate();
    void Timer1Timer();
    void Wyrownaj();
    // A character typed in the grid; returns the character to take, or a null QChar to drop it.
    QChar tabelaKeyPress(QChar key);
    void gotowkaKeyPress(QChar key);
    void gotowkaExit();
    void listaDblClick();
    void listaKeyDown(int key);

    void SpeedButton1Click();  // Powrót
    void SpeedButton2Click();  // Kalkulator
    void SpeedButton3Click();  // Zapisz dokument
    void SpeedButton4Click();  // Czytaj dokument
    void SpeedButton5Click();  // Edytor treści
    void SpeedButton6Click();  // Wstaw treść
    void SpeedButton7Click();  // Edytuj (company)
    void SpeedButton8Click();  // Edytuj (payer)
    void SpeedButton9Click();  // Wstaw
    void SpeedButton10Click(); // Zaniechaj
    void SpeedButton11Click(); // Pomoc
    void SpeedButton12Click(); // Koniec pomocy
    void SpeedButton13Click(); // Drukuj dokument
    void SpeedButton14Click(); // Wyczyść dokument
    void SpeedButton15Click(); // Zapisz parametry

    std::array<QLabel *, 4> companyLines();
    std::array<QLabel *, 4> payerLines();
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString &text);
    QTimer *timer() const { return m_timer; }
    Ui::Tkp_f *ui();


protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class KpCellDelegate;
    void buildControls() override;
    void watchEditor(QWidget *editor);
    void enterInGrid();
    void clearSelectedCells();
    void openLineEditor(int target, const std::array<QLabel *, 4> &labels, const QString &caption);
    QString fixedTextsPath() const;
    void restoreCurrentDirectory();
    void fitAmountFont();

    std::unique_ptr<Ui::Tkp_f> m_ui;
    QTimer *m_timer = nullptr;
    KpCellDelegate *m_delegate = nullptr;
    // The grid's cell editor while one is open, and its cell.
    QPointer<QWidget> m_editor;
    QPersistentModelIndex m_editedCell;
    // How many characters the amount column's face was last fitted to.
    int m_amountCharacters = 0;
};

extern Tkp_f *kp_f;

// "Dokument Kp" (kind 1) and "Dokument Kw" (kind 2): the contact's edits fill the payer box,
// the company lines the box above it, then the window opens. A failing create handler throws on
// to the caller's guard and the window stays unshown.
void openVoucher(int kind, const QString &imie, const QString &nazwisko, const QString &ulica,
                 const QString &miejscowosc);
