#include "transfer/TransferRun.h"
#include "source/SourceDatabase.h"
#include "store/LocalStore.h"
#include "tests/support/ResultAssertions.h"
#include "tests/support/SessionGate.h"
#include "tests/support/StandIn.h"
#include "tests/support/TempStore.h"
#include "tests/support/Watchdog.h"
#include "tests/transfer/TransferFixture.h"
#include "transfer/TransferObserver.h"
#include "transfer/records/SchoolRow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString sourceName = QStringLiteral("testSource");

using Hook = std::function<void(TransferRun &, qint64)>;

// How one transfer is run: over how many source connections, how many schools a source query
// reads, logged on as whom, and what runs on the transfer's thread after each school is read.
struct RunOptions
{
    int connections = 1;
    int schoolsPerQuery = 1;
    Hook hook = {};
    QString connectionString = StandIn::connectionString();
    bool emptyListAllowed = false;
};

// Runs the hook on the transfer's thread after each school is read.
class SchoolReadHook : public TransferObserver
{
public:
    SchoolReadHook(TransferRun &run, Hook hook) : m_run(run), m_hook(std::move(hook)) {}
    void schoolRead(qint64 school) override { m_hook(m_run, school); }

private:
    TransferRun &m_run;
    Hook m_hook;
};

// Runs one transfer from the stand-in into store; the run opens its own connections.
Result<TransferRun::Ended> transferInto(const StoreLocation &store, const RunOptions &options = {})
{
    TransferRun run(StandIn::address(options.connectionString), store);
    run.setSourceConnections(options.connections);
    run.setSchoolsPerQuery(options.schoolsPerQuery);
    run.setEmptySchoolListAllowed(options.emptyListAllowed);
    SchoolReadHook hook(run, options.hook);
    if (options.hook)
        run.setObserver(&hook);
    return run.run();
}

#define REQUIRE_STANDIN()                                                                          \
    if (StandIn::dir().isEmpty())                                                                  \
    GTEST_SKIP() << "no source stand-in (TAVOVL_STANDIN_DIR)"

// One cell of the store after a transfer of the fixture. Teachers are addressed by school code
// and teacher number; expected nullptr means SQL NULL.
struct Cell
{
    const char *table;
    const char *schcode;
    int id; // teachers only
    const char *column;
    const char *expected;
};

std::ostream &operator<<(std::ostream &out, const Cell &c)
{
    out << c.table << "." << c.column << " of " << c.schcode;
    if (c.id)
        out << " #" << c.id;
    return out;
}

const char *const null = nullptr;

