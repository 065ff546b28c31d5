#pragma once

#include "report/internal/InternalHeader.h"

#include "util/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

class QIODevice;

namespace report {

// Joins the pages of PDF parts that this program's PDF writer made (several jobs painting one
// file) into one PDF, the pages in any order. The parts' objects are copied as they are, each
// renumbered, their streams byte for byte, so each part's fonts are kept once; the parts' own
// catalogs and page trees give way to one of the joined file, its document information is the
// first part's. Works from each part's cross-reference table, reading one object at a time:
// memory does not grow with the size of the parts. A part in another form (compressed
// cross-references, object streams, encryption) is refused. One thread.
class PdfPartJoin
{
public:
    // Reads a finished part's cross-reference table and page list from the file descriptor,
    // which stays the caller's and must stay open until write() ends. Gives the part's number.
    Result<int> addPart(int fd, const QString &description);
    int pageCount(int part) const { return int(m_parts.at(size_t(part)).pages.size()); }
    // Puts page (from 0) of a part after the pages appended so far.
    Result<> appendPage(int part, int page);

    // Writes the joined file to device. Stops with a failure when stopped() turns true (asked
    // at every object), or when the device refuses what is written.
    Result<> write(QIODevice &device, const std::function<bool()> &stopped);

private:
    struct Part
    {
        int fd = -1;
        QString description;
        QByteArray header;           // the first line, "%PDF-1.4"
        std::vector<qint64> offsets; // by object number; -1 for a free entry
        qint64 xrefOffset = 0;       // where the last object ends
        int root = 0;                // the catalog's object number
        int pageTree = 0;            // the page tree's
        int info = 0;                // the document information's, 0 when none
        std::vector<int> pages;      // page object numbers in page order
        int base = 0;                // added to the part's object numbers in the joined file
    };

    struct Output;
    class PartCopier;

    Result<> readPageList(Part &part) const;
    Result<QByteArray> readObject(const Part &part, int number, qint64 end) const;
    Result<> writePageTreeAndCatalog(Output &out) const;
    Result<> writeCrossReferences(Output &out) const;

    std::vector<Part> m_parts;
    std::vector<std::pair<int, int>> m_order; // part, page
};

} // namespace report
