/*
 * Turns a file into listener text by picking a reader from the file's extension and running it
 * inside one ImportJob, which carries progress, cancellation and the unpacked-size bound.
 * importDocument calls extract, which checks the file, dispatches to the EPUB, DOCX, ODT, PDF,
 * XHTML, HTML or Markdown reader and collects everything in one ListenerText. Readers report
 * trouble by throwing ImportFailure, ImportCancelled or std::bad_alloc, and importDocument turns
 * each into an ImportResult. The same format table drives both dispatch and the Open dialog's
 * filters.
 */
#include "DocumentImport.h"

#include "EpubText.h"
#include "HtmlText.h"
#include "ImportFailure.h"
#include "ImportJob.h"
#include "ListenerText.h"
#include "OfficeText.h"
#include "PdfText.h"
#include "ZipArchive.h"
#include "document/FileTypesMain.h"
#include "files/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <new>

namespace parlavox::importing {

namespace {

enum class Format { Epub, Pdf, Html, Xhtml, Docx, Odt, Markdown, Unknown };

struct FormatKind {
    Format format;
    const char *caption;
    QStringList extensions;
};

const QList<FormatKind> &formats()
{
    // Built once, on first use. Xhtml has no row of its own, so "xhtml" is offered under Web pages
    // while formatOf still gives it its own Format.
    static const QList<FormatKind> list = {
        {Format::Epub, "EPUB books", {QStringLiteral("epub")}},
        {Format::Pdf, "PDF documents", {QStringLiteral("pdf")}},
        {Format::Html, "Web pages", {QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("xhtml")}},
        {Format::Docx, "Word documents", {QStringLiteral("docx")}},
        {Format::Odt, "OpenDocument texts", {QStringLiteral("odt")}},
        {Format::Markdown, "Markdown texts", {QStringLiteral("md"), QStringLiteral("markdown")}},
    };
    return list;
}

Format formatOf(const QString &path)
{
    // The suffix follows the last dot and is lowered, so "Book.EPUB" gives "epub" and
    // "notes.backup.md" gives "md"; a name without a dot gives an empty suffix and so Unknown.
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Tested before the table, where "xhtml" also sits under Html, so that the XML reader gets the
    // first try.
    if (suffix == u"xhtml")
        return Format::Xhtml;
    for (const FormatKind &kind : formats())
        if (kind.extensions.contains(suffix))
            return kind.format;
    return Format::Unknown;
}

// A web page or Markdown text is read whole, as a regular file of at most the unpacked bound:
// a pipe never hangs the import, and a device or a file of gigabytes never fills the memory.
QByteArray readWhole(const QString &path, ImportJob &job)
{
    // The callback ignores the byte counts and only answers whether the job was cancelled; the
    // archive bound doubles as the size limit for a single page.
    const files::FileBytes file = files::readRegularFile(QFile::encodeName(path).toStdString(),
                                                          static_cast<std::uint64_t>(job.maxUnpackedBytes()),
                                                          [&](std::uint64_t, std::uint64_t) { return !job.cancelled(); });
    // Tested first, because a cancelled read also carries a problem and would otherwise be
    // reported as a failure.
    if (file.problem == files::kCancelled)
        throw ImportCancelled{};
    if (file.missing)
        throw ImportFailure{QStringLiteral("the file does not exist")};
    if (!file.ok())
        throw ImportFailure{QString::fromStdString(file.problem)};
    return QByteArray(file.bytes.data(), static_cast<qsizetype>(file.bytes.size()));
}

// Poppler and libzip open the file themselves; a pipe, a device or a folder must not reach them.
void requireRegularFile(const QString &path)
{
    // QFileInfo follows symbolic links, so a link to a regular file passes and a link to nothing
    // counts as missing.
    const QFileInfo info(path);
    if (!info.exists())
        throw ImportFailure{QStringLiteral("the file does not exist")};
    if (!info.isFile())
        throw ImportFailure{QStringLiteral("it is not a file but a folder, a device or a pipe")};
}

QString extract(const QString &path, Format format, ImportJob &job)
{
    ListenerText out;
    // Reports 0 % and, through step, throws ImportCancelled if the flag is already set, before the
    // file is touched.
    job.step(0, 100);
    // Only the formats whose readers open the path themselves are checked here; the others go
    // through readWhole, which refuses non-regular files itself.
    if (format == Format::Epub || format == Format::Docx || format == Format::Odt || format == Format::Pdf)
        requireRegularFile(path);
    switch (format) {
    case Format::Epub: {
        ZipArchive archive(path, job);
        readEpub(archive, out, job);
        break;
    }
    case Format::Docx: {
        ZipArchive archive(path, job);
        readDocx(archive, out, job);
        break;
    }
    case Format::Odt: {
        ZipArchive archive(path, job);
        readOdt(archive, out, job);
        break;
    }
    case Format::Pdf:
        readPdf(path, out, job);
        break;
    case Format::Xhtml: {
        const QByteArray bytes = readWhole(path, job);
        if (!readXhtml(bytes, out, job))
            readHtml(bytes, out);
        break;
    }
    case Format::Html:
        readHtml(readWhole(path, job), out);
        break;
    case Format::Markdown:
        readMarkdown(readWhole(path, job), out);
        break;
    case Format::Unknown:
        throw ImportFailure{QStringLiteral("this kind of file cannot be read as a document")};
    }
    job.step(100, 100);
    return out.take();
}

} // namespace

ImportResult importDocument(const QString &path, const ImportProgress &progress, const std::atomic_bool *cancel,
                            const ImportLimits &limits)
{
    ImportJob job(progress, cancel, limits.maxUnpackedBytes);
    const QString name = QFileInfo(path).fileName();
    // Names the file without its folder, e.g. "\"book.epub\" cannot be opened: the file does not
    // exist."
    const auto failed = [&](const QString &reason) {
        return ImportResult{ImportResult::Status::Failed, {}, QStringLiteral("\"%1\" cannot be opened: %2.").arg(name, reason)};
    };
    try {
        return ImportResult{ImportResult::Status::Done, extract(path, formatOf(path), job), {}};
    } catch (const ImportFailure &failure) {
        return failed(failure.reason);
    } catch (const ImportCancelled &) {
        return ImportResult{ImportResult::Status::Cancelled, {}, {}};
    } catch (const std::bad_alloc &) {
        return failed(QStringLiteral("there is not enough memory to read it"));
    }
}

QString ImportableKind::dialogFilter() const
{
    QStringList patterns;
    // E.g. "Web pages" with {"html","htm","xhtml"} gives "Web pages (*.html *.htm *.xhtml)".
    for (const QString &extension : extensions)
        patterns.append(QStringLiteral("*.") + extension);
    return QStringLiteral("%1 (%2)").arg(caption, patterns.join(u' '));
}

QList<ImportableKind> importableKinds()
{
    const ImportableKind plain{QStringLiteral("Text files"), FileTypesMain::Text().suffixes()};
    ImportableKind all{QStringLiteral("All readable documents"), plain.extensions};
    // The list holds copies, so the loop extends kinds.first(), not the local `all`; if the text
    // suffixes were {"txt"}, it would end as txt, epub, pdf, html, htm, xhtml, docx, odt, md,
    // markdown.
    QList<ImportableKind> kinds{all, plain};
    for (const FormatKind &kind : formats()) {
        kinds.append({QString::fromLatin1(kind.caption), kind.extensions});
        kinds.first().extensions.append(kind.extensions);
    }
    return kinds;
}

QString openDialogFilter()
{
    QStringList filters;
    for (const ImportableKind &kind : importableKinds())
        filters.append(kind.dialogFilter());
    return filters.join(QStringLiteral(";;"));
}

bool isImportable(const QString &path)
{
    // Only the extension is consulted; the file is never opened.
    return formatOf(path) != Format::Unknown;
}

} // namespace parlavox::importing
