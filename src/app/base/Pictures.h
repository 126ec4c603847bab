#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

// The picture resources of the splash and About windows, read from the resources folder and
// kept for the rest of the run. A missing picture gives an empty pixmap.
QPixmap picture(const QString &fileName);

// Starts reading `fileNames` on another thread, so that the first picture() of each finds it
// decoded (loading the image plugins and decoding take longer than building the main window).
// Call from the user-interface thread, before the pictures are needed.
void preparePictures(const QStringList &fileNames);