const Cell fixtureCells[] = {
    // School row: cleaned names, decoded codes, classes as text, posts in column order.
    {"master", "01010100101", 0, "schname", "O Neil  Model  School"},
    {"master", "01010100101", 0, "pe", "Barwala"},
    {"master", "01010100101", 0, "mgt", "Dept. of Sch. Edu."},
    {"master", "01010100101", 0, "cat", "Pry-UP-Sec-H.Sec."},
    {"master", "01010100101", 0, "schstatus", "Operational"},
    {"master", "01010100101", 0, "highcls", "12"},
    {"master", "01010100101", 0, "pry_sanct", "1"},
    {"master", "01010100101", 0, "upry_c_w", "8"},
    {"master", "01010100101", 0, "hsec_c_w", "12"},
    {"master", "01010100'02", 0, "schcode", "01010100'02"},
    {"master", "01010100'02", 0, "schname", "St. Mary s Convent School"},
    {"master", "01020300109", 0, "pe", "Nawa  Kot "},
    {"master", "01020300109", 0, "cd", "Shah s Kot"},
    {"master", "01020300109", 0, "village", "Peer s Dera"},
    {"master", "01010100103", 0, "mgt", "Not Defined"},
    {"master", "01010100103", 0, "rururb", "Not Defined"},
    {"master", "01010100103", 0, "pry_sanct", "0"},
    {"master", "01010100103", 0, "hsec_c_w", "0"},
    {"master", "01020300110", 0, "schtype", "Not Defined"},
    {"master", "01020300110", 0, "upry_sanct", "0"},
    {"master", "01020300111", 0, "cat", "Not Defined"},
    {"master", "01020300111", 0, "lowcls", ""},
    {"master", "01020300111", 0, "highcls", ""},
    // KEP grants: plain decimal text; a Null is "0" in the first three, empty in the last three.
    {"master", "01010100101", 0, "kep_sgrant_r", "2500"},
    {"master", "01010100101", 0, "kep_sgrant_e", "1250.5"},
    {"master", "01010100101", 0, "kep_tgrant_r", "1234567.25"},
    {"master", "01010100101", 0, "kep_rmgrant_e", "7499.5"},
    {"master", "01010100103", 0, "kep_sgrant_r", "0"},
    {"master", "01010100103", 0, "kep_sgrant_e", "0"},
    {"master", "01010100103", 0, "kep_tgrant_r", "0"},
    {"master", "01010100103", 0, "kep_tgrant_e", ""},
    {"master", "01010100103", 0, "kep_rmgrant_r", ""},
    {"master", "01010100103", 0, "kep_rmgrant_e", ""},
    {"master", "01020300111", 0, "kep_sgrant_r", "2500.5"},
    // Contact: both separators always.
    {"master", "01010100101", 0, "contactdetail", "01662 - 234567 - 9876543210"},
    {"master", "01010100'02", 0, "contactdetail", " -  - 9812000002"},
    {"master", "01010100103", 0, "contactdetail", " -  - "},
    // Funds: one item missing stays NULL; Null amounts are empty text.
    {"master", "01010100101", 0, "rmsa_mrgrant_e", "1234567.25"},
    {"master", "01010100101", 0, "rmsa_ogrant_e", "0"},
    {"master", "01010100'02", 0, "rmsa_lrgrant_r", null},
    {"master", "01010100'02", 0, "rmsa_lrgrant_e", null},
    {"master", "01010100'02", 0, "rmsa_bgrant_e", "1250.5"},
    {"master", "01010100103", 0, "rmsa_cwgrant_r", null},
    {"master", "01020300112", 0, "rmsa_cwgrant_r", ""},
    {"master", "01020300112", 0, "rmsa_mrgrant_r", "0"},
    {"master", "01020300112", 0, "rmsa_ogrant_r", "2500"},
    {"master", "01020300112", 0, "rmsa_ogrant_e", ""},
    // Instructional days, committee, CCE and bank accounts.
    {"master", "01010100101", 0, "inst_days_p", "220"},
    {"master", "01010100101", 0, "smc", "Yes"},
    {"master", "01010100101", 0, "cce", "Yes"},
    {"master", "01010100101", 0, "bankname", "Citizens' Urban Co-op Bank"},
    {"master", "01010100101", 0, "bankacno", "00112233445566"},
    {"master", "01010100'02", 0, "smc", "No"},
    {"master", "01010100'02", 0, "cce", "No"},
    {"master", "01010100'02", 0, "inst_days_sec", ""},
    {"master", "01010100103", 0, "smc", "NA"},
    {"master", "01010100103", 0, "cce", "No"},
    {"master", "01010100103", 0, "smcbank", "Farmers' Co-operative Bank"},
    {"master", "01010100103", 0, "inst_days_sec", null},
    {"master", "01010100103", 0, "bankname", null},
    {"master", "01010100103", 0, "ifsc", null},
    {"master", "01010100104", 0, "smc", "No"},
    {"master", "01010100105", 0, "smc", null},
    {"master", "01010100105", 0, "smcacno", null},
    {"master", "01020300112", 0, "smc_mem_m", ""},
    {"master", "01020300112", 0, "smcacno", ""},
    {"master", "01020300112", 0, "bankname", ""},
    {"master", "01020300112", 0, "inst_days_sec", "215"},
    // Building, facilities and mid-day meal.
    {"master", "01010100101", 0, "status_sch_bld", "Government"},
    {"master", "01010100101", 0, "clsmajor_e", "3"},
    {"master", "01010100101", 0, "water", "Submersible Pump"},
    {"master", "01010100101", 0, "totcomp", "12"},
    {"master", "01010100'02", 0, "status_sch_bld", "No Building"},
    {"master", "01010100'02", 0, "bwall", "No Boundary Wall"},
    {"master", "01010100'02", 0, "dft", "No"},
    {"master", "01010100'02", 0, "land4cls_yn", "-"},
    {"master", "01010100'02", 0, "clsmajor_e", "0"},
    {"master", "01010100'02", 0, "mdm", "No"},
    {"master", "01010100'02", 0, "kitchen", "NA"},
    {"master", "01010100103", 0, "status_sch_bld", "Dilapidated"},
    {"master", "01010100103", 0, "bwall", "Under Construction"},
    {"master", "01010100103", 0, "mdm", "Yes"},
    {"master", "01010100103", 0, "kitchen", "No"},
    {"master", "01010100104", 0, "totcls9", "0"},
    {"master", "01010100104", 0, "clsuconst12", "0"},
    {"master", "01010100104", 0, "water", "No Facility"},
    {"master", "01010100104", 0, "kitchen", "NA"},
    {"master", "01010100105", 0, "status_sch_bld", null},
    {"master", "01010100105", 0, "clrooms", null},
    {"master", "01010100105", 0, "Handrails", null},
    {"master", "01010100105", 0, "library_yn", null},
    {"master", "01010100105", 0, "mdm", "Yes"},
    {"master", "01010100105", 0, "kitchen", "Yes"},
    {"master", "01020300110", 0, "clrooms", "0"},
    {"master", "01020300110", 0, "hmroom", "-"},
    {"master", "01020300110", 0, "dft", "No"},
    {"master", "01020300110", 0, "totcomp", ""},
    {"master", "01020300110", 0, "mdm", "No"},
    {"master", "01020300111", 0, "mdm", null},
    {"master", "01020300111", 0, "water", "Others"},
    // Enrolment: castes 1 to 4 of item group 1 and 2012-13 only; SC are castes 2 and 3;
    // CWSN is boys plus girls, whatever the caste or item group.
    {"enrolment", "01010100101", 0, "tot1b", "15"},
    {"enrolment", "01010100101", 0, "tot1g", "27"},
    {"enrolment", "01010100101", 0, "tot2b", "19"},
    {"enrolment", "01010100101", 0, "tot12b", "29"},
    {"enrolment", "01010100101", 0, "tot12g", "38"},
    {"enrolment", "01010100101", 0, "sc1b", "5"},
    {"enrolment", "01010100101", 0, "sc12g", "4"},
    {"enrolment", "01010100101", 0, "cwsn1", "2"},
    {"enrolment", "01010100101", 0, "cwsn2", "0"},
    {"enrolment", "01010100101", 0, "cwsn3", "2"},
    {"enrolment", "01010100103", 0, "tot1b", "0"},
    {"enrolment", "01010100103", 0, "cwsn12", "0"},
    {"enrolment", "01010100104", 0, "tot1b", "0"},
    {"enrolment", "01010100105", 0, "tot1b", "24"},
    {"enrolment", "01010100105", 0, "sc1g", "3"},
    {"enrolment", "01010100105", 0, "cwsn3", "3"},
    {"enrolment", "01010100105", 0, "cwsn1", "0"},
    {"enrolment", "01020300109", 0, "sc9b", "6"},
    {"enrolment", "01020300109", 0, "tot9b", "46"},
    {"enrolment", "01020300110", 0, "tot1g", "0"},
    {"enrolment", "01020300110", 0, "tot6b", "25"},
    // Teachers: numbered per school in source order, gapless past those without lookup rows.
    {"teachers", "01010100101", 1, "tchname", "Ram Kumar"},
    {"teachers", "01010100101", 1, "caste", "General"},
    {"teachers", "01010100101", 2, "tchname", "Kamla O'Brien"},
    {"teachers", "01010100101", 2, "post_status", "Nil"},
    {"teachers", "01010100101", 2, "mobileno", ""},
    {"teachers", "01010100101", 3, "gender", "Nil"},
    {"teachers", "01010100101", 3, "cadre", "Nil"},
    {"teachers", "01010100101", 3, "appointed4sub", "Children's Literature"},
    {"teachers", "01010100'02", 1, "tchname", "Mary D'Souza"},
    {"teachers", "01010100'02", 2, "tchname", "Sunil Verma"},
    {"teachers", "01010100104", 1, "tchname", "Gurpreet Kaur"},
    {"teachers", "01020300110", 1, "gender", "Nil"},
    {"teachers", "01020300110", 1, "cadre", "Nil"},
    {"teachers", "01020300112", 1, "tchname", ""},
};

