#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// A lookup from the source's numeric codes to display texts, with a fallback text for every
// other value (Null, unlisted codes, codes in a gap of the table, values that are no number).
// A code matches when it is numerically equal to a listed code, so 3, "3" and "3.0" are alike;
// the first listed match wins. Immutable value type, any thread.
class CodeRule
{
public:
    struct Entry
    {
        int code;
        QString text;
    };

    CodeRule(QList<Entry> entries, QString fallback);

    QString decode(const QVariant &value) const;

    const QList<Entry> &entries() const { return m_entries; }
    const QString &fallback() const { return m_fallback; }

private:
    QList<Entry> m_entries;
    QString m_fallback;
};
