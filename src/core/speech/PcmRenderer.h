#pragma once

#include "Result.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <span>

namespace parlavox {

struct PcmRenderRequest {
    QString text;            // spoken exactly as it stands, whatever characters it holds
    QString voiceIdentifier; // as NSVoiceMBS::Identifier gives it; empty: the default voice
    int rateWpm = 0;         // words per minute, 50..400 as reading realises them; 0: the default rate
};

// A word of the text as the synthesizer reaches it.
struct PcmWord {
    qsizetype position = 0; // UTF-16 offset into request.text
    qsizetype length = 0;   // UTF-16 units
    int64_t sample = 0;     // index of the word's first sample in the rendered audio
};

struct PcmRenderCallbacks {
    // Each chunk of 16-bit signed mono samples at speechSampleRate(); answering false stops the rendering.
    std::function<bool(std::span<const int16_t> samples)> audio;
    // How far the rendering has come: UTF-16 offset into request.text of the word reached (may be null).
    std::function<void(qsizetype utf16Done)> progress;
    // Each word, before the audio that speaks it is handed over (may be null).
    std::function<void(const PcmWord &word)> word;
};

// Renders the whole text synchronously (blocks the caller; safe to call from any thread; every call
// into espeak-ng runs on the one engine thread). Succeeds also when stopped by the audio callback;
// a failure's message is one a person understands (e.g. unknown voice).
// Both callbacks run on the engine thread while the caller waits; they must not render again.
Result renderSpeechToPcm(const PcmRenderRequest &request, const PcmRenderCallbacks &callbacks);

int speechSampleRate(); // Hz; 0 when the synthesizer could not start
// Why the synthesizer could not start, as a clause ("no speech data found at ..."), or empty.
QString speechLoadProblem();

} // namespace parlavox
