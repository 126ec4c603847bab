#pragma once

#include <QObject>
#include <QPointer>

class Appearance;
class QPlainTextEdit;
class QWidget;
class ReadingSession;
class WindowSavingSound;
class WindowTimedText;

// Save to Sound: the text spoken into a sound file with the voice and the rate reading would use,
// and the timed text asked for beside it, while the progress window is shown.
class SoundExportCommand : public QObject
{
    Q_OBJECT
public:
    SoundExportCommand(QPlainTextEdit *text, ReadingSession &reading, const Appearance &appearance, QWidget *window,
                       QObject *parent = nullptr);

    void SaveToSound();

    // The progress window, over the main window (created on first use).
    WindowSavingSound &savingWindow();
    // The question about timed text, asked once the file is named (created on first use).
    WindowTimedText &timedTextWindow();

private:
    QPlainTextEdit *m_text;
    ReadingSession &m_reading;
    const Appearance &m_appearance;
    QWidget *m_window;
    QPointer<WindowSavingSound> m_savingWindow;
    QPointer<WindowTimedText> m_timedTextWindow;
};
