#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

struct zip;

namespace parlavox::importing {

class ImportJob;

// A zip archive (the container of EPUB, DOCX and ODT files) opened for reading through libzip.
// Every member read counts against the job's bound on unpacked bytes, so that a small file that
// unpacks to gigabytes is refused before it fills the memory. Failures throw ImportFailure.
// libzip rather than QuaZip: it checks the archive's directory against its entries on opening
// (ZIP_CHECKCONS) and every member's CRC on reading, reads from a file or from memory alike,
// and hands out a member in chunks, so the bound counts the bytes really unpacked, whatever the
// headers claim; QuaZip adds a QIODevice layer over minizip that none of this needs.
class ZipArchive {
public:
    // Opens the archive at `path`; throws when it is missing, unreadable, not a zip archive,
    // damaged or cut short.
    ZipArchive(const QString &path, ImportJob &job);
    // Opens an archive held in memory (`bytes` must outlive the archive).
    ZipArchive(const QByteArray &bytes, ImportJob &job);
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    // True when the archive holds a member of that name (exact, then ignoring letter case).
    bool contains(const QString &name) const;
    // The unpacked bytes of a member; throws when it is missing, damaged, or would take the
    // unpacked total past the bound.
    QByteArray read(const QString &name);

private:
    struct Closer {
        void operator()(zip *archive) const;
    };
    qint64 indexOf(const QString &name) const;
    [[noreturn]] void fail(int libzipError) const;

    std::unique_ptr<zip, Closer> m_zip;
    ImportJob &m_job;
    qint64 m_unpacked = 0; // bytes unpacked so far from all members
};

} // namespace parlavox::importing
