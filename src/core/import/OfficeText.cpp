/*
 * Turns the main XML part of a Word or OpenDocument text into ListenerText calls in one streaming
 * XmlPass. readDocx finds that part through the package relationships and keeps only w:t
 * characters, while readOdt keeps every character inside office:body of content.xml. Elements
 * become paragraph ends, line ends, spaces or asides, and unwanted subtrees are skipped whole.
 */
#include "OfficeText.h"

#include "ImportFailure.h"
#include "ImportJob.h"
#include "ListenerText.h"
#include "XmlPass.h"
#include "ZipArchive.h"

namespace parlavox::importing {

namespace {

const QString WordMain = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString Compatibility = QStringLiteral("http://schemas.openxmlformats.org/markup-compatibility/2006");
const QString OdfText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString OdfOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString OdfDrawing = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");
const QString OdfSvg = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0");

// The main part named by the package relationships, "word/document.xml" in nearly every file.
QString docxMainPart(ZipArchive &archive, ImportJob &job)
{
    // Used when the package has no relationships part, names no main document, or gives an empty
    // target.
    const QString fallback = QStringLiteral("word/document.xml");
    const QString relsName = QStringLiteral("_rels/.rels");
    if (!archive.contains(relsName))
        return fallback;
    XmlPass pass(archive.read(relsName), job, XmlPass::Progress::Silent);
    while (pass.next()) {
        QXmlStreamReader &reader = pass.reader();
        if (reader.isStartElement() && reader.name() == u"Relationship"
            && reader.attributes().value(QLatin1String("Type")).endsWith(u"/officeDocument")) {
            QString target = reader.attributes().value(QLatin1String("Target")).toString();
            // Leading slashes are stripped, so an absolute target such as "/word/document.xml"
            // becomes the member name "word/document.xml".
            while (target.startsWith(u'/'))
                target.remove(0, 1);
            return target.isEmpty() ? fallback : target;
        }
    }
    // A broken relationships part throws here; a whole one without such a relationship falls back.
    pass.throwIfFailed(relsName);
    return fallback;
}

} // namespace

void readDocx(ZipArchive &archive, ListenerText &out, ImportJob &job)
{
    const QString part = docxMainPart(archive, job);
    // Reports step 10 of 100 once the main part is known, before the main pass reports its own
    // progress by bytes read.
    job.step(10, 100);
    XmlPass pass(archive.read(part), job, XmlPass::Progress::Reported);
    QXmlStreamReader &reader = pass.reader();
    int inText = 0; // depth of <w:t> elements: only their characters are words of the document
    while (pass.next()) {
        if (reader.isStartElement()) {
            const QStringView name = reader.name();
            // Other markup-compatibility elements are passed over themselves but their children
            // are still read, so the words arrive once.
            if (reader.namespaceUri() == Compatibility) {
                // Alternative content carries the same words twice: keep the first choice only.
                if (name == u"Fallback")
                    pass.skipElement();
                continue;
            }
            if (reader.namespaceUri() != WordMain)
                continue;
            // A paragraph is ended at its start as well as at its end, so words left open before
            // it never join it, and an empty one ends as nothing. A page break ends the paragraph;
            // other breaks only end the line.
            if (name == u"t")
                ++inText;
            else if (name == u"p")
                out.endParagraph();
            else if (name == u"tab" || name == u"ptab")
                out.addText(u" ");
            else if (name == u"br")
                reader.attributes().value(QLatin1String("type")) == u"page" ? out.endParagraph() : out.endLine();
            else if (name == u"cr")
                out.endLine();
            else if (name == u"noBreakHyphen")
                out.addText(u"-");
            else if (name == u"txbxContent")
                out.beginAside();
        } else if (reader.isEndElement()) {
            if (reader.namespaceUri() != WordMain)
                continue;
            const QStringView name = reader.name();
            // The end of a table cell also ends the paragraph, so each cell stands on a line of
            // its own.
            if (name == u"t")
                --inText;
            else if (name == u"p" || name == u"tc")
                out.endParagraph();
            else if (name == u"txbxContent")
                out.endAside();
        } else if (reader.isCharacters() && inText > 0) {
            // Characters of any other Word element, such as w:instrText or w:delText, are left
            // out, because only w:t raises inText.
            out.addText(reader.text());
        }
    }
    // A broken part throws here; otherwise the closing endParagraph flushes words of a paragraph
    // the part left open.
    pass.throwIfFailed(part);
    out.endParagraph();
}

void readOdt(ZipArchive &archive, ListenerText &out, ImportJob &job)
{
    const QString part = QStringLiteral("content.xml");
    job.step(10, 100);
    XmlPass pass(archive.read(part), job, XmlPass::Progress::Reported);
    QXmlStreamReader &reader = pass.reader();
    // Counts open office:body elements; everything outside the body is ignored, its characters
    // too.
    int inBody = 0;
    while (pass.next()) {
        if (reader.isStartElement()) {
            const QStringView name = reader.name();
            const QStringView ns = reader.namespaceUri();
            if (ns == OdfOffice && name == u"body") {
                ++inBody;
            } else if (inBody == 0) {
                continue;
            } else if (ns == OdfText) {
                if (name == u"p" || name == u"h") {
                    out.endParagraph();
                } else if (name == u"s") {
                    out.addText(u" ");
                } else if (name == u"tab") {
                    out.addText(u" ");
                } else if (name == u"line-break") {
                    out.endLine();
                } else if (name == u"note") {
                    // A note's body becomes an aside, so it follows its paragraph instead of
                    // cutting into it.
                    out.beginAside();
                } else if (name == u"note-citation" || name == u"tracked-changes" || name == u"sequence-decls"
                           || name == u"variable-decls" || name == u"user-field-decls") {
                    // These elements hold no running text of the body, so their whole subtree is
                    // skipped, characters included.
                    pass.skipElement();
                }
            } else if (ns == OdfOffice && (name == u"annotation" || name == u"forms")) {
                pass.skipElement();
            } else if (ns == OdfDrawing && name == u"text-box") {
                out.beginAside();
            } else if (ns == OdfSvg && (name == u"title" || name == u"desc")) {
                pass.skipElement();
            }
        } else if (reader.isEndElement()) {
            const QStringView name = reader.name();
            const QStringView ns = reader.namespaceUri();
            if (ns == OdfOffice && name == u"body")
                --inBody;
            else if (ns == OdfText && (name == u"p" || name == u"h"))
                out.endParagraph();
            else if ((ns == OdfText && name == u"note") || (ns == OdfDrawing && name == u"text-box"))
                out.endAside();
        } else if (reader.isCharacters() && inBody > 0) {
            // ODF puts words directly in paragraphs and spans, so every character inside the body
            // counts.
            out.addText(reader.text());
        }
    }
    pass.throwIfFailed(part);
    out.endParagraph();
}

} // namespace parlavox::importing
