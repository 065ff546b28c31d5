#pragma once

#include "util/Result.h"

#include <QString>

#include <cstdio>
#include <functional>
#include <memory>

class QIODevice;

namespace report {

// Joins the pages of several PDF files into one, in any order: each source page is copied
// whole with what it uses (content, fonts, graphics states), each shared object of a source once,
// its compressed streams as they are. The joined file keeps the document information of the
// first source. Built on QPDF. Owned by one thread; the sources stay open until write() ends.
class PdfPageJoin
{
public:
    PdfPageJoin();
    ~PdfPageJoin();
    PdfPageJoin(const PdfPageJoin &) = delete;
    PdfPageJoin &operator=(const PdfPageJoin &) = delete;

    // Reads a finished PDF from file, which the join closes. Gives the source's number for
    // appendPage().
    Result<int> addSource(std::FILE *file, const QString &description);
    int pageCount(int source) const;
    // Puts page (from 0) of a source after the pages appended so far.
    Result<> appendPage(int source, int page);

    // Writes the joined file to device. Stops with a failure when stopped() turns true (asked
    // as each block is written), or when the device refuses what is written.
    Result<> write(QIODevice &device, const std::function<bool()> &stopped);

private:
    struct Sources;
    std::unique_ptr<Sources> m_sources;
};

} // namespace report
