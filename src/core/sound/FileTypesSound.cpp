#include "sound/FileTypesSound.h"

#include <QStringList>

namespace FileTypesSound {

const FileType AAC{QStringLiteral("audio/AAC"), QStringLiteral(".aac"), QStringLiteral("AAC")};
const FileType AIFF{QStringLiteral("audio/AIFF"), QStringLiteral(".aiff"), QStringLiteral("AIFF")};
const FileType NEXTSUN{QStringLiteral("audio/Next Sun"), QStringLiteral(".au"), QStringLiteral("NEXTSUN")};
const FileType Adts{QStringLiteral("audio/ADTS"), QStringLiteral(".adts"), QStringLiteral("ADTS")};
const FileType CAFF{QStringLiteral("audio/CAF"), QStringLiteral(".caf"), QStringLiteral("CAF")};
const FileType M4AF{QStringLiteral("audio/Apple MPEG-4"), QStringLiteral(".m4a"), QStringLiteral("M4A")};
const FileType MPEG4{QStringLiteral("audio/MPEG-4"), QStringLiteral(".mp4"), QStringLiteral("MPEG-4")};

QList<FileType> members()
{
    return {AAC, AIFF, NEXTSUN, Adts, CAFF, M4AF, MPEG4};
}

QString All()
{
    QString all;
    for (const FileType &t : members())
        all += t.name + u';';
    return all;
}

QString dialogFilter()
{
    QStringList filters;
    for (const FileType &t : members())
        filters << QStringLiteral("%1 (*%2)").arg(t.name, t.extension);
    return filters.join(QStringLiteral(";;"));
}

} // namespace FileTypesSound
