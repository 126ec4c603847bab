#include "document/UndoHistory.h"

#include <algorithm>

void UndoHistory::textChanged(qsizetype position, qsizetype removed, QStringView inserted)
{
    // A span reported as replaced by the very same characters (a change of looks, not of text).
    if (removed == inserted.size() && m_text.matches(position, inserted))
        return;
    if (m_snapshots > 0) {
        // Widen the newest step to cover this edit too. The characters it adds to the step lie
        // outside the step's old span, so they are still those of the newest snapshot.
        Step &step = m_newest;
        if (!step.active) {
            step = Step{true, position, inserted.size(), m_text.mid(position, removed)};
        } else {
            const qsizetype start = std::min(step.position, position);
            const qsizetype stepEnd = step.position + step.length;
            const qsizetype end = std::max(stepEnd, position + removed); // in the text before this edit
            QString original;
            if (start < step.position || end > stepEnd) {
                original.reserve(step.position - start + step.original.size() + end - stepEnd);
                original += m_text.mid(start, step.position - start);
                original += step.original;
                original += m_text.mid(stepEnd, end - stepEnd);
                step.original = std::move(original);
            }
            step.position = start;
            step.length = end + (inserted.size() - removed) - start;
        }
    }
    m_text.replace(position, removed, inserted);
}

void UndoHistory::takeSnapshot()
{
    if (m_snapshots > 0)
        m_older.push_back(std::move(m_newest));
    m_newest = Step{};
    ++m_snapshots;
}

TextEdit UndoHistory::lastSnapshotEdit() const
{
    if (m_snapshots == 0 || !m_newest.active)
        return {};
    return TextEdit{m_newest.position, m_newest.length, m_newest.original};
}

void UndoHistory::removeLast()
{
    if (m_snapshots == 0)
        return;
    if (m_older.empty()) {
        m_newest = Step{};
    } else {
        m_newest = std::move(m_older.back());
        m_older.pop_back();
    }
    --m_snapshots;
}

void UndoHistory::clear()
{
    std::vector<Step>().swap(m_older);
    m_newest = Step{};
    m_snapshots = 0;
}

void UndoHistory::applyStep(QString &text, const Step &step)
{
    if (step.active)
        text.replace(step.position, step.length, step.original);
}

QString UndoHistory::snapshot(qsizetype index) const
{
    if (index <= 0 || index > m_snapshots)
        return {};
    QString text = m_text.toString();
    applyStep(text, m_newest);
    for (qsizetype k = m_snapshots - 1; k >= index; --k)
        applyStep(text, m_older[size_t(k - 1)]);
    return text;
}

size_t UndoHistory::historyBytes() const
{
    const auto stepBytes = [](const Step &step) { return size_t(step.original.capacity()) * sizeof(QChar); };
    size_t bytes = sizeof(*this) + m_older.capacity() * sizeof(Step) + stepBytes(m_newest);
    for (const Step &step : m_older)
        bytes += stepBytes(step);
    return bytes;
}
