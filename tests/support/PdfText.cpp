#include "tests/support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// The output of a poppler tool, or a null string when it is not installed.
QString poppler(const QString &tool, const QStringList &arguments)
{
    if (QStandardPaths::findExecutable(tool).isEmpty())
        return QString();
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

bool PdfText::available()
{
    return !QStandardPaths::findExecutable("pdftotext").isEmpty() &&
           !QStandardPaths::findExecutable("pdfinfo").isEmpty() &&
           !QStandardPaths::findExecutable("pdffonts").isEmpty();
}

QString PdfText::page(const QString &pdf, int page)
{
    const QString number = QString::number(page);
    return poppler("pdftotext", {"-f", number, "-l", number, "-layout", pdf, "-"});
}

QStringList PdfText::pages(const QString &pdf)
{
    // pdftotext ends every page with a form feed.
    QStringList texts = poppler("pdftotext", {"-layout", pdf, "-"}).split(u'\f');
    if (!texts.isEmpty() && texts.last().trimmed().isEmpty())
        texts.removeLast();
    return texts;
}

int PdfText::pageCount(const QString &pdf)
{
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(poppler("pdfinfo", {pdf})).captured(1).toInt();
}

QStringList PdfText::fonts(const QString &pdf)
{
    // Two heading lines, then a font a line, its name first.
    QStringList lines = poppler("pdffonts", {pdf}).split(u'\n', Qt::SkipEmptyParts);
    QStringList names;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QString name = lines.at(i).section(u' ', 0, 0);
        names << name.mid(name.indexOf(u'+') + 1);
    }
    return names;
}

Result<> PdfText::checkStructure(const QString &pdf)
{
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (qpdf.isEmpty())
        return success();
    QProcess check;
    check.start(qpdf, {QStringLiteral("--check"), pdf});
    if (!check.waitForFinished(60000))
        return Failure{QStringLiteral("qpdf --check did not finish")};
    if (check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0)
        return success();
    const QString said =
        QString::fromLocal8Bit(check.readAllStandardOutput() + check.readAllStandardError());
    return Failure{said.trimmed().isEmpty()
                       ? QStringLiteral("qpdf --check failed (exit code %1)").arg(check.exitCode())
                       : said};
}
