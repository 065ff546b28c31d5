#include "tests/export/SheetContents.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace {

Result<QByteArray> runUnzip(const QStringList &arguments)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), arguments);
    if (!unzip.waitForFinished(60000) || unzip.exitStatus() != QProcess::NormalExit ||
        unzip.exitCode() != 0)
        return Failure{
            QStringLiteral("unzip %1 failed: %2")
                .arg(arguments.join(u' '), QString::fromLocal8Bit(unzip.readAllStandardError()))};
    return unzip.readAllStandardOutput();
}

} // namespace

Result<SheetContents> SheetContents::read(const QString &xlsxPath)
{
    SheetContents contents;
    return runUnzip({QStringLiteral("-Z1"), xlsxPath})
        .and_then([&](const QByteArray &listing) {
            contents.m_entries = QString::fromUtf8(listing).split(u'\n', Qt::SkipEmptyParts);
            return runUnzip(
                {QStringLiteral("-p"), xlsxPath, QStringLiteral("xl/worksheets/sheet1.xml")});
        })
        .and_then([&](const QByteArray &sheet) {
            contents.m_xml = QString::fromUtf8(sheet);
            return contents.parse();
        })
        .transform([&] { return std::move(contents); });
}

Result<> SheetContents::parse()
{
    QXmlStreamReader xml(m_xml);
    QString ref;
    Cell cell;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"row") {
            ++m_rows;
        } else if (xml.isStartElement() && xml.name() == u"c") {
            ref = xml.attributes().value(QStringLiteral("r")).toString();
            cell = Cell{xml.attributes().value(QStringLiteral("t")).toString(), QString()};
            if (cell.type.isEmpty())
                cell.type = QStringLiteral("n");
        } else if (xml.isStartElement() && (xml.name() == u"v" || xml.name() == u"t")) {
            cell.value += xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == u"c") {
            m_cells.insert(ref, cell);
        }
    }
    if (xml.hasError())
        return Failure{QStringLiteral("sheet1.xml: %1").arg(xml.errorString())};
    return success();
}
