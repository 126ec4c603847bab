#include "ManualOpener.h"

#include "ResourcePaths.h"
#include "base/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

void openManualFrom(const QString &executableDir, QWidget *parent)
{
    const QDir executable(executableDir);
    const QString resources = parlavox::resourcesFolderFor(executableDir);
    if (!executable.exists() || !QFileInfo(resources).isDir()) {
        platform().showMessage(parent, QStringLiteral("Parlavox Manual Not Found"));
        return;
    }
    // The opener's own result is not looked at: the viewer reports its own troubles.
    platform().openUrl(QUrl::fromLocalFile(QDir(resources).filePath(QString::fromLatin1(ManualFileName))));
}
