/*
 * Renders a batch of three cards to one PDF and changes the store between the first card and the
 * rest. The batch gets its connection name from StoreConnection while the changes go through
 * TempStore, so they reach the store from outside the run. The calls must come in the order
 * startPdf, renderNext until atEnd, then finish, and the PDF's text is read after that.
 */
#include "reportcard/ReportCardBatch.h"
#include "store/StoreConnection.h"
#include "tests/reportcard/CardFixture.h"
#include "tests/support/PdfText.h"
#include "tests/support/ResultAssertions.h"
#include "tests/support/TempStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using CardFixture::insert;
using CardFixture::school;

// A transfer that commits while the cards are painted: every card still shows the store as it
// was when the run began, the schools already painted and those still to come alike.
TEST(ReportCardBatch, EveryCardShowsTheStoreAsOfOneMoment)
{
    if (!PdfText::available())
        GTEST_SKIP() << "poppler-utils are not installed";
    TempStore store;
    const QStringList codes{QStringLiteral("A0000000001"), QStringLiteral("A0000000002"),
                            QStringLiteral("A0000000003")};
    for (const QString &code : codes)
        ASSERT_OK(store.exec({insert(QStringLiteral("master"), school(code))}));
    StoreConnection connection;
    const Result<QString> name = connection.open();
    ASSERT_OK(name);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));

    ReportCardBatch batch(*name, codes);
    ASSERT_OK(batch.startPdf(pdf));
    ASSERT_OK(batch.renderNext());
    // Both changed schools are still to be painted: one would show a new name, the other would be
    // missing.
    ASSERT_OK(store.exec({QStringLiteral("update master set schname = 'Renamed' where schcode = "
                                         "'A0000000003'"),
                          QStringLiteral("delete from master where schcode = 'A0000000002'")}));
    while (!batch.atEnd())
        ASSERT_OK(batch.renderNext());
    ASSERT_OK(batch.finish());

    const QString text = PdfText::pages(pdf).join(u'\n');
    for (const QString &code : codes)
        EXPECT_TRUE(text.contains(QStringLiteral("School ") + code)) << code.toStdString();
    // The old name alone would not rule out a card that shows both.
    EXPECT_FALSE(text.contains(QStringLiteral("Renamed")));
}

} // namespace
