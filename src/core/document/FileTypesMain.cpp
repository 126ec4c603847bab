/*
 * Defines the one plain-text document type, built once per direction by textType and kept in
 * function-local statics, and the helpers that turn its semicolon-separated extension string into
 * suffixes, name matching and a file-dialog filter.
 */
#include "document/FileTypesMain.h"

namespace {

FileType textType(FileType::Declared declared)
{
    FileType type;
    type.name = QStringLiteral("text/plain");
    type.extensions =
        QStringLiteral(".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt");
    type.typeCode = QStringLiteral("TEXT");
    type.creatorCode = QStringLiteral("????");
    type.identifier = QStringLiteral("public.text");
    type.conformsTo = QStringLiteral("public.data, public.content");
    type.declared = declared;
    return type;
}

} // namespace

QStringList FileType::suffixes() const
{
    QStringList result;
    // Empty entries are skipped and one leading dot removed, e.g. ".txt;;text" gives {"txt",
    // "text"}.
    for (const QString &entry : extensions.split(u';', Qt::SkipEmptyParts))
        result << (entry.startsWith(u'.') ? entry.mid(1) : entry);
    return result;
}

bool FileType::matches(const QString &fileName) const
{
    for (const QString &suffix : suffixes())
        if (fileName.endsWith(u'.' + suffix, Qt::CaseInsensitive))
            return true;
    return false;
}

QString FileType::dialogFilter() const
{
    QStringList patterns;
    for (const QString &suffix : suffixes())
        patterns << QStringLiteral("*.") + suffix;
    return name + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

namespace FileTypesMain {

const FileType &Text()
{
    static const FileType type = textType(FileType::Declared::Imported);
    return type;
}

const FileType &TextOut()
{
    static const FileType type = textType(FileType::Declared::Exported);
    return type;
}

} // namespace FileTypesMain
