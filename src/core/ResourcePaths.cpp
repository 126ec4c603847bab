/*
 * Finds the folder of read-only resources: it lists candidate folders beside the executable and
 * under each XDG data folder, and picks the first that exists. The executable's folder comes from
 * the /proc/self/exe link, or the current folder when that link cannot be read.
 */
#include "ResourcePaths.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace parlavox {

QString executableFolder()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return QDir::currentPath();
    return QFileInfo(QString::fromStdString(exe.string())).absolutePath();
}

QStringList resourcesFolderCandidates(const QString &executableDir, const QString &xdgDataDirs)
{
    const QString exe = QDir(executableDir).absolutePath();
    QStringList candidates{
        QDir::cleanPath(exe + QStringLiteral("/../resources")),
        QDir::cleanPath(exe + QStringLiteral("/../share/parlavox")),
    };
    QStringList dataDirs;
    // Empty and relative entries are dropped; e.g. "rel:/opt/share" keeps only "/opt/share",
    // giving "/opt/share/parlavox".
    for (const QString &dir : xdgDataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(dir))
            dataDirs.append(dir);
    }
    if (dataDirs.isEmpty())
        dataDirs = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    for (const QString &dir : dataDirs) {
        const QString candidate = QDir::cleanPath(dir + QStringLiteral("/parlavox"));
        // Skips a data folder that repeats an earlier candidate, such as /usr/share/parlavox for
        // an executable in /usr/bin.
        if (!candidates.contains(candidate))
            candidates.append(candidate);
    }
    return candidates;
}

QString findResourcesFolder(const QString &executableDir, const QString &xdgDataDirs)
{
    const QStringList candidates = resourcesFolderCandidates(executableDir, xdgDataDirs);
    for (const QString &candidate : candidates) {
        if (QFileInfo(candidate).isDir())
            return candidate;
    }
    // The list always starts with the two executable-relative entries, so this is the build
    // tree's.
    return candidates.front();
}

QString resourcesFolderFor(const QString &executableDir)
{
    return findResourcesFolder(executableDir, qEnvironmentVariable("XDG_DATA_DIRS"));
}

QString resourcesFolder()
{
    return resourcesFolderFor(executableFolder());
}

} // namespace parlavox
