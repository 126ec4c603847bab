#pragma once

#include <QString>

namespace parlavox {

// The folder that holds the running executable, e.g. "/opt/parlavox/bin". Read from
// /proc/self/exe, so it needs no QCoreApplication and works in tools and tests alike.
QString executableFolder();

// "<folder of the executable>/../resources", cleaned: the dictionaries, the manual and the
// pictures live there, in the build tree (build/bin beside build/resources) as when installed.
// The folder is not required to exist.
QString resourcesFolder();

// The same, for an executable that lives in `executableDir`.
QString resourcesFolderFor(const QString &executableDir);

} // namespace parlavox
