#pragma once

#include <QString>

// Who makes Parlavox, as the splash and About windows show it; the address is also the page
// that the About window's link opens.
struct Maker {
    static QString name() { return QStringLiteral("The Parlavox Project"); }
    static QString webAddress() { return QStringLiteral("https://parlavox.org"); }
};
