/*
 * Wraps one QXmlStreamReader pass with namespaces on and the entity bound set, handing out tokens
 * through next. An entity blow-up throws at once; any other breakage only throws when
 * throwIfFailed is called.
 */
#include "XmlPass.h"

#include "ImportFailure.h"
#include "ImportJob.h"

namespace parlavox::importing {

XmlPass::XmlPass(const QByteArray &bytes, ImportJob &job, Progress progress)
    : m_reader(bytes), m_job(job), m_size(bytes.size()), m_progress(progress)
{
    m_reader.setNamespaceProcessing(true);
    m_reader.setEntityExpansionLimit(EntityExpansionLimit);
}

bool XmlPass::next()
{
    if (m_reader.atEnd())
        return false;
    // Every 4096th token, when the low twelve bits wrap to zero, reports progress by character
    // offset, or in silent mode only checks for cancelling.
    if ((++m_tokens & 0xFFF) == 0) {
        if (m_progress == Progress::Reported)
            m_job.step(m_reader.characterOffset(), m_size);
        else
            m_job.checkCancel();
    }
    m_reader.readNext();
    if (m_reader.hasError()) {
        const QString error = m_reader.errorString();
        // Entity blow-ups are told from other errors by the reader's wording; other errors stop
        // the pass quietly for throwIfFailed.
        if (error.contains(QLatin1String("expansion limit"), Qt::CaseInsensitive)
            || error.contains(QLatin1String("recursive entity"), Qt::CaseInsensitive))
            throw ImportFailure{QStringLiteral("its XML declares entities that expand without bound (more than %1 "
                                               "characters), so it was not read")
                                    .arg(EntityExpansionLimit)};
        return false;
    }
    return !m_reader.atEnd();
}

void XmlPass::throwIfFailed(const QString &part) const
{
    if (failed())
        throw ImportFailure{brokenXmlReason(m_reader, part)};
}

void XmlPass::skipElement()
{
    // Starts at one because the start tag is already read: for <a><b/></a> the depth goes 1, 2, 1,
    // 0 and stops after </a>.
    int depth = 1;
    while (depth > 0 && next()) {
        if (m_reader.isStartElement())
            ++depth;
        else if (m_reader.isEndElement())
            --depth;
    }
}

QString brokenXmlReason(const QXmlStreamReader &reader, const QString &part)
{
    return QStringLiteral("its part \"%1\" is damaged (line %2: %3)")
        .arg(part)
        .arg(reader.lineNumber())
        .arg(reader.errorString());
}

} // namespace parlavox::importing
