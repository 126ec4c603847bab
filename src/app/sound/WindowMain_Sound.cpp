// Saving the text's speech to a sound file.

#include "WindowSavingSound.h"

#include "shell/MemoField.h"
#include "shell/Platform.h"
#include "shell/WindowMain.h"
#include "sound/FileTypesSound.h"
#include "speech/NSSpeechSynthesizerMBS.h"

#include <QListWidget>

using parlavox::NSSpeechSynthesizerMBS;
using parlavox::SoundExportResult;

void WindowMain::SaveToSound()
{
    StopReading();
    const QString file =
        platform().getSaveFileName(this, QString(), QStringLiteral("Untitled"), FileTypesSound::dialogFilter());

    // The voice is looked up whether or not the dialog was cancelled. As for reading, with no
    // voice row selected the default voice speaks; with no voice installed the export says so.
    const QList<QListWidgetItem *> selected = ListboxVoices->selectedItems();
    const int row = selected.isEmpty() ? -1 : ListboxVoices->row(selected.first());
    try {
        Str = NSSpeechSynthesizerMBS::availableVoice(row);
    } catch (const parlavox::OutOfBoundsException &) {
        Str = NSSpeechSynthesizerMBS::defaultVoice();
    }
    v = NSSpeechSynthesizerMBS::attributesForVoice(Str);
    if (file.isEmpty())
        return;

    // The voice's identifier and the synthesizer's default rate: the rate slider does not apply.
    const SoundExportResult result =
        WindowSavingSound::instance().save({EditFieldMemo->toPlainText(), v.Identifier(), file});
    if (result.outcome == SoundExportResult::Outcome::Failed)
        platform().showMessage(this, result.message);
}