// Whole rows of the most filled schools, every column in store order as "column=value" joined
// by '|' (<null> for NULL): two columns written the wrong way round show here wherever the fixture
// gives them different values, also where no cell above reads them.
struct WholeRow
{
    const char *table;
    const char *schcode;
    int id; // teachers only
    const char *columns;
};

std::ostream &operator<<(std::ostream &out, const WholeRow &r)
{
    out << r.table << " row of " << r.schcode;
    if (r.id)
        out << " #" << r.id;
    return out;
}

const WholeRow fixtureRows[] = {
    {"master", "01010100101", 0,
     "id=1|pe=Barwala|cd=Barwala|village=Rampur|schcode=01010100101|"
     "schname=O Neil  Model  School|mgt=Dept. of Sch. Edu.|cat=Pry-UP-Sec-H.Sec.|"
     "schtype=Co-Edu.|schstatus=Operational|rururb=Rural|lowcls=1|highcls=12|pry_sanct=1|"
     "upry_sanct=2|sec_sanct=3|hsec_sanct=4|pry_r_w=5|pry_c_w=6|upry_r_w=7|upry_c_w=8|"
     "sec_r_w=9|sec_c_w=10|hsec_r_w=11|hsec_c_w=12|kep_sgrant_r=2500|kep_sgrant_e=1250.5|"
     "kep_tgrant_r=1234567.25|kep_tgrant_e=500|kep_rmgrant_r=7500|kep_rmgrant_e=7499.5|"
     "rmsa_cwgrant_r=2500|rmsa_cwgrant_e=1250.5|rmsa_mrgrant_r=1234567.25|"
     "rmsa_mrgrant_e=1234567.25|rmsa_lrgrant_r=10000|rmsa_lrgrant_e=9000|"
     "rmsa_rmgrant_r=5000|rmsa_rmgrant_e=4999.75|rmsa_bgrant_r=3000|rmsa_bgrant_e=2999|"
     "rmsa_ogrant_r=1500|rmsa_ogrant_e=0|inst_days_p=220|inst_days_up=220|"
     "inst_days_sec=220|inst_days_hsec=218|smc=Yes|smc_mem_m=9|smc_mem_f=6|cce=Yes|"
     "status_sch_bld=Government|clrooms=14|clsunderconst=1|land4cls_yn=Yes|totcls9=2|"
     "totcls10=2|totcls11=1|totcls12=1|clsuconst9=0|clsuconst10=1|clsuconst11=0|"
     "clsuconst12=0|othrooms=3|clsmajor_e=3|clsmajor_s=2|clsmajor_hs=1|hmroom=Yes|"
     "totcomp=12|funcomp=10|toiletb=4|toiletg=5|toiletb_f=4|toiletg_f=4|urinals_b=6|"
     "electric_yn=Yes|pground_yn=Yes|land4pground_yn=Yes|water=Submersible Pump|"
     "water_func_yn=Yes|rampsneeded_yn=Yes|ramps_yn=Yes|Handrails=Yes|mdm=Yes|kitchen=Yes|"
     "dft=Yes|bwall=Pucca|contactdetail=01662 - 234567 - 9876543210|smcacno=30112233445|"
     "ifsccode=SBIN0001234|smcbank=State Bank of India|"
     "bankname=Citizens' Urban Co-op Bank|bankacno=00112233445566|ifsc=CUCB0000111|"
     "library_yn=Yes"},
    {"master", "01010100'02", 0,
     "id=2|pe=Barwala|cd=Barwala|village=Rampur|schcode=01010100'02|"
     "schname=St. Mary s Convent School|mgt=Pvt. Unaided|cat=Hr.Sec Only|schtype=Girls|"
     "schstatus=Operational|rururb=Urban|lowcls=11|highcls=12|pry_sanct=0|upry_sanct=0|"
     "sec_sanct=0|hsec_sanct=6|pry_r_w=0|pry_c_w=0|upry_r_w=0|upry_c_w=0|sec_r_w=0|"
     "sec_c_w=0|hsec_r_w=5|hsec_c_w=1|kep_sgrant_r=5000|kep_sgrant_e=5000|"
     "kep_tgrant_r=1000|kep_tgrant_e=1000|kep_rmgrant_r=0|kep_rmgrant_e=0|"
     "rmsa_cwgrant_r=150000|rmsa_cwgrant_e=120000|rmsa_mrgrant_r=25000|"
     "rmsa_mrgrant_e=25000|rmsa_lrgrant_r=<null>|rmsa_lrgrant_e=<null>|"
     "rmsa_rmgrant_r=5000|rmsa_rmgrant_e=2500|rmsa_bgrant_r=2500|rmsa_bgrant_e=1250.5|"
     "rmsa_ogrant_r=1000|rmsa_ogrant_e=1000|inst_days_p=|inst_days_up=|inst_days_sec=|"
     "inst_days_hsec=225|smc=No|smc_mem_m=8|smc_mem_f=7|cce=No|status_sch_bld=No Building|"
     "clrooms=6|clsunderconst=0|land4cls_yn=-|totcls9=0|totcls10=0|totcls11=3|totcls12=3|"
     "clsuconst9=0|clsuconst10=0|clsuconst11=1|clsuconst12=0|othrooms=2|clsmajor_e=0|"
     "clsmajor_s=0|clsmajor_hs=3|hmroom=No|totcomp=20|funcomp=18|toiletb=0|toiletg=6|"
     "toiletb_f=0|toiletg_f=5|urinals_b=0|electric_yn=Yes|pground_yn=No|"
     "land4pground_yn=Yes|water=No Facility|water_func_yn=No|rampsneeded_yn=No|"
     "ramps_yn=No|Handrails=No|mdm=No|kitchen=NA|dft=No|bwall=No Boundary Wall|"
     "contactdetail= -  - 9812000002|smcacno=1100220033|ifsccode=HDFC0000456|"
     "smcbank=HDFC Bank|bankname=Punjab National Bank|bankacno=0123000100012345|"
     "ifsc=PUNB0012300|library_yn=No"},
    {"enrolment", "01010100101", 0,
     "id=1|schcode=01010100101|tot1b=15|tot1g=27|tot2b=19|tot2g=28|tot3b=20|tot3g=29|"
     "tot4b=21|tot4g=30|tot5b=22|tot5g=31|tot6b=23|tot6g=32|tot7b=24|tot7g=33|tot8b=25|"
     "tot8g=34|tot9b=26|tot9g=35|tot10b=27|tot10g=36|tot11b=28|tot11g=37|tot12b=29|"
     "tot12g=38|sc1b=5|sc1g=4|sc2b=5|sc2g=4|sc3b=5|sc3g=4|sc4b=5|sc4g=4|sc5b=5|sc5g=4|"
     "sc6b=5|sc6g=4|sc7b=5|sc7g=4|sc8b=5|sc8g=4|sc9b=5|sc9g=4|sc10b=5|sc10g=4|sc11b=5|"
     "sc11g=4|sc12b=5|sc12g=4|cwsn1=2|cwsn2=0|cwsn3=2|cwsn4=0|cwsn5=0|cwsn6=0|cwsn7=0|"
     "cwsn8=0|cwsn9=0|cwsn10=0|cwsn11=0|cwsn12=0"},
    {"teachers", "01010100101", 1,
     "id=1|schcode=01010100101|tchname=Ram Kumar|gender=Male|caste=General|"
     "category=Head Teacher|post_status=Regular|clstaught=Primary and Upper Primary|"
     "appointed4sub=Hindi|cadre=JBT/ETT|mobileno=9812345670"},
};

