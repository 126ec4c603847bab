#pragma once

#include <QString>
#include <QStringList>

namespace parlavox {

// The folder that holds the running executable, e.g. "/usr/bin". Read from /proc/self/exe, so it
// needs no QCoreApplication and works in tools and tests alike; links are already resolved.
QString executableFolder();

// The folders that may hold the dictionaries, the manual and the pictures, most likely first:
//   <executableDir>/../resources   the build tree (build/bin beside build/resources)
//   <executableDir>/../share/parlavox   an installed tree (/usr/bin beside /usr/share/parlavox)
//   <each folder of xdgDataDirs>/parlavox   installed elsewhere; `xdgDataDirs` is a
//                                           colon-separated list as in $XDG_DATA_DIRS, and when it
//                                           holds no absolute folder the standard
//                                           "/usr/local/share:/usr/share" stands for it.
// Every entry is cleaned and absolute; relative entries of the list are ignored, as the XDG base
// directory rules ask.
QStringList resourcesFolderCandidates(const QString &executableDir, const QString &xdgDataDirs);

// The first candidate that is a folder; when none is, the build tree's, so that a message about a
// missing file names the place where a developer expects it. The program only reads there.
QString findResourcesFolder(const QString &executableDir, const QString &xdgDataDirs);

// findResourcesFolder() for an executable in `executableDir`, with today's $XDG_DATA_DIRS.
QString resourcesFolderFor(const QString &executableDir);

// resourcesFolderFor() the running executable.
QString resourcesFolder();

} // namespace parlavox
