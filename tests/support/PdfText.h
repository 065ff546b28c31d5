#pragma once

#include "util/Result.h"

#include <QString>
#include <QStringList>

// What poppler's tools read from a PDF file, for the tests of PDF files.
namespace PdfText {

// True when pdftotext, pdfinfo and pdffonts are installed.
bool available();
// The text of one page (from 1), laid out as printed.
QString page(const QString &pdf, int page);
// The text of every page, in order.
QStringList pages(const QString &pdf);
int pageCount(const QString &pdf);
// The names of the fonts the file embeds (a subset's tag removed), as pdffonts lists them.
QStringList fonts(const QString &pdf);
// QPDF's own check of a file's structure (its cross-references, objects and streams): fails
// with what it says when it finds something wrong; succeeds when it does not, or is not
// installed.
Result<> checkStructure(const QString &pdf);

} // namespace PdfText
