// Saving the text's speech to a sound file.

#include "WindowSavingSound.h"

#include "shell/MemoField.h"
#include "shell/Platform.h"
#include "shell/WindowMain.h"
#include "sound/FileTypesSound.h"
#include "speech/NSSpeechSynthesizerMBS.h"

#include <QListWidget>

using parlavox::NSSpeechSynthesizerMBS;
using parlavox::NSVoiceMBS;
using parlavox::SoundExportResult;

void WindowMain::SaveToSound()
{
    StopReading();
    const QString file =
        platform().getSaveFileName(this, QString(), QStringLiteral("Untitled"), FileTypesSound::dialogFilter());

    // The voice is looked up whether or not the dialog was cancelled. Without a selected row
    // there is no voice, and the export says so.
    NSVoiceMBS voice;
    const int row = ListboxVoices->currentRow();
    if (row >= 0 && row < NSSpeechSynthesizerMBS::availableVoicesCount()) {
        Str = NSSpeechSynthesizerMBS::availableVoice(row);
        voice = NSSpeechSynthesizerMBS::attributesForVoice(Str);
    }
    if (file.isEmpty())
        return;

    // The voice's identifier and the synthesizer's default rate: the rate slider does not apply.
    const SoundExportResult result =
        WindowSavingSound::instance().save({EditFieldMemo->toPlainText(), voice.Identifier(), file});
    if (result.outcome == SoundExportResult::Outcome::Failed)
        platform().showMessage(this, result.message);
}
