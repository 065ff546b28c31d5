/*
 * Turns a row of the school query into packed values and reads them back for the store.
 * fromSource() appends twelve texts, then twelve whole numbers, in the query's column order, so a
 * column's position is also its place in the buffer. The methods that read go through the buffer
 * from the front. The select list, positions, column names and append order must therefore change
 * together.
 */
#include "transfer/records/SchoolRow.h"

#include "transfer/values/SchoolCodes.h"
#include "transfer/values/SourceValue.h"

#include <QStringList>

namespace {

// Positions in the school query.
enum Column {
    EducationBlock = 0,
    DevelopmentBlock = 1,
    Village = 2,
    SchoolCode = 3,
    SchoolName = 4,
    Management = 5,
    Category = 6,
    SchoolType = 7,
    Status = 8,
    Area = 9,
    LowestClass = 10,
    HighestClass = 11,
    FirstPost = 12,
};

// The texts of the master values after the id: columns 0 to 11 of the school query.
constexpr int masterTexts = FirstPost;

// The id leads here as it does in masterValues(), so names and values pair up by position.
const char *const masterColumnNames[] = {"id",      "pe",     "cd",     "village", "schcode",
                                         "schname", "mgt",    "cat",    "schtype", "schstatus",
                                         "rururb",  "lowcls", "highcls"};

// In the order of the school query's columns 12 to 23.
const char *const postColumnNames[SchoolRow::postCount] = {
    "pry_sanct", "upry_sanct", "sec_sanct", "hsec_sanct", "pry_r_w",  "pry_c_w",
    "upry_r_w",  "upry_c_w",   "sec_r_w",   "sec_c_w",    "hsec_r_w", "hsec_c_w"};

} // namespace

// The joins are inner: a school without a matching village, block, education block or school row
// is missing from the list.
QString SchoolRow::query()
{
    return QStringLiteral(
        "SELECT  ED.blkname,CD.blkname,v.vilname, m.SCHCD, s.SCHNAME, m.schmgt,  "
        "m.schcat,m.schtype, m.schstatus, m.rururb,  m.lowclass, m.highclass,  "
        "(m.tchsanct_pr) as Sanct_Pry, m.tchsan, m.tchsanct_sec, m.tchsanct_hsec, m.tchpos, "
        "m.parapos, m.tchregu_upr, m.tchpara_upr, m.tchposn_sec, m.paraposn_sec, "
        "m.tchposn_hsec, m.paraposn_hsec FROM ZODEZ_village v, ZODEZ_edublock ed, "
        "ZODEZ_block cd, ZODEZ_MASTER M, ZODEZ_SCHOOL S WHERE m.schstatus=0 and "
        "v.vilcd=m.vilcd and ed.blkcd=m.edublkcd and cd.blkcd=m.blkcd and s.schcd= m.schcd");
}

QStringList SchoolRow::masterColumns()
{
    QStringList columns;
    for (const char *column : masterColumnNames)
        columns << QString::fromLatin1(column);
    return columns;
}

QStringList SchoolRow::postColumns()
{
    QStringList columns;
    for (const char *column : postColumnNames)
        columns << QString::fromLatin1(column);
    return columns;
}

// Double quotes become apostrophes first, then every apostrophe a blank; in the other order the
// double quotes would end up as apostrophes. Each mark gives one blank, so the length stays the
// same.
QString SchoolRow::cleanName(const QVariant &name)
{
    QString text = SourceValue::text(name);
    text.replace(u'"', u'\'');
    text.replace(u'\'', u' ');
    return text;
}

SchoolRow SchoolRow::fromSource(const QVariantList &row)
{
    // value() gives an invalid QVariant past the end of the list, so a short row causes no read
    // out of bounds.
    const SchoolCodes codes =
        SchoolCodes::fromCodes(row.value(Management), row.value(Category), row.value(SchoolType),
                               row.value(Status), row.value(Area));
    SchoolRow school;
    for (const QString &text :
         {cleanName(row.value(EducationBlock)), cleanName(row.value(DevelopmentBlock)),
          cleanName(row.value(Village)), SourceValue::text(row.value(SchoolCode)),
          cleanName(row.value(SchoolName)), codes.management, codes.category, codes.schoolType,
          codes.status, codes.area, SourceValue::decimal(row.value(LowestClass)),
          SourceValue::decimal(row.value(HighestClass))})
        school.m_values.append(text);
    // Post i comes from column 12 + i: i = 11 reads column 23, the last.
    for (int i = 0; i < postCount; ++i)
        school.m_values.append(
            QVariant::fromValue<qint64>(SourceValue::wholeNumber(row.value(FirstPost + i))));
    school.m_values.squeeze();
    return school;
}

QString SchoolRow::schoolCode() const
{
    PackedValues::Reader reader = m_values.reader();
    // Values have no fixed width, so the three texts before the code must be read to reach it.
    for (int i = 0; i < SchoolCode; ++i)
        reader.next();
    return reader.next().toString();
}

StoreValues SchoolRow::masterValues(qint64 number) const
{
    StoreValues values{QVariant::fromValue<qint64>(number)};
    // This appends the twelve texts singly, not as one nested list: thirteen values with the id.
    values << m_values.reader().next(masterTexts);
    return values;
}

StoreValues SchoolRow::postValues() const
{
    PackedValues::Reader reader = m_values.reader();
    reader.next(masterTexts);
    return reader.next(postCount);
}
