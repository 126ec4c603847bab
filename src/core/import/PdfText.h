#pragma once

#include <QString>

namespace parlavox::importing {

class ImportJob;
class ListenerText;

// The text layer of a PDF, page by page with a blank line between pages. Lines of one paragraph
// are joined, and a word hyphenated at a line end is made whole again.
void readPdf(const QString &path, ListenerText &out, ImportJob &job);

} // namespace parlavox::importing
