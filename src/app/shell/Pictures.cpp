/*
 * Keeps each picture by file name after loading it once from the resources folder; a failed load
 * is kept too, as an empty pixmap.
 */
#include "Pictures.h"

#include "ResourcePaths.h"

#include <QDir>
#include <QHash>

QPixmap picture(const QString &fileName)
{
    static QHash<QString, QPixmap> loaded;
    auto found = loaded.constFind(fileName);
    if (found != loaded.constEnd())
        return *found;
    const QPixmap pixmap(QDir(parlavox::resourcesFolder()).filePath(fileName));
    loaded.insert(fileName, pixmap);
    return pixmap;
}