// One transfer of the fixture, shared by the tests of this suite.
class FixtureTransfer : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        if (StandIn::dir().isEmpty())
            return;
        folder = std::make_unique<QTemporaryDir>();
        const StoreLocation store{StoreLocation::Kind::SqliteFile,
                                  folder->filePath(QStringLiteral("store.sqlite"))};
        result = transferInto(store);
        ASSERT_OK(LocalStore::open(readerName, store));
    }
    static void TearDownTestSuite()
    {
        LocalStore::close(readerName);
        folder.reset();
    }

protected:
    void SetUp() override
    {
        REQUIRE_STANDIN();
        ASSERT_OK(TransferFixture::committed(result));
    }
    static QSqlQuery query(const QString &text, const QVariantList &values = {})
    {
        QSqlQuery query(QSqlDatabase::database(readerName));
        query.prepare(text);
        for (const QVariant &value : values)
            query.addBindValue(value);
        query.exec();
        return query;
    }

    static inline const QString readerName = QStringLiteral("fixtureReader");
    static inline std::unique_ptr<QTemporaryDir> folder;
    static inline Result<TransferRun::Ended> result = Failure{QStringLiteral("not run")};
};

TEST_F(FixtureTransfer, StoresEveryCellAsTheStepsDefineIt)
{
    for (const Cell &cell : fixtureCells) {
        SCOPED_TRACE(cell);
        QString text = QStringLiteral("select %1 from %2 where schcode = ?")
                           .arg(QLatin1StringView(cell.column), QLatin1StringView(cell.table));
        QVariantList values{QString::fromUtf8(cell.schcode)};
        if (cell.id) {
            text += QStringLiteral(" and id = ?");
            values << cell.id;
        }
        QSqlQuery rows = query(text, values);
        if (!rows.next()) {
            ADD_FAILURE() << "no row";
            continue;
        }
        if (!cell.expected) {
            EXPECT_TRUE(rows.isNull(0))
                << "holds '" << rows.value(0).toString().toStdString() << "'";
        } else {
            EXPECT_FALSE(rows.isNull(0)) << "NULL";
            EXPECT_EQ(rows.value(0).toString().toStdString(), cell.expected);
        }
        EXPECT_FALSE(rows.next()) << "more than one row";
    }
}

TEST_F(FixtureTransfer, StoresEveryColumnOfTheFullestRowsInItsOwnPlace)
{
    for (const WholeRow &row : fixtureRows) {
        SCOPED_TRACE(row);
        QString text =
            QStringLiteral("select * from %1 where schcode = ?").arg(QLatin1StringView(row.table));
        QVariantList values{QString::fromUtf8(row.schcode)};
        if (row.id) {
            text += QStringLiteral(" and id = ?");
            values << row.id;
        }
        QSqlQuery rows = query(text, values);
        ASSERT_TRUE(rows.next()) << "no row";
        const QStringList expected = QString::fromUtf8(row.columns).split(u'|');
        const QSqlRecord record = rows.record();
        ASSERT_EQ(record.count(), expected.size());
        for (int i = 0; i < record.count(); ++i) {
            const QString value =
                rows.isNull(i) ? QStringLiteral("<null>") : rows.value(i).toString();
            EXPECT_EQ((record.fieldName(i) + u'=' + value).toStdString(),
                      expected.at(i).toStdString());
        }
    }
}

TEST_F(FixtureTransfer, NumbersTheSchoolsInSourceOrderAndTheirTeachersFromOne)
{
    EXPECT_EQ(result->schools, 9);
    EXPECT_EQ(result->teachers, 10);

    // The schools of the source's own answer, in its order.
    ASSERT_OK(SourceDatabase::open(sourceName, StandIn::connectionString()));
    QStringList sourceOrder;
    {
        QSqlQuery schools(QSqlDatabase::database(sourceName));
        ASSERT_TRUE(schools.exec(SchoolRow::query()));
        while (schools.next())
            sourceOrder << schools.value(3).toString();
    }
    SourceDatabase::close(sourceName);

    QStringList stored;
    QSqlQuery master = query(QStringLiteral("select m.id, m.schcode, e.id from master m "
                                            "left join enrolment e on e.schcode = m.schcode "
                                            "order by m.id"));
    qint64 expectedId = 1;
    while (master.next()) {
        EXPECT_EQ(master.value(0).toLongLong(), expectedId++);
        EXPECT_EQ(master.value(2).toLongLong(), master.value(0).toLongLong());
        stored << master.value(1).toString();
    }
    EXPECT_EQ(stored, sourceOrder);
    EXPECT_FALSE(stored.contains(QStringLiteral("01010200106"))) << "closed school";
    EXPECT_FALSE(stored.contains(QStringLiteral("01010200107"))) << "no village row";

    QSqlQuery teachers = query(QStringLiteral("select schcode, count(*), min(id), max(id) "
                                              "from teachers group by schcode"));
    while (teachers.next()) {
        EXPECT_EQ(teachers.value(2).toInt(), 1) << teachers.value(0).toString().toStdString();
        EXPECT_EQ(teachers.value(3).toInt(), teachers.value(1).toInt())
            << teachers.value(0).toString().toStdString();
    }
    QSqlQuery nulls = query(QStringLiteral("select count(*) from enrolment where tot1b is null "
                                           "or sc12g is null or cwsn12 is null"));
    ASSERT_TRUE(nulls.next());
    EXPECT_EQ(nulls.value(0).toInt(), 0);
}

