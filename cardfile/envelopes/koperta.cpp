// The envelope window.
#include "cardfile/envelopes/koperta.h"

#include "ui_koperta_f.h"

#include "cardfile/admin/adminrecords.h"
#include "cardfile/admin/dataroot.h"
#include "cardfile/envelopes/envelopeprintout.h"
#include "cardfile/envelopes/envelopeprofile.h"
#include "platform/files/paths.h"
#include "platform/files/singlerecordfile.h"
#include "platform/jpeg/jpegdecoder.h"
#include "platform/jpeg/pictureerror.h"
#include "platform/printer/currentprinter.h"
#include "platform/text/datetimetext.h"
#include "platform/ui/caption.h"
#include "platform/ui/coveringpanel.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"
#include "platform/ui/interfacefont.h"
#include "platform/ui/windows.h"
#include "print/czcionki.h"

#include <QFile>
#include <QPixmap>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTime>

using cardfile::EnvelopeLayout;
using cardfile::EnvelopeLogo;
using cardfile::EnvelopeOptions;
using cardfile::EnvelopeProfile;
using cardfile::FormOfAddress;

// openEnvelope dereferences this without a check, so it must point to the window before
// openEnvelope is called.
Tkoperta_f *koperta_f = nullptr;

namespace {

// Shown after opening and after reverting to the defaults. Opening a profile replaces it with the
// profile's path.
const QString defaultCaption = QStringLiteral("Adresowanie kopert - profil domyślny");

// Joined with newlines into Memo1. Entries 10 and 11 are one sentence split over two lines, and
// the empty entry gives a blank line.
const char *const helpLines[] = {
    "1.Określ położenie napisów odbiorcy od lewej i górnej krawędzi koperty.",
    "2.Wpisz swoje dane jako nadawca korespondencji.",
    "3.Przyciskiem Zapisz ustalenia zapamiętaj dane.",
    "4.Wybierz czcionkę druku.",
    "5.Wpisz formę Pan/Pani oraz dane odbiorcy.",
    "6.Jeżeli na kopercia chcesz wydrukować logo, odszukaj właściwy obrazek.",
    "7.Podaj położenie obrazka na kopercie ( w pixelach).",
    "8.Zaznacz opcję drukowania obrazka.",
    "9.W zależności od typu podajnika włącz lub wyłącz opcję drukowania poziomego.",
    "10.Po ustaleniu nadawcy, jego parametrów oraz parametrów odbiorcy i definicji dotyczących logo, możesz ",
    "stworzyć włąsny profil podając jego przyjazną nazwę.",
    "11.Możesz przygotować dowolną ilość profili.",
    "12.W każdej chwili możesz wczytać profil i drukować koperty na jego podstawie.",
    "",
    "Pamiętaj! Dla różnych czcionek może zachodzić potrzeba zmiany odstępów między ",
    "wierszami.",
};

// Joined into Memo2, which buildControls then centres.
const char *const profileHintLines[] = {
    "Po zdefiniowanu parametrów nadawcy, odbiorcy oraz logo zapisz definicje ",
    "w postaci profilu któremu nadaj przyjazną nazwę. W każdej chwili możesz ",
    "taki profil wczytać i drukować koperty na jego podstawie.",
};

// Decodes each line as UTF-8, because the literals contain Polish letters, and joins them with
// single newlines, leaving no trailing newline.
template<std::size_t N>
QString joinLines(const char *const (&lines)[N])
{
    QStringList out;
    for (const char *line : lines)
        out << QString::fromUtf8(line);
    return out.join(QLatin1Char('\n'));
}

// Shared by opening and saving profiles: *.pro files, starting in the profile folder.
platform::FileDialogOptions profileDialog(const QString &title, const QString &folder)
{
    platform::FileDialogOptions options;
    options.title = title;
    options.filter = QStringLiteral("Pliki profilów (*.pro)");
    options.defaultExtension = QStringLiteral("pro");
    options.initialFolder = folder;
    // A typed name of no file is read and fails with the error box.
    options.mustExist = false;
    return options;
}

// A missing default file is made with its first-start record; one that cannot be made stops
// the opening. One that exists but cannot be read (shorter than its record, say) is shown as
// the error and stands at its first-start values, the file left as it is until the user
// saves: otherwise every opening would fail on it again.
void loadDefaultFile(const QString &path, platform::Record &record, const platform::Record &initial)
{
    if (!platform::fileExists(path))
        platform::SingleRecordFile::write(path, initial);
    if (!platform::runGuarded([&] { platform::SingleRecordFile::read(path, record); }))
        record = initial;
}

} // namespace

