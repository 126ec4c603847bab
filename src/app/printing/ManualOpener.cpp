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
    // Once a viewer is started it reports its own troubles; when none can be started (no
    // program for PDF files), the person is told where the manual is, to open it some other way.
    const QString manual = QDir(resources).filePath(QString::fromLatin1(ManualFileName));
    if (!platform().openUrl(QUrl::fromLocalFile(manual)))
        platform().showMessage(parent, QStringLiteral("No program to show PDF files was found, so the manual cannot be "
                                                      "opened from here. It is the file \u201C%1\u201D.")
                                           .arg(QDir::toNativeSeparators(manual)));
}
