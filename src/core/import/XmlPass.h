#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

namespace parlavox::importing {

class ImportJob;

// One pass of QXmlStreamReader over an XML part of a document. External entities are never
// fetched (the reader has no entity resolver), and internal ones may expand only up to the
// reader's bound; past it the pass throws ImportFailure. Every few thousand tokens the pass looks
// at the cancel flag and, when it reports progress, reports how far through the bytes it is.
class XmlPass {
public:
    enum class Progress : bool { Silent, Reported };

    XmlPass(const QByteArray &bytes, ImportJob &job, Progress progress);

    // The next token; false at the end of the document or at the first error.
    bool next();
    // True when the pass stopped at an error (not at the end of the document).
    bool failed() const { return m_reader.hasError(); }
    // Throws ImportFailure when the pass failed, naming `part` in the reason.
    void throwIfFailed(const QString &part) const;
    // Skips everything up to the end of the element whose start was the last token.
    void skipElement();

    QXmlStreamReader &reader() { return m_reader; }

    // Internal entities may expand to this many characters, no more (QXmlStreamReader's own
    // bound, stated here so that it never silently changes).
    static constexpr int EntityExpansionLimit = 4096;

private:
    QXmlStreamReader m_reader;
    ImportJob &m_job;
    qint64 m_size;
    unsigned m_tokens = 0;
    Progress m_progress;
};

// The message for an XML part that is not well formed.
QString brokenXmlReason(const QXmlStreamReader &reader, const QString &part);

} // namespace parlavox::importing
