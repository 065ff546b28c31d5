#include "export/ZipRewrite.h"

#include <QDir>
#include <QFile>

#include <unzip.h>
#include <zip.h>

#include <memory>

namespace {

// Sizes from which an entry needs the zip format's 64-bit extensions.
constexpr ZPOS64_T largeEntry = 0xffffffffu;
constexpr int copyChunk = 1 << 16;

// Close a minizip reader and writer when their owner, a unique_ptr, goes; one thread.
struct CloseReader
{
    void operator()(void *reader) const { unzClose(reader); }
};
struct CloseWriter
{
    void operator()(void *writer) const { zipClose(writer, nullptr); }
};
using Reader = std::unique_ptr<void, CloseReader>;
using Writer = std::unique_ptr<void, CloseWriter>;

Failure broken(const QString &what)
{
    return Failure{QStringLiteral("The workbook's archive could not be rewritten: %1.").arg(what)};
}

zip_fileinfo fileInfoOf(const unz_file_info64 &info)
{
    zip_fileinfo out = {};
    out.dosDate = info.dosDate;
    out.internal_fa = info.internal_fa;
    out.external_fa = info.external_fa;
    return out;
}

// The current entry of reader, as its compressed bytes, onto the end of writer.
Result<> copyRaw(unzFile reader, zipFile writer, const char *name, const unz_file_info64 &info)
{
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(reader, &method, &level, 1) != UNZ_OK)
        return broken(QStringLiteral("entry %1 cannot be read").arg(QString::fromUtf8(name)));
    const zip_fileinfo fileInfo = fileInfoOf(info);
    const int large =
        info.uncompressed_size >= largeEntry || info.compressed_size >= largeEntry ? 1 : 0;
    if (zipOpenNewFileInZip2_64(writer, name, &fileInfo, nullptr, 0, nullptr, 0, nullptr, method,
                                level, 1, large) != ZIP_OK) {
        unzCloseCurrentFile(reader);
        return broken(QStringLiteral("the new archive cannot be written"));
    }
    std::unique_ptr<char[]> buffer(new char[copyChunk]);
    int read = 0;
    while ((read = unzReadCurrentFile(reader, buffer.get(), copyChunk)) > 0) {
        if (zipWriteInFileInZip(writer, buffer.get(), unsigned(read)) != ZIP_OK) {
            unzCloseCurrentFile(reader);
            return broken(QStringLiteral("the new archive cannot be written"));
        }
    }
    unzCloseCurrentFile(reader);
    if (read < 0)
        return broken(QStringLiteral("entry %1 cannot be read").arg(QString::fromUtf8(name)));
    if (zipCloseFileInZipRaw64(writer, info.uncompressed_size, info.crc) != ZIP_OK)
        return broken(QStringLiteral("the new archive cannot be written"));
    return success();
}

// The current entry of reader, inflated, passed through change and deflated onto writer.
Result<> copyChanged(unzFile reader, zipFile writer, const char *name, const unz_file_info64 &info,
                     const ZipRewrite::Change &change)
{
    if (info.uncompressed_size >= largeEntry || unzOpenCurrentFile(reader) != UNZ_OK)
        return broken(QStringLiteral("entry %1 cannot be read").arg(QString::fromUtf8(name)));
    QByteArray content(qsizetype(info.uncompressed_size), Qt::Uninitialized);
    const int read = unzReadCurrentFile(reader, content.data(), unsigned(content.size()));
    // Closing checks the content against its CRC.
    const int closed = unzCloseCurrentFile(reader);
    if (read != content.size() || closed != UNZ_OK)
        return broken(QStringLiteral("entry %1 cannot be read").arg(QString::fromUtf8(name)));
    const QByteArray changed = change(content);
    const zip_fileinfo fileInfo = fileInfoOf(info);
    if (zipOpenNewFileInZip64(writer, name, &fileInfo, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0) != ZIP_OK ||
        zipWriteInFileInZip(writer, changed.constData(), unsigned(changed.size())) != ZIP_OK ||
        zipCloseFileInZip(writer) != ZIP_OK)
        return broken(QStringLiteral("the new archive cannot be written"));
    return success();
}

} // namespace

Result<> ZipRewrite::replaceEntry(const QString &from, const QString &to, const QByteArray &entry,
                                  const Change &change)
{
    const Reader reader(unzOpen64(QFile::encodeName(from).constData()));
    if (!reader)
        return broken(QStringLiteral("%1 is no zip archive").arg(QDir::toNativeSeparators(from)));
    Writer writer(zipOpen64(QFile::encodeName(to).constData(), APPEND_STATUS_CREATE));
    if (!writer)
        return broken(QStringLiteral("%1 cannot be written").arg(QDir::toNativeSeparators(to)));
    bool replaced = false;
    int at = unzGoToFirstFile(reader.get());
    for (; at == UNZ_OK; at = unzGoToNextFile(reader.get())) {
        unz_file_info64 info = {};
        char name[1024];
        if (unzGetCurrentFileInfo64(reader.get(), &info, name, sizeof name, nullptr, 0, nullptr,
                                    0) != UNZ_OK ||
            info.size_filename >= sizeof name)
            return broken(QStringLiteral("an entry's header cannot be read"));
        const bool isEntry = entry == name;
        replaced = replaced || isEntry;
        const Result<> copied = isEntry
                                    ? copyChanged(reader.get(), writer.get(), name, info, change)
                                    : copyRaw(reader.get(), writer.get(), name, info);
        if (!copied)
            return copied;
    }
    if (at != UNZ_END_OF_LIST_OF_FILE)
        return broken(QStringLiteral("its list of entries cannot be read"));
    if (!replaced)
        return broken(QStringLiteral("it holds no %1").arg(QString::fromUtf8(entry)));
    // zipClose frees the writer whatever its result.
    if (zipClose(writer.release(), nullptr) != ZIP_OK)
        return broken(QStringLiteral("%1 cannot be written").arg(QDir::toNativeSeparators(to)));
    return success();
}
