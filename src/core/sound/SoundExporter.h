#pragma once

#include "sound/Subtitles.h"

#include <QString>

#include <functional>
#include <stop_token>
#include <vector>

namespace parlavox {

struct SoundExportRequest {
    QString text;            // spoken exactly as it stands
    QString voiceIdentifier; // the voice's identifier; empty: no voice was chosen, which fails
    QString path;            // the file to write; its extension names the format
    int rateWpm = 0;         // words per minute, 50..400 as reading realises them; 0: the default rate
    // Timed text written beside the file (subtitlePathFor() names it), from the synthesizer's words.
    SubtitleFormat subtitles = SubtitleFormat::None;
};

struct SoundExportResult {
    enum class Outcome { Saved, Cancelled, Failed };
    Outcome outcome = Outcome::Failed;
    QString message; // for Failed: names the file and the reason
    // With timed text: each word as the synthesizer reported it, its sample counted in the sound
    // as rendered (before any encoder priming), in the order reported.
    std::vector<PcmWord> words;
};

// How far the export has come: `done` of `total` UTF-16 units of the text have been spoken into
// the file. Called from another thread than the caller's; reaches `total` only on success.
using SoundExportProgress = std::function<void(qsizetype done, qsizetype total)>;

// Speaks the text into the file and blocks until it is complete, cancelled or failed. The
// synthesizer renders on its own thread while this thread encodes, so the two overlap; a bounded
// queue between them keeps memory flat whatever the text's length. A stop request ends the
// export within a few milliseconds. The file appears only complete, and its timed text with it: a
// cancelled or failed export leaves the folder, and any older files of those names, as they were.
SoundExportResult exportSpeechToSound(const SoundExportRequest &request, const SoundExportProgress &progress,
                                      std::stop_token stop);

} // namespace parlavox