// The threads of this process, to see that a transfer leaves none of its own behind.
qsizetype threadsOfThisProcess()
{
    return QDir(QStringLiteral("/proc/self/task"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
        .size();
}

// The threads of this process once no more than expected are left, or after 30 seconds those
// still there. A thread that QThread::wait() saw finish is still listed until the system has
// taken it down, a moment later.
qsizetype threadsOfThisProcessOnceAtMost(qsizetype expected)
{
    const QDeadlineTimer deadline(std::chrono::seconds(30));
    qsizetype threads = threadsOfThisProcess();
    while (threads > expected && !deadline.hasExpired()) {
        QThread::msleep(5);
        threads = threadsOfThisProcess();
    }
    return threads;
}

// The run's own connection and its readers share one application name, so a test can end
// exactly this process's transfer sessions without touching those of tests running alongside.
QString taggedConnectionString(const QString &connectionString)
{
    return connectionString + QStringLiteral("pqopt={application_name=tavovl-test-%1};")
                                  .arg(QCoreApplication::applicationPid());
}

// Ends the transfer's source sessions, its own and its readers', from a session of the test's
// own, which is not the transfer's, logged on as the transfer's user (a user may end only its
// own sessions).
Result<> endThisProcessesSourceSessions(const QString &connectionString)
{
    return SourceDatabase::openScoped(u"sessionEnder", connectionString)
        .and_then([](const ScopedConnection &ender) -> Result<> {
            QSqlQuery query(ender.database());
            const QString statement =
                QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity "
                               "where application_name = ?");
            query.prepare(statement);
            query.addBindValue(
                QStringLiteral("tavovl-test-%1").arg(QCoreApplication::applicationPid()));
            if (!query.exec())
                return Failure{statement + QStringLiteral(": ") + query.lastError().text()};
            return success();
        });
}

// Source connections and schools a query reads.
struct Reading
{
    int connections;
    int schoolsPerQuery;
    // Settings of every source session that steer the stand-in's planner, or none.
    const char *planner = nullptr;
};

std::ostream &operator<<(std::ostream &out, const Reading &reading)
{
    out << "K = " << reading.connections << ", B = " << reading.schoolsPerQuery;
    if (reading.planner)
        out << ", " << reading.planner;
    return out;
}

// Every test runs with the schools read one after the other and over four connections, each
// school with its own queries and a few schools a query (batches that do not divide the list).
class TransferRunStore : public ::testing::TestWithParam<Reading>
{
protected:
    void SetUp() override { REQUIRE_STANDIN(); }
    RunOptions options(Hook hook = {},
                       const QString &connectionString = StandIn::connectionString()) const
    {
        return {GetParam().connections, GetParam().schoolsPerQuery, std::move(hook),
                taggedConnectionString(connectionString)};
    }
    TempStore store;
};

INSTANTIATE_TEST_SUITE_P(Readings, TransferRunStore,
                         ::testing::Values(Reading{1, 1}, Reading{4, 1}, Reading{1, 4},
                                           Reading{4, 2}),
                         [](const ::testing::TestParamInfo<Reading> &info) {
                             return "K" + std::to_string(info.param.connections) + "B" +
                                    std::to_string(info.param.schoolsPerQuery);
                         });

TEST_P(TransferRunStore, TwoTransfersInARowGiveTheSameStore)
{
    const Result<TransferRun::Ended> first_ = transferInto(store.location(), options());
    ASSERT_OK(TransferFixture::committed(first_));
    EXPECT_TRUE(first_->notice.isEmpty()) << first_->notice.toStdString();
    const Result<QString> first = TransferFixture::dump(store.location());
    ASSERT_OK(first);
    const Result<TransferRun::Ended> second = transferInto(store.location(), options());
    ASSERT_OK(TransferFixture::committed(second));
    EXPECT_EQ(second->schools, 9);
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), *first);
}

// A wrong database or a source being reloaded lists no school: the store is emptied only when
// that is allowed.
TEST_P(TransferRunStore, ASourceThatListsNoSchoolKeepsTheStoreUnlessAllowedToEmptyIt)
{
    ASSERT_OK(store.exec(TransferFixture::previousContent()));
    const Result<QString> before = TransferFixture::dump(store.location());
    ASSERT_OK(before);
    RunOptions closed = options({}, StandIn::connectionStringOf(QStringLiteral("closed")));
    const Result<TransferRun::Ended> kept = transferInto(store.location(), closed);
    EXPECT_OK(TransferFixture::endedAs(kept, TransferRun::Ending::NoSchoolListed));
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), *before);

    closed.emptyListAllowed = true;
    const Result<TransferRun::Ended> emptied = transferInto(store.location(), closed);
    ASSERT_OK(TransferFixture::committed(emptied));
    EXPECT_EQ(emptied->schools, 0);
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), "");
}

// The source ("closed") would fail the run for want of schools if its school list were read.
TEST_P(TransferRunStore, AStoreThatCannotBeWrittenIsRefusedBeforeTheSourceIsRead)
{
    ASSERT_OK(store.exec(TransferFixture::previousContent()));
    ASSERT_OK(TransferFixture::makeReadOnlyForSqlite(store.path()));
    const Result<QString> before = TransferFixture::dump(store.location());
    ASSERT_OK(before);
    const Result<TransferRun::Ended> result = transferInto(
        store.location(), options({}, StandIn::connectionStringOf(QStringLiteral("closed"))));
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error().startsWith(
        QStringLiteral("The local store %1 cannot be written: it is read-only. Nothing was "
                       "read from the source.\n")
            .arg(store.path())))
        << result.error().toStdString();
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), *before);
}

