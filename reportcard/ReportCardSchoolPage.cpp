// The school page of the report card, block by block: A title, B identity, C teacher
// posts, D instructional days, E grants, F questions, G toilets, H rooms, I enrolment,
// J scheduled-caste enrolment, K bank accounts.
#include "reportcard/ReportCardSchoolPage.h"

#include "reportcard/CardControls.h"

using namespace CardControls;

namespace {

// The tables below keep the columns of the card's design: left, top, width, height.
// clang-format off

constexpr unsigned idCaption = NoBorder | Right;
constexpr unsigned idValue = NoBorder | Left | Bold;

Items title()
{
    return {
        label("School Report Card (based on ZORUD Data 2012-13)",
              288, 0, 8355, 570, Size1575 | Bold | Underline | NoBorder | Left),
    };
}

Items identity()
{
    const CardCell category = pattern("%1 (%2 to %3)", {"cat", "lowcls", "highcls"});
    return {
        label("Contact Detaill :", 4464,  576, 1440, H, idCaption),
        column("contactdetail",    6048,  576, 5040, H, idValue),
        label("School Code :",      144,  864, 1305, H, idCaption),
        cell("txt_schcode",        1584,  864, 2730, H, idValue, plain("schcode")),
        label("School Name :",     4464,  864, 1440, H, idCaption),
        cell("txt_schname",        6048,  864, 5040, H, idValue, plain("schname")),
        label("Village :",          288, 1152, 1155, H, idCaption),
        cell("txt_village",        1584, 1152, 2730, H, idValue | Grows, plain("village")),
        label("ED Block :",        4464, 1152, 1440, H, idCaption),
        cell("txt_edblk",          6048, 1152, 5040, H, idValue, plain("pe")),
        label("CD Block :",         288, 1440, 1155, H, idCaption),
        cell("txt_cdblk",          1584, 1440, 2730, H, idValue, plain("cd")),
        label("Management :",      4464, 1440, 1440, H, idCaption),
        cell("txt_mgt",            6048, 1440, 4320, H, idValue, plain("mgt")),
        label("School Type :",      144, 1728, 1290, H, idCaption),
        cell("txt_schtype",        1584, 1728, 2730, H, idValue | Grows, plain("schtype")),
        label("Category :",        4464, 1728, 1440, H, idCaption),
        cell("txt_cat",            6048, 1728, 4320, H, idValue, category),
        hline(144, 2016, 11220),
    };
}

Items teacherPosts()
{
    return {
        label("Teacher's Detail",     288, 2160, 2310, H, Bold),
        label("Primary",             2592, 2160, 1155, H),
        label("Upper Primary",       3744, 2160, 1575, H),
        label("Secondary",           5328, 2160, 1305, H),
        label("Hr. Sec.",            6624, 2160, 1140, H),
        label("Sanctioned Posts",     288, 2448, 2310, H, Right),
        cell("txt_sanct_p",          2592, 2448, 1155, H, zeroForNull("pry_sanct")),
        cell("txt_sanct_up",         3744, 2448, 1575, H, zeroForNull("upry_sanct")),
        cell("txt_sanct_s",          5328, 2448, 1305, H, zeroForNull("sec_sanct")),
        cell("txt_sanct_hs",         6624, 2448, 1140, H, zeroForNull("hsec_sanct")),
        label("Working (Regular)",    288, 2736, 2310, H, Right),
        cell("txt_work_p",           2592, 2736, 1155, H, zeroForNull("pry_r_w")),
        cell("txt_work_up",          3744, 2736, 1575, H, zeroForNull("upry_r_w")),
        cell("txt_work_s",           5328, 2736, 1305, H, zeroForNull("sec_r_w")),
        cell("txt_work_hs",          6624, 2736, 1140, H, zeroForNull("hsec_r_w")),
        label("Working (Contract)",   288, 3024, 2310, H, Right),
        cell("txt_cont_p",           2592, 3024, 1155, H, zeroForNull("pry_c_w")),
        cell("txt_cont_up",          3744, 3024, 1575, H, zeroForNull("upry_c_w")),
        cell("txt_cont_s",           5328, 3024, 1305, H, zeroForNull("sec_c_w")),
        cell("txt_cont_hs",          6624, 3024, 1140, H, zeroForNull("hsec_c_w")),
    };
}

Items instructionalDays()
{
    return {
        label("Instructional Days", 8064, 2160, 2730, 330, Bold | Grows),
        label("Primary",            8064, 2448, 1860, 315, Grows),
        cell("txt_inst_p",          9936, 2448,  870, 315, Grows, zeroForNull("inst_days_p")),
        label("Upper Primary",      8064, 2736, 1860, 315, Grows),
        cell("txt_inst_up",         9936, 2736,  870, 315, Grows, zeroForNull("inst_days_up")),
        label("Secondary",          8064, 3024, 1860, 315, Grows),
        cell("txt_inst_s",          9936, 3024,  870, 315, Grows, zeroForNull("inst_days_sec")),
        label("Higher Secondary",   8064, 3312, 1860, 315, Grows),
        cell("txt_inst_hs",         9936, 3312,  870, 315, Grows, zeroForNull("inst_days_hsec")),
    };
}

Items grants()
{
    return {
        label("Detail of Grants (Last Financial Year)",  288, 3456, 6045, H, Bold | Left),
        label("KEP",                                     288, 3744, 3315, H, Heading),
        label("Received",                               3600, 3744, 1440, H, Bold),
        label("Utilised",                               5040, 3744, 1290, H, Bold),
        label("School Grant",                            288, 4032, 3315, H),
        cell("txt_sgrant_R",                            3600, 4032, 1440, H, plain("kep_sgrant_r")),
        cell("txt_sgrant_u",                            5040, 4032, 1290, H, plain("kep_sgrant_e")),
        label("Repair & Maintenance",                    288, 4320, 3315, H),
        cell("txt_rmgrant_R",                           3600, 4320, 1440, H, plain("kep_rmgrant_r")),
        cell("txt_rmgrant_u",                           5040, 4320, 1290, H, plain("kep_rmgrant_e")),
        label("TLM (Teacher Grant)",                     288, 4608, 3315, H),
        cell("txt_tgrant_R",                            3600, 4608, 1440, H, plain("kep_tgrant_r")),
        cell("txt_tgrant_u",                            5040, 4608, 1290, H, plain("kep_tgrant_e")),
        label("RMSA",                                    288, 4896, 3315, H, Heading),
        label("Civil Works",                             288, 5184, 3315, H),
        cell("txt_cw_r",                                3600, 5184, 1440, H, zeroForNull("rmsa_cwgrant_r")),
        cell("txt_cw_u",                                5040, 5184, 1290, H, zeroForNull("rmsa_cwgrant_e")),
        label("Minor Repair",                            288, 5472, 3315, H),
        cell("txt_mr_r",                                3600, 5472, 1440, H, zeroForNull("rmsa_mrgrant_r")),
        cell("txt_mr_u",                                5040, 5472, 1290, H, zeroForNull("rmsa_mrgrant_e")),
        label("Repair of Labs.",                         288, 5760, 3315, H),
        cell("txt_lab_r",                               3600, 5760, 1440, H, zeroForNull("rmsa_lrgrant_r")),
        cell("txt_lab_u",                               5040, 5760, 1290, H, zeroForNull("rmsa_lrgrant_e")),
        label("Magazine, Newspaper etc.",                288, 6048, 3315, H),
        cell("txt_rm_r",                                3600, 6048, 1440, H, zeroForNull("rmsa_rmgrant_r")),
        cell("txt_rm_u",                                5040, 6048, 1290, H, zeroForNull("rmsa_rmgrant_e")),
        label("Telephone, Water, Electricity Bills etc.", 288, 6336, 3315, H),
        cell("txt_bill_r",                              3600, 6336, 1440, H, zeroForNull("rmsa_bgrant_r")),
        cell("txt_bill_u",                              5040, 6336, 1290, H, zeroForNull("rmsa_bgrant_e")),
        label("Other Grant",                             288, 6624, 3315, H),
        cell("txt_oth_r",                               3600, 6624, 1440, H, zeroForNull("rmsa_ogrant_r")),
        cell("txt_oth_u",                               5040, 6624, 1290, H, zeroForNull("rmsa_ogrant_e")),
        vline(6400, 3456, 4605),
    };
}

Items questions()
{
    const CardCell members =
        pattern("%1 - Male & %2 - Female SMC Members", {"smc_mem_m", "smc_mem_f"});
    return {
        label(" SMC Constituted ?",                        6480, 3744, 2880, H, Right),
        column("smc",                                      9360, 3744, 1440, H),
        cell("smc_mem",                                    6480, 4032, 4320, H, members),
        label("CCE Implemented ?",                         6480, 4464, 2880, H, Right),
        column("cce",                                      9360, 4464, 1440, H),
        label("Electricity in School ?",                   6480, 4752, 2880, H, Right),
        column("electric_yn",                              9360, 4752, 1440, H),
        label("Playground Available ?",                    6480, 5040, 2880, H, Right),
        column("pground_yn",                               9360, 5040, 1440, H),
        label("Land available for Playground ?",           6480, 5328, 2880, H, Right),
        column("land4pground_yn",                          9360, 5328, 1440, H),
        label("Drinking Water Facility ?",                 6480, 5616, 2310, H, Right),
        column("water",                                    8784, 5616, 2010, H),
        label("Drinking facility functional ?",            6480, 5904, 2880, H, Right),
        column("water_func_yn",                            9360, 5904, 1440, H),
        label("Ramps Needed ?",                            6480, 6192, 2880, H, Right),
        column("rampsneeded_yn",                           9360, 6192, 1440, H),
        label("Ramps Already Available ?",                 6480, 6480, 2880, H, Right),
        column("ramps_yn",                                 9360, 6480, 1440, H),
        label("Handrails available with Ramp ?",           6480, 6768, 2880, H, Right),
        column("Handrails",                                9360, 6768, 1440, H),
        label("Mid-Day-Meal Provided ? ",                  6480, 7056, 2880, H, Right),
        column("mdm",                                      9360, 7056, 1440, H),
        label("Is Kitchen Shed Available ? ",              6480, 7344, 2880, H, Right),
        column("kitchen",                                  9360, 7344, 1440, H),
        label("Total Computer Available ?",                6480, 7632, 2880, H, Right),
        column("totcomp",                                  9360, 7632, 1440, H),
        label("Computers Functional ?",                    6480, 7920, 2880, H, Right),
        column("funcomp",                                  9360, 7920, 1440, H),
        label("Headmaster / Principal Room Available ?",   5760, 8208, 3600, H, Right),
        column("hmroom",                                   9360, 8208, 1440, H),
    };
}

Items toilets()
{
    return {
        label("Detail of Toilets & Urinals",                   288, 7056, 3315, H, Heading),
        label("Boys",                                         3600, 7056, 1005, H, Bold),
        label("Girls",                                        4608, 7056,  855, H, Bold),
        label("Total Seats Available",                         288, 7344, 3315, H),
        column("toiletb",                                     3600, 7344, 1005, H),
        column("toiletg",                                     4608, 7344,  855, H),
        label("Total Seats Functional",                        288, 7632, 3315, H),
        column("toiletb_f",                                   3600, 7632, 1005, H),
        column("toiletg_f",                                   4608, 7632,  855, H),
        label("Total Urinals Available",                       288, 7920, 3315, H),
        column("urinals_b",                                   3600, 7920, 1005, H),
        label("Whether Disabled Friendly Toilet Available ?",  288, 8208, 4320, H, Right),
        column("dft",                                         4608, 8208,  870, H),
    };
}

Items rooms()
{
    const CardCell classrooms =
        sumOf({"clrooms", "totcls9", "totcls10", "totcls11", "totcls12"});
    const CardCell underConstruction =
        sumOf({"clsunderconst", "clsuconst9", "clsuconst10", "clsuconst11", "clsuconst12"});
    const CardCell majorRepair = sumOf({"clsmajor_e", "clsmajor_s", "clsmajor_hs"});
    return {
        label("Classrooms & Other Rooms",        288, 8784, 3315, H, Bold),
        label("1st to 8th",                     3600, 8784, 1005, H, Bold),
        label("9th",                            4608, 8784, 1290, H, Bold),
        label("10th",                           5904, 8784,  855, H, Bold),
        label("11th",                           6768, 8784, 1155, H, Bold),
        label("12th",                           7920, 8784,  870, H, Bold),
        label("Total",                          8784, 8784,  855, H, Bold),
        label("Other Rooms",                    9792, 8784,  990, 570, Bold),
        label("Classrooms Available",            288, 9072, 3315, H),
        column("clrooms",                       3600, 9072, 1005, H),
        column("totcls9",                       4608, 9072, 1290, H),
        column("totcls10",                      5904, 9072,  855, H),
        column("totcls11",                      6768, 9072, 1155, H),
        column("totcls12",                      7920, 9072,  870, H),
        cell("totcls",                          8784, 9072,  855, H, classrooms),
        label("No. of Rooms Under Construction", 288, 9360, 3315, H),
        column("clsunderconst",                 3600, 9360, 1005, H),
        column("clsuconst9",                    4608, 9360, 1290, H),
        column("clsuconst10",                   5904, 9360,  855, H),
        column("clsuconst11",                   6768, 9360, 1155, H),
        column("clsuconst12",                   7920, 9360,  870, H),
        cell("totundercon",                     8784, 9360,  855, H, underConstruction),
        column("othrooms",                      9792, 9360,  990, 585),
        label("No. of Rooms need Major Repair",  288, 9648, 3315, H),
        column("clsmajor_e",                    3600, 9648, 1005, H),
        label("Secondary :",                    4608, 9648, 1290, H, Right),
        column("clsmajor_s",                    5904, 9648,  855, H),
        label("Hr. Sec. :",                     6768, 9648, 1155, H, Right),
        column("clsmajor_hs",                   7920, 9648,  870, H),
        cell("totmajrep",                       8784, 9648,  855, H, majorRepair),
        // Below the grid
        label("Land available for construction of additional classroom ?:",
                                                 288, 10080, 5190, H, Right),
        column("land4cls_yn",                   5472, 10080, 1155, H),
        label("Building Status : ",              288, 10512, 1590, H, Right),
        column("status_sch_bld",                1872, 10512, 2880, H),
        label("Status of Boundary Wall :",      5040, 10512, 2445, H, Right),
        column("bwall",                         7488, 10512, 2745, H),
    };
}

// A row of the enrolment grids: a caption, one cell for each of the classes 1 to 12 (named from
// pattern, with %1 the class) and the row's total. A class's cell shows its enrolment column, or
// the sum of its columns when there are several (from columnPatterns, %1 the class); the total
// is the sum of the row's columns.
Items classRow(int top, const QString &caption, int captionWidth, unsigned captionStyle,
               const QString &pattern, const QString &total, const QStringList &columnPatterns)
{
    Items row{label(caption, 288, top, captionWidth, H, captionStyle)};
    QStringList all;
    for (int n = 1; n <= 12; ++n) {
        QStringList columns;
        for (const QString &column : columnPatterns)
            columns << column.arg(n);
        all += columns;
        const CardCell text = columns.size() == 1 ? plain(columns.first()) : sumOf(columns);
        row << cell(pattern.arg(n), 1584 + 720 * (n - 1), top, 720, H, fromEnrolment(text));
    }
    row << cell(total, 10224, top, 720, H, fromEnrolment(sumOf(all)));
    return row;
}

// The heading row of the enrolment grids: "Enrolment", the classes "1" to "12" and "Total".
Items classHeadings(int top, int captionWidth)
{
    Items row{label("Enrolment", 288, top, captionWidth, H, Heading)};
    for (int n = 1; n <= 12; ++n)
        row << label(QString::number(n), 1584 + 720 * (n - 1), top, 720, H, Bold);
    row << label("Total", 10224, top, 720, H, Bold);
    return row;
}

Items enrolment()
{
    return classHeadings(11088, 1305)
         + classRow(11376, "Total (Boys)",  1305, Cell, "tot%1b", "totb",      {"tot%1b"})
         + classRow(11664, "Total (Girls)", 1305, Cell, "tot%1g", "totg",      {"tot%1g"})
         + classRow(11952, "Grand Total",   1305, Cell, "tot%1",  "tot",       {"tot%1b", "tot%1g"})
         + classRow(12240, "CWSN",          1305, Cell, "cwsn%1", "cwsntotal", {"cwsn%1"});
}

Items scheduledCasteEnrolment()
{
    return classHeadings(12672, 1290)
         + classRow(12960, "SC (Boys)",  1290, Cell, "sc%1b", "scb", {"sc%1b"})
         + classRow(13248, "SC (Girls)", 1290, Cell, "sc%1g", "scg", {"sc%1g"})
         + classRow(13536, "SC Total",   1290, Cell, "sc%1",  "sc",  {"sc%1b", "sc%1g"});
}

Items bankAccounts()
{
    return {
        label("SMC's Accounts",  288, 13968, 2025, H, Heading),
        label("Bank",           2304, 13968, 3015, H, Bold),
        label("A/c No.",        5328, 13968, 1875, H, Bold),
        label("IFSC Code",      7200, 13968, 1875, H, Bold),
        label("KEP",             288, 14256, 2025, H, NoBorder),
        column("smcbank",       2304, 14256, 3015, H, NoBorder | Grows),
        column("smcacno",       5328, 14256, 1875, H, NoBorder),
        column("ifsccode",      7200, 14256, 1875, H, NoBorder),
        hline(288, 14544, 8790),
        label("RMSA",            288, 14544, 2025, H, NoBorder),
        cell("bankname",        2304, 14544, 3015, H, NoBorder | Grows, zeroForNull("bankname")),
        cell("bankacno",        5328, 14544, 1875, H, NoBorder, zeroForNull("bankacno")),
        cell("ifsc",            7200, 14544, 1875, H, NoBorder, zeroForNull("ifsc")),
        hline(288, 14832, 8790),
    };
}

// clang-format on

// The whole page, block by block.
Items page()
{
    return title() + identity() + teacherPosts() + instructionalDays() + grants() + questions() +
           toilets() + rooms() + enrolment() + scheduledCasteEnrolment() + bankAccounts();
}

const QString sectionName = QStringLiteral("Section4");

} // namespace

report::ReportSection ReportCardSchoolPage::section()
{
    report::ReportSection section = CardControls::section(
        sectionName, report::ReportSection::Kind::ReportHeader, 14895, page());
    section.forcePageBreakAfter = true;
    return section;
}

QList<CardCell> ReportCardSchoolPage::cells()
{
    return cellsOf(sectionName, page());
}
