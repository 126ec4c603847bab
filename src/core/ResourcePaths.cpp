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

QString resourcesFolderFor(const QString &executableDir)
{
    return QDir::cleanPath(executableDir + QStringLiteral("/../resources"));
}

QString resourcesFolder()
{
    return resourcesFolderFor(executableFolder());
}

} // namespace parlavox