TEST_P(TransferRunStore, AFailurePartWayLeavesThePreviousStoreAsItWasAndNoThreadRunning)
{
    ASSERT_OK(store.exec(TransferFixture::previousContent()));
    const Result<QString> before = TransferFixture::dump(store.location());
    ASSERT_OK(before);
    const qsizetype threadsBefore = threadsOfThisProcess();

    // The server ends the transfer's source sessions after the fifth school, while the readers
    // still have most of the generated schools to read.
    const Result<TransferRun::Ended> result = transferInto(
        store.location(), options(
                              [](TransferRun &, qint64 n) {
                                  if (n == 5) {
                                      EXPECT_OK(endThisProcessesSourceSessions(
                                          StandIn::connectionStringOf(QStringLiteral("gen"))));
                                  }
                              },
                              StandIn::connectionStringOf(QStringLiteral("gen"))));
    ASSERT_FALSE(result.ok());
    // The message names the school whose reading failed: its number, the list's length, its code.
    const QRegularExpressionMatch stopped =
        QRegularExpression(QStringLiteral("\nThe transfer stopped at school ([0-9,]+) of "
                                          "([0-9,]+), ([^\n]+)[.]\n"))
            .match(result.error());
    ASSERT_TRUE(stopped.hasMatch()) << result.error().toStdString();
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const qint64 failedSchool = english.toLongLong(stopped.captured(1));
    EXPECT_GT(failedSchool, 5) << "the school whose reading failed";
    EXPECT_LE(failedSchool, english.toLongLong(stopped.captured(2)));
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), *before);
    EXPECT_EQ(threadsOfThisProcessOnceAtMost(threadsBefore), threadsBefore);
}

// A store that refuses the fifth school's master row, as a full disk would part-way.
QStringList refuseTheFifthSchool()
{
    return {QStringLiteral("create trigger fifthSchool before insert on master "
                           "when new.id = 5 begin select raise(abort, 'the store is full'); "
                           "end")};
}

TEST_P(TransferRunStore, AStoreThatRefusesARowPartWayKeepsItsPreviousContent)
{
    ASSERT_OK(store.exec(TransferFixture::previousContent()));
    ASSERT_OK(store.exec(refuseTheFifthSchool()));
    const Result<QString> before = TransferFixture::dump(store.location());
    ASSERT_OK(before);

    const Result<TransferRun::Ended> result = transferInto(store.location(), options());
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error().contains(QStringLiteral("the store is full")))
        << result.error().toStdString();
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), *before);
}

TEST_P(TransferRunStore, CancellingPartWayLeavesThePreviousStoreAsItWas)
{
    ASSERT_OK(store.exec(TransferFixture::previousContent()));
    const Result<QString> before = TransferFixture::dump(store.location());
    ASSERT_OK(before);
    const Result<TransferRun::Ended> result =
        transferInto(store.location(), options([](TransferRun &run, qint64 n) {
                         if (n == 3)
                             run.cancel();
                     }));
    EXPECT_OK(TransferFixture::endedAs(result, TransferRun::Ending::Cancelled));
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), *before);
}

// The readers run ahead of the store by a window of schools; on a source larger than that
// window they wait for room when the run is cancelled, and the run must end them.
TEST_P(TransferRunStore, CancellingPartWayThroughALargeSourceEndsEveryReader)
{
    ASSERT_OK(store.exec(TransferFixture::previousContent()));
    const Result<QString> before = TransferFixture::dump(store.location());
    ASSERT_OK(before);
    const qsizetype threadsBefore = threadsOfThisProcess();
    Result<TransferRun::Ended> result = Failure{QStringLiteral("not run")};
    {
        const Watchdog watchdog(std::chrono::seconds(90), "the cancelled transfer");
        result =
            transferInto(store.location(), options(
                                               [](TransferRun &run, qint64 n) {
                                                   if (n == 3)
                                                       run.cancel();
                                               },
                                               StandIn::connectionStringOf(QStringLiteral("gen"))));
    }
    EXPECT_OK(TransferFixture::endedAs(result, TransferRun::Ending::Cancelled));
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), *before);
    EXPECT_EQ(threadsOfThisProcessOnceAtMost(threadsBefore), threadsBefore);
}

// A store that refuses a row ends the run without cancelling its source statements: the readers,
// waiting for room in their window on a source larger than it, must be ended all the same.
TEST_P(TransferRunStore, AStoreThatRefusesARowPartWayThroughALargeSourceEndsEveryReader)
{
    ASSERT_OK(store.exec(TransferFixture::previousContent()));
    ASSERT_OK(store.exec(refuseTheFifthSchool()));
    const Result<QString> before = TransferFixture::dump(store.location());
    ASSERT_OK(before);
    const qsizetype threadsBefore = threadsOfThisProcess();
    Result<TransferRun::Ended> result = Failure{QStringLiteral("not run")};
    {
        const Watchdog watchdog(std::chrono::seconds(90), "the transfer into a full store");
        result = transferInto(store.location(),
                              options({}, StandIn::connectionStringOf(QStringLiteral("gen"))));
    }
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error().contains(QStringLiteral("the store is full")))
        << result.error().toStdString();
    EXPECT_OK_EQ(TransferFixture::dump(store.location()), *before);
    EXPECT_EQ(threadsOfThisProcessOnceAtMost(threadsBefore), threadsBefore);
}

class ParallelTransfer : public ::testing::Test
{
protected:
    void SetUp() override { REQUIRE_STANDIN(); }
};

// The first column of a query on the store, as text; a failure names the query.
Result<QStringList> firstColumn(const StoreLocation &store, const QString &text)
{
    return LocalStore::openScoped(u"oddSchools", store)
        .and_then([&](const ScopedConnection &connection) -> Result<QStringList> {
            QSqlQuery query(connection.database());
            if (!query.exec(text))
                return Failure{text + QStringLiteral(": ") + query.lastError().text()};
            QStringList values;
            while (query.next())
                values << query.value(0).toString();
            return values;
        });
}

