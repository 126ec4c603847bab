#pragma once

#include "Result.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <span>

namespace parlavox {

// Writes 16-bit mono PCM into a sound file whose format follows the file's extension (in any case),
// as FileTypesSound lists them:
//   .aac, .adts  ADTS stream of AAC          .aiff  AIFF of big-endian 16-bit PCM
//   .au          Sun AU of big-endian PCM    .caf   CAF of big-endian 16-bit PCM
//   .m4a         iPod MPEG-4 of AAC          .mp4   MPEG-4 of AAC
//   .mp3         MP3 (LAME)                  .opus  Ogg of Opus
//   .ogg         Ogg of Vorbis               .flac  FLAC
//   .wav         WAV of little-endian 16-bit PCM
// The owner of every FFmpeg handle of the program. The file is written under a temporary name
// beside the target and takes the target's name (replacing any file there) only when finish()
// succeeds; a writer that fails, is discarded or is destroyed earlier leaves nothing behind.
// Every call answers a Result whose failure message names the file and the reason; after a
// failure every later call answers the same message.
class SoundFileWriter
{
public:
    SoundFileWriter();
    ~SoundFileWriter();
    SoundFileWriter(const SoundFileWriter &) = delete;
    SoundFileWriter &operator=(const SoundFileWriter &) = delete;

    // Starts the file at `path` for samples at `sampleRate` Hz.
    Result open(const QString &path, int sampleRate);
    // Appends samples; any count, including none.
    Result write(std::span<const int16_t> samples);
    // Encodes what is buffered, completes the file and gives it its name.
    Result finish();
    // Abandons the file: the temporary file is removed and the target is left as it was.
    void discard();
    // The samples (at open()'s rate) that a player plays before the first one written: the
    // encoder's priming, where the container cannot tell the player to skip it (a bare AAC
    // stream); 0 elsewhere. Valid after a successful open().
    int64_t leadingSamples() const { return m_leadingSamples; }

    // The extensions written, with their dots, in lower case.
    static QStringList extensions();
    // The message for a failure to save `path` for `reason`, as every call here words it.
    static QString failureMessage(const QString &path, const QString &reason);

private:
    struct State;
    Result fail(const QString &reason);

    std::unique_ptr<State> m_state;
    QString m_path;
    QString m_error;
    int64_t m_leadingSamples = 0;
};

} // namespace parlavox
