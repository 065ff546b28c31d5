#include "report/PdfPageJoin.h"

#include <QIODevice>

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <stdexcept>
#include <vector>

namespace report {

namespace {

// Why the writing stopped, told apart from QPDF's own errors.
struct Cancelled : std::runtime_error
{
    Cancelled() : std::runtime_error("cancelled") {}
};
struct DeviceRefused : std::runtime_error
{
    explicit DeviceRefused(const QString &why) : std::runtime_error(why.toStdString()) {}
};

// QPDF's output into a Qt device, asking at every block whether to stop.
class DevicePipeline : public Pipeline
{
public:
    DevicePipeline(QIODevice &device, const std::function<bool()> &stopped)
        : Pipeline("joined PDF", nullptr), m_device(device), m_stopped(stopped)
    {
    }

    void write(unsigned char const *data, size_t length) override
    {
        if (m_stopped && m_stopped())
            throw Cancelled();
        const qint64 written = m_device.write(reinterpret_cast<const char *>(data), qint64(length));
        if (written != qint64(length))
            throw DeviceRefused(m_device.errorString());
    }
    void finish() override {}

private:
    QIODevice &m_device;
    const std::function<bool()> &m_stopped;
};

} // namespace

struct PdfPageJoin::Sources
{
    struct Source
    {
        std::unique_ptr<QPDF> pdf;
        std::vector<QPDFPageObjectHelper> pages;
    };
    std::vector<Source> sources;
    QPDF joined;
};

PdfPageJoin::PdfPageJoin() : m_sources(std::make_unique<Sources>())
{
    m_sources->joined.emptyPDF();
    m_sources->joined.setSuppressWarnings(true);
}

PdfPageJoin::~PdfPageJoin() = default;

Result<int> PdfPageJoin::addSource(std::FILE *file, const QString &description)
{
    Sources::Source source;
    source.pdf = std::make_unique<QPDF>();
    source.pdf->setSuppressWarnings(true);
    try {
        source.pdf->processFile(description.toLocal8Bit().constData(), file, true);
        source.pages = QPDFPageDocumentHelper(*source.pdf).getAllPages();
    } catch (const std::exception &e) {
        return Failure{QStringLiteral("the part %1 cannot be read: %2")
                           .arg(description, QString::fromLocal8Bit(e.what()))};
    }
    m_sources->sources.push_back(std::move(source));
    return int(m_sources->sources.size()) - 1;
}

int PdfPageJoin::pageCount(int source) const
{
    return int(m_sources->sources.at(size_t(source)).pages.size());
}

Result<> PdfPageJoin::appendPage(int source, int page)
{
    if (source < 0 || source >= int(m_sources->sources.size()) || page < 0 ||
        page >= pageCount(source))
        return Failure{QStringLiteral("there is no page %1 in part %2").arg(page + 1).arg(source)};
    try {
        QPDFPageDocumentHelper(m_sources->joined)
            .addPage(m_sources->sources[size_t(source)].pages[size_t(page)], false);
    } catch (const std::exception &e) {
        return Failure{QString::fromLocal8Bit(e.what())};
    }
    return success();
}

Result<> PdfPageJoin::write(QIODevice &device, const std::function<bool()> &stopped)
{
    QPDF &joined = m_sources->joined;
    try {
        if (!m_sources->sources.empty()) {
            QPDF &first = *m_sources->sources.front().pdf;
            QPDFObjectHandle info = first.getTrailer().getKey("/Info");
            if (info.isDictionary())
                joined.getTrailer().replaceKey("/Info", joined.copyForeignObject(info));
            QPDFObjectHandle metadata = first.getRoot().getKey("/Metadata");
            if (metadata.isStream())
                joined.getRoot().replaceKey("/Metadata", joined.copyForeignObject(metadata));
        }
        DevicePipeline output(device, stopped);
        QPDFWriter writer(joined);
        writer.setOutputPipeline(&output);
        // The pages' streams are compressed already: they are copied, not decoded again.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setCompressStreams(false);
        if (!m_sources->sources.empty())
            writer.setMinimumPDFVersion(m_sources->sources.front().pdf->getPDFVersion());
        writer.write();
    } catch (const Cancelled &) {
        return Failure{QStringLiteral("cancelled")};
    } catch (const DeviceRefused &e) {
        return Failure{QString::fromStdString(e.what())};
    } catch (const std::exception &e) {
        return Failure{QString::fromLocal8Bit(e.what())};
    }
    return success();
}

} // namespace report
