#pragma once

#include <QList>
#include <QString>

// The sound file types that speech can be saved as, in the order the save dialog lists them.
namespace FileTypesSound {

struct FileType {
    QString name;      // what the save dialog lists
    QString extension; // with its dot; it chooses the file's format
    QString typeCode;
};

extern const FileType AAC;
extern const FileType AIFF;
extern const FileType NEXTSUN;
extern const FileType Adts;
extern const FileType CAFF;
extern const FileType M4AF;
extern const FileType MPEG4;

// The seven, in order.
QList<FileType> members();
// The seven names in order, each followed by a semicolon.
QString All();
// All as the save dialog's filter: one entry per type, e.g. "audio/AAC (*.aac)", in order.
QString dialogFilter();

} // namespace FileTypesSound
