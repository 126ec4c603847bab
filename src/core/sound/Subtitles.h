#pragma once

#include "speech/PcmRenderer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <span>

namespace parlavox {

// Timed text written beside a sound file, so that a player shows each sentence as it is spoken.
enum class SubtitleFormat { None, WebVtt, SubRip, Lrc };

// ".vtt", ".srt", ".lrc"; empty for None.
QString subtitleExtension(SubtitleFormat format);
// The format named "vtt", "srt" or "lrc" (a leading dot and letter case ignored); nullopt for any other.
std::optional<SubtitleFormat> subtitleFormatNamed(QString name);
// The file beside `soundPath` that holds its timed text: "talk.mp3" gives "talk.vtt".
QString subtitlePathFor(const QString &soundPath, SubtitleFormat format);

// WebVTT and SubRip cues hold at most two lines of at most 42 characters, the width a screen
// shows at a reading size; a longer sentence takes several cues. A word longer than a line is cut.
constexpr int subtitleLineCharacters = 42;
constexpr int subtitleCueLines = 2;

struct SubtitleCue {
    int64_t startMs = 0; // from the start of the sound
    int64_t endMs = 0;   // the next cue's start; the end of the sound for the last
    QStringList lines;   // blanks collapsed; for LRC the whole sentence on one line
};

// The cues of `text`, one per sentence (several for a long one in WebVTT and SubRip), in order.
// Each starts at the sample where the synthesizer began its first word (`words` as the renderer
// reported them, in the order it did); a cue without a word of its own is placed between its
// neighbours in proportion to its characters. Never overlapping: each ends where the next begins.
QList<SubtitleCue> subtitleCues(QStringView text, std::span<const PcmWord> words, int sampleRate,
                                int64_t totalSamples, SubtitleFormat format);

// The file's bytes, in UTF-8.
QByteArray subtitleFileContents(SubtitleFormat format, const QList<SubtitleCue> &cues);

} // namespace parlavox
