/*
 * Packs variants into one byte array and reads them back in the order they were written. Each
 * value is a tag byte followed by what the tag calls for; a list is its count and then its values.
 * Nothing marks where a value begins, so a Reader must start at a place where one was written and
 * ask for counts and values in the same order.
 */
#include "transfer/records/PackedValues.h"

#include <QDataStream>
#include <QIODevice>

namespace {
// What follows a value's first byte.
enum Tag : char {
    Invalid = 0,     // nothing
    NullText = 1,    // nothing
    Latin1Text = 2,  // the length, then a byte a character
    Utf16Text = 3,   // the length in characters, then two bytes a character
    WholeNumber = 4, // the number, zig-zag coded
    Streamed = 5,    // the length, then the value as QDataStream writes it
};

bool isLatin1(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xff)
            return false;
    }
    return true;
}

quint64 zigZag(qint64 number)
{
    // Keeps numbers near zero short whatever their sign: 0, -1, 1, -2 become 0, 1, 2, 3. The right
    // shift gives all ones for a negative number, which flips the bits.
    return (quint64(number) << 1) ^ quint64(number >> 63);
}

qint64 unZigZag(quint64 number)
{
    // Undoes zigZag(): 3 gives 1 ^ -1, which is -2.
    return qint64(number >> 1) ^ -qint64(number & 1);
}
} // namespace

void PackedValues::appendNumber(quint64 number)
{
    // Seven bits a byte, the high bit set on every byte but the last.
    while (number >= 0x80) {
        // The lowest bits go first: 300 is 2 * 128 + 44, written as 0xAC and 0x02.
        m_bytes.append(char((number & 0x7f) | 0x80));
        number >>= 7;
    }
    m_bytes.append(char(number));
}

void PackedValues::appendCount(qsizetype count)
{
    appendNumber(quint64(count));
}

void PackedValues::append(const QVariant &value)
{
    const int type = value.typeId();
    if (!value.isValid()) {
        m_bytes.append(Invalid);
    } else if (type == QMetaType::QString) {
        const QString text = value.toString();
        // Keeps a null string apart from an empty one, which is written as Latin1Text of length 0.
        if (text.isNull()) {
            m_bytes.append(NullText);
        } else if (isLatin1(text)) {
            m_bytes.append(Latin1Text);
            appendNumber(quint64(text.size()));
            m_bytes.append(text.toLatin1());
        } else {
            m_bytes.append(Utf16Text);
            appendNumber(quint64(text.size()));
            // Written in the machine's own byte order, which next() relies on when it copies them
            // back.
            m_bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        }
    } else if (type == QMetaType::LongLong && !value.isNull()) {
        m_bytes.append(WholeNumber);
        appendNumber(zigZag(value.toLongLong()));
    } else {
        // Also takes a null qint64, which would come back as a plain 0 if written as WholeNumber.
        // The value is streamed into a buffer of its own because its length has to stand before
        // it.
        QByteArray streamed;
        QDataStream out(&streamed, QIODevice::WriteOnly);
        out << value;
        m_bytes.append(Streamed);
        appendNumber(quint64(streamed.size()));
        m_bytes.append(streamed);
    }
}

void PackedValues::append(const QVariantList &values)
{
    appendCount(values.size());
    for (const QVariant &value : values)
        append(value);
}

quint64 PackedValues::Reader::number()
{
    // 0xAC and 0x02 give 44 + (2 << 7) = 300. With no bytes left the result is 0.
    quint64 number = 0;
    for (int shift = 0; m_position < m_bytes.size(); shift += 7) {
        const auto byte = quint8(m_bytes.at(m_position++));
        number |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            break;
    }
    return number;
}

qsizetype PackedValues::Reader::nextCount()
{
    return qsizetype(number());
}

QVariant PackedValues::Reader::next()
{
    if (atEnd())
        return {};
    const char tag = m_bytes.at(m_position++);
    switch (tag) {
    case NullText:
        return QVariant::fromValue(QString());
    case Latin1Text: {
        const auto length = qsizetype(number());
        const QString text = QString::fromLatin1(m_bytes.constData() + m_position, length);
        m_position += length;
        return text;
    }
    case Utf16Text: {
        const auto length = qsizetype(number());
        QString text(length, Qt::Uninitialized);
        // Copied rather than read in place, since the position can be odd and a 16-bit read needs
        // an aligned address.
        memcpy(text.data(), m_bytes.constData() + m_position, size_t(length) * 2);
        m_position += length * 2;
        return text;
    }
    case WholeNumber:
        // Typed as qint64, so the value comes back with the type it was packed with.
        return QVariant::fromValue<qint64>(unZigZag(number()));
    case Streamed: {
        const auto length = qsizetype(number());
        // The array only points into m_bytes, without a copy; that is enough because the stream is
        // gone when this case returns.
        QDataStream in(QByteArray::fromRawData(m_bytes.constData() + m_position, length));
        m_position += length;
        QVariant value;
        in >> value;
        return value;
    }
    default:
        return {};
    }
}

QVariantList PackedValues::Reader::next(qsizetype count)
{
    QVariantList values;
    values.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        values << next();
    return values;
}
