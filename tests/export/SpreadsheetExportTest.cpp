#include "export/SpreadsheetExport.h"
#include "export/SheetWriter.h"
#include "export/SpreadsheetColumns.h"
#include "store/LocalStore.h"
#include "tests/export/ExportFixture.h"
#include "tests/export/SheetContents.h"
#include "tests/support/ResultAssertions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// Text columns of master that hold numbers; the sheet shows them as whole numbers.
const QStringList numericTextColumns = {
    "lowcls",         "highcls",        "kep_sgrant_r",   "kep_sgrant_e",   "kep_tgrant_r",
    "kep_tgrant_e",   "kep_rmgrant_r",  "kep_rmgrant_e",  "rmsa_cwgrant_r", "rmsa_cwgrant_e",
    "rmsa_mrgrant_r", "rmsa_mrgrant_e", "rmsa_lrgrant_r", "rmsa_lrgrant_e", "rmsa_rmgrant_r",
    "rmsa_rmgrant_e", "rmsa_bgrant_r",  "rmsa_bgrant_e",  "rmsa_ogrant_r",  "rmsa_ogrant_e",
    "inst_days_p",    "inst_days_up",   "inst_days_sec",  "inst_days_hsec", "smc_mem_m",
    "smc_mem_f",      "totcomp",        "funcomp"};

Result<QStringList> textColumnsOf(const QString &table)
{
    const QString name = QStringLiteral("exportTestTypes");
    const Result<QStringList> text = LocalStore::open(name).and_then([&]() -> Result<QStringList> {
        QSqlQuery query(QSqlDatabase::database(name));
        const QString statement = QStringLiteral("PRAGMA table_info(%1)").arg(table);
        if (!query.exec(statement))
            return Failure{statement + QStringLiteral(": ") + query.lastError().text()};
        QStringList columns;
        while (query.next()) {
            if (query.value(2).toString() == u"TEXT")
                columns << query.value(1).toString();
        }
        return columns;
    });
    LocalStore::close(name);
    return text;
}

Result<qint64> exportTo(const QString &path)
{
    return SpreadsheetExport::writeFromLocalStore(path);
}

struct ExpectedCell
{
    QString letter;
    QString type;
    QString value;
};

// One row of the store where each column holds a value of its own: a text column shown as
// stored gets its name, a column shown as a whole number gets its position plus a fraction.
struct DistinctRow
{
    QStringList statements;
    QList<ExpectedCell> expected; // for columns A to EX in order
};

Result<DistinctRow> distinctRow()
{
    DistinctRow row;
    const QStringList tables{QStringLiteral("master"), QStringLiteral("enrolment")};
    for (const QString &table : tables) {
        const QStringList names = LocalStore::columnNames(table);
        const Result<QStringList> text = textColumnsOf(table);
        if (!text)
            return Failure{text.error()};
        QStringList values;
        for (int i = 0; i < names.size(); ++i) {
            const QString &name = names.at(i);
            if (name == u"id") {
                values << QStringLiteral("1");
            } else if (name == u"schcode") {
                values << QStringLiteral("'01010100101'");
            } else if (text->contains(name) && !numericTextColumns.contains(name)) {
                values << QStringLiteral("'v %1'").arg(name);
            } else {
                values << QStringLiteral("'%1.75'").arg(i * 10);
            }
        }
        row.statements
            << QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, values.join(u','));
        // master shows every column but id; enrolment every column but id and schcode.
        for (int i = table == u"master" ? 1 : 2; i < names.size(); ++i) {
            const QString letter = SpreadsheetColumns::letterOf(int(row.expected.size()));
            const QString value = values.at(i);
            if (value.startsWith(u"'v "))
                row.expected.append({letter, "inlineStr", value.mid(1, value.size() - 2)});
            else if (names.at(i) == u"schcode")
                row.expected.append({letter, "inlineStr", "01010100101"});
            else
                row.expected.append({letter, "n", QString::number(i * 10)});
        }
    }
    return row;
}

