#include "report/internal/PdfPartJoin.h"

#include <QIODevice>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <optional>
#include <unistd.h>

namespace report {

namespace {

// The joined file's own objects; each part's follow them.
constexpr int joinedCatalog = 1;
constexpr int joinedPageTree = 2;
constexpr int firstPartObject = 3;

bool isWhite(char c)
{
    return c == 0 || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

bool isDelimiter(char c)
{
    return c != 0 && std::strchr("()<>[]{}/%", c) != nullptr;
}

// One token of PDF object syntax: its kind, where it is in the text and how deep in
// dictionaries and arrays.
struct Token
{
    enum Kind { Regular, Name, String, Open, Close, Comment };
    Kind kind = Regular;
    qsizetype start = 0;
    qsizetype end = 0;
    int depth = 0;
};

// Reads the tokens of object syntax (numbers, keywords, names, strings, dictionary and array
// brackets). Strings and comments are whole tokens, so nothing inside them is taken for a
// reference.
class Tokenizer
{
public:
    Tokenizer(const QByteArray &text, qsizetype from) : m_text(text), m_pos(from) {}

    qsizetype position() const { return m_pos; }

    std::optional<Token> next()
    {
        const qsizetype size = m_text.size();
        while (m_pos < size && isWhite(m_text[m_pos]))
            ++m_pos;
        if (m_pos >= size)
            return std::nullopt;
        Token token;
        token.start = m_pos;
        const char c = m_text[m_pos];
        if (c == '%') {
            token.kind = Token::Comment;
            while (m_pos < size && m_text[m_pos] != '\n' && m_text[m_pos] != '\r')
                ++m_pos;
        } else if (c == '(') {
            token.kind = Token::String;
            int open = 0;
            for (; m_pos < size; ++m_pos) {
                if (m_text[m_pos] == '\\') {
                    ++m_pos;
                } else if (m_text[m_pos] == '(') {
                    ++open;
                } else if (m_text[m_pos] == ')' && --open == 0) {
                    ++m_pos;
                    break;
                }
            }
        } else if (c == '<' && m_pos + 1 < size && m_text[m_pos + 1] == '<') {
            token.kind = Token::Open;
            m_pos += 2;
            ++m_depth;
        } else if (c == '>' && m_pos + 1 < size && m_text[m_pos + 1] == '>') {
            token.kind = Token::Close;
            m_pos += 2;
            --m_depth;
        } else if (c == '<') {
            token.kind = Token::String;
            while (m_pos < size && m_text[m_pos] != '>')
                ++m_pos;
            m_pos = std::min(size, m_pos + 1);
        } else if (c == '[' || c == '{') {
            token.kind = Token::Open;
            ++m_pos;
            ++m_depth;
        } else if (c == ']' || c == '}') {
            token.kind = Token::Close;
            ++m_pos;
            --m_depth;
        } else {
            token.kind = c == '/' ? Token::Name : Token::Regular;
            ++m_pos;
            while (m_pos < size && !isWhite(m_text[m_pos]) && !isDelimiter(m_text[m_pos]))
                ++m_pos;
            // A lone delimiter that starts nothing above is taken as it stands.
        }
        token.end = m_pos;
        token.depth = token.kind == Token::Open ? m_depth - 1 : m_depth;
        return token;
    }

private:
    const QByteArray &m_text;
    qsizetype m_pos;
    int m_depth = 0;
};

QByteArrayView textOf(const QByteArray &text, const Token &token)
{
    return QByteArrayView(text).sliced(token.start, token.end - token.start);
}

std::optional<qint64> wholeNumber(const QByteArray &text, const Token &token)
{
    if (token.kind != Token::Regular)
        return std::nullopt;
    bool ok = false;
    const qint64 value = textOf(text, token).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// The tokens of a value up to the keyword endobj or stream.
std::vector<Token> valueTokens(const QByteArray &text, qsizetype from)
{
    std::vector<Token> tokens;
    Tokenizer tokenizer(text, from);
    while (const std::optional<Token> token = tokenizer.next()) {
        const QByteArrayView word = textOf(text, *token);
        if (token->kind == Token::Regular && (word == "endobj" || word == "stream"))
            break;
        tokens.push_back(*token);
    }
    return tokens;
}

// The object numbers of the references (n g R) among tokens, in order.
std::vector<int> references(const QByteArray &text, const std::vector<Token> &tokens)
{
    std::vector<int> found;
    for (size_t i = 2; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Regular && textOf(text, tokens[i]) == "R") {
            const std::optional<qint64> number = wholeNumber(text, tokens[i - 2]);
            if (number && wholeNumber(text, tokens[i - 1]))
                found.push_back(int(*number));
        }
    }
    return found;
}

// The value after a key of the outermost dictionary: the tokens that follow it.
std::optional<size_t> keyAt(const QByteArray &text, const std::vector<Token> &tokens,
                            QByteArrayView key, int depth)
{
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Name && tokens[i].depth == depth &&
            textOf(text, tokens[i]) == key)
            return i + 1;
    }
    return std::nullopt;
}

// The object a key refers to (n g R), or 0.
int referenceAt(const QByteArray &text, const std::vector<Token> &tokens, QByteArrayView key,
                int depth)
{
    const std::optional<size_t> at = keyAt(text, tokens, key, depth);
    if (!at || *at + 2 >= tokens.size() || textOf(text, tokens[*at + 2]) != "R")
        return 0;
    return int(wholeNumber(text, tokens[*at]).value_or(0));
}

Result<QByteArray> readAt(int fd, qint64 offset, qint64 length, const QString &description)
{
    QByteArray bytes(length, Qt::Uninitialized);
    qint64 got = 0;
    while (got < length) {
        const ssize_t n = ::pread(fd, bytes.data() + got, size_t(length - got), offset + got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Failure{QStringLiteral("the part %1 cannot be read: %2")
                               .arg(description, n < 0 ? qt_error_string(errno)
                                                       : QStringLiteral("it ends early"))};
        got += n;
    }
    return bytes;
}

Failure malformed(const QString &description, const QString &what)
{
    return Failure{
        QStringLiteral("the part %1 is not a PDF this program wrote: %2").arg(description, what)};
}

// Reads the sections of a cross-reference table (table starts with "xref") into offsets, by
// object number, -1 for a free entry; gives where the trailer's keyword stands.
Result<qsizetype> readCrossReferenceSections(const QByteArray &table, const QString &description,
                                             std::vector<qint64> &offsets)
{
    qsizetype pos = 4;
    for (;;) {
        while (pos < table.size() && isWhite(table.at(pos)))
            ++pos;
        if (table.mid(pos, 7) == "trailer")
            return pos;
        const qsizetype lineEnd = table.indexOf('\n', pos);
        if (lineEnd < 0)
            return malformed(description, QStringLiteral("its cross-reference table ends early"));
        const QList<QByteArray> header = table.mid(pos, lineEnd - pos).simplified().split(' ');
        bool firstOk = false;
        bool countOk = false;
        const qint64 first = header.value(0).toLongLong(&firstOk);
        const qint64 count = header.value(1).toLongLong(&countOk);
        if (!firstOk || !countOk || first < 0 || count < 0 || count > 10'000'000)
            return malformed(description,
                             QStringLiteral("a cross-reference section is unreadable"));
        pos = lineEnd + 1;
        if (pos + count * 20 > table.size())
            return malformed(description, QStringLiteral("its cross-reference table ends early"));
        if (offsets.size() < size_t(first + count))
            offsets.resize(size_t(first + count), -1);
        for (qint64 i = 0; i < count; ++i, pos += 20) {
            const QByteArray entry = table.mid(pos, 20);
            if (entry.at(17) == 'n')
                offsets[size_t(first + i)] = entry.left(10).toLongLong();
        }
    }
}

// An object's text up to its "endobj" or "stream", its references renumbered for the joined
// file, and the tokens of its value before that keyword.
struct RenumberedHead
{
    QByteArray text;           // "n 0 obj" and the object's value
    std::vector<Token> tokens; // of the value as the part has it
    qsizetype end = 0;         // just after the keyword
    bool stream = false;       // the keyword was "stream"
};

} // namespace

Result<int> PdfPartJoin::addPart(int fd, const QString &description)
{
    Part part;
    part.fd = fd;
    part.description = description;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size <= 0)
        return malformed(description, QStringLiteral("it is empty"));
    Result<QByteArray> head = readAt(fd, 0, std::min<qint64>(size, 16), description);
    if (!head)
        return Failure{head.error()};
    part.header = head->left(head->indexOf('\n')).trimmed();
    if (!part.header.startsWith("%PDF-1."))
        return malformed(description, QStringLiteral("it does not start as a PDF does"));
    const qint64 tailLength = std::min<qint64>(size, 1024);
    Result<QByteArray> tail = readAt(fd, size - tailLength, tailLength, description);
    if (!tail)
        return Failure{tail.error()};
    const qsizetype startxref = tail->lastIndexOf("startxref");
    if (startxref < 0)
        return malformed(description, QStringLiteral("it has no startxref"));
    bool ok = false;
    part.xrefOffset =
        tail->mid(startxref + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || part.xrefOffset <= 0 || part.xrefOffset >= size)
        return malformed(description, QStringLiteral("its startxref is not a place in it"));

