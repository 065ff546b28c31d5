#include "reportcard/ReportCardFilling.h"

#include "report/ReportDefinition.h"
#include "reportcard/CardValues.h"

#include <QSqlRecord>

namespace {

const QString schoolPage = QStringLiteral("Section4");

// The master columns of the school page's three blocks.
const QString schoolColumns = QStringLiteral(
    "pe, cd, village, schcode, schname, mgt, cat, schtype, lowcls, highcls, "
    "pry_sanct, upry_sanct, sec_sanct, hsec_sanct, pry_r_w, upry_r_w, sec_r_w, hsec_r_w, "
    "pry_c_w, upry_c_w, sec_c_w, hsec_c_w, "
    "inst_days_p, inst_days_up, inst_days_sec, inst_days_hsec, kitchen, dft, bwall, "
    "contactdetail, smcacno, ifsccode, smcbank, bankname, bankacno, ifsc");
const QString grantColumns = QStringLiteral(
    "kep_sgrant_r, kep_sgrant_e, kep_rmgrant_r, kep_rmgrant_e, kep_tgrant_r, kep_tgrant_e, "
    "rmsa_cwgrant_r, rmsa_cwgrant_e, rmsa_mrgrant_r, rmsa_mrgrant_e, "
    "rmsa_lrgrant_r, rmsa_lrgrant_e, rmsa_rmgrant_r, rmsa_rmgrant_e, "
    "rmsa_bgrant_r, rmsa_bgrant_e, rmsa_ogrant_r, rmsa_ogrant_e");
// The facility cells shown as they are, in the order they are assigned; each cell has the name
// of its column.
const QString plainFacilities = QStringLiteral(
    "cce, electric_yn, pground_yn, land4pground_yn, water, water_func_yn, rampsneeded_yn, "
    "ramps_yn, Handrails, mdm, toiletb, toiletg, toiletb_f, toiletg_f, urinals_b, hmroom, "
    "totcomp, funcomp, clrooms, clsunderconst, totcls9, totcls10, totcls11, totcls12, "
    "clsuconst9, clsuconst10, clsuconst11, clsuconst12, othrooms, "
    "clsmajor_e, clsmajor_s, clsmajor_hs");
const QString facilityColumns = QStringLiteral("smc, smc_mem_m, smc_mem_f, ") + plainFacilities +
                                QStringLiteral(", land4cls_yn, status_sch_bld");

// The values of one store row, by column name, under the card's rules.
class Row
{
public:
    explicit Row(const QSqlRecord &record) : m_record(record) {}

    QString plain(const QString &column) const { return CardValues::plain(value(column)); }
    QString zeroForNull(const QString &column) const
    {
        return CardValues::zeroForNull(value(column));
    }
    CardValues::Sum number(const QString &column) const
    {
        return CardValues::number(value(column));
    }

private:
    QVariant value(const QString &column) const { return m_record.value(column); }
    const QSqlRecord &m_record;
};

} // namespace

QString ReportCardFilling::masterColumns()
{
    return schoolColumns + QStringLiteral(", ") + grantColumns + QStringLiteral(", ") +
           facilityColumns;
}

void ReportCardFilling::assign(Query query, const QSqlRecord &row)
{
    switch (query) {
    case School:
        return assignSchool(row);
    case Grants:
        return assignGrants(row);
    case Facilities:
        return assignFacilities(row);
    case Enrolment:
        return assignEnrolment(row);
    }
}

void ReportCardFilling::set(const QString &cell, const QString &text)
{
    m_card.setCaption(schoolPage, cell, text);
}

void ReportCardFilling::assignSchool(const QSqlRecord &record)
{
    const Row row(record);
    m_card.setCaption(QStringLiteral("Section2"), QStringLiteral("schcodetch"),
                      QStringLiteral("ZORUD Code : ") + row.plain("schcode"));
    set("txt_edblk", row.plain("pe"));
    set("txt_cdblk", row.plain("cd"));
    set("txt_village", row.plain("village"));
    set("txt_schcode", row.plain("schcode"));
    set("txt_schname", row.plain("schname"));
    set("txt_mgt", row.plain("mgt"));
    set("txt_cat",
        row.plain("cat") + " (" + row.plain("lowcls") + " to " + row.plain("highcls") + ")");
    set("txt_schtype", row.plain("schtype"));
    const QStringList levels{"p", "up", "s", "hs"};
    const QStringList prefixes{"pry", "upry", "sec", "hsec"};
    const QStringList dayColumns{"inst_days_p", "inst_days_up", "inst_days_sec", "inst_days_hsec"};
    for (int i = 0; i < 4; ++i)
        set("txt_sanct_" + levels[i], row.zeroForNull(prefixes[i] + "_sanct"));
    for (int i = 0; i < 4; ++i)
        set("txt_work_" + levels[i], row.zeroForNull(prefixes[i] + "_r_w"));
    for (int i = 0; i < 4; ++i)
        set("txt_cont_" + levels[i], row.zeroForNull(prefixes[i] + "_c_w"));
    for (int i = 0; i < 4; ++i)
        set("txt_inst_" + levels[i], row.zeroForNull(dayColumns[i]));
    for (const char *column :
         {"contactdetail", "kitchen", "bwall", "dft", "smcacno", "ifsccode", "smcbank"})
        set(column, row.plain(column));
    for (const char *column : {"bankname", "bankacno", "ifsc"})
        set(column, row.zeroForNull(column));
}