TEST(SpreadsheetExport, EachColumnShowsItsStoreColumnAsTextOrWholeNumber)
{
    ExportFixture fixture;
    const Result<DistinctRow> row = distinctRow();
    ASSERT_OK(row);
    ASSERT_OK(fixture.store.exec(row->statements));
    ASSERT_EQ(row->expected.size(), 154);

    const Result<qint64> result = exportTo(fixture.workbookPath());
    ASSERT_OK(result);
    EXPECT_EQ(*result, 1);
    const Result<SheetContents> read = SheetContents::read(fixture.workbookPath());
    ASSERT_OK(read);
    const SheetContents &sheet = *read;
    for (const ExpectedCell &expected : row->expected) {
        const QString ref = expected.letter + u'2';
        ASSERT_TRUE(sheet.has(ref)) << ref.toStdString();
        EXPECT_EQ(sheet.cell(ref).type, expected.type) << ref.toStdString();
        EXPECT_EQ(sheet.cell(ref).value, expected.value) << ref.toStdString();
    }
    EXPECT_FALSE(sheet.has(QStringLiteral("EY2")));
}

TEST(SpreadsheetExport, HeaderRowHoldsTheCaptionsAToEX)
{
    ExportFixture fixture;
    ASSERT_OK(fixture.store.exec(ExportFixture::school(QStringLiteral("01010100101"))));
    ASSERT_OK(exportTo(fixture.workbookPath()));
    const Result<SheetContents> read = SheetContents::read(fixture.workbookPath());
    ASSERT_OK(read);
    const SheetContents &sheet = *read;

    const QList<QPair<QString, QString>> captions = {
        {"A1", "ED Block"},
        {"D1", "School Code"},
        {"O1", "Sanctioned Seccondary"},
        {"AC1", "KEP R&M Grant (Receipt)"},
        {"AM1", "RMSA Ele/Tel/Wat Bills (Receipt)"},
        {"BB1", "land4cls_yn"},
        {"BY1", "land4pground_yn"},
        {"CD1", "Handrails?"},
        {"CP1", "Library"},
        {"CQ1", "Total Boys 1"},
        {"CR1", "Total Girls 1"},
        {"DM1", "Total Boys 12"},
        {"DN1", "Total Girls 12"},
        {"DO1", "SC Boys 1"},
        {"EL1", "SC Girls 12"},
        {"EM1", "CWSN 1"},
        {"EX1", "CWSN 12"},
    };
    for (const auto &[ref, caption] : captions)
        EXPECT_EQ(sheet.cell(ref).value, caption) << ref.toStdString();
    int headerCells = 0;
    for (auto it = sheet.cells().begin(); it != sheet.cells().end(); ++it) {
        if (it.key().endsWith(u'1') && !it.key().at(it.key().size() - 2).isDigit())
            ++headerCells;
    }
    EXPECT_EQ(headerCells, 154);
    EXPECT_FALSE(sheet.has(QStringLiteral("EY1")));

    const QList<SpreadsheetColumn> &columns = SpreadsheetColumns::all();
    ASSERT_EQ(columns.size(), 154);
    for (int i = 0; i < columns.size(); ++i)
        EXPECT_EQ(columns.at(i).letter, SpreadsheetColumns::letterOf(i)) << i;
    EXPECT_EQ(SpreadsheetColumns::letterOf(25), QStringLiteral("Z"));
    EXPECT_EQ(SpreadsheetColumns::letterOf(26), QStringLiteral("AA"));
    EXPECT_EQ(SpreadsheetColumns::letterOf(153), QStringLiteral("EX"));
}

