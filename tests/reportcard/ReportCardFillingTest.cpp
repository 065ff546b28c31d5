#include "reportcard/ReportCard.h"
#include "reportcard/ReportCardReader.h"
#include "store/StoreConnection.h"
#include "tests/reportcard/CardFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ResultAssertions.h"
#include "tests/support/TempStore.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace CardFixture;

namespace {

class ReportCardFilling : public ::testing::Test
{
protected:
    std::unique_ptr<ReportCard> card(const QString &schcode)
    {
        const Result<QString> opened = connection.open();
        EXPECT_OK(opened);
        const QString name = opened.valueOr(QString());
        Result<std::unique_ptr<ReportCard>> result = ReportCard::create(name, schcode);
        EXPECT_OK(result);
        return result ? *std::move(result) : nullptr;
    }
    static QString cell(const ReportCard &card, const QString &name)
    {
        return card.definition().captionOf(QStringLiteral("Section4"), name);
    }

    TempStore store;
    StoreConnection connection;
};

// Boys 10 and 12, girls 9 and 11 in classes 1 and 2, none elsewhere.
QVariantMap twoClasses(const QString &schcode)
{
    QVariantMap row = enrolment(schcode);
    for (int n = 1; n <= 12; ++n) {
        row[QStringLiteral("tot%1b").arg(n)] = 0;
        row[QStringLiteral("tot%1g").arg(n)] = 0;
    }
    row["tot1b"] = 10;
    row["tot2b"] = 12;
    row["tot1g"] = 9;
    row["tot2g"] = 11;
    return row;
}

} // namespace

TEST_F(ReportCardFilling, CasesOfTheCardsRules)
{
    QVariantMap a = school("02010100101");
    for (const char *column :
         {"pry_sanct", "upry_sanct", "sec_sanct", "hsec_sanct", "pry_r_w", "hsec_c_w",
          "inst_days_sec", "rmsa_cwgrant_r", "rmsa_ogrant_e", "bankname", "bankacno", "ifsc"})
        a[column] = QVariant();
    QVariantMap b = school("02010100102");
    b["lowcls"] = QVariant();
    // Stored text that looks like a cell's placeholders is shown as it is.
    QVariantMap c = school("02010100103");
    c["cat"] = "%2 %3";
    c["smc_mem_m"] = "%1";
    ASSERT_OK(store.exec({insert("master", a), insert("enrolment", twoClasses("02010100101")),
                          insert("master", b), insert("master", c)}));

    const std::unique_ptr<ReportCard> first = card("02010100101");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->schoolFound());
    const struct
    {
        const char *cell;
        const char *text;
    } expected[] = {
        {"txt_sanct_p", "0"},
        {"txt_sanct_up", "0"},
        {"txt_sanct_s", "0"},
        {"txt_sanct_hs", "0"},
        {"txt_work_p", "0"},
        {"txt_cont_hs", "0"},
        {"txt_inst_s", "0"},
        {"txt_cw_r", "0"},
        {"txt_oth_u", "0"},
        {"bankname", "0"},
        {"bankacno", "0"},
        {"ifsc", "0"},
        {"txt_cat", "Pry-UP (1 to 8)"},
        {"smc_mem", "5 - Male & 3 - Female SMC Members"},
        {"tot1", "19"},
        {"tot2", "23"},
        {"tot3", "0"},
        {"totb", "22"},
        {"totg", "20"},
        {"tot", "42"},
        {"txt_schcode", "02010100101"},
    };
    for (const auto &e : expected)
        EXPECT_EQ(cell(*first, e.cell), e.text) << e.cell;
    EXPECT_EQ(first->definition().captionOf("Section2", "schcodetch"), "ZORUD Code : 02010100101");

    const std::unique_ptr<ReportCard> second = card("02010100102");
    EXPECT_EQ(cell(*second, "txt_cat"), "Pry-UP ( to 8)");
    const std::unique_ptr<ReportCard> third = card("02010100103");
    EXPECT_EQ(cell(*third, "txt_cat"), "%2 %3 (1 to 8)");
    EXPECT_EQ(cell(*third, "smc_mem"), "%1 - Male & 3 - Female SMC Members");
}

