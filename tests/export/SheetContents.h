#pragma once

#include <QMap>
#include <QString>

// The first worksheet of an .xlsx file as a reader sees it, read back through unzip.
class SheetContents
{
public:
    struct Cell
    {
        QString type;  // "n" for a number, "inlineStr" or "s" for text, as the file says
        QString value; // the number as written, or the text
    };

    // Reads xl/worksheets/sheet1.xml; error() says what went wrong.
    explicit SheetContents(const QString &xlsxPath);

    QString error() const { return m_error; }
    QString xml() const { return m_xml; }
    // Cells by reference ("D2"); a cell not in the file is absent.
    const QMap<QString, Cell> &cells() const { return m_cells; }
    bool has(const QString &ref) const { return m_cells.contains(ref); }
    Cell cell(const QString &ref) const { return m_cells.value(ref); }
    int rowCount() const { return m_rows; }
    // Whether the zip holds an entry of that name.
    bool hasEntry(const QString &entry) const { return m_entries.contains(entry); }

private:
    void parse();

    QString m_xml;
    QString m_error;
    QStringList m_entries;
    QMap<QString, Cell> m_cells;
    int m_rows = 0;
};