TEST(SpreadsheetExport, ValuesAreWrittenAsStoredOrAsFlooredNumbers)
{
    struct Case
    {
        const char *column;
        const char *stored; // an SQL literal
        const char *ref;
        const char *type; // nullptr: the cell stays empty
        const char *shown;
    };
    const Case cases[] = {
        {"schcode", "'01010100101'", "D2", "inlineStr", "01010100101"},
        {"schname", "'Govt. Sr. Sec. School <Boys> & Girls'", "E2", "inlineStr",
         "Govt. Sr. Sec. School <Boys> & Girls"},
        {"village", "NULL", "C2", nullptr, ""},
        {"smcacno", "'00012345678'", "CJ2", "inlineStr", "00012345678"},
        {"lowcls", "'7.9'", "K2", "n", "7"},
        {"highcls", "'-0.5'", "L2", "n", "-1"},
        {"pry_sanct", "NULL", "M2", nullptr, ""},
        {"upry_sanct", "4", "N2", "n", "4"},
        {"sec_sanct", "2.5", "O2", "n", "2"},
        {"kep_sgrant_r", "''", "Y2", nullptr, ""},
        {"kep_sgrant_e", "'abc'", "Z2", nullptr, ""},
        {"kep_tgrant_r", "' 12 '", "AA2", "n", "12"},
        {"kep_tgrant_e", "'2500'", "AB2", "n", "2500"},
        {"kep_rmgrant_r", "NULL", "AC2", nullptr, ""},
        {"rmsa_cwgrant_r", "'1250.5'", "AE2", "n", "1250"},
        {"totcomp", "'inf'", "BP2", nullptr, ""},
        {"electric_yn", "'Yes'", "BW2", "inlineStr", "Yes"},
    };
    ExportFixture fixture;
    QStringList statements = ExportFixture::school(QStringLiteral("01010100101"));
    statements << QStringLiteral("UPDATE enrolment SET tot1b = 31, sc1g = NULL, cwsn12 = 2");
    for (const Case &c : cases)
        statements << QStringLiteral("UPDATE master SET %1 = %2").arg(c.column, c.stored);
    ASSERT_OK(fixture.store.exec(statements));

    ASSERT_OK(exportTo(fixture.workbookPath()));
    const Result<SheetContents> read = SheetContents::read(fixture.workbookPath());
    ASSERT_OK(read);
    const SheetContents &sheet = *read;
    for (const Case &c : cases) {
        const QString ref = QString::fromLatin1(c.ref);
        if (!c.type) {
            EXPECT_FALSE(sheet.has(ref)) << c.column << " " << c.stored;
            continue;
        }
        EXPECT_EQ(sheet.cell(ref).type, QString::fromLatin1(c.type)) << c.column << " " << c.stored;
        EXPECT_EQ(sheet.cell(ref).value, QString::fromUtf8(c.shown)) << c.column << " " << c.stored;
    }
    EXPECT_EQ(sheet.cell(QStringLiteral("CQ2")).value, QStringLiteral("31"));
    EXPECT_FALSE(sheet.has(QStringLiteral("DP2")));
    EXPECT_EQ(sheet.cell(QStringLiteral("EX2")).value, QStringLiteral("2"));
}

TEST(SpreadsheetExport, OneRowPerSchoolAndEnrolmentRow)
{
    ExportFixture fixture;
    ASSERT_OK(fixture.store.exec(ExportFixture::school(QStringLiteral("10000000001"), 0) +
                                 ExportFixture::school(QStringLiteral("20000000002"), 2) +
                                 ExportFixture::school(QStringLiteral("30000000003"), 1)));
    const Result<qint64> result = exportTo(fixture.workbookPath());
    ASSERT_OK(result);
    EXPECT_EQ(*result, 3);

    const Result<SheetContents> read = SheetContents::read(fixture.workbookPath());
    ASSERT_OK(read);
    const SheetContents &sheet = *read;
    EXPECT_EQ(sheet.rowCount(), 4);
    QStringList codes;
    QStringList pupils;
    for (int row = 2; row <= 4; ++row) {
        codes << sheet.cell(QStringLiteral("D%1").arg(row)).value;
        pupils << codes.last() + u'/' + sheet.cell(QStringLiteral("CQ%1").arg(row)).value;
    }
    codes.sort();
    pupils.sort();
    EXPECT_EQ(codes, QStringList({"20000000002", "20000000002", "30000000003"}));
    EXPECT_EQ(pupils, QStringList({"20000000002/1", "20000000002/2", "30000000003/1"}));
}

