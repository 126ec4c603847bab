#include "sound/SoundExportCommand.h"

#include "WindowSavingSound.h"
#include "WindowTimedText.h"
#include "base/DisplayBreaks.h"
#include "base/Platform.h"
#include "prefs/Appearance.h"
#include "sound/FileTypesSound.h"
#include "sound/TimedTextChoice.h"
#include "speech/ReadingSession.h"

#include <QPlainTextEdit>

using parlavox::SoundExportRequest;
using parlavox::SoundExportResult;

namespace {
// The sound type a save dialog's filter entry names ("audio/MP3 (*.mp3)"); null for none.
const FileTypesSound::FileType *typeOfFilter(const QString &filter)
{
    const qsizetype open = filter.lastIndexOf(QStringLiteral("(*"));
    const qsizetype close = filter.lastIndexOf(u')');
    if (open < 0 || close < open)
        return nullptr;
    return FileTypesSound::typeOfExtension(filter.mid(open + 2, close - open - 2));
}
} // namespace

SoundExportCommand::SoundExportCommand(QPlainTextEdit *text, ReadingSession &reading, const Appearance &appearance,
                                       QWidget *window, QObject *parent)
    : QObject(parent), m_text(text), m_reading(reading), m_appearance(appearance), m_window(window)
{
}

WindowSavingSound &SoundExportCommand::savingWindow()
{
    if (!m_savingWindow)
        m_savingWindow = new WindowSavingSound(m_window);
    return *m_savingWindow;
}

WindowTimedText &SoundExportCommand::timedTextWindow()
{
    if (!m_timedTextWindow)
        m_timedTextWindow = new WindowTimedText(m_window);
    return *m_timedTextWindow;
}

void SoundExportCommand::SaveToSound()
{
    m_reading.StopReading();
    QString chosenType;
    QString file = platform().getSaveFileName(m_window, QString(), QStringLiteral("Untitled"),
                                              FileTypesSound::dialogFilter(), &chosenType);

    // The voice is looked up whether or not the dialog was cancelled. As for reading, with no
    // voice row selected the default voice speaks; with no voice installed the export says so.
    const QString voice = m_reading.chooseVoice();
    if (file.isEmpty())
        return;
    // A name typed without a sound type's extension takes the type chosen in the dialog.
    if (const FileTypesSound::FileType *type = typeOfFilter(chosenType))
        file = FileTypesSound::withExtension(file, *type);

    const std::optional<parlavox::SubtitleFormat> subtitles = timedTextWindow().ask(TimedTextChoice::remembered());
    if (!subtitles)
        return;
    TimedTextChoice::remember(*subtitles); // a choice that cannot be remembered is still used now

    // The file sounds as reading does: the voice and the rate of the window.
    QString text = m_text->toPlainText();
    restoreBlanks(m_text->document(), text);
    SoundExportRequest request{text, voice, file};
    request.rateWpm = m_appearance.talkSpeed();
    request.subtitles = *subtitles;
    const SoundExportResult result = savingWindow().save(request);
    if (result.outcome == SoundExportResult::Outcome::Failed)
        platform().showMessage(m_window, result.message);
}