TEST_F(ReportCardFilling, NullValuesShowEmptyCellsAndTheCardIsStillMade)
{
    QVariantMap row = school("02010100101");
    row["village"] = QVariant();
    row["kep_sgrant_r"] = QVariant();
    row["smc_mem_f"] = QVariant();
    for (const char *column : {"clrooms", "totcls9", "totcls10", "totcls11", "totcls12"})
        row[column] = QVariant();
    row["clsuconst9"] = QVariant();
    row["clsunderconst"] = 4;
    row["clsuconst10"] = 3;
    row["clsuconst11"] = QVariant();
    row["clsuconst12"] = 2;
    ASSERT_OK(store.exec({insert("master", row), insert("enrolment", enrolment("02010100101"))}));

    const std::unique_ptr<ReportCard> c = card("02010100101");
    EXPECT_EQ(cell(*c, "txt_village"), "");
    EXPECT_EQ(cell(*c, "txt_sgrant_R"), "");
    EXPECT_EQ(cell(*c, "smc_mem"), "5 - Male &  - Female SMC Members");
    EXPECT_EQ(cell(*c, "clrooms"), "");
    EXPECT_EQ(cell(*c, "totcls"), "") << "a sum of nothing but NULL";
    EXPECT_EQ(cell(*c, "totundercon"), "9") << "NULL parts count as 0";
}

TEST_F(ReportCardFilling, SchoolWithoutEnrolmentRowLeavesOnlyTheEnrolmentCellsEmpty)
{
    QVariantMap row = school("02010100101");
    row["clrooms"] = 1;
    row["totcls9"] = 2;
    row["totcls10"] = 3;
    row["totcls11"] = 4;
    row["totcls12"] = 5;
    ASSERT_OK(store.exec({insert("master", row)}));
    const std::unique_ptr<ReportCard> c = card("02010100101");
    for (const char *name : {"tot1b", "totb", "tot12g", "tot", "sc5", "scg", "cwsn3", "cwsntotal"})
        EXPECT_EQ(cell(*c, name), "") << name;
    EXPECT_EQ(cell(*c, "txt_schname"), "School 02010100101");
    EXPECT_EQ(cell(*c, "totcls"), "15");
}

TEST_F(ReportCardFilling, GirlsTotalsAbove32767AreAddedInFull)
{
    QVariantMap row = enrolment("02010100101", 0, 0);
    row["tot1g"] = 40000;
    row["sc1g"] = 33000;
    ASSERT_OK(store.exec({insert("master", school("02010100101")), insert("enrolment", row)}));
    const std::unique_ptr<ReportCard> c = card("02010100101");
    // Boys n and girls n in every class but the first, where there are 40000 girls.
    const int boys = 78;
    const int girls = 40000 + 77;
    EXPECT_EQ(cell(*c, "totg"), QString::number(girls));
    EXPECT_EQ(cell(*c, "tot"), QString::number(boys + girls));
    EXPECT_EQ(cell(*c, "sc"), QString::number(12 + 33000 + 22));
}

TEST_F(ReportCardFilling, EveryValueCellOfACompleteSchoolIsFilled)
{
    ASSERT_OK(store.exec({insert("master", school("02010100101")),
                          insert("enrolment", enrolment("02010100101", 10, 20))}));
    const std::unique_ptr<ReportCard> c = card("02010100101");
    int cells = 0;
    for (const report::ReportControl &control : c->definition().section("Section4")->controls) {
        if (control.name.isEmpty())
            continue;
        ++cells;
        EXPECT_FALSE(control.caption.isEmpty()) << control.name.toStdString();
    }
    EXPECT_GT(cells, 150);
}