TEST(SpreadsheetExport, SheetHasAFrozenFilteredHeaderAndFittingColumns)
{
    ExportFixture fixture;
    ASSERT_OK(fixture.store.exec(ExportFixture::school(QStringLiteral("01010100101"), 2)));
    ASSERT_OK(exportTo(fixture.workbookPath()));
    const Result<SheetContents> read = SheetContents::read(fixture.workbookPath());
    ASSERT_OK(read);
    const SheetContents &sheet = *read;

    const QString xml = sheet.xml();
    EXPECT_TRUE(xml.contains(u"<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" "
                             u"state=\"frozen\"/>"));
    EXPECT_TRUE(xml.contains(u"<autoFilter ref=\"A1:EX3\"/>"));
    EXPECT_TRUE(xml.contains(u"<ignoredError sqref=\"A1:EX3\" numberStoredAsText=\"1\"/>"));
    // School name (E) is wide; every caption fits its column.
    EXPECT_TRUE(xml.contains(QRegularExpression(
        QStringLiteral("<col min=\"5\" max=\"5\" width=\"4[0-9]\\.[0-9]+\" customWidth=\"1\"/>"))));
    for (const SpreadsheetColumn &column : SpreadsheetColumns::all())
        EXPECT_GT(column.width, column.header.size()) << column.header.toStdString();
}

TEST(SpreadsheetExport, NoMatchingRowsGiveAnEmptySheetWithoutHeader)
{
    const QList<QStringList> stores = {
        {},
        ExportFixture::school(QStringLiteral("10000000001"), 0),
    };
    for (const QStringList &statements : stores) {
        ExportFixture fixture;
        ASSERT_OK(fixture.store.exec(statements));
        const Result<qint64> result = exportTo(fixture.workbookPath());
        ASSERT_OK(result);
        EXPECT_EQ(*result, 0);
        const Result<SheetContents> read = SheetContents::read(fixture.workbookPath());
        ASSERT_OK(read);
        const SheetContents &sheet = *read;
        EXPECT_EQ(sheet.rowCount(), 0);
        EXPECT_TRUE(sheet.cells().isEmpty());
        EXPECT_FALSE(sheet.xml().contains(u"autoFilter"));
    }
}

TEST(SpreadsheetExport, AFileThatCannotBeWrittenLeavesNothingBehind)
{
    struct Case
    {
        const char *what;
        QString (*prepare)(const QString &folder); // returns the target path
    };
    const Case cases[] = {
        {"missing folder", [](const QString &folder) { return folder + "/missing/schools.xlsx"; }},
        {"target is a folder",
         [](const QString &folder) {
             QDir(folder).mkdir(QStringLiteral("schools.xlsx"));
             return folder + "/schools.xlsx";
         }},
        {"read-only folder",
         [](const QString &folder) {
             QDir(folder).mkdir(QStringLiteral("locked"));
             QFile::setPermissions(folder + "/locked", QFile::ReadOwner | QFile::ExeOwner);
             return folder + "/locked/schools.xlsx";
         }},
    };
    for (const Case &c : cases) {
        if (geteuid() == 0 && QByteArray(c.what) == "read-only folder")
            continue; // permissions do not stop root
        ExportFixture fixture;
        ASSERT_OK(fixture.store.exec(ExportFixture::school(QStringLiteral("01010100101"))));
        const QString path = c.prepare(fixture.folder.path());
        const QStringList before = fixture.folderEntries();

        const Result<qint64> result = exportTo(path);
        EXPECT_FALSE(result.ok()) << c.what;
        EXPECT_TRUE(result.error().contains(QDir::toNativeSeparators(path)))
            << result.error().toStdString();
        EXPECT_FALSE(QFileInfo(path).isFile()) << c.what;
        EXPECT_EQ(fixture.folderEntries(), before) << c.what;
        const QString locked = fixture.folder.filePath(QStringLiteral("locked"));
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_TRUE(QDir(locked)
                        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                        .isEmpty());
    }
}

TEST(SpreadsheetExport, AReadErrorKeepsTheFileAlreadyThere)
{
    ExportFixture fixture;
    ASSERT_OK(fixture.store.exec(ExportFixture::school(QStringLiteral("01010100101"))));
    const QString path = fixture.workbookPath();
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the operator's earlier workbook");
    }
    const QString name = QStringLiteral("exportTestBroken");
    ASSERT_OK(LocalStore::open(name));
    ASSERT_OK(fixture.store.exec({QStringLiteral("DROP TABLE enrolment")}));

    const Result<qint64> result = SpreadsheetExport::write(QSqlDatabase::database(name), path);
    LocalStore::close(name);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error().contains(u"enrolment")) << result.error().toStdString();
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "the operator's earlier workbook");
    EXPECT_EQ(fixture.folderEntries(), QStringList{QStringLiteral("schools.xlsx")});
}

