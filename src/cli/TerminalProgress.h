#pragma once

#include <QString>

#include <cstdio>

namespace parlavox::cli {

// A one-line progress bar on standard error, drawn only when standard error is a terminal, so
// that pipes and logs receive nothing but results and messages.
class TerminalProgress
{
public:
    TerminalProgress();
    ~TerminalProgress();

    bool shown() const { return m_terminal; }
    // Redraws the bar for `label` at `done` of `total` (any units); cheap when nothing changed.
    void update(const QString &label, qint64 done, qint64 total);
    // Erases the bar, so that a message or the next bar starts on a clean line.
    void clear();

private:
    bool m_terminal = false;
    int m_drawnPermille = -1;
    QString m_drawnLabel;
    bool m_visible = false;
};

} // namespace parlavox::cli