TEST_F(ReportCardFilling, TeacherBandsListTheSchoolsTeachersByNumber)
{
    QStringList statements{insert("master", school("02010100101"))};
    const QStringList rows = teachers("02010100101", 3);
    statements << rows[2] << rows[0] << rows[1] << teachers("02010100199", 2, "Other");
    ASSERT_OK(store.exec(statements));
    const std::unique_ptr<ReportCard> c = card("02010100101");
    const report::DetailRows &bands = c->document()->rows();
    ASSERT_EQ(bands.count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bands.text(i, "id"), QString::number(i + 1));
        EXPECT_EQ(bands.text(i, "tchname"), QStringLiteral("Teacher %1").arg(i + 1));
    }
}

TEST_F(ReportCardFilling, UnknownSchoolGivesAnEmptyCardThatSaysSo)
{
    ASSERT_OK(store.exec({insert("master", school("02010100101"))}));
    const std::unique_ptr<ReportCard> c = card("99999999999");
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->schoolFound());
    EXPECT_EQ(cell(*c, "txt_schcode"), "");
}

TEST_F(ReportCardFilling, DatabaseErrorIsReportedWithTheDatabasesText)
{
    ASSERT_OK(store.exec({insert("master", school("02010100101"))}));
    const Result<QString> opened = connection.open();
    ASSERT_OK(opened);
    const QString name = opened.valueOr(QString());
    // The card reads over a read-only connection; the table goes over another.
    ASSERT_OK(store.exec({QStringLiteral("drop table enrolment")}));
    const Result<std::unique_ptr<ReportCard>> card = ReportCard::create(name, "02010100101");
    EXPECT_FALSE(card);
    const QString error = card.error();
    EXPECT_TRUE(error.contains(QStringLiteral("enrolment"))) << error.toStdString();
}

// A batch of cards is read many schools a statement; each card must come out as the card read
// on its own: schools without an enrolment row or without teachers, ten teachers and more (in
// number order, not as text), a school the store does not hold, a school asked for twice, and
// more schools than one statement reads.
TEST_F(ReportCardFilling, CardsReadManyASchoolAtATimeAreTheCardsReadAlone)
{
    QStringList statements;
    QStringList codes;
    for (int i = 0; i < 300; ++i) {
        const QString code = QStringLiteral("0201%1").arg(i, 7, 10, QLatin1Char('0'));
        codes << code;
        statements << insert("master", school(code));
        if (i % 7 != 3)
            statements << insert("enrolment", enrolment(code, i, 2 * i));
        statements << teachers(code, i % 13);
    }
    ASSERT_OK(store.exec(statements));
    codes.insert(5, QStringLiteral("99999999999"));
    codes.insert(200, codes.at(150));
    const Result<QString> opened = connection.open();
    ASSERT_OK(opened);
    ReportCardReader reader(*opened, codes);
    const QStringList cells = {"txt_schcode", "txt_cat", "txt_sgrant_R", "smc_mem",
                               "totcls",      "tot1",    "tot",          "cwsntotal"};
    for (const QString &code : std::as_const(codes)) {
        const Result<std::unique_ptr<ReportCard>> together = ReportCard::create(reader, code);
        ASSERT_OK(together);
        const std::unique_ptr<ReportCard> alone = card(code);
        ASSERT_TRUE(alone);
        const ReportCard &a = **together;
        EXPECT_EQ(a.schoolFound(), code != QStringLiteral("99999999999")) << code.toStdString();
        EXPECT_EQ(a.schoolFound(), alone->schoolFound()) << code.toStdString();
        for (const QString &name : cells)
            EXPECT_EQ(cell(a, name).toStdString(), cell(*alone, name).toStdString())
                << code.toStdString() << " " << name.toStdString();
        const report::DetailRows &got = a.document()->rows();
        const report::DetailRows &want = alone->document()->rows();
        ASSERT_EQ(got.count(), want.count()) << code.toStdString();
        EXPECT_EQ(got.fields(), want.fields());
        for (int t = 0; t < got.count(); ++t) {
            EXPECT_EQ(got.text(t, "id"), QString::number(t + 1)) << code.toStdString();
            EXPECT_EQ(got.text(t, "tchname"), want.text(t, "tchname")) << code.toStdString();
        }
    }
}
