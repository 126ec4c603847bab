/*
 * Gives the application font with Liberation Sans first and the application's family as fallback,
 * at a pixel size, bold, italic.
 */
#include "DesignFont.h"

#include <QApplication>

QFont designFont(int size, bool bold, bool italic)
{
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Liberation Sans"), QApplication::font().family()});
    if (size > 0)
        font.setPixelSize(size);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
