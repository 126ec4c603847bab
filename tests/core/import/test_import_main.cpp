// Qt's text document (HTML, Markdown) and PDF writer (fixtures) need a GUI application object;
// the offscreen platform serves.
#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