// Runs once, on the connection's thread, when a statement of the given text starts, before it
// reads anything: the moment between two statements of one reader.
class BeforeStatement
{
public:
    BeforeStatement(const QSqlDatabase &db, QString sql, std::function<void()> action)
        : m_sql(std::move(sql)), m_action(std::move(action)),
          m_handle(*static_cast<sqlite3 *const *>(db.driver()->handle().constData()))
    {
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &BeforeStatement::traced, this);
    }
    ~BeforeStatement() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    BeforeStatement(const BeforeStatement &) = delete;
    BeforeStatement &operator=(const BeforeStatement &) = delete;

    bool ran() const { return m_ran; }

private:
    static int traced(unsigned, void *context, void *statement, void *)
    {
        auto *self = static_cast<BeforeStatement *>(context);
        if (!self->m_ran &&
            QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement))) == self->m_sql) {
            self->m_ran = true;
            self->m_action();
        }
        return 0;
    }

    QString m_sql;
    std::function<void()> m_action;
    sqlite3 *m_handle;
    bool m_ran = false;
};

// A transfer that commits after the export has counted its rows and before it reads them: the
// progress total and the rows written both come from the moment the export began.
TEST(SpreadsheetExport, ACommitBetweenTheCountAndTheRowsChangesNeitherTheTotalNorTheRows)
{
    ExportFixture fixture;
    ASSERT_OK(fixture.store.exec(ExportFixture::school(QStringLiteral("10000000001")) +
                                 ExportFixture::school(QStringLiteral("20000000002"))));
    const QString name = QStringLiteral("exportTestMoment");
    ASSERT_OK(LocalStore::open(name));
    const auto closeStore = qScopeGuard([&name] { LocalStore::close(name); });
    const BeforeStatement commit(
        QSqlDatabase::database(name), SpreadsheetColumns::exportQuery(), [&fixture] {
            ASSERT_OK(fixture.store.exec(ExportFixture::school(QStringLiteral("30000000003"), 2)));
        });
    qint64 lastTotal = -1;
    const Result<SpreadsheetExport::Written> result = SpreadsheetExport::write(
        QSqlDatabase::database(name), fixture.workbookPath(), [&lastTotal](qint64, qint64 total) {
            lastTotal = total;
            return true;
        });
    ASSERT_TRUE(commit.ran());
    ASSERT_OK(result);
    EXPECT_FALSE(result->cancelled);
    EXPECT_EQ(result->rows, 2);
    EXPECT_EQ(lastTotal, 2);
    const Result<SheetContents> read = SheetContents::read(fixture.workbookPath());
    ASSERT_OK(read);
    const SheetContents &sheet = *read;
    EXPECT_EQ(sheet.rowCount(), 3);
}

// The export's read transaction is what makes its count and its rows one moment: a store that
// refuses it fails the export instead of letting it read two moments.
TEST(SpreadsheetExport, AStoreThatRefusesTheReadTransactionFailsTheExport)
{
    ExportFixture fixture;
    ASSERT_OK(fixture.store.exec(ExportFixture::school(QStringLiteral("10000000001"))));
    const QString name = QStringLiteral("exportTestRefused");
    ASSERT_OK(LocalStore::open(name));
    const auto closeStore = qScopeGuard([&name] { LocalStore::close(name); });
    QSqlQuery outside(QSqlDatabase::database(name));
    ASSERT_TRUE(outside.exec(QStringLiteral("BEGIN")));

    const Result<qint64> result =
        SpreadsheetExport::write(QSqlDatabase::database(name), fixture.workbookPath());
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error().contains(u"no spreadsheet was written"))
        << result.error().toStdString();
    EXPECT_TRUE(result.error().contains(u"transaction")) << result.error().toStdString();
    EXPECT_TRUE(fixture.folderEntries().isEmpty());
    outside.exec(QStringLiteral("ROLLBACK"));
}

