/*
 * Caches pictures from the resources folder by file name. preparePictures starts each image
 * decoding on its own thread and keeps its future in pending. picture takes a finished decode, or
 * reads the file itself, then moves the result into loaded, where later calls find it.
 */
#include "base/Pictures.h"

#include "ResourcePaths.h"

#include <QDir>
#include <QHash>
#include <QImage>

#include <future>

namespace {
QString pathOf(const QString &fileName)
{
    return QDir(parlavox::resourcesFolder()).filePath(fileName);
}

// Both touched on the user-interface thread only; a QImage may be made on any thread.
QHash<QString, QPixmap> &loaded()
{
    static QHash<QString, QPixmap> pictures;
    return pictures;
}
QHash<QString, std::shared_future<QImage>> &pending()
{
    static QHash<QString, std::shared_future<QImage>> images;
    return images;
}
} // namespace

void preparePictures(const QStringList &fileNames)
{
    for (const QString &name : fileNames) {
        // A name that is already loaded or pending is not decoded a second time.
        if (loaded().contains(name) || pending().contains(name))
            continue;
        const QString path = pathOf(name);
        pending().insert(name, std::async(std::launch::async, [path] { return QImage(path); }).share());
    }
}

QPixmap picture(const QString &fileName)
{
    auto found = loaded().constFind(fileName);
    if (found != loaded().constEnd())
        return *found;
    QPixmap pixmap;
    if (auto waiting = pending().find(fileName); waiting != pending().end()) {
        // get() blocks until the worker thread has finished decoding.
        pixmap = QPixmap::fromImage(waiting->get());
        pending().erase(waiting);
    } else {
        // Names that were never prepared are read here, on the calling thread.
        pixmap = QPixmap(pathOf(fileName));
    }
    // An empty pixmap is kept as well, so a missing file is not read again.
    loaded().insert(fileName, pixmap);
    return pixmap;
}