// The controls are not built here; buildControls makes them on first use. Replacing the close box
// routes closing through SpeedButton1Click, which asks first and saves the form of address.
Tkoperta_f::Tkoperta_f(QWidget *parent) : LazyWindow(parent)
{
    platform::setCaption(this, QStringLiteral("Wydruk kopert"));
    platform::removeCloseBox(this, [this] { SpeedButton1Click(); });
    platform::setFixedClientSize(this, 824, 548);
    platform::centerOnDesktop(this);
    // The clock runs from start-up on, also while the window is hidden.
    Timer1.setInterval(100);
    platform::connectGuarded(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1.start();
}

Tkoperta_f::~Tkoperta_f() = default;

// The caption is read before setupUi and set again afterwards, because setupUi sets its own title.
// If the decoration resource cannot be opened, Image1 stays empty.
void Tkoperta_f::buildControls()
{
    const QString caption = windowTitle();
    m_ui = std::make_unique<Ui::Tkoperta_f>();
    m_ui->setupUi(this);
    setWindowTitle(caption); // the caption as it stood, already in Qt's form

    QFile decoration(QStringLiteral(":/cardfile/envelopes/koperty.jpg"));
    if (decoration.open(QIODevice::ReadOnly))
        m_ui->Image1->setPixmap(QPixmap::fromImage(platform::decodeJpeg(decoration.readAll())));
    m_ui->Memo1->setPlainText(joinLines(helpLines));
    platform::CoveringPanel::install(m_ui->Panel3, m_ui->SpeedButton8);
    m_ui->Memo2->setPlainText(joinLines(profileHintLines));
    platform::showDisabledTextReadable(m_ui->Memo1);
    platform::showDisabledTextReadable(m_ui->Memo2);
    QTextCursor all(m_ui->Memo2->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // A document-wide merge centres every paragraph of the hint while keeping its other block
    // formatting.
    all.mergeBlockFormat(centred);

    const std::pair<QToolButton *, const char *> pictures[] = {
        {m_ui->SpeedButton10, "document-open"},
        {m_ui->SpeedButton11, "document-save"},
        {m_ui->SpeedButton12, "document-revert"},
        {m_ui->SpeedButton2, "document-save-as-template"},
        {m_ui->SpeedButton3, "preferences-desktop-font"},
        {m_ui->SpeedButton4, "document-print"},
        {m_ui->SpeedButton6, "insert-image"},
        {m_ui->SpeedButton7, "edit-delete"},
        {m_ui->SpeedButton9, "help-contents"},
        {m_ui->SpeedButton8, "go-previous"},
        {m_ui->SpeedButton1, "window-close"},
    };
    for (const auto &[button, picture] : pictures)
        platform::setButtonIcon(button, picture, 22);

    using platform::connectGuarded;
    connectGuarded(m_ui->RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connectGuarded(m_ui->RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    connectGuarded(m_ui->RadioButton3, &QRadioButton::clicked, this, [this] { RadioButton3Click(); });
    connectGuarded(m_ui->RadioButton4, &QRadioButton::clicked, this, [this] { RadioButton4Click(); });
    connectGuarded(m_ui->SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
    connectGuarded(m_ui->SpeedButton11, &QToolButton::clicked, this, [this] { SpeedButton11Click(); });
    connectGuarded(m_ui->SpeedButton12, &QToolButton::clicked, this, [this] { SpeedButton12Click(); });
    connectGuarded(m_ui->SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connectGuarded(m_ui->SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connectGuarded(m_ui->SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connectGuarded(m_ui->SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
    connectGuarded(m_ui->SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    connectGuarded(m_ui->SpeedButton9, &QToolButton::clicked, this, [this] { SpeedButton9Click(); });
    connectGuarded(m_ui->SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    connectGuarded(m_ui->SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

    m_ui->RadioButton1->setChecked(true);
    // A picture already held in m_image3 is shown again in the newly built preview.
    if (!m_image3.isNull())
        m_ui->Image2->setPixmap(QPixmap::fromImage(m_image3));
    // Called once here so the clock shows the time at once instead of after the first 100 ms tick.
    Timer1Timer();
}

// Builds the controls on first use, so openEnvelope can fill the edits before the window is shown.
Ui::Tkoperta_f *Tkoperta_f::ui()
{
    ensureControls();
    return m_ui.get();
}

// size must be 0..3: the four-element array is indexed without a check. This one and the two
// helpers below need the controls to exist already.
QRadioButton *Tkoperta_f::sizeRadio(int size) const
{
    QRadioButton *radios[] = {m_ui->RadioButton1, m_ui->RadioButton2, m_ui->RadioButton3, m_ui->RadioButton4};
    return radios[size];
}

QLineEdit *Tkoperta_f::sizeLeft(int size) const
{
    QLineEdit *edits[] = {m_ui->l1, m_ui->l2, m_ui->l3, m_ui->l4};
    return edits[size];
}

QLineEdit *Tkoperta_f::sizeTop(int size) const
{
    QLineEdit *edits[] = {m_ui->g1, m_ui->g2, m_ui->g3, m_ui->g4};
    return edits[size];
}

// Returns the index of the first checked radio button, or 0 when none is checked.
int Tkoperta_f::selectedSize() const
{
    for (int size = 0; size < 4; ++size) {
        if (sizeRadio(size)->isChecked())
            return size;
    }
    return 0;
}

// Labels the size from its own two edits: left "100" and top "150" give "Rozmiar 100X150".
void Tkoperta_f::showSizeLabel(int size)
{
    m_ui->Label7->setText(QStringLiteral("Rozmiar ") + sizeLeft(size)->text() + QStringLiteral("X")
                          + sizeTop(size)->text());
}

// When withSenderLines is false, n1..n4 keep what openEnvelope put in them. Every position edit is
// still overwritten.
void Tkoperta_f::showLayout(const EnvelopeLayout &layout, bool withSenderLines)
{
    if (withSenderLines) {
        QLineEdit *sender[] = {m_ui->n1, m_ui->n2, m_ui->n3, m_ui->n4};
        for (int k = 0; k < 4; ++k)
            platform::showText(sender[k], layout.senderLine(k));
    }
    for (int size = 0; size < 4; ++size) {
        platform::showText(sizeLeft(size), layout.left(size));
        platform::showText(sizeTop(size), layout.top(size));
    }
    platform::showText(m_ui->od, layout.spacing());
    platform::showText(m_ui->l_n, layout.senderLeft());
    platform::showText(m_ui->g_n, layout.senderTop());
}

void Tkoperta_f::showLogo(const EnvelopeLogo &logo)
{
    platform::showText(m_ui->nazwa, logo.path());
    platform::showText(m_ui->l_log, logo.left());
    platform::showText(m_ui->g_log, logo.top());
}

// A stored size of 1..4 checks radio 0..3; for example, 3 checks RadioButton3. A size of 0 (a new
// file) or any other value leaves the current radio as it is. Picture and landscape values above 1
// likewise leave their boxes untouched.
void Tkoperta_f::applyOptions(const EnvelopeOptions &options)
{
    if (options.size() >= 1 && options.size() <= 4)
        sizeRadio(options.size() - 1)->setChecked(true);
    if (options.picture() <= 1)
        m_ui->logo->setChecked(options.picture() == 1);
    if (options.landscape() <= 1)
        m_ui->poziomo->setChecked(options.landscape() == 1);
}

// The reverse of showLayout with sender lines, so a saved file reloads into the same edits.
EnvelopeLayout Tkoperta_f::layoutFromControls() const
{
    EnvelopeLayout layout;
    const QLineEdit *sender[] = {m_ui->n1, m_ui->n2, m_ui->n3, m_ui->n4};
    for (int k = 0; k < 4; ++k)
        layout.setSenderLine(k, sender[k]->text());
    for (int size = 0; size < 4; ++size) {
        layout.setLeft(size, sizeLeft(size)->text());
        layout.setTop(size, sizeTop(size)->text());
    }
    layout.setSpacing(m_ui->od->text());
    layout.setSenderLeft(m_ui->l_n->text());
    layout.setSenderTop(m_ui->g_n->text());
    return layout;
}

EnvelopeLogo Tkoperta_f::logoFromControls() const
{
    EnvelopeLogo logo;
    logo.setPath(m_ui->nazwa->text());
    logo.setLeft(m_ui->l_log->text());
    logo.setTop(m_ui->g_log->text());
    return logo;
}

// The size is stored 1-based: RadioButton2 writes 2. Because selectedSize falls back to 0, this
// never writes 0.
EnvelopeOptions Tkoperta_f::optionsFromControls() const
{
    EnvelopeOptions options;
    options.setSize(std::uint8_t(selectedSize() + 1));
    options.setPicture(m_ui->logo->isChecked() ? 1 : 0);
    options.setLandscape(m_ui->poziomo->isChecked() ? 1 : 0);
    return options;
}

// True only for a non-empty path to a file that exists.
bool Tkoperta_f::pictureNamed() const
{
    const QString path = m_ui->nazwa->text();
    return !path.isEmpty() && platform::fileExists(path);
}

// With no path, or a path to a missing file, this returns without touching m_image3 or the
// preview. refreshPictureBox then disables the box, so printing leaves that picture out.
void Tkoperta_f::loadPicture()
{
    if (!pictureNamed())
        return;
    const QString path = m_ui->nazwa->text();
    // The print picture is drawn at its natural size; the stretched preview is decoded at
    // the size it is painted.
    QImage picture, preview;
    // Both images are decoded before either is shown, so a failure in either one never leaves the
    // preview and the print picture from different files. The preview is decoded at the label's
    // size in device pixels.
    try {
        picture = platform::loadJpegFile(path);
        QLabel *shown = m_ui->Image2;
        preview = platform::loadJpegFile(path, shown->contentsRect().size() * shown->devicePixelRatio());
    } catch (...) {
        // The path now names this file: nothing of an earlier picture may be shown or printed.
        m_ui->Image2->clear();
        m_image3 = QImage();
        throw;
    }
    m_ui->Image2->setPixmap(QPixmap::fromImage(preview));
    m_image3 = picture;
}

// The box is enabled only while the named file exists. A tick on a disabled box stays, but
// SpeedButton4Click ignores it.
void Tkoperta_f::refreshPictureBox()
{
    m_ui->logo->setEnabled(pictureNamed());
}

// The starting folder for the profile dialogs.
QString Tkoperta_f::profileFolder() const
{
    return platform::dataPath(m_dataRoot, QStringLiteral("\\Koperty"));
}

// The default files are created and read even before the controls exist; only showing them depends
// on the controls. The logo goes first because loadPicture reads the path that showLogo puts in
// nazwa. The options come last, so refreshPictureBox sees that path.
void Tkoperta_f::FormCreate()
{
    m_dataRoot = cardfile::ResolveDataRoot(false);
    const bool shown = m_ui != nullptr;
    if (shown) {
        sizeRadio(0)->setChecked(true);
        m_ui->poziomo->setChecked(false);
        m_ui->logo->setChecked(false);
        m_ui->Panel3->hide();
        // Cleared first, so nothing from an earlier opening survives into this one.
        for (QLineEdit *edit : {m_ui->l1, m_ui->l2, m_ui->l3, m_ui->l4, m_ui->g1, m_ui->g2, m_ui->g3,
                                m_ui->g4, m_ui->l_n, m_ui->g_n, m_ui->od, m_ui->nazwa, m_ui->l_log,
                                m_ui->g_log})
            edit->clear();
    }

    EnvelopeLogo logo;
    // A freshly constructed record stands as the first-start value for the logo, the form of
    // address and the options.
    loadDefaultFile(cardfile::envelopeLogoPath(m_dataRoot), logo.record, EnvelopeLogo().record);
    if (shown)
        showLogo(logo);

    EnvelopeLayout layout;
    loadDefaultFile(cardfile::envelopeLayoutPath(m_dataRoot), layout.record, EnvelopeLayout::initial().record);
    if (shown) {
        // The sender lines of an opening are the company lines, not the saved ones.
        showLayout(layout, false);
        // A picture that cannot be decoded is shown as the error; the window still opens.
        platform::runGuarded([this] { loadPicture(); });
    }

    FormOfAddress form;
    loadDefaultFile(cardfile::formOfAddressPath(m_dataRoot), form.record, FormOfAddress().record);
    if (shown)
        platform::showText(m_ui->o1, form.text());

    EnvelopeOptions options;
    loadDefaultFile(cardfile::envelopeOptionsPath(m_dataRoot), options.record, EnvelopeOptions().record);
    if (shown) {
        applyOptions(options);
        refreshPictureBox();
        showSizeLabel(selectedSize());
    }
    // Set whether or not the controls exist.
    platform::setCaption(this, defaultCaption);
}

// Each of the four radio handlers relabels the size for its own index, 0..3.
void Tkoperta_f::RadioButton1Click()
{
    showSizeLabel(0);
}

void Tkoperta_f::RadioButton2Click()
{
    showSizeLabel(1);
}

void Tkoperta_f::RadioButton3Click()
{
    showSizeLabel(2);
}

void Tkoperta_f::RadioButton4Click()
{
    showSizeLabel(3);
}

// A failed read throws out of the handler before any control changes. A picture that fails to
// decode also throws, after the layout, logo and options are shown; the enabled state of the
// picture box, the caption and the size label are then left as they were.
void Tkoperta_f::SpeedButton10Click()
{
    ensureControls();
    const auto path = platform::dialogs().openFile(profileDialog(QStringLiteral("Otwórz"), profileFolder()));
    if (!path)
        return;
    EnvelopeProfile profile;
    platform::SingleRecordFile::read(*path, profile.record);
    // Unlike an opening, the profile's saved sender lines replace n1..n4.
    showLayout(profile.layout(), true);
    showLogo(profile.logo());
    applyOptions(profile.options());
    loadPicture();
    refreshPictureBox();
    platform::setCurrentDirectory(m_dataRoot);
    platform::setCaption(this, QStringLiteral("Adresowanie kopert ") + *path);
    showSizeLabel(selectedSize());
}

// Joins the current controls into one 726-byte record. The caption stays as it is.
void Tkoperta_f::SpeedButton11Click()
{
    ensureControls();
    const auto path = platform::dialogs().saveFile(profileDialog(QStringLiteral("Zapisz jako"), profileFolder()));
    if (!path)
        return;
    const EnvelopeProfile profile =
        EnvelopeProfile::join(layoutFromControls(), logoFromControls(), optionsFromControls());
    platform::SingleRecordFile::write(*path, profile.record);
    platform::setCurrentDirectory(m_dataRoot);
}

// The radio and both boxes are reset first, so stored options that applyOptions ignores (size 0,
// or values above 1) end up as size 1 with both boxes off. The default files are read directly, so
// a missing or short file throws out of the handler partway through.
void Tkoperta_f::SpeedButton12Click()
{
    ensureControls();
    if (!platform::dialogs().question(QStringLiteral("Wczytać ustawienia domyślne ?")))
        return;
    platform::setCurrentDirectory(m_dataRoot);
    sizeRadio(0)->setChecked(true);
    m_ui->poziomo->setChecked(false);
    m_ui->logo->setChecked(false);

    EnvelopeOptions options;
    platform::SingleRecordFile::read(cardfile::envelopeOptionsPath(m_dataRoot), options.record);
    applyOptions(options);
    EnvelopeLogo logo;
    platform::SingleRecordFile::read(cardfile::envelopeLogoPath(m_dataRoot), logo.record);
    showLogo(logo);
    EnvelopeLayout layout;
    platform::SingleRecordFile::read(cardfile::envelopeLayoutPath(m_dataRoot), layout.record);
    showLayout(layout, true);
    loadPicture();
    refreshPictureBox();
    platform::setCaption(this, defaultCaption);
    showSizeLabel(selectedSize());
}

// Overwrites the three default files from the controls. The form of address is saved only on
// closing.
void Tkoperta_f::SpeedButton2Click()
{
    ensureControls();
    platform::SingleRecordFile::write(cardfile::envelopeLayoutPath(m_dataRoot), layoutFromControls().record);
    platform::SingleRecordFile::write(cardfile::envelopeLogoPath(m_dataRoot), logoFromControls().record);
    platform::SingleRecordFile::write(cardfile::envelopeOptionsPath(m_dataRoot), optionsFromControls().record);
    refreshPictureBox();
}

void Tkoperta_f::SpeedButton3Click()
{
    font_f->ZapiszFonty(QString::fromLatin1(czcionki::kFileName));
}

// Cancelling the print dialog prints nothing. The recipient block uses the left and top of the
// selected size.
void Tkoperta_f::SpeedButton4Click()
{
    ensureControls();
    if (!platform::dialogs().printDialog(platform::printer()))
        return;
    cardfile::EnvelopeTexts envelope;
    envelope.spacing = m_ui->od->text();
    envelope.senderLeft = m_ui->l_n->text();
    envelope.senderTop = m_ui->g_n->text();
    const int size = selectedSize();
    envelope.addressLeft = sizeLeft(size)->text();
    envelope.addressTop = sizeTop(size)->text();
    envelope.sender = {m_ui->n1->text(), m_ui->n2->text(), m_ui->n3->text(), m_ui->n4->text()};
    envelope.form = m_ui->o1->text();
    envelope.recipient = {m_ui->o2->text(), m_ui->o3->text(), m_ui->o4->text(), m_ui->o5->text()};
    envelope.landscape = m_ui->poziomo->isChecked();
    // A ticked box that is disabled stands for a picture dropped or gone: it is left out.
    envelope.picture = m_ui->logo->isChecked() && m_ui->logo->isEnabled();
    envelope.pictureLeft = m_ui->l_log->text();
    envelope.pictureTop = m_ui->g_log->text();
    envelope.image = m_image3;
    // printEnvelope expects the font settings to be read already, so this read must come before
    // it.
    Tfont_f::CzytajFonty(QString::fromLatin1(czcionki::kFileName));
    cardfile::printEnvelope(envelope);
}

// The new path is shown before decoding. If decoding fails, loadPicture clears both images and the
// rest of this handler is skipped, leaving the path in the edit.
void Tkoperta_f::SpeedButton6Click()
{
    ensureControls();
    platform::FileDialogOptions options;
    options.title = QStringLiteral("Otwórz");
    options.filter = QStringLiteral("Pliki graficzne (*.jpg)");
    options.defaultExtension = QStringLiteral("jpg");
    const auto path = platform::dialogs().openFile(options);
    if (!path)
        return;
    platform::showText(m_ui->nazwa, *path);
    loadPicture();
    refreshPictureBox();
    platform::setCurrentDirectory(m_dataRoot);
}

// Clears only the path. m_image3 keeps the old picture, but the disabled box keeps it off the
// printout.
void Tkoperta_f::SpeedButton7Click()
{
    ensureControls();
    m_ui->nazwa->clear();
    refreshPictureBox();
}

void Tkoperta_f::SpeedButton9Click()
{
    ensureControls();
    // Placed and raised above the other controls; SpeedButton8Click hides it again.
    m_ui->Panel3->setGeometry(93, 62, 636, 390);
    m_ui->Panel3->raise();
    m_ui->Panel3->show();
}

void Tkoperta_f::SpeedButton8Click()
{
    ensureControls();
    m_ui->Panel3->hide();
}

// Only the form of address is written, and only after the user confirms. Every other edit is
// dropped unless it was saved earlier.
void Tkoperta_f::SpeedButton1Click()
{
    ensureControls();
    if (!platform::dialogs().question(QStringLiteral("Koniec pracy ?")))
        return;
    FormOfAddress form;
    form.setText(m_ui->o1->text());
    platform::SingleRecordFile::write(cardfile::formOfAddressPath(m_dataRoot), form.record);
    platform::closeWindow(this);
}

// The timer also fires before the controls exist; the check skips those ticks.
void Tkoperta_f::Timer1Timer()
{
    if (m_ui)
        m_ui->Label5->setText(platform::longTimeText(QTime::currentTime()));
}

// Calling ui() builds the controls first, so FormCreate sees them and shows the defaults. The
// sender edits get three company lines and an empty fourth, and FormCreate leaves them unchanged.
// The recipient edits are not cleared by FormCreate, so these names survive the opening.
void openEnvelope(const QString &dataDirectory, const QString &imie, const QString &nazwisko,
                  const QString &ulica, const QString &miejscowosc)
{
    platform::setCurrentDirectory(dataDirectory);
    Ui::Tkoperta_f *ui = koperta_f->ui();
    platform::showText(ui->o2, imie);
    platform::showText(ui->o3, nazwisko);
    platform::showText(ui->o4, ulica);
    platform::showText(ui->o5, miejscowosc);
    const cardfile::CompanyData &company = cardfile::companyData().data;
    platform::showText(ui->n1, company.line(0));
    platform::showText(ui->n2, company.line(1));
    platform::showText(ui->n3, company.line(2));
    ui->n4->clear();
    platform::openWindow(koperta_f, [] { koperta_f->FormCreate(); });
}
