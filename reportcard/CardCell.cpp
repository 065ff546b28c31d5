#include "reportcard/CardCell.h"

#include "reportcard/CardValues.h"

#include <QSqlRecord>

QString CardCell::text(const QSqlRecord &record) const
{
    switch (rule) {
    case Rule::Plain:
        return CardValues::plain(record.value(columns.value(0)));
    case Rule::ZeroForNull:
        return CardValues::zeroForNull(record.value(columns.value(0)));
    case Rule::Sum: {
        CardValues::Sum total;
        for (const QString &column : columns)
            total = CardValues::sum({total, CardValues::number(record.value(column))});
        return CardValues::text(total);
    }
    case Rule::Pattern: {
        // One pass, so that a value that holds "%2" stays as it is.
        QString text;
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            const QChar next = i + 1 < pattern.size() ? pattern.at(i + 1) : QChar();
            if (pattern.at(i) == u'%' && next >= u'1' && next <= u'9') {
                text += CardValues::plain(record.value(columns.value(next.unicode() - u'1')));
                ++i;
            } else {
                text += pattern.at(i);
            }
        }
        return text;
    }
    }
    return QString();
}
