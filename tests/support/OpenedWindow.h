#pragma once

// The main window opened as the program opens it: the synthesizer, the installed voices, the
// preferences (a first start writes the defaults) and the title, with the preferences in a folder
// the test gives and the personal dictionary in the folder "data" beside it, so that the test runs the same on a machine that never ran the program. Shown,
// not maximized: the tests set the sizes they need.

#include "shell/WindowMain.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <memory>

inline std::unique_ptr<WindowMain> openWindowAsTheProgramDoes(const QString &configFolder)
{
    qputenv("XDG_CONFIG_HOME", configFolder.toUtf8());
    qputenv("XDG_DATA_HOME", QFileInfo(configFolder).dir().filePath(QStringLiteral("data")).toUtf8());
    auto window = std::make_unique<WindowMain>();
    window->show();
    window->prepareAsOpened();
    return window;
}
