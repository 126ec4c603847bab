#pragma once

#include "sound/Subtitles.h"

#include <QString>

// The timed text last chosen for Save to Sound, remembered in a small file of its own beside the
// preferences ("<preferences folder>/SoundTimedText.prf": one word, none, vtt, srt or lrc), so the
// preferences file keeps its own layout.
namespace TimedTextChoice {

QString filePath();
// The remembered choice; None when there is none, or when the file is unreadable or unknown.
parlavox::SubtitleFormat remembered();
// Remembers `format`, replacing the file whole; false (the old file untouched) when it cannot be written.
bool remember(parlavox::SubtitleFormat format);

} // namespace TimedTextChoice
