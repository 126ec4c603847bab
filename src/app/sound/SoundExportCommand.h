#pragma once

#include <QObject>
#include <QPointer>

class QPlainTextEdit;
class QWidget;
class ReadingSession;
class WindowSavingSound;

// Save to Sound: the text spoken into a sound file with the voice reading would use, while the
// progress window is shown.
class SoundExportCommand : public QObject
{
    Q_OBJECT
public:
    SoundExportCommand(QPlainTextEdit *text, ReadingSession &reading, QWidget *window, QObject *parent = nullptr);

    void SaveToSound();

    // The progress window, over the main window (created on first use).
    WindowSavingSound &savingWindow();

private:
    QPlainTextEdit *m_text;
    ReadingSession &m_reading;
    QWidget *m_window;
    QPointer<WindowSavingSound> m_savingWindow;
};
