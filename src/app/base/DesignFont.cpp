/*
 * Derives the forms' font from the application font: Liberation Sans, the given style, and a pixel
 * size only when positive.
 */
#include "base/DesignFont.h"

#include <QApplication>

QFont designFont(int size, bool bold, bool italic)
{
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("Liberation Sans"));
    if (size > 0)
        font.setPixelSize(size);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
