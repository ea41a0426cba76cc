// Every command button of every window shows a picture that says what it does: present, drawn
// for the button's icon size at 1x and again at 2x (not an enlarged small bitmap), and never
// the same picture as a button of another action in the same window. A button's accessible
// name stays its caption (or its hint where it has no caption), whatever picture it shows.
#include "cardfile/admin/modul_hist.h"
#include "cardfile/admin/narzedzia_admini.h"
#include "cardfile/company/firma.h"
#include "cardfile/company/form3.h"
#include "cardfile/contacts/cardfile_f.h"
#include "cardfile/envelopes/koperta.h"
#include "cardfile/vouchers/logowania.h"
#include "cardfile/vouchers/wkp.h"
#include "companions/newsboard/internet.h"
#include "platform/files/paths.h"
#include "platform/ui/scripteddialogs.h"
#include "print/czcionki.h"
#include "terminy/terminarz.h"
#include "tests/support/datafolder.h"

#include <QAccessible>
#include <QImage>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

struct WindowCase {
    const char *name;
    std::function<std::unique_ptr<QWidget>()> open;
};

void PrintTo(const WindowCase &c, std::ostream *os)
{
    *os << c.name;
}

template<typename W>
WindowCase window(const char *name)
{
    return {name, [] { return std::unique_ptr<QWidget>(new W); }};
}

const WindowCase windows[] = {
    window<Tcardfile_f>("contact_book"),
    window<Tform3>("makers_card"),
    window<Tfirma_f>("company_data"),
    window<Tlogowania_f>("run_history_list"),
    window<Thisto_f>("history"),
    window<Tkp_f>("voucher"),
    window<Tkoperta_f>("envelope"),
    window<Tnarzedzia_f>("administrator_tools"),
    {"planner",
     [] {
         return std::unique_ptr<QWidget>(
             new Tterminarz_f({QStringLiteral("terminy"), QStringLiteral("Fenwary")}));
     }},
    window<Tinternet_f>("news_and_offers"),
};

// The window's command buttons: Qt's own inner buttons (a calendar's month arrows) are not
// ours, and the contact book's copyright line is a label that takes clicks.
QList<QAbstractButton *> commandButtons(QWidget *w)
{
    QList<QAbstractButton *> out;
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
        if (!qobject_cast<QToolButton *>(b) && !qobject_cast<QPushButton *>(b))
            continue;
        if (b->objectName().startsWith(QLatin1String("qt_")) || b->objectName().startsWith(QLatin1String("Label")))
            continue;
        out << b;
    }
    return out;
}

QString caption(const QAbstractButton *b)
{
    QString text = b->text();
    text.remove(QLatin1Char('&'));
    return text.isEmpty() ? b->toolTip() : text;
}

// The action a button names: the first word of its caption ("Zapisz" in "Zapisz profil").
QString action(const QAbstractButton *b)
{
    return caption(b).section(QLatin1Char(' '), 0, 0);
}

int opaquePixels(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            n += qAlpha(argb.pixel(x, y)) > 32;
    return n;
}

} // namespace

class ButtonPicturesTest : public ::testing::TestWithParam<WindowCase>
{
protected:
    void SetUp() override
    {
        before = platform::currentDirectory();
        platform::setCurrentDirectory(data.path());
        platform::setDialogs(std::make_unique<platform::ScriptedDialogs>());
        if (!font_f)
            font_f = new Tfont_f;
        shown = GetParam().open();
        shown->show();
        buttons = commandButtons(shown.get());
    }
    void TearDown() override
    {
        shown.reset();
        platform::setDialogs(nullptr);
        platform::setCurrentDirectory(before);
    }

    DataFolder data{"Admini", "NOTATKI", "LOGO", "FONT", "DOKUMENTY", "TERMINARZ", "Koperty"};
    QString before;
    std::unique_ptr<QWidget> shown;
    QList<QAbstractButton *> buttons;
};

TEST_P(ButtonPicturesTest, EveryButtonShowsAPictureDrawnForItsSizeAt1xAnd2x)
{
    ASSERT_FALSE(buttons.isEmpty());
    for (QAbstractButton *b : buttons) {
        SCOPED_TRACE((b->objectName() + QLatin1String(" \"") + caption(b) + QLatin1Char('"')).toStdString());
        ASSERT_FALSE(b->icon().isNull());
        const QSize size = b->iconSize();
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(ratio);
            const QPixmap pixmap = b->icon().pixmap(size, ratio);
            EXPECT_EQ(pixmap.size(), size * ratio) << "not drawn at this scale";
            // At least a stroke half across: a thin chevron is a picture, a few specks are not.
            EXPECT_GT(opaquePixels(pixmap.toImage()), pixmap.width() / 2) << "next to nothing drawn";
        }
    }
}

TEST_P(ButtonPicturesTest, ButtonsOfDifferentActionsShowDifferentPictures)
{
    for (int i = 0; i < buttons.size(); ++i) {
        for (int j = i + 1; j < buttons.size(); ++j) {
            QAbstractButton *a = buttons[i], *b = buttons[j];
            if (action(a) == action(b))
                continue;
            const QImage pa = a->icon().pixmap(a->iconSize(), 1.0).toImage();
            const QImage pb = b->icon().pixmap(b->iconSize(), 1.0).toImage();
            EXPECT_NE(pa, pb) << '"' << caption(a).toStdString() << "\" and \"" << caption(b).toStdString()
                              << "\" look alike";
        }
    }
}

TEST_P(ButtonPicturesTest, AccessibleNameIsTheCaptionOrTheHint)
{
    for (QAbstractButton *b : buttons) {
        SCOPED_TRACE(b->objectName().toStdString());
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(b);
        ASSERT_NE(face, nullptr);
        const QString name = face->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty());
        EXPECT_TRUE(name == caption(b) || name == b->toolTip()) << name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, ButtonPicturesTest, ::testing::ValuesIn(windows),
                         [](const ::testing::TestParamInfo<WindowCase> &info) { return info.param.name; });
