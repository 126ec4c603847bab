#pragma once

#include <QPixmap>
#include <QString>

// The picture resources of the splash and About windows, read from the resources folder on
// first use and kept for the rest of the run. A missing picture gives an empty pixmap.
QPixmap picture(const QString &fileName);
