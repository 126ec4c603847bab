#pragma once

#include <QString>
#include <QStringList>

// A document file type: how a kind of file is recognised, offered in file dialogs and accepted
// by dropping.
struct FileType {
    enum class Declared { Imported, Exported }; // a type the program reads, or one it writes

    QString name;
    QString extensions; // one string, entries separated by semicolons, each with its leading dot
    QString typeCode;
    QString creatorCode;
    QString mimeType;
    QString identifier;
    QString conformsTo;
    Declared declared = Declared::Imported;

    // The extensions without dots, e.g. {"asc", "ascii", ...}.
    QStringList suffixes() const;
    // True when `fileName` ends in one of the extensions (letter case ignored).
    bool matches(const QString &fileName) const;
    // A file-dialog filter such as "text/plain (*.asc *.ascii ...)".
    QString dialogFilter() const;
};

// The text documents: `Text` is used by every operation (the Open dialog's filter and the files
// accepted by dropping); `TextOut` is declared alongside it.
namespace FileTypesMain {
const FileType &Text();
const FileType &TextOut();
} // namespace FileTypesMain
