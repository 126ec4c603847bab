/*
 * Draws export progress as one line on standard error, rewritten in place by a carriage return and
 * the erase-line sequence, only when standard error is a terminal; clear resets the drawn value so
 * the next update redraws.
 */
#include "TerminalProgress.h"

#include <unistd.h>

namespace parlavox::cli {

namespace {

constexpr int barWidth = 30;     // characters between the brackets
constexpr int labelWidth = 36;   // characters of the file's name shown after the bar

} // namespace

TerminalProgress::TerminalProgress() : m_terminal(isatty(STDERR_FILENO) == 1) {}

TerminalProgress::~TerminalProgress()
{
    clear();
}

void TerminalProgress::update(const QString &label, qint64 done, qint64 total)
{
    if (!m_terminal)
        return;
    // done is clamped to total; e.g. 250 of 1000 gives permille 250, 7 of 30 bar cells and " 25%".
    const int permille = total > 0 ? int(std::min<qint64>(done, total) * 1000 / total) : 0;
    if (permille == m_drawnPermille && label == m_drawnLabel)
        return;
    m_drawnPermille = permille;
    m_drawnLabel = label;
    const int filled = permille * barWidth / 1000;
    QString shownLabel = label;
    if (shownLabel.size() > labelWidth)
        shownLabel = QStringLiteral("…") + shownLabel.right(labelWidth - 1);
    const QString line = QStringLiteral("\r\033[K%1% [%2%3] %4")
                             .arg(permille / 10, 3)
                             .arg(QString(filled, u'#'), QString(barWidth - filled, u' '), shownLabel);
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    m_visible = true;
}

void TerminalProgress::clear()
{
    if (!m_terminal || !m_visible)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    m_visible = false;
    m_drawnPermille = -1;
}

} // namespace parlavox::cli
