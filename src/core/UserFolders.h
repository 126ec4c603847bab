#pragma once

#include <QString>

namespace parlavox {

// Where the program keeps the user's own files, each folder ending in "/Parlavox". Both come from
// QStandardPaths, so $XDG_CONFIG_HOME / $XDG_DATA_HOME are honoured and Qt's test mode keeps tests
// away from a person's files. Without HOME (and without the XDG variable), Qt would answer a folder
// under "/": the account's home folder from the password database stands in for HOME then.

// $XDG_CONFIG_HOME/Parlavox, else ~/.config/Parlavox: the preferences.
QString configFolderPath();
// $XDG_DATA_HOME/Parlavox, else ~/.local/share/Parlavox: the personal dictionary.
QString dataFolderPath();

} // namespace parlavox