    // The cross-reference table and the trailer after it.
    Result<QByteArray> table = readAt(fd, part.xrefOffset, size - part.xrefOffset, description);
    if (!table)
        return Failure{table.error()};
    if (!table->startsWith("xref"))
        return malformed(description, QStringLiteral("its cross-references are not a table"));
    const Result<qsizetype> trailerAt =
        readCrossReferenceSections(*table, description, part.offsets);
    if (!trailerAt)
        return Failure{trailerAt.error()};
    const QByteArray trailer = table->mid(*trailerAt + 7);
    const std::vector<Token> trailerTokens = valueTokens(trailer, 0);
    part.root = referenceAt(trailer, trailerTokens, "/Root", 1);
    part.info = referenceAt(trailer, trailerTokens, "/Info", 1);
    if (keyAt(trailer, trailerTokens, "/Encrypt", 1) || keyAt(trailer, trailerTokens, "/Prev", 1))
        return malformed(description, QStringLiteral("it is encrypted or was updated"));
    if (Result<> pages = readPageList(part); !pages)
        return Failure{pages.error()};
    m_parts.push_back(std::move(part));
    return int(m_parts.size()) - 1;
}

// The catalog's page tree and the pages it lists, read into part; the objects a part must have
// for its pages to be copied are checked here, before anything is written.
Result<> PdfPartJoin::readPageList(Part &part) const
{
    const QString &description = part.description;
    const auto objectEnd = [&](int number) {
        qint64 end = part.xrefOffset;
        for (const qint64 offset : part.offsets) {
            if (offset > part.offsets[size_t(number)] && offset < end)
                end = offset;
        }
        return end;
    };
    const auto known = [&](int number) {
        return number > 0 && size_t(number) < part.offsets.size() &&
               part.offsets[size_t(number)] >= 0;
    };
    if (!known(part.root))
        return malformed(description, QStringLiteral("it has no catalog"));
    Result<QByteArray> catalog = readObject(part, part.root, objectEnd(part.root));
    if (!catalog)
        return Failure{catalog.error()};
    part.pageTree = referenceAt(*catalog, valueTokens(*catalog, 0), "/Pages", 1);
    if (!known(part.pageTree))
        return malformed(description, QStringLiteral("it has no page tree"));
    Result<QByteArray> tree = readObject(part, part.pageTree, objectEnd(part.pageTree));
    if (!tree)
        return Failure{tree.error()};
    const std::vector<Token> treeTokens = valueTokens(*tree, 0);
    const std::optional<size_t> kids = keyAt(*tree, treeTokens, "/Kids", 1);
    if (!kids)
        return malformed(description, QStringLiteral("its page tree lists no pages"));
    std::vector<Token> kidTokens;
    // The array's own bracket stands at the dictionary's depth, its references one deeper.
    for (size_t i = *kids + 1; i < treeTokens.size() && treeTokens[i].depth >= 2; ++i)
        kidTokens.push_back(treeTokens[i]);
    part.pages = references(*tree, kidTokens);
    for (const int page : part.pages) {
        if (!known(page))
            return malformed(description, QStringLiteral("a page is missing"));
    }
    // Pages that are page trees themselves would have to be walked; this program's writer makes
    // one flat tree.
    if (!std::all_of(part.pages.begin(), part.pages.end(),
                     [&](int page) { return page != part.pageTree; }))
        return malformed(description, QStringLiteral("its page tree is nested"));
    return success();
}