void ReportCardFilling::assignGrants(const QSqlRecord &record)
{
    const Row row(record);
    set("txt_sgrant_R", row.plain("kep_sgrant_r"));
    set("txt_sgrant_u", row.plain("kep_sgrant_e"));
    set("txt_rmgrant_R", row.plain("kep_rmgrant_r"));
    set("txt_rmgrant_u", row.plain("kep_rmgrant_e"));
    set("txt_tgrant_R", row.plain("kep_tgrant_r"));
    set("txt_tgrant_u", row.plain("kep_tgrant_e"));
    const QStringList cells{"cw", "mr", "lab", "rm", "bill", "oth"};
    const QStringList grants{"cw", "mr", "lr", "rm", "b", "o"};
    for (int i = 0; i < cells.size(); ++i) {
        set("txt_" + cells[i] + "_r", row.zeroForNull("rmsa_" + grants[i] + "grant_r"));
        set("txt_" + cells[i] + "_u", row.zeroForNull("rmsa_" + grants[i] + "grant_e"));
    }
}

void ReportCardFilling::assignFacilities(const QSqlRecord &record)
{
    const Row row(record);
    set("smc", row.plain("smc"));
    set("smc_mem",
        row.plain("smc_mem_m") + " - Male & " + row.plain("smc_mem_f") + " - Female SMC Members");
    for (const QString &column : plainFacilities.split(QStringLiteral(", ")))
        set(column, row.plain(column));
    set("totcls", CardValues::text(CardValues::sum({row.number("clrooms"), row.number("totcls9"),
                                                    row.number("totcls10"), row.number("totcls11"),
                                                    row.number("totcls12")})));
    set("totundercon",
        CardValues::text(CardValues::sum({row.number("clsunderconst"), row.number("clsuconst9"),
                                          row.number("clsuconst10"), row.number("clsuconst11"),
                                          row.number("clsuconst12")})));
    set("totmajrep",
        CardValues::text(CardValues::sum(
            {row.number("clsmajor_e"), row.number("clsmajor_s"), row.number("clsmajor_hs")})));
    set("land4cls_yn", row.plain("land4cls_yn"));
    set("status_sch_bld", row.plain("status_sch_bld"));
}

void ReportCardFilling::assignEnrolment(const QSqlRecord &record)
{
    const Row row(record);
    // prefix "tot" for all pupils, "sc" for the scheduled castes; boys then girls per class.
    for (const QString &prefix : {QStringLiteral("tot"), QStringLiteral("sc")}) {
        CardValues::Sum boys;
        CardValues::Sum girls;
        for (int n = 1; n <= 12; ++n) {
            const QString column = prefix + QString::number(n) + "b";
            set(column, row.plain(column));
            boys = CardValues::sum({boys, row.number(column)});
        }
        set(prefix + "b", CardValues::text(boys));
        for (int n = 1; n <= 12; ++n) {
            const QString column = prefix + QString::number(n) + "g";
            set(column, row.plain(column));
            girls = CardValues::sum({girls, row.number(column)});
        }
        set(prefix + "g", CardValues::text(girls));
        for (int n = 1; n <= 12; ++n) {
            const QString classColumn = prefix + QString::number(n);
            set(classColumn, CardValues::text(CardValues::sum(
                                 {row.number(classColumn + "b"), row.number(classColumn + "g")})));
        }
        set(prefix, CardValues::text(CardValues::sum({boys, girls})));
    }
    CardValues::Sum special;
    for (int n = 1; n <= 12; ++n) {
        const QString column = "cwsn" + QString::number(n);
        set(column, row.plain(column));
        special = CardValues::sum({special, row.number(column)});
    }
    set("cwsntotal", CardValues::text(special));
}