// The schools added to the fixture in the "cases" logon, each with its rows and no other's.
void expectTheOddSchoolsKeepTheirOwnRows(const StoreLocation &store)
{
    // Enrolment of the school at position n: class 1 boys 10n + 1 + ... + 10n + 4.
    EXPECT_OK_EQ(firstColumn(store, QStringLiteral("select schcode || '|' || tot1b from enrolment "
                                                   "where schcode like '%0102%03%1%' "
                                                   "and schcode not like '010203001%' "
                                                   "order by tot1b")),
                 (QStringList{QStringLiteral("0102030 113|50"), QStringLiteral(" 0102030114|90"),
                              QStringLiteral("010203011|130"), QStringLiteral("010203011 |170"),
                              QStringLiteral("0102\"03'16|210")}));
    EXPECT_OK_EQ(firstColumn(store, QStringLiteral("select smcbank from master "
                                                   "where schcode = '010203011 '")),
                 QStringList{QStringLiteral("Bank 4")});
    // 1,500 teachers, every 97th without a subject row: 1,485 numbered 1 to 1,485.
    EXPECT_OK_EQ(firstColumn(store, QStringLiteral("select count(*) || ' ' || min(id) || ' ' || "
                                                   "max(id) from teachers "
                                                   "where schcode = '01020300120'")),
                 QStringList{QStringLiteral("1485 1 1485")});
}

// The same store, cell by cell, however many connections read and however many schools a
// query reads: 2,000 generated schools (the last batch of 500 is shorter), and the fixture
// with school codes that hold quotes and blanks or differ only by a trailing blank, schools
// without rows in some tables and a school of 1,500 teachers.
//
// A source, and the settings that steer the stand-in's planner in every session of the
// transfer (none: its own plans).
struct Planned
{
    const char *logon;
    const char *name;
    const char *planner;
};

std::ostream &operator<<(std::ostream &out, const Planned &planned)
{
    return out << planned.logon << ", " << (planned.planner ? planned.planner : "its own plans");
}

class SameStoreForEveryReading : public ::testing::TestWithParam<Planned>
{
protected:
    void SetUp() override { REQUIRE_STANDIN(); }
};

// The small sources, "small" (50 generated schools) and "several" (150, with several rows a
// school in the tables whose first row a step takes, and indexes that order a school's rows
// otherwise than by row address), are also read with the planner steered to other plans:
// scans of whole tables with hash or merge joins, index scans with nested loops, merge joins,
// parallel scans.
const char *const wholeTables =
    "set enable_indexscan=off;set enable_bitmapscan=off;set enable_nestloop=off";
const char *const indexScans = "set enable_seqscan=off;set enable_bitmapscan=off;"
                               "set enable_hashjoin=off;set enable_mergejoin=off";
const char *const mergeJoins = "set enable_hashjoin=off;set enable_nestloop=off";
const char *const parallelScans = "set parallel_setup_cost=0;set parallel_tuple_cost=0;"
                                  "set min_parallel_table_scan_size=0;set enable_indexscan=off;"
                                  "set enable_bitmapscan=off";

INSTANTIATE_TEST_SUITE_P(
    Logons, SameStoreForEveryReading,
    ::testing::Values(Planned{"gen", "gen", nullptr}, Planned{"cases", "cases", nullptr},
                      Planned{"small", "small", nullptr}, Planned{"several", "several", nullptr},
                      Planned{"small", "smallWholeTables", wholeTables},
                      Planned{"small", "smallIndexScans", indexScans},
                      Planned{"small", "smallMergeJoins", mergeJoins},
                      Planned{"small", "smallParallelScans", parallelScans},
                      Planned{"several", "severalWholeTables", wholeTables},
                      Planned{"several", "severalIndexScans", indexScans},
                      Planned{"several", "severalMergeJoins", mergeJoins},
                      Planned{"several", "severalParallelScans", parallelScans}),
    [](const ::testing::TestParamInfo<Planned> &info) { return std::string(info.param.name); });

// A store's dump without the school numbers of master and enrolment (their first column): a
// steered planner may list the schools in another order, which numbers them otherwise; what
// each school holds, its teachers' numbers included, stays the same.
QString withoutSchoolNumbers(const QString &dump)
{
    QStringList lines = dump.split(u'\n');
    for (QString &line : lines) {
        if (line.startsWith(u"master:") || line.startsWith(u"enrolment:"))
            line = line.section(u':', 0, 0) + u':' + line.section(u'|', 1);
    }
    return lines.join(u'\n');
}

// Each school's own queries with the source's own plans first, then the other readings; with
// a steered planner, each school's own queries and batches.
QList<Reading> readingsOf(const Planned &planned)
{
    if (!planned.planner)
        return {{1, 1}, {8, 1}, {1, 500}, {8, 500}, {3, 7}};
    return {{1, 1}, {1, 1, planned.planner}, {4, 500, planned.planner}};
}

TEST_P(SameStoreForEveryReading, CellByCell)
{
    const Planned planned = GetParam();
    QString firstContent;
    for (const Reading &reading : readingsOf(planned)) {
        SCOPED_TRACE(testing::Message() << planned.logon << ", " << reading);
        TempStore store;
        QString connectionString = StandIn::connectionStringOf(QString::fromLatin1(planned.logon));
        if (reading.planner)
            connectionString +=
                QStringLiteral("ConnSettings={%1};").arg(QLatin1StringView(reading.planner));
        const Result<TransferRun::Ended> result = transferInto(
            store.location(), {reading.connections, reading.schoolsPerQuery, {}, connectionString});
        ASSERT_OK(TransferFixture::committed(result));
        EXPECT_TRUE(result->notice.isEmpty()) << result->notice.toStdString();
        const Result<QString> content = TransferFixture::dump(store.location(), true);
        ASSERT_OK(content);
        if (QLatin1StringView(planned.logon) == QLatin1StringView("cases"))
            expectTheOddSchoolsKeepTheirOwnRows(store.location());
        if (firstContent.isEmpty())
            firstContent = *content;
        else if (!reading.planner)
            EXPECT_TRUE(*content == firstContent) << "the store differs from the first one";
        else
            EXPECT_EQ(withoutSchoolNumbers(*content).toStdString(),
                      withoutSchoolNumbers(firstContent).toStdString());
    }
}

