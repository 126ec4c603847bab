/*
 * Opens a zip archive with libzip, from a path or a memory buffer, and hands out whole members
 * through read, which finds them by name and unpacks them in 64 KiB chunks. All reads share one
 * running total checked against the job's bound. Every libzip failure passes through fail, which
 * maps its code to an ImportFailure message.
 */
#include "ZipArchive.h"

#include "ImportFailure.h"
#include "ImportJob.h"

#include <QFile>

#include <zip.h>

namespace parlavox::importing {

namespace {

QString sizeInWords(qint64 bytes)
{
    // Whole mebibytes, rounded down: a bound of 1,610,612,736 bytes reads "1536 MB".
    return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024));
}

} // namespace

void ZipArchive::Closer::operator()(zip *archive) const
{
    zip_discard(archive); // opened read-only: nothing to write back
}

ZipArchive::ZipArchive(const QString &path, ImportJob &job) : m_job(job)
{
    int error = 0;
    // ZIP_CHECKCONS makes opening refuse an archive whose central directory disagrees with its
    // entries.
    m_zip.reset(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!m_zip)
        fail(error);
}

ZipArchive::ZipArchive(const QByteArray &bytes, ImportJob &job) : m_job(job)
{
    zip_error_t error;
    zip_error_init(&error);
    // The last argument 0 tells libzip not to free the buffer, which stays owned by the caller's
    // QByteArray.
    zip_source_t *source = zip_source_buffer_create(bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
    if (source) {
        m_zip.reset(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
        // When opening fails, the source is still this code's to free; on success the archive owns
        // it.
        if (!m_zip)
            zip_source_free(source);
    }
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (!m_zip)
        fail(code);
}

ZipArchive::~ZipArchive() = default;

void ZipArchive::fail(int libzipError) const
{
    switch (libzipError) {
    case ZIP_ER_NOENT:
        throw ImportFailure{QStringLiteral("the file does not exist")};
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        throw ImportFailure{QStringLiteral("the file cannot be read")};
    case ZIP_ER_MEMORY:
        throw ImportFailure{QStringLiteral("there is not enough memory to unpack it")};
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        throw ImportFailure{QStringLiteral("it is protected by a password")};
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
        throw ImportFailure{QStringLiteral("it is packed in a way this program cannot unpack")};
    default: // no zip archive, inconsistent, CRC error, zlib error, end of file, ...
        throw ImportFailure{QStringLiteral("it is damaged or cut short (its zip archive cannot be read)")};
    }
}

qint64 ZipArchive::indexOf(const QString &name) const
{
    const QByteArray utf8 = name.toUtf8();
    // Exact name first, then ignoring case, so "Word/Document.xml" still finds
    // "word/document.xml"; -1 means neither matched.
    zip_int64_t index = zip_name_locate(m_zip.get(), utf8.constData(), ZIP_FL_ENC_GUESS);
    if (index < 0)
        index = zip_name_locate(m_zip.get(), utf8.constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
    return index;
}

bool ZipArchive::contains(const QString &name) const
{
    return !name.isEmpty() && indexOf(name) >= 0;
}

QByteArray ZipArchive::read(const QString &name)
{
    const qint64 index = indexOf(name);
    if (index < 0)
        throw ImportFailure{QStringLiteral("it lacks the part \"%1\" every such file has").arg(name)};
    // For a bound of 100 MB with 90 MB already unpacked from earlier members, a member stating 20
    // MB is refused before it is opened.
    const qint64 bound = m_job.maxUnpackedBytes();
    const auto tooLarge = [&] {
        return ImportFailure{QStringLiteral("it unpacks to more than %1, far more than any document needs; it may be "
                                            "built to fill the memory (a zip bomb), so it was not unpacked")
                                 .arg(sizeInWords(bound))};
    };
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_zip.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0)
        fail(zip_error_code_zip(zip_get_error(m_zip.get())));
    // The stated size is checked first, and the bytes really unpacked are counted as well, in
    // case the stated size lies.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > static_cast<zip_uint64_t>(bound - m_unpacked))
        throw tooLarge();

    zip_file_t *file = zip_fopen_index(m_zip.get(), static_cast<zip_uint64_t>(index), 0);
    if (!file)
        fail(zip_error_code_zip(zip_get_error(m_zip.get())));
    // Closes the member on every way out, the throws below included.
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t *)> closer(file, zip_fclose);

    QByteArray bytes;
    // The reservation is at most the bound, since a larger stated size was refused above.
    if (stat.valid & ZIP_STAT_SIZE)
        bytes.reserve(static_cast<qsizetype>(stat.size));
    char chunk[1 << 16];
    for (;;) {
        // Cancelling is checked once per chunk, so a large member stops within 64 KiB.
        m_job.checkCancel();
        const zip_int64_t got = zip_fread(file, chunk, sizeof chunk);
        if (got < 0)
            fail(zip_error_code_zip(zip_file_get_error(file)));
        if (got == 0)
            break;
        // Counted before appending, so the buffer never grows past the bound, however small the
        // stated size was.
        m_unpacked += got;
        if (m_unpacked > bound)
            throw tooLarge();
        bytes.append(chunk, static_cast<qsizetype>(got));
    }
    return bytes;
}

} // namespace parlavox::importing
