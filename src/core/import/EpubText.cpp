/*
 * Extracts an EPUB book's text from its ZIP archive in three passes. container.xml names the
 * package document, whose manifest and spine give the chapters and their reading order, and each
 * chapter is then read as XHTML or, failing that, as HTML. Every chapter is checked before the
 * first is read, and progress moves by whole chapters.
 */
#include "EpubText.h"

#include "HtmlText.h"
#include "ImportFailure.h"
#include "ImportJob.h"
#include "ListenerText.h"
#include "XmlPass.h"
#include "ZipArchive.h"

#include <QHash>
#include <QSet>
#include <QUrl>

namespace parlavox::importing {

namespace {

struct ManifestItem {
    QString path; // inside the archive
    QString mediaType;
};

// `href` (percent-encoded, relative to `base`, perhaps with a fragment) as a member name.
QString resolve(const QString &base, QStringView href)
{
    QString path = QUrl::fromPercentEncoding(href.left(href.indexOf(u'#')).toUtf8());
    if (!path.startsWith(u'/'))
        path.prepend(base);
    QStringList parts;
    for (const QString &part : path.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".")
            continue;
        if (part == u"..") {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts.append(part);
    }
    return parts.join(u'/');
}

QString packageDocumentPath(ZipArchive &archive, ImportJob &job)
{
    const QString container = QStringLiteral("META-INF/container.xml");
    XmlPass pass(archive.read(container), job, XmlPass::Progress::Silent);
    while (pass.next()) {
        QXmlStreamReader &reader = pass.reader();
        if (reader.isStartElement() && reader.name() == u"rootfile") {
            // full-path is relative to the archive root, hence the empty base; the first rootfile
            // with a non-empty path wins.
            const QString path = resolve(QString(), reader.attributes().value(QLatin1String("full-path")));
            if (!path.isEmpty())
                return path;
        }
    }
    pass.throwIfFailed(container);
    throw ImportFailure{QStringLiteral("its part \"%1\" names no package document").arg(container)};
}

} // namespace

void readEpub(ZipArchive &archive, ListenerText &out, ImportJob &job)
{
    const QString package = packageDocumentPath(archive, job);
    if (!archive.contains(package))
        throw ImportFailure{QStringLiteral("its package document \"%1\" is missing").arg(package)};
    // The folder with its slash: "OEBPS/content.opf" gives "OEBPS/", and a package at the root
    // gives "".
    const QString base = package.left(package.lastIndexOf(u'/') + 1);

    QHash<QString, ManifestItem> manifest;
    QStringList spine; // item ids in reading order
    {
        XmlPass pass(archive.read(package), job, XmlPass::Progress::Silent);
        QXmlStreamReader &reader = pass.reader();
        while (pass.next()) {
            if (!reader.isStartElement())
                continue;
            const QXmlStreamAttributes attributes = reader.attributes();
            // A repeated id replaces the earlier item.
            if (reader.name() == u"item")
                manifest.insert(attributes.value(QLatin1String("id")).toString(),
                                {resolve(base, attributes.value(QLatin1String("href"))), attributes.value(QLatin1String("media-type")).toString()});
            else if (reader.name() == u"itemref")
                spine.append(attributes.value(QLatin1String("idref")).toString());
        }
        pass.throwIfFailed(package);
    }
    if (spine.isEmpty())
        throw ImportFailure{QStringLiteral("its package document \"%1\" lists no chapters").arg(package)};

    // Every chapter is looked up before any is read, so that a broken book fails at once.
    QStringList chapters;
    QSet<QString> seen;
    for (const QString &id : std::as_const(spine)) {
        const auto item = manifest.constFind(id);
        if (item == manifest.cend())
            throw ImportFailure{QStringLiteral("its reading order names a chapter \"%1\" that the book does not list").arg(id)};
        if (!archive.contains(item->path))
            throw ImportFailure{QStringLiteral("its reading order names the chapter \"%1\", which is missing from the book")
                                    .arg(item->path)};
        // An item without a media type counts as text. Images and other non-HTML items in the
        // spine are skipped, though they must still exist, and a path listed twice is read once.
        const bool text = item->mediaType.isEmpty() || item->mediaType.contains(u"html", Qt::CaseInsensitive);
        if (text && !seen.contains(item->path)) {
            seen.insert(item->path);
            chapters.append(item->path);
        }
    }

    for (qsizetype i = 0; i < chapters.size(); ++i) {
        // Also throws ImportCancelled before each chapter once the flag is set.
        job.step(i, chapters.size());
        const QByteArray bytes = archive.read(chapters[i]);
        if (!readXhtml(bytes, out, job))
            readHtml(bytes, out);
        // A blank line pending here is written only before a following line, so none trails the
        // book.
        out.blankLine();
    }
    job.step(chapters.size(), chapters.size());
}

} // namespace parlavox::importing
