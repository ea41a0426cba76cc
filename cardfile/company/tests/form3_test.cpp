// Tests of the maker's card.
#include "cardfile/tests/windowtest.h"

#include "cardfile/company/form3.h"
#include "ui_form3.h"
#include "platform/system/recordingaddressopener.h"
#include "platform/system/systemservices.h"
#include "platform/system/systemsettings.h"

#include <QRegularExpression>

TEST(Form3, ShowsTheMakerAndOpensOnlyTheMakersAddresses)
{
    // Clicks go to the recording opener, which keeps each address instead of opening it.
    platform::RecordingAddressOpener opener;
    platform::SystemServices::setOpener(&opener);
    Tform3 card;
    EXPECT_FALSE(card.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(card.size(), QSize(349, 175));
    card.show();
    EXPECT_EQ(card.ui()->Label4->text(), QStringLiteral("tel ") + platform::makerPhone());
    EXPECT_EQ(card.ui()->Label5->text(), platform::makerWebAddress());
    // The clock label holds hh:mm:ss as soon as the card is shown.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(card.ui()->Label7->text()).hasMatch());
    EXPECT_FALSE(card.ui()->Image1->pixmap().isNull());

    card.ui()->SpeedButton1->click();
    card.ui()->SpeedButton2->click();
    // One call per button, in click order.
    ASSERT_EQ(opener.calls().size(), 2);
    EXPECT_EQ(opener.calls()[0].address, QStringLiteral("http://") + platform::makerWebAddress());
    EXPECT_EQ(opener.calls()[1].address, QStringLiteral("mailto:") + platform::makerMailAddress());

    card.ui()->SpeedButton3->click();
    EXPECT_FALSE(card.isVisible());
    // Powrót only hides the card: it stays enabled, unlike the company window after Rezygnuj.
    EXPECT_TRUE(card.isEnabled());
    // The opener is a local, so the shared hook is cleared before it goes away.
    platform::SystemServices::setOpener(nullptr);
}
