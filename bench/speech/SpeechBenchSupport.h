#pragma once

// Shared by the speech benchmarks: documents of a given size, and the main window set up to read.

#include "BenchWindow.h"
#include "base/MemoField.h"
#include "shell/WindowMain.h"
#include "speech/MyNSSpeechSynthesizerMBS.h"
#include "speech/PcmRenderer.h"

#include <QListWidget>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace speechbench {

// Plain sentences in lines, `bytes` long (ASCII, so bytes and characters agree).
inline QString document(qsizetype bytes)
{
    static const QString sentences[] = {
        QStringLiteral("Reading aloud helps many people follow a long text with ease."),
        QStringLiteral("The river runs past the old mill and under the stone bridge."),
        QStringLiteral("Every morning the baker opens his shop before the sun is up."),
    };
    QString text;
    text.reserve(bytes + 128);
    for (int i = 0; text.size() < bytes; ++i)
        text += sentences[i % 3] + (i % 4 == 3 ? u'\n' : u' ');
    text.truncate(bytes);
    return text;
}

// A main window opened as the program opens it, showing `text`, with the first voice and highlight
// `mode` (0..2) chosen as a person chooses them.
inline void prepare(WindowMain &window, const QString &text, int mode)
{
    bench::openAsTheProgramDoes(window);
    window.ListboxVoices->setCurrentRow(0);
    window.ListboxHighlightText->setCurrentRow(mode);
    window.EditFieldMemo->setPlainText(text);
}

// The engine's own rendering of `text`, the sound the listener should hear.
inline std::vector<int16_t> render(const QString &text, const QString &voice, int rate)
{
    std::vector<int16_t> samples;
    parlavox::PcmRenderCallbacks callbacks;
    callbacks.audio = [&](std::span<const int16_t> s) {
        samples.insert(samples.end(), s.begin(), s.end());
        return true;
    };
    (void)parlavox::renderSpeechToPcm({text, voice, rate}, callbacks);
    return samples;
}

} // namespace speechbench