TEST_F(ParallelTransfer, ASourceThatRefusesFurtherSessionsIsReadOverThoseItAccepted)
{
    // The source lets two sessions in: the transfer's own and one reader.
    SessionGate gate(StandIn::socketDir(), 2);
    ASSERT_OK(gate.ready());

    TempStore store;
    const Result<TransferRun::Ended> result = transferInto(
        store.location(), {4, 1, {}, StandIn::connectionStringThrough(gate.socketDir())});

    ASSERT_OK(TransferFixture::committed(result));
    EXPECT_EQ(result->schools, 9);
    EXPECT_EQ(gate.refused(), 3);
    EXPECT_TRUE(result->notice.startsWith(QStringLiteral("The source accepted 1 of 4 connections")))
        << result->notice.toStdString();
}

// The "twice" logon's school list names the fixture's first school code twice: a second name
// row for it, its key dropped. Idempotent, so the test can run again on the same stand-in.
Result<> listTheCodeTwice(const QString &code)
{
    const Result<ScopedConnection> source =
        SourceDatabase::openScoped(u"twice", StandIn::connectionStringOf(QStringLiteral("twice")));
    if (!source)
        return Failure{source.error()};
    const QString secondName = QStringLiteral("The same code again");
    QSqlQuery query(source->database());
    if (!query.exec(
            QStringLiteral("alter table zodez_school drop constraint if exists zodez_school_pkey")))
        return Failure{query.lastError().text()};
    for (const char *text : {"delete from zodez_school where schcd = ? and schname = ?",
                             "insert into zodez_school (schcd, schname) values (?, ?)"}) {
        if (!query.prepare(QString::fromLatin1(text)))
            return Failure{query.lastError().text()};
        query.addBindValue(code);
        query.addBindValue(secondName);
        if (!query.exec())
            return Failure{query.lastError().text()};
    }
    return success();
}

// The rows of table for one school code, every column but those left out, sorted.
Result<QStringList> rowsOfCode(const StoreLocation &store, const char *table, const QString &code,
                               const QStringList &leftOut)
{
    const Result<ScopedConnection> connection = LocalStore::openScoped(u"rowsOfCode", store);
    if (!connection)
        return Failure{connection.error()};
    QSqlQuery query(connection->database());
    const QString statement =
        QStringLiteral("select * from %1 where schcode = ?").arg(QLatin1StringView(table));
    query.prepare(statement);
    query.addBindValue(code);
    if (!query.exec())
        return Failure{statement + QStringLiteral(": ") + query.lastError().text()};
    QStringList rows;
    while (query.next()) {
        QStringList cells;
        for (int i = 0; i < query.record().count(); ++i) {
            if (!leftOut.contains(query.record().fieldName(i)))
                cells << (query.isNull(i) ? QStringLiteral("<NULL>") : query.value(i).toString());
        }
        rows << cells.join(u'|');
    }
    rows.sort();
    return rows;
}

// Rows as lines, for readable failures.
std::string lines(const QStringList &rows)
{
    return rows.join(u'\n').toStdString();
}

// A school list that names one code twice: with batches, as with each school's own queries,
// both schools get all of that code's rows from every step, the teachers numbered from 1 for
// each.
TEST_F(ParallelTransfer, ACodeListedTwiceGivesBothSchoolsItsRowsWithBatchesAsWithout)
{
    const QString code = QStringLiteral("01010100101");
    // The code's rows as the fixture, listing it once, gives them.
    TempStore once;
    const Result<TransferRun::Ended> listedOnce = transferInto(once.location());
    ASSERT_OK(TransferFixture::committed(listedOnce));
    const Result<QStringList> masterRow = rowsOfCode(
        once.location(), "master", code, {QStringLiteral("id"), QStringLiteral("schname")});
    ASSERT_OK(masterRow);
    const Result<QStringList> enrolmentRow =
        rowsOfCode(once.location(), "enrolment", code, {QStringLiteral("id")});
    ASSERT_OK(enrolmentRow);
    const Result<QStringList> teachers = rowsOfCode(once.location(), "teachers", code, {});
    ASSERT_OK(teachers);
    ASSERT_EQ(masterRow->size(), 1);
    ASSERT_EQ(enrolmentRow->size(), 1);
    ASSERT_EQ(teachers->size(), 3);
    QStringList teachersTwice = *teachers + *teachers;
    teachersTwice.sort();

    const Result<> listed = listTheCodeTwice(code);
    ASSERT_OK(listed);
    QString eachOwnQueries;
    for (const Reading reading : {Reading{1, 1}, Reading{1, 500}, Reading{4, 3}}) {
        SCOPED_TRACE(testing::Message() << reading);
        TempStore store;
        const Result<TransferRun::Ended> result =
            transferInto(store.location(), {reading.connections,
                                            reading.schoolsPerQuery,
                                            {},
                                            StandIn::connectionStringOf(QStringLiteral("twice"))});
        ASSERT_OK(TransferFixture::committed(result));
        EXPECT_EQ(result->schools, listedOnce->schools + 1);
        EXPECT_EQ(result->teachers, listedOnce->teachers + 3);
        EXPECT_OK_EQ(rowsOfCode(store.location(), "master", code,
                                {QStringLiteral("id"), QStringLiteral("schname")})
                         .transform(lines),
                     lines(*masterRow + *masterRow));
        EXPECT_OK_EQ(rowsOfCode(store.location(), "enrolment", code, {QStringLiteral("id")})
                         .transform(lines),
                     lines(*enrolmentRow + *enrolmentRow));
        EXPECT_OK_EQ(rowsOfCode(store.location(), "teachers", code, {}).transform(lines),
                     lines(teachersTwice));
        const Result<QString> content = TransferFixture::dump(store.location(), true);
        ASSERT_OK(content);
        if (eachOwnQueries.isEmpty())
            eachOwnQueries = *content;
        else
            EXPECT_TRUE(*content == eachOwnQueries) << "the store differs from the first one";
    }
}

} // namespace
