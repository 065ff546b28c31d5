#pragma once

#include <QByteArray>
#include <QVariant>

// A list of values kept one after the other in a single byte buffer, for what the transfer holds
// by the thousand: a text of Latin-1 characters takes a byte a character, a whole number a byte
// or two, against some 70 bytes for a short text in a QVariant. Every value comes back exactly as
// it went in: its type, a Null text apart from an empty one, an invalid value apart from both;
// values of other types go through QDataStream. Value type, any thread.
class PackedValues
{
public:
    void append(const QVariant &value);
    void append(const QVariantList &values);
    void appendCount(qsizetype count);

    // Gives the values back from a position of the buffer on, in the order they were appended.
    class Reader
    {
    public:
        Reader(const QByteArray &bytes, qsizetype position) : m_bytes(bytes), m_position(position)
        {
        }

        QVariant next();
        QVariantList next(qsizetype count);
        qsizetype nextCount();
        bool atEnd() const { return m_position >= m_bytes.size(); }

    private:
        quint64 number();

        const QByteArray &m_bytes;
        qsizetype m_position;
    };

    Reader reader(qsizetype position = 0) const { return Reader(m_bytes, position); }
    // Where the next value appended goes.
    qsizetype size() const { return m_bytes.size(); }
    // Lets go of the room kept for further values.
    void squeeze() { m_bytes.squeeze(); }

private:
    void appendNumber(quint64 number);

    QByteArray m_bytes;
};