Result<> PdfPartJoin::appendPage(int part, int page)
{
    if (part < 0 || part >= int(m_parts.size()) || page < 0 || page >= pageCount(part))
        return Failure{
            QStringLiteral("there is no page %1 in part %2").arg(page + 1).arg(part + 1)};
    m_order.emplace_back(part, page);
    return success();
}

// "n g obj" up to its end: the bytes of the object's place in the file.
Result<QByteArray> PdfPartJoin::readObject(const Part &part, int number, qint64 end) const
{
    const qint64 offset = part.offsets[size_t(number)];
    Result<QByteArray> bytes = readAt(part.fd, offset, end - offset, part.description);
    if (!bytes)
        return bytes;
    Tokenizer tokenizer(*bytes, 0);
    const std::optional<Token> n = tokenizer.next();
    const std::optional<Token> g = tokenizer.next();
    const std::optional<Token> obj = tokenizer.next();
    if (!n || !g || !obj || wholeNumber(*bytes, *n) != number || textOf(*bytes, *obj) != "obj")
        return malformed(part.description, QStringLiteral("object %1 is not where its "
                                                          "cross-reference says")
                                               .arg(number));
    return bytes->mid(obj->end);
}

// The joined file as it is written: its device, the bytes written so far, and where each of
// its objects begins (-1: a free entry). Lives for one write().
struct PdfPartJoin::Output
{
    QIODevice &device;
    qint64 written = 0;
    std::vector<qint64> offsets;

