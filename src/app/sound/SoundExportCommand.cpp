#include "sound/SoundExportCommand.h"

#include "WindowSavingSound.h"
#include "base/Platform.h"
#include "sound/FileTypesSound.h"
#include "speech/ReadingSession.h"

#include <QPlainTextEdit>

using parlavox::SoundExportResult;

SoundExportCommand::SoundExportCommand(QPlainTextEdit *text, ReadingSession &reading, QWidget *window,
                                       QObject *parent)
    : QObject(parent), m_text(text), m_reading(reading), m_window(window)
{
}

WindowSavingSound &SoundExportCommand::savingWindow()
{
    if (!m_savingWindow)
        m_savingWindow = new WindowSavingSound(m_window);
    return *m_savingWindow;
}

void SoundExportCommand::SaveToSound()
{
    m_reading.StopReading();
    QString chosenType;
    QString file = platform().getSaveFileName(m_window, QString(), QStringLiteral("Untitled"),
                                              FileTypesSound::dialogFilter(), &chosenType);
    // A name without a sound type's extension ("Untitled") takes that of the type chosen in the
    // dialog, as the dialog shows it: "audio/MP3 (*.mp3)".
    const QString pattern = chosenType.section(QLatin1Char('('), -1).section(QLatin1Char(')'), 0, 0);
    if (const FileTypesSound::FileType *type = FileTypesSound::typeOfExtension(pattern.mid(1));
        !file.isEmpty() && type)
        file = FileTypesSound::withExtension(file, *type);

    // The voice is looked up whether or not the dialog was cancelled. As for reading, with no
    // voice row selected the default voice speaks; with no voice installed the export says so.
    const QString voice = m_reading.chooseVoice();
    if (file.isEmpty())
        return;

    // The voice's identifier and the synthesizer's default rate: the rate slider does not apply.
    const SoundExportResult result = savingWindow().save({m_text->toPlainText(), voice, file});
    if (result.outcome == SoundExportResult::Outcome::Failed)
        platform().showMessage(m_window, result.message);
}
