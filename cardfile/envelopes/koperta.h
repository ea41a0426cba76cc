// The envelope window.
#pragma once

#include "platform/ui/lazywindow.h"

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>

class QLineEdit;
class QRadioButton;
namespace Ui {
class Tkoperta_f;
}
namespace cardfile {
struct EnvelopeLayout;
struct EnvelopeLogo;
struct EnvelopeOptions;
} // namespace cardfile

// Addresses an envelope to the selected contact: sender and recipient lines, the block
// positions of four envelope sizes, an optional logo; defaults and named profiles.
class Tkoperta_f : public platform::LazyWindow
{
    Q_OBJECT
public:
    explicit Tkoperta_f(QWidget *parent = nullptr);
    ~Tkoperta_f() override;

    void FormCreate();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void SpeedButton10Click(); // Czytaj profil
    void SpeedButton11Click(); // Zapisz profil
    void SpeedButton12Click(); // Czytaj ustalenia domyślne
    void SpeedButton2Click();  // Zapisz ustalenia jako domyślne
    void SpeedButton3Click();  // Czcionka druku
    void SpeedButton4Click();  // Drukuj kopertę
    void SpeedButton6Click();  // Dołącz obrazek
    void SpeedButton7Click();  // Odłącz obrazek
    void SpeedButton9Click();  // Pomoc
    void SpeedButton8Click();  // Powrót
    void SpeedButton1Click();  // Koniec
    void Timer1Timer();

    const QString &DataRoot() const { return m_dataRoot; }
    // The print picture: the picture last loaded, drawn at its natural size in pixels.
    const QImage &Image3() const { return m_image3; }
    Ui::Tkoperta_f *ui();


private:
    void buildControls() override;
    QRadioButton *sizeRadio(int size) const;
    QLineEdit *sizeLeft(int size) const;
    QLineEdit *sizeTop(int size) const;
    int selectedSize() const; // 0..3
    void showSizeLabel(int size);
    void showLayout(const cardfile::EnvelopeLayout &layout, bool withSenderLines);
    void showLogo(const cardfile::EnvelopeLogo &logo);
    void applyOptions(const cardfile::EnvelopeOptions &options);
    cardfile::EnvelopeLayout layoutFromControls() const;
    cardfile::EnvelopeLogo logoFromControls() const;
    cardfile::EnvelopeOptions optionsFromControls() const;
    void loadPicture();
    void refreshPictureBox();
    bool pictureNamed() const;
    QString profileFolder() const;

    std::unique_ptr<Ui::Tkoperta_f> m_ui;
    QString m_dataRoot;
    QImage m_image3;
    QTimer Timer1;
};

extern Tkoperta_f *koperta_f;

// The main window's "Adresuj kopertę": back to the data directory, the recipient from the
// contact's edits, sender lines 1-3 from the company data, then the window opened.
void openEnvelope(const QString &dataDirectory, const QString &imie, const QString &nazwisko,
                  const QString &ulica, const QString &miejscowosc);