    Result<> put(QByteArrayView bytes)
    {
        if (device.write(bytes.data(), bytes.size()) != bytes.size())
            return Failure{device.errorString()};
        written += bytes.size();
        return success();
    }
};

// Copies the objects of one part into the joined file, in the order they stand in the part,
// each renumbered: every one but the part's catalog and page tree, which give way to the joined
// file's, and, after the first part, its document information. Made by write() for one part.
class PdfPartJoin::PartCopier
{
public:
    PartCopier(const PdfPartJoin &join, const Part &part, Output &out)
        : m_join(join), m_part(part), m_out(out)
    {
    }

    Result<> copyAll(bool firstPart, const std::function<bool()> &stopped)
    {
        // Each object ends where the next begins, the last where the cross-references do.
        std::vector<int> numbers;
        for (int n = 0; n < int(m_part.offsets.size()); ++n) {
            if (m_part.offsets[size_t(n)] >= 0)
                numbers.push_back(n);
        }
        std::sort(numbers.begin(), numbers.end(), [&](int a, int b) {
            return m_part.offsets[size_t(a)] < m_part.offsets[size_t(b)];
        });
        m_ends.assign(m_part.offsets.size(), m_part.xrefOffset);
        for (size_t i = 0; i + 1 < numbers.size(); ++i)
            m_ends[size_t(numbers[i])] = m_part.offsets[size_t(numbers[i + 1])];

        for (const int number : numbers) {
            if (number == m_part.root || number == m_part.pageTree ||
                (!firstPart && number == m_part.info))
                continue;
            if (stopped && stopped())
                return Failure{QStringLiteral("cancelled")};
            if (Result<> copied = copyObject(number); !copied)
                return copied;
        }
        return success();
    }

private:
    int renumbered(int number) const
    {
        if (number == m_part.pageTree)
            return joinedPageTree;
        if (number == m_part.root)
            return joinedCatalog;
        return m_part.base + number;
    }

