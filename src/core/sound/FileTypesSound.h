#pragma once

#include <QList>
#include <QString>

// The sound file types that speech can be saved as, in the order the save dialog lists them.
namespace FileTypesSound {

struct FileType {
    QString name;      // what the save dialog lists
    QString extension; // with its dot; it chooses the file's format
    QString typeCode;
    // How SoundFileWriter writes it, by FFmpeg's names: the container and the encoder (by name:
    // FFmpeg has several MP3, Opus and Vorbis encoders), and the bit rate in bits per second for
    // the lossy codecs, 0 for PCM and FLAC.
    const char *muxer;
    const char *encoder;
    int bitRate;
};

extern const FileType AAC;
extern const FileType AIFF;
extern const FileType NEXTSUN;
extern const FileType Adts;
extern const FileType CAFF;
extern const FileType M4AF;
extern const FileType MPEG4;
// The formats people carry to phones and players, after the first seven.
extern const FileType MP3;
extern const FileType OPUS;
extern const FileType OGG;
extern const FileType FLAC;
extern const FileType WAV;

// Every type, in order.
QList<FileType> members();
// The names in order, each followed by a semicolon.
QString All();
// All as the save dialog's filter: one entry per type, e.g. "audio/AAC (*.aac)", in order.
QString dialogFilter();

// The type whose extension ends the file name of `path` (letter case ignored); null when none does.
const FileType *typeOfPath(const QString &path);
// The type whose extension is `extension`, with or without its dot, in any case; null when none is.
const FileType *typeOfExtension(QString extension);
// `path` as it is when its name ends in a sound type's extension, else with `type`'s appended:
// "Untitled" saved as MP3 becomes "Untitled.mp3", "notes.v2" becomes "notes.v2.mp3".
QString withExtension(const QString &path, const FileType &type);

} // namespace FileTypesSound
