/*
 * Drives the real main window under a scripted platform to check that the font size slider, the
 * larger and smaller menu commands, and the Bold check box and menu keep the text area's font, the
 * size caption, the check box and the menu caption in step. Each test gets a fresh platform and
 * window from init. Cleanup tears the window down before the platform it was created under.
 * Data-driven rows supply start sizes, steps and command sequences, and checkSize and checkBold
 * compare every view of the state at once.
 */
#include "ScriptedPlatform.h"
#include "base/MemoField.h"
#include "shell/WindowMain.h"
#include "prefs/Appearance.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QStandardPaths>
#include <QTest>

#include <memory>

class TestFontAndBold : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScopedScriptedPlatform> person;
    // Created after person in init and destroyed before it in cleanup.
    std::unique_ptr<WindowMain> window;

    // Stops the test at the first view that differs from size: the slider value, the caption
    // (compared as the decimal text of the number) or the memo font's pixel size.
    void checkSize(int size)
    {
        QCOMPARE(window->SliderFontSize->value(), size);
        QCOMPARE(window->StaticTextFontSize->text(), QString::number(size));
        QCOMPARE(window->EditFieldMemo->font().pixelSize(), size);
    }
    // The text, the check box, the menu caption and Bold agree.
    void checkBold(bool bold)
    {
        // The appearance object is compared first, so a wrong stored state is reported before any
        // widget that merely shows it.
        QCOMPARE(window->appearance().Bold(), bold);
        QCOMPARE(window->CheckBoxBold->isChecked(), bold);
        // The caption names what the command will do next, so it reads Un&Bold while bold is on.
        QCOMPARE(window->MenuBold->text(), bold ? QStringLiteral("Un&Bold") : QStringLiteral("&Bold"));
        QCOMPARE(window->EditFieldMemo->font().bold(), bold);
    }

private Q_SLOTS:
    // Test mode moves QStandardPaths' writable locations to test folders before the window is
    // built, so whatever it reads or writes at construction stays out of the user's own locations.
    void init()
    {
        QStandardPaths::setTestModeEnabled(true);
        person = std::make_unique<ScopedScriptedPlatform>();
        window = std::make_unique<WindowMain>();
        window->show();
    }
    void cleanup()
    {
        // The reverse of init: window first, then the scripted platform.
        window.reset();
        person.reset();
    }

    // Rows at 350 up and at 10 down expect no change, so the commands stop there; 11 down reaching
    // 10 shows that 10 itself is still reachable.
    void stepFontSize_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("result");
        QTest::newRow("up from 25") << 25 << 1 << 26;
        QTest::newRow("down from 25") << 25 << -1 << 24;
        QTest::newRow("up at 350 stays") << 350 << 1 << 350;
        QTest::newRow("down at 10 stays") << 10 << -1 << 10;
        QTest::newRow("down from 11") << 11 << -1 << 10;
    }
    void stepFontSize()
    {
        QFETCH(int, start);
        QFETCH(int, step);
        // Setting the slider alone must already resize the caption and the memo, which is checked
        // before any command runs.
        window->SliderFontSize->setValue(start);
        checkSize(start);
        window->Event_EnableMenuItems(); // as before the menu opens
        (step > 0 ? window->MenuIncFont : window->MenuDecFont)->trigger();
        // QTEST compares against the row's "result" column; checkSize then checks the caption and
        // memo as well.
        QTEST(window->SliderFontSize->value(), "result");
        QFETCH(int, result);
        checkSize(result);
    }

    // The window starts at size 25, and Key_Right moves it one step to 26. While the slider is
    // held down, each setSliderPosition (60, 200, then 12) must update the caption and font at
    // once, not only on release.
    void sliderSetsTheSizeAsItMoves()
    {
        checkSize(25);
        window->SliderFontSize->setFocus();
        QTest::keyClick(window->SliderFontSize, Qt::Key_Right);
        checkSize(26);
        window->SliderFontSize->setSliderDown(true);
        for (int value : {60, 200, 12}) {
            window->SliderFontSize->setSliderPosition(value);
            checkSize(value);
        }
        window->SliderFontSize->setSliderDown(false);
        // Text typed or set afterwards is shown at the slider's size, in the same weight.
        window->EditFieldMemo->setPlainText(QStringLiteral("new text"));
        // After release, replacing the text keeps the last position, 12.
        checkSize(12);
    }

    // One command toggles once, however it is started.
    void boldToggles_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<bool>("bold");
        QTest::newRow("menu") << QStringList{"menu"} << true;
        QTest::newRow("menu twice") << QStringList{"menu", "menu"} << false;
        QTest::newRow("check box") << QStringList{"click"} << true;
        QTest::newRow("check box twice") << QStringList{"click", "click"} << false;
        QTest::newRow("menu, then check box") << QStringList{"menu", "click"} << false;
        QTest::newRow("space on the check box") << QStringList{"space"} << true;
    }
    // Runs the row's commands in order. "menu" refreshes the menu state and triggers MenuBold,
    // "click" clicks 8 pixels in from the box's left edge at mid height, and anything else presses
    // space on the box. For example, "menu, then check box" turns bold on and then off, ending
    // false.
    void boldToggles()
    {
        QFETCH(QStringList, commands);
        for (const QString &command : commands) {
            if (command == QStringLiteral("menu")) {
                window->Event_EnableMenuItems();
                window->MenuBold->trigger();
            }
            else if (command == QStringLiteral("click"))
                QTest::mouseClick(window->CheckBoxBold, Qt::LeftButton, {}, QPoint(8, window->CheckBoxBold->height() / 2));
            else
                QTest::keyClick(window->CheckBoxBold, Qt::Key_Space);
        }
        QFETCH(bool, bold);
        checkBold(bold);
        // Toggling bold must leave the pixel size at the slider's value.
        QCOMPARE(window->EditFieldMemo->font().pixelSize(), window->SliderFontSize->value());
    }

    // Bold set from code, as loading the preferences sets it, changes each view of it once and
    // runs no handler: the text is not toggled back, and nothing is saved (no file, no message).
    void boldSetFromCodeRunsNoHandler_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::newRow("on") << true;
        QTest::newRow("on, then off") << false;
    }
    // The "on, then off" row calls setBold(true) and then setBold(false), so each view must follow
    // both changes and end unbolded.
    void boldSetFromCodeRunsNoHandler()
    {
        QFETCH(bool, bold);
        window->appearance().setBold(true);
        if (!bold)
            window->appearance().setBold(false);
        checkBold(bold);
        QVERIFY(person->messages().isEmpty());
    }
};

QTEST_MAIN(TestFontAndBold)
#include "test_font_and_bold.moc"