    Result<> copyObject(int number)
    {
        Result<QByteArray> object = m_join.readObject(m_part, number, m_ends[size_t(number)]);
        if (!object)
            return Failure{object.error()};
        Result<RenumberedHead> head = renumberedHead(number, *object);
        if (!head)
            return Failure{head.error()};
        if (head->stream)
            return copyStream(number, *object, *head);
        head->text += "endobj\n";
        if (Result<> done = m_out.put(head->text); !done)
            return done;
        m_out.offsets[size_t(renumbered(number))] = m_out.written - head->text.size();
        return success();
    }

    // The object's text up to its keyword, each reference "n g R" given the joined file's
    // object number.
    Result<RenumberedHead> renumberedHead(int number, const QByteArray &text) const
    {
        RenumberedHead head;
        head.text = QByteArray::number(renumbered(number)) + " 0 obj";
        std::vector<Token> &tokens = head.tokens;
        Tokenizer tokenizer(text, 0);
        qsizetype copied = 0;
        while (const std::optional<Token> token = tokenizer.next()) {
            const QByteArrayView word = textOf(text, *token);
            if (token->kind == Token::Regular && (word == "endobj" || word == "stream")) {
                head.text += QByteArrayView(text).sliced(copied, token->start - copied);
                head.end = token->end;
                head.stream = word == "stream";
                return head;
            }
            tokens.push_back(*token);
            // A reference: its object number takes the joined file's.
            const size_t count = tokens.size();
            if (token->kind == Token::Regular && word == "R" && count >= 3) {
                const Token &numberToken = tokens[count - 3];
                const std::optional<qint64> referred = wholeNumber(text, numberToken);
                if (referred && wholeNumber(text, tokens[count - 2])) {
                    if (*referred <= 0 || size_t(*referred) >= m_part.offsets.size())
                        return malformed(m_part.description,
                                         QStringLiteral("object %1 refers to object %2, "
                                                        "which it lacks")
                                             .arg(number)
                                             .arg(*referred));
                    head.text += QByteArrayView(text).sliced(copied, numberToken.start - copied);
                    head.text += QByteArray::number(renumbered(int(*referred)));
                    copied = numberToken.end;
                }
            }
        }
        return malformed(m_part.description, QStringLiteral("object %1 has no end").arg(number));
    }

    // The stream's data, copied byte for byte.
    Result<> copyStream(int number, const QByteArray &text, const RenumberedHead &head)
    {
        qsizetype dataStart = head.end;
        if (dataStart < text.size() && text[dataStart] == '\r')
            ++dataStart;
        if (dataStart < text.size() && text[dataStart] == '\n')
            ++dataStart;
        const Result<qint64> length = streamLength(number, text, head.tokens);
        if (!length)
            return Failure{length.error()};
        if (*length < 0 || dataStart + *length > text.size())
            return noLengthThatFits(number);
        Tokenizer after(text, dataStart + *length);
        const std::optional<Token> endstream = after.next();
        if (!endstream || textOf(text, *endstream) != "endstream")
            return malformed(m_part.description,
                             QStringLiteral("the stream of object %1 does not end where its "
                                            "length says")
                                 .arg(number));
        const qint64 start = m_out.written;
        if (Result<> done = m_out.put(head.text + "stream\n"); !done)
            return done;
        if (Result<> done = m_out.put(QByteArrayView(text).sliced(dataStart, *length)); !done)
            return done;
        if (Result<> done = m_out.put("\nendstream\nendobj\n"); !done)
            return done;
        m_out.offsets[size_t(renumbered(number))] = start;
        return success();
    }

    // A stream's length is in its dictionary, there or in an object of its own.
    Result<qint64> streamLength(int number, const QByteArray &text,
                                const std::vector<Token> &tokens) const
    {
        std::optional<qint64> length;
        if (const int lengthObject = referenceAt(text, tokens, "/Length", 1); lengthObject > 0) {
            if (size_t(lengthObject) >= m_part.offsets.size() ||
                m_part.offsets[size_t(lengthObject)] < 0)
                return malformed(m_part.description, QStringLiteral("a stream's length is "
                                                                    "missing"));
            Result<QByteArray> value =
                m_join.readObject(m_part, lengthObject, m_ends[size_t(lengthObject)]);
            if (!value)
                return Failure{value.error()};
            const std::vector<Token> valueTokensOfLength = valueTokens(*value, 0);
            if (!valueTokensOfLength.empty())
                length = wholeNumber(*value, valueTokensOfLength.front());
        } else if (const std::optional<size_t> at = keyAt(text, tokens, "/Length", 1);
                   at && *at < tokens.size()) {
            length = wholeNumber(text, tokens[*at]);
        }
        if (!length)
            return noLengthThatFits(number);
        return *length;
    }

