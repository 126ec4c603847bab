/*
 * Builds the per-user config and data folder paths ending in /Parlavox, from QStandardPaths unless
 * both the XDG variable and HOME are unset.
 */
#include "UserFolders.h"

#include <QFile>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace parlavox {

namespace {

// `homeRelative` is where the XDG rules put the folder below the home folder (".config").
QString userFolder(QStandardPaths::StandardLocation location, const char *xdgVariable, const char *homeRelative)
{
    // Only when both are empty is the password database consulted; an account without a home
    // folder falls through to QStandardPaths.
    if (qEnvironmentVariableIsEmpty(xdgVariable) && qEnvironmentVariableIsEmpty("HOME")) {
        if (const passwd *account = ::getpwuid(::getuid()); account && account->pw_dir && *account->pw_dir)
            return QFile::decodeName(account->pw_dir) + u'/' + QLatin1String(homeRelative)
                   + QStringLiteral("/Parlavox");
    }
    return QStandardPaths::writableLocation(location) + QStringLiteral("/Parlavox");
}

} // namespace

QString configFolderPath()
{
    return userFolder(QStandardPaths::GenericConfigLocation, "XDG_CONFIG_HOME", ".config");
}

QString dataFolderPath()
{
    return userFolder(QStandardPaths::GenericDataLocation, "XDG_DATA_HOME", ".local/share");
}

} // namespace parlavox
