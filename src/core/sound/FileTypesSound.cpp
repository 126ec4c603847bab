#include "sound/FileTypesSound.h"

#include <QFileInfo>
#include <QStringList>

namespace FileTypesSound {

const FileType AAC{QStringLiteral("audio/AAC"), QStringLiteral(".aac"), QStringLiteral("AAC")};
const FileType AIFF{QStringLiteral("audio/AIFF"), QStringLiteral(".aiff"), QStringLiteral("AIFF")};
const FileType NEXTSUN{QStringLiteral("audio/Next Sun"), QStringLiteral(".au"), QStringLiteral("NEXTSUN")};
const FileType Adts{QStringLiteral("audio/ADTS"), QStringLiteral(".adts"), QStringLiteral("ADTS")};
const FileType CAFF{QStringLiteral("audio/CAF"), QStringLiteral(".caf"), QStringLiteral("CAF")};
const FileType M4AF{QStringLiteral("audio/Apple MPEG-4"), QStringLiteral(".m4a"), QStringLiteral("M4A")};
const FileType MPEG4{QStringLiteral("audio/MPEG-4"), QStringLiteral(".mp4"), QStringLiteral("MPEG-4")};
const FileType MP3{QStringLiteral("audio/MP3"), QStringLiteral(".mp3"), QStringLiteral("MP3")};
const FileType OPUS{QStringLiteral("audio/Opus"), QStringLiteral(".opus"), QStringLiteral("OPUS")};
const FileType OGG{QStringLiteral("audio/Ogg Vorbis"), QStringLiteral(".ogg"), QStringLiteral("OGG")};
const FileType FLAC{QStringLiteral("audio/FLAC"), QStringLiteral(".flac"), QStringLiteral("FLAC")};
const FileType WAV{QStringLiteral("audio/WAV"), QStringLiteral(".wav"), QStringLiteral("WAVE")};

namespace {

const QList<FileType> &all()
{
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
    return filters.join(QStringLiteral(";;"));
}

const FileType *typeOfPath(const QString &path)
{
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
    return typeOfPath(path) ? path : path + type.extension;
}

} // namespace FileTypesSound
