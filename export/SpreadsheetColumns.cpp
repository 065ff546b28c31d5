#include "export/SpreadsheetColumns.h"

namespace {

constexpr auto AsStored = WrittenAs::AsStored;
constexpr auto WholeNumber = WrittenAs::WholeNumber;

// A row of the sheet's fixed layout as it is written down below; all() makes the columns of
// it. Fixed data, any thread.
struct FixedColumn
{
    const char *letter;
    const char *header;
    const char *storeColumn;
    WrittenAs writtenAs;
    int typicalWidth; // characters of a typical text value; 0 where the header is wider
};

// Columns A to CP: every master column but id, in the table's order (joined positions 1 to 94).
constexpr FixedColumn masterColumns[] = {
    // clang-format off
    {"A",   "ED Block",                               "pe",               AsStored,     16},
    {"B",   "CD Block",                               "cd",               AsStored,     16},
    {"C",   "Village",                                "village",          AsStored,     20},
    {"D",   "School Code",                            "schcode",          AsStored,     12},
    {"E",   "School Name",                            "schname",          AsStored,     40},
    {"F",   "Management",                             "mgt",              AsStored,     24},
    {"G",   "Category",                               "cat",              AsStored,     30},
    {"H",   "School Type",                            "schtype",          AsStored,     14},
    {"I",   "Status",                                 "schstatus",        AsStored,     14},
    {"J",   "Area",                                   "rururb",           AsStored,      8},
    {"K",   "Low Class",                              "lowcls",           WholeNumber,   0},
    {"L",   "High Class",                             "highcls",          WholeNumber,   0},
    {"M",   "Sanctioned Primary",                     "pry_sanct",        WholeNumber,   0},
    {"N",   "Sanctioned Upr Primary",                 "upry_sanct",       WholeNumber,   0},
    {"O",   "Sanctioned Seccondary",                  "sec_sanct",        WholeNumber,   0},
    {"P",   "Sanctioned H.Secondary",                 "hsec_sanct",       WholeNumber,   0},
    {"Q",   "Working Tch Pry (Regular)",              "pry_r_w",          WholeNumber,   0},
    {"R",   "Working Tch Pry (Contract)",             "pry_c_w",          WholeNumber,   0},
    {"S",   "Working Tch Upr Pry (Regular)",          "upry_r_w",         WholeNumber,   0},
    {"T",   "Working Tch Upr Pry (Contract)",         "upry_c_w",         WholeNumber,   0},
    {"U",   "Working Tch Secondary (Regular)",        "sec_r_w",          WholeNumber,   0},
    {"V",   "Working Tch Secondary (Contract)",       "sec_c_w",          WholeNumber,   0},
    {"W",   "Working Tch Hr. Secondary (Regular)",    "hsec_r_w",         WholeNumber,   0},
    {"X",   "Working Tch Hr. Secondary (Contract)",   "hsec_c_w",         WholeNumber,   0},
    {"Y",   "KEP School Grant (Receipt)",             "kep_sgrant_r",     WholeNumber,   0},
    {"Z",   "KEP School Grant (Exp.)",                "kep_sgrant_e",     WholeNumber,   0},
    {"AA",  "KEP TLM Grant (Receipt)",                "kep_tgrant_r",     WholeNumber,   0},
    {"AB",  "KEP TLM Grant (Exp.)",                   "kep_tgrant_e",     WholeNumber,   0},
    {"AC",  "KEP R&M Grant (Receipt)",                "kep_rmgrant_r",    WholeNumber,   0},
    {"AD",  "KEP R&M Grant (Exp.)",                   "kep_rmgrant_e",    WholeNumber,   0},
    {"AE",  "RMSA CW Grant (Receipt)",                "rmsa_cwgrant_r",   WholeNumber,   0},
    {"AF",  "RMSA CW Grant (Exp.)",                   "rmsa_cwgrant_e",   WholeNumber,   0},
    {"AG",  "RMSA Minor Repair Grant (Receipt)",      "rmsa_mrgrant_r",   WholeNumber,   0},
    {"AH",  "RMSA Minor Repair Grant (Exp.)",         "rmsa_mrgrant_e",   WholeNumber,   0},
    {"AI",  "RMSA Lab Repair Grant (Receipt)",        "rmsa_lrgrant_r",   WholeNumber,   0},
    {"AJ",  "RMSA Lab Repair Grant (Exp.)",           "rmsa_lrgrant_e",   WholeNumber,   0},
    {"AK",  "RMSA Reading Material Grant (Receipt)",  "rmsa_rmgrant_r",   WholeNumber,   0},
    {"AL",  "RMSA Reading Material Grant (Exp.)",     "rmsa_rmgrant_e",   WholeNumber,   0},
    {"AM",  "RMSA Ele/Tel/Wat Bills (Receipt)",       "rmsa_bgrant_r",    WholeNumber,   0},
    {"AN",  "RMSA Ele/Tel/Wat Bills (Exp.)",          "rmsa_bgrant_e",    WholeNumber,   0},
    {"AO",  "RMSA Other Grant (Receipt)",             "rmsa_ogrant_r",    WholeNumber,   0},
    {"AP",  "RMSA Other Grant (Exp.)",                "rmsa_ogrant_e",    WholeNumber,   0},
    {"AQ",  "Instruction Days (P)",                   "inst_days_p",      WholeNumber,   0},
    {"AR",  "Instruction Days (UP)",                  "inst_days_up",     WholeNumber,   0},
    {"AS",  "Instruction Days (Sec)",                 "inst_days_sec",    WholeNumber,   0},
    {"AT",  "Instruction Days (HS)",                  "inst_days_hsec",   WholeNumber,   0},
    {"AU",  "SMC Constituted?",                       "smc",              AsStored,      4},
    {"AV",  "SMC Male Members",                       "smc_mem_m",        WholeNumber,   0},
    {"AW",  "SMC Female Members",                     "smc_mem_f",        WholeNumber,   0},
    {"AX",  "CCE?",                                   "cce",              AsStored,      4},
    {"AY",  "Building Status",                        "status_sch_bld",   AsStored,     22},
    {"AZ",  "Classrooms (1-8)",                       "clrooms",          WholeNumber,   0},
    {"BA",  "Under Construction Rooms (1-8)",         "clsunderconst",    WholeNumber,   0},
    {"BB",  "land4cls_yn",                            "land4cls_yn",      AsStored,      4},
    {"BC",  "Classrooms (9th)",                       "totcls9",          WholeNumber,   0},
    {"BD",  "Classrooms (10th)",                      "totcls10",         WholeNumber,   0},
    {"BE",  "Classrooms (11th)",                      "totcls11",         WholeNumber,   0},
    {"BF",  "Classrooms (12th)",                      "totcls12",         WholeNumber,   0},
    {"BG",  "Under Construction Rooms (9th)",         "clsuconst9",       WholeNumber,   0},
    {"BH",  "Under Construction Rooms (10th)",        "clsuconst10",      WholeNumber,   0},
    {"BI",  "Under Construction Rooms (11th)",        "clsuconst11",      WholeNumber,   0},
    {"BJ",  "Under Construction Rooms (12th)",        "clsuconst12",      WholeNumber,   0},
    {"BK",  "Total Other Rooms",                      "othrooms",         WholeNumber,   0},
    {"BL",  "Major Repair (Elementary)",              "clsmajor_e",       WholeNumber,   0},
    {"BM",  "Major Repair (Secondary)",               "clsmajor_s",       WholeNumber,   0},
    {"BN",  "Major Repair (Hr. Sec.)",                "clsmajor_hs",      WholeNumber,   0},
    {"BO",  "HM Room",                                "hmroom",           AsStored,      4},
    {"BP",  "Total Computers",                        "totcomp",          WholeNumber,   0},
    {"BQ",  "Functional Computers",                   "funcomp",          WholeNumber,   0},
    {"BR",  "Toilet Boys",                            "toiletb",          WholeNumber,   0},
    {"BS",  "Toilet Girls",                           "toiletg",          WholeNumber,   0},
    {"BT",  "Functional Boys",                        "toiletb_f",        WholeNumber,   0},
    {"BU",  "Functional Girls",                       "toiletg_f",        WholeNumber,   0},
    {"BV",  "Urinals Boys",                           "urinals_b",        WholeNumber,   0},
    {"BW",  "Electricity",                            "electric_yn",      AsStored,      4},
    {"BX",  "Playground",                             "pground_yn",       AsStored,      4},
    {"BY",  "land4pground_yn",                        "land4pground_yn",  AsStored,      4},
    {"BZ",  "Drinking Water",                         "water",            AsStored,     20},
    {"CA",  "D.Water Functional",                     "water_func_yn",    AsStored,      4},
    {"CB",  "Ramps Needed?",                          "rampsneeded_yn",   AsStored,      4},
    {"CC",  "Ramps Available?",                       "ramps_yn",         AsStored,      4},
    {"CD",  "Handrails?",                             "Handrails",        AsStored,      4},
    {"CE",  "MDM?",                                   "mdm",              AsStored,      4},
    {"CF",  "Kitchen?",                               "kitchen",          AsStored,      4},
    {"CG",  "DFT Toilet",                             "dft",              AsStored,      4},
    {"CH",  "Boundary Wall",                          "bwall",            AsStored,     20},
    {"CI",  "Contact No.",                            "contactdetail",    AsStored,     30},
    {"CJ",  "KEP A/c",                                "smcacno",          AsStored,     18},
    {"CK",  "KEP IFSC",                               "ifsccode",         AsStored,     12},
    {"CL",  "KEP Bank",                               "smcbank",          AsStored,     26},
    {"CM",  "RMSA Bank",                              "bankname",         AsStored,     26},
    {"CN",  "RMSA A/c",                               "bankacno",         AsStored,     18},
    {"CO",  "RMSA IFSC",                              "ifsc",             AsStored,     12},
    {"CP",  "Library",                                "library_yn",       AsStored,      4},
    // clang-format on
};

// Columns CQ to EX: every enrolment column but id and schcode, in the table's order (joined
// positions 97 to 156): pupils of class 1 to 12, boys then girls, all and SC, then CWSN.
constexpr int firstEnrolmentCount = 97;
constexpr int classes = 12;

int widthFor(const QString &header, int typicalWidth)
{
    // Three characters more than the header leave room for the filter button.
    return qMax(int(header.size()) + 3, typicalWidth + 1);
}

void appendColumn(QList<SpreadsheetColumn> &columns, const QString &header,
                  const QString &storeColumn, WrittenAs writtenAs, int joinedPosition,
                  int typicalWidth)
{
    columns.append({SpreadsheetColumns::letterOf(int(columns.size())), header, storeColumn,
                    writtenAs, joinedPosition, widthFor(header, typicalWidth)});
}

void appendFixedColumn(QList<SpreadsheetColumn> &columns, const FixedColumn &fixed,
                       int joinedPosition)
{
    const QString header = QString::fromUtf8(fixed.header);
    columns.append({QString::fromUtf8(fixed.letter), header, QString::fromUtf8(fixed.storeColumn),
                    fixed.writtenAs, joinedPosition, widthFor(header, fixed.typicalWidth)});
}

void appendBoysAndGirls(QList<SpreadsheetColumn> &columns, const QString &words,
                        const QString &prefix, int &position)
{
    for (int n = 1; n <= classes; ++n) {
        appendColumn(columns, QStringLiteral("%1 Boys %2").arg(words).arg(n),
                     QStringLiteral("%1%2b").arg(prefix).arg(n), WholeNumber, position++, 0);
        appendColumn(columns, QStringLiteral("%1 Girls %2").arg(words).arg(n),
                     QStringLiteral("%1%2g").arg(prefix).arg(n), WholeNumber, position++, 0);
    }
}

QList<SpreadsheetColumn> buildColumns()
{
    QList<SpreadsheetColumn> columns;
    int position = 1;
    for (const FixedColumn &fixed : masterColumns)
        appendFixedColumn(columns, fixed, position++);
    position = firstEnrolmentCount;
    appendBoysAndGirls(columns, QStringLiteral("Total"), QStringLiteral("tot"), position);
    appendBoysAndGirls(columns, QStringLiteral("SC"), QStringLiteral("sc"), position);
    for (int n = 1; n <= classes; ++n)
        appendColumn(columns, QStringLiteral("CWSN %1").arg(n), QStringLiteral("cwsn%1").arg(n),
                     WholeNumber, position++, 0);
    return columns;
}

} // namespace

QString SpreadsheetColumns::exportQuery()
{
    return QStringLiteral("SELECT * from master m,enrolment e where m.schcode=e.schcode ");
}

QString SpreadsheetColumns::countQuery()
{
    return QStringLiteral("SELECT count(*) from master m,enrolment e where m.schcode=e.schcode");
}

const QList<SpreadsheetColumn> &SpreadsheetColumns::all()
{
    static const QList<SpreadsheetColumn> columns = buildColumns();
    return columns;
}

QString SpreadsheetColumns::letterOf(int column)
{
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}
