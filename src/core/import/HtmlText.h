#pragma once

#include <QByteArray>

class QTextDocument;

namespace parlavox::importing {

class ImportJob;
class ListenerText;

// XHTML (an .xhtml file, an EPUB chapter) read with the XML reader. Returns false, having added
// nothing, when the bytes are not well-formed XML (many saved pages are HTML under an XHTML name);
// the caller then reads them as HTML.
bool readXhtml(const QByteArray &bytes, ListenerText &out, ImportJob &job);

// HTML read by Qt's own HTML parser, in the character set the page declares (UTF-8 otherwise).
void readHtml(const QByteArray &bytes, ListenerText &out);

// Markdown read by Qt's own Markdown parser (GitHub's dialect): the words stay, the marks go.
void readMarkdown(const QByteArray &bytes, ListenerText &out);

// The blocks of a laid-out rich text in document order: paragraphs, headings, list items, and
// table cells row by row, each on a line of its own.
void readTextDocument(const QTextDocument &document, ListenerText &out);

} // namespace parlavox::importing
