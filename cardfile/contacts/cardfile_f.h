// The main window: the contact list, the card and every button.
#pragma once

#include "cardfile/contacts/contactstore.h"
#include "platform/jpeg/picturecache.h"

#include <QSize>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>

class QLineEdit;
namespace Ui {
class Tcardfile_f;
}

// The contact book's main window: the contact list, the contact card and the buttons.
class Tcardfile_f : public QWidget
{
    Q_OBJECT
public:
    explicit Tcardfile_f(QWidget *parent = nullptr);
    ~Tcardfile_f() override;

    // Start-up: run history, archiver's list, company data, contact files, the list.
    void FormCreate();
    // The photograph control's inside at a device pixel ratio of 1.
    static constexpr QSize kPhotographShown{95, 123};

    void Timer1Timer();
    void SpeedButton2Click();  // Dodaj
    void SpeedButton13Click(); // Zmień
    void SpeedButton3Click();  // Usuń
    void listazadanClick();
    void SpeedButton9Click();  // Zapisz kontakt
    void SpeedButton12Click(); // Szukaj zdjęcia
    void SpeedButton30Click(); // Enter beside the search edit
    void SpeedButton6Click();  // Info
    void SpeedButton7Click();  // Zamknij on the help panel
    void SpeedButton27Click(); // Koniec
    void SpeedButton14Click(); // O mnie
    void SpeedButton23Click(); // Historia
    void SpeedButton24Click(); // Dokument Kp
    void SpeedButton25Click(); // Dokument Kw
    void SpeedButton10Click(); // Adresuj kopertę
    void SpeedButton32Click(); // Narzędzia
    void Label2Click();        // the copyright label: the maker's card
    void SpeedButton5Click();  // Terminarz
    void SpeedButton4Click();  // Notatki
    void SpeedButton31Click(); // Komentarze
    void SpeedButton26Click(); // Rejestr dokumentów
    void SpeedButton29Click(); // Kalendarz zadań
    void SpeedButton28Click(); // Czytnik zadań
    void SpeedButton11Click(); // Wyślij pocztę
    void SpeedButton16Click(); // Archiwa
    void SpeedButton21Click(); // Eksport adresów
    void SpeedButton18Click(); // Strona www
    void SpeedButton8Click();  // Drukuj
    void SpeedButton22Click(); // Czcionka
    void FormCloseQuery();
    void CzyscPola();
    void Wygaszaj();

    Ui::Tcardfile_f *ui() const { return m_ui.get(); }
    cardfile::ContactStore &store() { return m_store; }
    const QString &DataDirectory() const { return m_dataDirectory; }
    bool DataChanged() const { return m_dataChanged; }
    bool PhotoPicked() const { return m_photoPicked; }
    // The ten card edits in store order.
    std::array<QLineEdit *, 10> cardEdits() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectHandlers();
    void setGlyphs();
    void fillHelpTexts();
    void showList();
    void start(const QString &commandLine);
    QString selectedItemText() const;
    bool refusedWhileNotLoaded();
    void showAddedItem(int index);
    void showListAfterRemoval(int removed);
    void selectItem(int index);
    void search();
    void endProgram(bool recordTheRun);
    QString fallbackPicturePath() const;
    QSize shownPictureSize() const;
    void putPicture(const QImage &picture, const QString &path);
    void showPicture(const QString &path);
    void showPhotograph(const QString &path, bool changedBySelection);

    std::unique_ptr<Ui::Tcardfile_f> m_ui;
    cardfile::ContactStore m_store;
    // The fallback picture and the shown photograph.
    platform::PictureCache m_pictures{2};
    QTimer Timer1;
    QString m_dataDirectory;
    QString m_photoDialogFileName;
    bool m_dataChanged = false;
    bool m_photoPicked = false;
    bool m_listUpdating = false;
    bool m_firstPaintDone = false;
};

extern Tcardfile_f *cardfile_f;