    Failure noLengthThatFits(int number) const
    {
        return malformed(
            m_part.description,
            QStringLiteral("the stream of object %1 has no length that fits").arg(number));
    }

    const PdfPartJoin &m_join;
    const Part &m_part;
    Output &m_out;
    std::vector<qint64> m_ends; // by object number: where the object ends in the part
};

Result<> PdfPartJoin::write(QIODevice &device, const std::function<bool()> &stopped)
{
    if (m_parts.empty())
        return Failure{QStringLiteral("there is nothing to join")};
    int base = firstPartObject;
    for (Part &part : m_parts) {
        part.base = base;
        base += int(part.offsets.size());
    }
    Output out{device, 0, std::vector<qint64>(size_t(base), -1)};

    if (Result<> header = out.put(m_parts.front().header + "\n%\xE2\xE3\xCF\xD3\n"); !header)
        return header;
    for (size_t p = 0; p < m_parts.size(); ++p) {
        if (Result<> copied = PartCopier(*this, m_parts[p], out).copyAll(p == 0, stopped); !copied)
            return copied;
    }
    if (Result<> done = writePageTreeAndCatalog(out); !done)
        return done;
    return writeCrossReferences(out);
}

// The joined file's one page tree, its pages in the order appended, and its catalog.
Result<> PdfPartJoin::writePageTreeAndCatalog(Output &out) const
{
    QByteArray tree = QByteArray::number(joinedPageTree) + " 0 obj\n<<\n/Type /Pages\n/Kids [";
    for (size_t i = 0; i < m_order.size(); ++i) {
        const Part &part = m_parts[size_t(m_order[i].first)];
        tree += (i % 10 == 0 ? "\n" : " ") +
                QByteArray::number(part.base + part.pages[size_t(m_order[i].second)]) + " 0 R";
    }
    tree += "\n]\n/Count " + QByteArray::number(qsizetype(m_order.size())) + "\n>>\nendobj\n";
    out.offsets[joinedPageTree] = out.written;
    if (Result<> done = out.put(tree); !done)
        return done;
    out.offsets[joinedCatalog] = out.written;
    return out.put(QByteArray::number(joinedCatalog) + " 0 obj\n<<\n/Type /Catalog\n/Pages " +
                   QByteArray::number(joinedPageTree) + " 0 R\n>>\nendobj\n");
}

// The cross-reference table of every object written and the trailer that ends the file.
Result<> PdfPartJoin::writeCrossReferences(Output &out) const
{
    const qint64 xref = out.written;
    const std::vector<qint64> &offsets = out.offsets;
    QByteArray table = "xref\n0 " + QByteArray::number(qsizetype(offsets.size())) + "\n";
    table.reserve(table.size() + qsizetype(offsets.size()) * 20 + 200);
    char entry[32];
    for (size_t n = 0; n < offsets.size(); ++n) {
        if (offsets[n] < 0)
            std::snprintf(entry, sizeof entry, "0000000000 %05d f \n", n == 0 ? 65535 : 0);
        else
            std::snprintf(entry, sizeof entry, "%010lld 00000 n \n",
                          static_cast<long long>(offsets[n]));
        table += entry;
    }
    table += "trailer\n<<\n/Size " + QByteArray::number(qsizetype(offsets.size())) + "\n/Root " +
             QByteArray::number(joinedCatalog) + " 0 R\n";
    if (m_parts.front().info > 0)
        table +=
            "/Info " + QByteArray::number(m_parts.front().base + m_parts.front().info) + " 0 R\n";
    table += ">>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out.put(table);
}

} // namespace report
