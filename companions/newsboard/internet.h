#pragma once

#include <QDeadlineTimer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class Tinternet_f;
}
namespace newsboard {
struct Download;
struct NewsFiles;
}

// The maker's offers and card, downloaded at start: a picture, a description and two links.
class Tinternet_f : public QWidget
{
    Q_OBJECT
public:
    explicit Tinternet_f(QWidget *parent = nullptr);
    ~Tinternet_f() override;

    void FormCreate();
    void SpeedButton1Click(); // Koniec
    void SpeedButton2Click(); // Odwiedź stronę autora
    void SpeedButton3Click(); // Wyślij wiadomość

    Ui::Tinternet_f *ui() { return m_ui.get(); }

    // The program's command line; the process's own unless a test sets another.
    QStringList arguments;
    // Picks one of the offers 1..count (count may be 0); a fair random pick unless replaced.
    std::function<int(int count)> drawOffer;

    QString NewsMode;
    QString DataDirectory;
    QString PageLink;
    QString MailLink;

private:
    // A failed download ends the program before anything is shown.
    void Pobierz(const newsboard::Download &download);
    // The picture, the links and the description, in that order.
    void PobierzPliki(const newsboard::NewsFiles &files);
    void PokazOpis(const QStringList &lines);

    std::unique_ptr<Ui::Tinternet_f> m_ui;
    QDeadlineTimer m_startDeadline;
};

extern Tinternet_f *internet_f;
