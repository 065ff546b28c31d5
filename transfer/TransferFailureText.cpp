#include "transfer/TransferFailureText.h"

#include <QLocale>
#include <QStringList>

namespace {

// Qt's ODBC driver adds its own words after two blanks; they go on a line of their own.
const QString driverWords = QStringLiteral("  QODBC: ");

QStringList sourceLines(const QString &error)
{
    QStringList lines;
    for (QString line : error.split(u'\n')) {
        const qsizetype driver = line.indexOf(driverWords);
        QStringList parts{line};
        if (driver >= 0)
            parts = {line.left(driver), line.mid(driver + 2)};
        for (const QString &part : parts) {
            const QString text = part.trimmed();
            if (!text.isEmpty() && text != QLatin1StringView(";"))
                lines << text;
        }
    }
    return lines;
}

QString storeKept(QStringList lines)
{
    lines << QStringLiteral("The local store holds the data it held before.");
    return lines.join(u'\n');
}

} // namespace

QString transferFailureText(const QString &error)
{
    return storeKept(sourceLines(error));
}

QString transferFailureText(const QString &error, qint64 school, qint64 schoolCount,
                            const QString &schoolCode)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return storeKept(sourceLines(error)
                     << QStringLiteral("The transfer stopped at school %1 of %2, %3.")
                            .arg(english.toString(school), english.toString(schoolCount),
                                 schoolCode));
}
