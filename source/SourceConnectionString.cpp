#include "source/SourceConnectionString.h"

QString SourceConnectionString::attributeValue(const QString &value)
{
    if (!value.contains(u';') && !value.contains(u'{') && !value.contains(u'}'))
        return value;
    QString escaped = value;
    escaped.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return u'{' + escaped + u'}';
}

QString SourceConnectionString::build(const QString &userId, const QString &password,
                                      const QString &database, bool databaseBoxEmpty)
{
    // The user ID follows the blank the source expects after "UID="; a braced value must open
    // right after the equals sign, so the blank goes inside the braces with the user ID.
    QString text = QStringLiteral("UID=") + attributeValue(u' ' + userId) +
                   QStringLiteral(";PWD=") + attributeValue(password) +
                   QStringLiteral(";DRIVER={Microsoft ODBC For Oracle};");
    if (!databaseBoxEmpty)
        text += QStringLiteral("SERVER=") + attributeValue(database) + u';';
    return text;
}

QString SourceConnectionString::trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}
