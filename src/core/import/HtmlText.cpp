/*
 * Turns web pages and Markdown into ListenerText lines. readXhtml walks the XML tokens itself,
 * mapping element names to paragraph breaks, line breaks, skipped elements and preformatted spans.
 * It buffers into a private ListenerText, so `out` receives the text only once the whole document
 * has parsed. readHtml and readMarkdown hand the bytes to QTextDocument and share
 * readTextDocument, which walks its blocks.
 */
#include "HtmlText.h"

#include "ListenerText.h"
#include "XmlPass.h"

#include <QHash>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>

namespace parlavox::importing {

namespace {

enum class Element { Inline, Block, LineBreak, Skipped, Preformatted };

// Compares the local name without ASCII case. A name that is not listed, such as span or em, is
// Inline and leaves the words flowing.
Element elementKind(QStringView localName)
{
    static const QHash<QString, Element> kinds = [] {
        QHash<QString, Element> k;
        for (const char *name : {"address", "article", "aside", "blockquote", "body", "caption", "center", "dd",
                                 "details", "dialog", "dir", "div", "dl", "dt", "fieldset", "figcaption", "figure",
                                 "footer", "form", "h1", "h2", "h3", "h4", "h5", "h6", "header", "hgroup", "hr",
                                 "html", "legend", "li", "main", "menu", "nav", "ol", "p", "section", "summary",
                                 "table", "tbody", "td", "tfoot", "th", "thead", "tr", "ul", "option"})
            k.insert(QString::fromLatin1(name), Element::Block);
        for (const char *name : {"head", "script", "style", "noscript", "template", "svg", "object", "iframe",
                                 "select", "rp", "annotation", "annotation-xml"})
            k.insert(QString::fromLatin1(name), Element::Skipped);
        k.insert(QStringLiteral("br"), Element::LineBreak);
        k.insert(QStringLiteral("pre"), Element::Preformatted);
        return k;
    }();
    // Only A–Z are lowered; other letters stay as they are.
    QString lower = localName.toString();
    for (QChar &c : lower)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return kinds.value(lower, Element::Inline);
}

// The named character references of HTML that XHTML documents lean on without declaring them
// (an XHTML DOCTYPE names a DTD the reader never fetches).
QString namedCharacter(QStringView name)
{
    // The lookup is case-sensitive, and a name not in the table gives an empty string, so an
    // unknown entity adds nothing.
    static const QHash<QString, char16_t> table = {
        {QStringLiteral("nbsp"), 0x00A0},   {QStringLiteral("shy"), 0x00AD},    {QStringLiteral("mdash"), 0x2014},
        {QStringLiteral("ndash"), 0x2013},  {QStringLiteral("hellip"), 0x2026}, {QStringLiteral("lsquo"), 0x2018},
        {QStringLiteral("rsquo"), 0x2019},  {QStringLiteral("ldquo"), 0x201C},  {QStringLiteral("rdquo"), 0x201D},
        {QStringLiteral("laquo"), 0x00AB},  {QStringLiteral("raquo"), 0x00BB},  {QStringLiteral("copy"), 0x00A9},
        {QStringLiteral("reg"), 0x00AE},    {QStringLiteral("trade"), 0x2122},  {QStringLiteral("deg"), 0x00B0},
        {QStringLiteral("middot"), 0x00B7}, {QStringLiteral("bull"), 0x2022},   {QStringLiteral("times"), 0x00D7},
        {QStringLiteral("eacute"), 0x00E9}, {QStringLiteral("egrave"), 0x00E8}, {QStringLiteral("agrave"), 0x00E0},
        {QStringLiteral("auml"), 0x00E4},   {QStringLiteral("ouml"), 0x00F6},   {QStringLiteral("uuml"), 0x00FC},
        {QStringLiteral("szlig"), 0x00DF},  {QStringLiteral("ccedil"), 0x00E7}, {QStringLiteral("thinsp"), 0x2009},
        {QStringLiteral("ensp"), 0x2002},   {QStringLiteral("emsp"), 0x2003},   {QStringLiteral("zwnj"), 0x200C},
    };
    const auto found = table.constFind(name.toString());
    return found == table.cend() ? QString() : QString(QChar(*found));
}

} // namespace

bool readXhtml(const QByteArray &bytes, ListenerText &out, ImportJob &job)
{
    ListenerText text;
    XmlPass pass(bytes, job, XmlPass::Progress::Silent);
    QXmlStreamReader &reader = pass.reader();
    // A counter rather than a flag, so nested <pre> elements keep the source's lines until the
    // outermost one closes.
    int preformatted = 0; // depth of <pre> elements around the current token
    while (pass.next()) {
        switch (reader.tokenType()) {
        case QXmlStreamReader::StartElement:
            switch (elementKind(reader.name())) {
            case Element::Inline: break;
            // Both the start and the end of a block end the paragraph, so text before, inside and
            // after a <div> lands on separate lines.
            case Element::Block: text.endParagraph(); break;
            case Element::LineBreak: text.endLine(); break;
            case Element::Skipped: pass.skipElement(); break;
            case Element::Preformatted: text.endParagraph(); ++preformatted; break;
            }
            break;
        case QXmlStreamReader::EndElement:
            switch (elementKind(reader.name())) {
            case Element::Block: text.endParagraph(); break;
            case Element::Preformatted: text.endParagraph(); --preformatted; break;
            default: break;
            }
            break;
        case QXmlStreamReader::Characters:
            if (preformatted > 0) {
                // Inside <pre> each line of the source stays a line.
                const QStringView chars = reader.text();
                qsizetype from = 0;
                // Each newline ends a line, so "a\nb" gives the lines "a" and "b". Spaces within a
                // line are still collapsed, and empty source lines vanish because endLine emits no
                // empty line.
                for (qsizetype at = chars.indexOf(u'\n'); at >= 0; at = chars.indexOf(u'\n', from)) {
                    text.addText(chars.mid(from, at - from));
                    text.endLine();
                    from = at + 1;
                }
                text.addText(chars.mid(from));
            } else {
                text.addText(reader.text());
            }
            break;
        case QXmlStreamReader::EntityReference:
            // References the reader could not resolve arrive as tokens; namedCharacter supplies
            // the common HTML ones.
            text.addText(namedCharacter(reader.name()));
            break;
        default:
            break;
        }
    }
    if (pass.failed())
        return false;
    // Flushes the last open paragraph into the buffer before take.
    text.endParagraph();
    // addLines first ends the paragraph open in `out`, so the document never runs on from text
    // already there.
    out.addLines(text.take());
    return true;
}

void readHtml(const QByteArray &bytes, ListenerText &out)
{
    // The encoding comes from a byte-order mark or the page's charset declaration; without either,
    // UTF-8 is used.
    const auto encoding = QStringConverter::encodingForHtml(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    document.setHtml(decoder(bytes));
    readTextDocument(document, out);
}

void readMarkdown(const QByteArray &bytes, ListenerText &out)
{
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    // The bytes are always taken as UTF-8.
    document.setMarkdown(QString::fromUtf8(bytes), QTextDocument::MarkdownDialectGitHub);
    readTextDocument(document, out);
}

void readTextDocument(const QTextDocument &document, ListenerText &out)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        // A <br> inside a paragraph is a line separator in the block's text.
        qsizetype from = 0;
        for (qsizetype at = text.indexOf(QChar::LineSeparator); at >= 0; at = text.indexOf(QChar::LineSeparator, from)) {
            out.addText(QStringView(text).mid(from, at - from));
            out.endLine();
            from = at + 1;
        }
        out.addText(QStringView(text).mid(from));
        // A block without visible text adds nothing, since empty lines are never emitted.
        out.endParagraph();
    }
}

} // namespace parlavox::importing
