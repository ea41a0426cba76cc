/*
 * Runs one titled job per stored font size on the recording printer, and checks that the title and
 * the body line print at the heights the size table gives.
 */
#include "print/titledjob.h"

#include "print/tests/printouttest.h"
#include "print/tests/storedfontsizes.h"

using platform::RecordedCall;

using TitledJobTest = PrintoutTest;

TEST_F(TitledJobTest, StoredSizesOutOfRangePrintAtTheNearestUsableSize)
{
    for (const StoredFontSize &c : storedFontSizes()) {
        // Drops the previous case's calls.
        printer->clear();
        useFont("Arial", c.stored, 0, 0);
        const int line = beginTitledJob(QStringLiteral("Tytuł"));
        drukarka::PrintText(10, line, QStringLiteral("Treść"));
        platform::printer().endDoc();

        const QList<RecordedCall> texts = printer->calls(RecordedCall::Kind::TextOut);
        ASSERT_EQ(texts.size(), 2) << c.stored;
        EXPECT_EQ(texts[0].font.height, c.titleHeight) << c.stored;
        EXPECT_EQ(texts[1].font.height, c.bodyHeight) << c.stored;
    }
}
