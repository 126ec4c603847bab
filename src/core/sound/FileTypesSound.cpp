/*
 * Defines the sound types as constants and serves them from one static list in dialog order, which
 * every lookup walks. That list feeds the dialog's filter and name lists, the type that a path or
 * an extension names, and the completed path. The pointers the lookups return point into that
 * list, which lives until the program ends.
 */
#include "sound/FileTypesSound.h"

#include <QFileInfo>
#include <QStringList>

namespace FileTypesSound {

// FFmpeg's caf muxer refuses AAC, so CAF files hold PCM like AIFF and AU. The bit rates are ample
// for one voice at the synthesizer's 22,050 Hz.
const FileType AAC{QStringLiteral("audio/AAC"), QStringLiteral(".aac"), QStringLiteral("AAC"), "adts", "aac", 64000};
// AIFF, AU and CAF hold big-endian 16-bit PCM and WAV holds little-endian, as the FFmpeg encoder
// names say.
const FileType AIFF{QStringLiteral("audio/AIFF"), QStringLiteral(".aiff"), QStringLiteral("AIFF"), "aiff", "pcm_s16be", 0};
const FileType NEXTSUN{QStringLiteral("audio/Next Sun"), QStringLiteral(".au"), QStringLiteral("NEXTSUN"), "au",
                       "pcm_s16be", 0};
// Same muxer, encoder and bit rate as AAC; only the name, extension and type code differ.
const FileType Adts{QStringLiteral("audio/ADTS"), QStringLiteral(".adts"), QStringLiteral("ADTS"), "adts", "aac", 64000};
const FileType CAFF{QStringLiteral("audio/CAF"), QStringLiteral(".caf"), QStringLiteral("CAF"), "caf", "pcm_s16be", 0};
const FileType M4AF{QStringLiteral("audio/Apple MPEG-4"), QStringLiteral(".m4a"), QStringLiteral("M4A"), "ipod", "aac",
                    64000};
const FileType MPEG4{QStringLiteral("audio/MPEG-4"), QStringLiteral(".mp4"), QStringLiteral("MPEG-4"), "mp4", "aac", 64000};
const FileType MP3{QStringLiteral("audio/MP3"), QStringLiteral(".mp3"), QStringLiteral("MP3"), "mp3", "libmp3lame", 64000};
const FileType OPUS{QStringLiteral("audio/Opus"), QStringLiteral(".opus"), QStringLiteral("OPUS"), "opus", "libopus", 32000};
const FileType OGG{QStringLiteral("audio/Ogg Vorbis"), QStringLiteral(".ogg"), QStringLiteral("OGG"), "ogg", "libvorbis",
                   48000};
const FileType FLAC{QStringLiteral("audio/FLAC"), QStringLiteral(".flac"), QStringLiteral("FLAC"), "flac", "flac", 0};
const FileType WAV{QStringLiteral("audio/WAV"), QStringLiteral(".wav"), QStringLiteral("WAVE"), "wav", "pcm_s16le", 0};

namespace {

const QList<FileType> &all()
{
    // Built once, on the first call. Lookups return the first entry that matches, so this order
    // decides between types.
    static const QList<FileType> list{AAC, AIFF, NEXTSUN, Adts, CAFF, M4AF, MPEG4, MP3, OPUS, OGG, FLAC, WAV};
    return list;
}

} // namespace

QList<FileType> members()
{
    return all();
}

QString All()
{
    QString names;
    for (const FileType &t : all())
        names += t.name + u';';
    return names;
}

QString dialogFilter()
{
    QStringList filters;
    for (const FileType &t : all())
        filters << QStringLiteral("%1 (*%2)").arg(t.name, t.extension);
    // ";;" is the separator between entries in a Qt file dialog filter.
    return filters.join(QStringLiteral(";;"));
}

const FileType *typeOfPath(const QString &path)
{
    // Only the last path component is tested, so a folder named "x.mp3" earlier in the path does
    // not count.
    const QString name = QFileInfo(path).fileName();
    for (const FileType &t : all()) {
        // ".mp3" alone is a hidden file without a name, not an MP3 file.
        if (name.size() > t.extension.size() && name.endsWith(t.extension, Qt::CaseInsensitive))
            return &t;
    }
    return nullptr;
}

const FileType *typeOfExtension(QString extension)
{
    // Both "mp3" and ".MP3" find MP3.
    if (!extension.startsWith(u'.'))
        extension.prepend(u'.');
    for (const FileType &t : all()) {
        if (extension.compare(t.extension, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

QString withExtension(const QString &path, const FileType &type)
{
    // Any sound type's extension keeps the path, not only `type`'s: "talk.wav" saved as MP3 stays
    // "talk.wav".
    return typeOfPath(path) ? path : path + type.extension;
}

} // namespace FileTypesSound