TEST(SpreadsheetExport, MoreRowsThanASheetHoldsAreRefusedBeforeWriting)
{
    ExportFixture fixture;
    // One school joined with 1,048,576 enrolment rows: one more than fits below the header.
    ASSERT_OK(fixture.store.exec(
        ExportFixture::school(QStringLiteral("01010100101"), 0) +
        QStringList{QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 1048576) "
            "INSERT INTO enrolment (id, schcode) SELECT x, '01010100101' FROM n")}));

    const Result<qint64> result = exportTo(fixture.workbookPath());
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error().contains(u"1,048,576")) << result.error().toStdString();
    EXPECT_TRUE(fixture.folderEntries().isEmpty());
}

// An entry of a zip archive, read through unzip; empty when it cannot be read.
QString zipEntry(const QString &path, const QString &entry)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, entry});
    if (!unzip.waitForFinished(60000) || unzip.exitCode() != 0)
        return {};
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// Whether unzip finds every entry of the archive whole (each checked against its CRC).
bool zipIsWhole(const QString &path)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), path});
    return unzip.waitForFinished(60000) && unzip.exitStatus() == QProcess::NormalExit &&
           unzip.exitCode() == 0;
}

TEST(SpreadsheetExport, TheWorkbookSaysWhatItIsWhoMadeItAndWhen)
{
    ExportFixture fixture;
    ASSERT_OK(fixture.store.exec(ExportFixture::school(QStringLiteral("01010100101"))));
    const QString path = fixture.workbookPath();
    ASSERT_OK(SpreadsheetExport::writeFromLocalStore(path));
    const QString core = zipEntry(path, QStringLiteral("docProps/core.xml"));
    EXPECT_TRUE(core.contains(QStringLiteral("<dc:title>Schools of the local store</dc:title>")))
        << core.toStdString();
    EXPECT_TRUE(core.contains(QStringLiteral("<dc:creator>TAVOVL</dc:creator>")));
    EXPECT_TRUE(core.contains(QStringLiteral("Written by TAVOVL ")));
    EXPECT_TRUE(
        core.contains(QStringLiteral("<dcterms:created xsi:type=\"dcterms:W3CDTF\">") +
                      QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd"))))
        << core.toStdString();
    // The library's own file, from which the workbook was made, is gone.
    EXPECT_EQ(fixture.folderEntries(), QStringList{QStringLiteral("schools.xlsx")});
}

// The application properties name this program, in either zip format, and the rest of the
// workbook reads as the library wrote it.
TEST(SheetWriter, TheApplicationThatMadeTheWorkbookIsThisProgram)
{
    for (const bool large : {false, true}) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("sheet.xlsx"));
        Result<std::unique_ptr<SheetWriter>> writer =
            SheetWriter::start(path, folder.path(), large);
        ASSERT_OK(writer);
        ASSERT_TRUE((*writer)->writeHeader(SpreadsheetColumns::all()));
        ASSERT_TRUE((*writer)->write(
            1, 3, CellValue::from(QStringLiteral("01010100101"), WrittenAs::AsStored)));
        ASSERT_TRUE((*writer)->close());

        const QString app = zipEntry(path, QStringLiteral("docProps/app.xml"));
        EXPECT_TRUE(app.contains(QStringLiteral("<Application>TAVOVL</Application>")))
            << app.toStdString();
        EXPECT_TRUE(app.contains(
            QRegularExpression(QStringLiteral("<AppVersion>[0-9]{2}\\.[0-9]{4}</AppVersion>"))))
            << app.toStdString();
        EXPECT_TRUE(app.contains(QStringLiteral("<vt:lpstr>Sheet1</vt:lpstr>")));
        EXPECT_TRUE(zipIsWhole(path)) << "large " << large;
        const Result<SheetContents> read = SheetContents::read(path);
        ASSERT_OK(read);
        const SheetContents &sheet = *read;
        EXPECT_EQ(sheet.cell(QStringLiteral("A1")).value, SpreadsheetColumns::all().first().header);
        EXPECT_EQ(sheet.cell(QStringLiteral("D2")).value, QStringLiteral("01010100101"));
        for (const char *entry : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml",
                                  "xl/styles.xml", "docProps/core.xml"})
            EXPECT_TRUE(sheet.hasEntry(QString::fromLatin1(entry))) << entry;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("sheet.xlsx")});
    }
}

} // namespace
