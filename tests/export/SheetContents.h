#pragma once

#include "util/Result.h"

#include <QMap>
#include <QString>
#include <QStringList>

// The first worksheet of an .xlsx file as a reader sees it, read back through unzip. Value type,
// any thread.
class SheetContents
{
public:
    struct Cell
    {
        QString type;  // "n" for a number, "inlineStr" or "s" for text, as the file says
        QString value; // the number as written, or the text
    };

    // Reads xl/worksheets/sheet1.xml; fails with what unzip or the XML reader said.
    static Result<SheetContents> read(const QString &xlsxPath);

    QString xml() const { return m_xml; }
    // Cells by reference ("D2"); a cell not in the file is absent.
    const QMap<QString, Cell> &cells() const { return m_cells; }
    bool has(const QString &ref) const { return m_cells.contains(ref); }
    Cell cell(const QString &ref) const { return m_cells.value(ref); }
    int rowCount() const { return m_rows; }
    // Whether the zip holds an entry of that name.
    bool hasEntry(const QString &entry) const { return m_entries.contains(entry); }

private:
    SheetContents() = default;
    Result<> parse();

    QString m_xml;
    QStringList m_entries;
    QMap<QString, Cell> m_cells;
    int m_rows = 0;
};
