#include "ScriptedPlatform.h"
#include "base/ElasticWindow.h"
#include "base/MemoField.h"
#include "base/Pictures.h"
#include "shell/WindowMain.h"
#include "shell/WindowSplash.h"
#include "documents/DocumentSession.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <memory>

class TestWindowMain : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScopedScriptedPlatform> person; // no question may block a test
    std::unique_ptr<WindowMain> window;

    void resizeForm(QSize size)
    {
        window->resize(size.width(), size.height() + window->menuBar()->height());
        window->form()->resize(size);
        QCoreApplication::processEvents();
        QCOMPARE(window->form()->size(), size);
    }

private Q_SLOTS:
    void init()
    {
        person = std::make_unique<ScopedScriptedPlatform>();
        window = std::make_unique<WindowMain>();
        window->showNormal();
        resizeForm({1000, 800});
    }
    void cleanup()
    {
        window.reset();
        person.reset();
    }

    void controlsScaleWithTheForm_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("design size") << QSize(1000, 800);
        QTest::newRow("minimum") << QSize(600, 400);
        QTest::newRow("wide and large") << QSize(2400, 1000);
    }
    void controlsScaleWithTheForm()
    {
        QFETCH(QSize, size);
        resizeForm(size);
        const double rx = size.width() / 1000.0, ry = size.height() / 800.0;
        struct Expect {
            QWidget *control;
            QRect design;
            int font; // design font size, -1 when the control has none of its own
        };
        const Expect expected[] = {
            {window->PushButtonNewFile, {775, 120, 209, 32}, 20},
            {window->PushButtonQuit, {827, 750, 105, 32}, 20},
            {window->StaticTextSpeekingSpeed, {162, 4, 231, 35}, 25},
            {window->CheckBoxBold, {868, 31, 60, 58}, 35},
            {window->PushButtonColor, {941, 25, 45, 70}, 35},
            {window->ListboxHighlightText, {605, 48, 244, 57}, 20},
            {window->SliderTalkSpeed, {162, 48, 204, 24}, -1},
            {window->EditFieldMemo, {12, 120, 748, 662}, -1},
        };
        for (const Expect &e : expected) {
            const QRect g = e.control->geometry();
            const QByteArray name = e.control->objectName().toLatin1();
            QVERIFY2(qAbs(g.left() - e.design.left() * rx) <= 1, name);
            QVERIFY2(qAbs(g.top() - e.design.top() * ry) <= 1, name);
            QVERIFY2(qAbs(g.width() - e.design.width() * rx) <= 1.5, name);
            QVERIFY2(qAbs(g.height() - e.design.height() * ry) <= 1.5, name);
            if (e.font > 0)
                QCOMPARE(e.control->font().pixelSize(), qRound(e.font * std::min(rx, ry)));
        }
        // The text area's size follows the font-size slider alone, never the window.
        QCOMPARE(window->EditFieldMemo->font().pixelSize(), window->SliderFontSize->value());
    }

    void formNeverShrinksBelowItsMinimum()
    {
        window->resize(300, 200);
        QCoreApplication::processEvents();
        QVERIFY(window->form()->width() >= 600);
        QVERIFY(window->form()->height() >= 400);
    }

    void menuTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        const char *rows[][3] = {
            {"MenuFile", "&File", ""},
            {"MenuNew", "&New", "Ctrl+N"},
            {"MenuOpen", "&Open", "Ctrl+O"},
            {"MenuSave", "&Save", "Ctrl+S"},
            {"MenuSaveAs", "Save &As", "Ctrl+Shift+S"},
            {"MenuPrint", "&Print", "Ctrl+P"},
            {"UntitledSeparator3", "-", ""},
            {"MenuSaveToSound", "Sa&ve to Sound", "Ctrl+W"},
            {"MenuEdit", "&Edit", ""},
            {"MenuUndo", "Can't &Undo", "Ctrl+Z"},
            {"UntitledSeparator5", "-", ""},
            {"EditCut", "Cu&t", "Ctrl+X"},
            {"EditCopy", "Copy", "Ctrl+C"},
            {"EditPaste", "&Paste", "Ctrl+V"},
            {"MenuSelectAll", "&Select All", "Ctrl+A"},
            {"UntitledSeparator1", "-", ""},
            {"MenuBold", "&Bold", "Ctrl+B"},
            {"UntitledSeparator0", "-", ""},
            {"MenuIncFont", "&Increase Font", "Ctrl+="},
            {"MenuDecFont", "&Decrease Font", "Ctrl+-"},
            {"UntitledSeparator4", "-", ""},
            {"MenuColor", "C&hange Colors", "Ctrl+L"},
            {"UntitledSeparator6", "-", ""},
            {"MenuSpellingDictionary", "Spelling &Dictionary", ""},
            {"MenuSpellingBr", "&British English", ""},
            {"MenuSpellingUS", "&US English +", ""},
            {"MenuSpellingFrench", "&French", ""},
            {"MenuSpellingGerman", "&German", ""},
            {"MenuSpellingIcelandic", "&Icelandic", ""},
            {"MenuSpellingItalian", "&Italian", ""},
            {"MenuSpellingSpanish", "&Spanish", ""},
            {"MenuSpellCheck", "Spe&ll Check", "Ctrl+;"},
            {"MenuPersonalDictionary", "Personal Dictionar&y…", ""},
            {"MenuReading", "&Reading", ""},
            {"MenuReadStart", "R&ead From Start  ", "Ctrl+R"},
            {"MenuReadFromCursor", "Re&ad From Cursor", "Ctrl+E"},
            {"MenuStop", "&Stop Reading", "Ctrl+T"},
            {"MenuReadSelection", "Read Se&lection", "Ctrl+Shift+E"},
            {"MenuPause", "&Pause Reading", "Ctrl+Shift+Space"},
            {"MenuPreviousSentence", "Pre&vious Sentence", "Alt+Left"},
            {"MenuNextSentence", "&Next Sentence", "Alt+Right"},
            {"MenuPreviousParagraph", "Previous Pa&ragraph", "Alt+Up"},
            {"MenuNextParagraph", "Next Paragrap&h", "Alt+Down"},
            {"UntitledSeparator", "-", ""},
            {"MenuIncreaseSpeed", "&Increase Speed", "Ctrl+]"},
            {"MenuDecreaseSpeed", "&Decrease Speed", "Ctrl+["},
            {"MenuHighlight", "&Highlight", ""},
            {"MenuHighlightText", "H&ighlight Text", "Ctrl+I"},
            {"MenuHighlightScroll", "&Highlight and Scroll", "Ctrl+U"},
            {"MenuHighlightSentence", "&Sentence and Word", "Ctrl+Shift+I"},
            {"UntitledSeparator2", "-", ""},
            {"MenuNoHighlight", "&No Highlight", "Ctrl+K"},
            {"HelpMenu", "&Help", ""},
            {"MenuHelp", "Hel&p", "Ctrl+Shift+H"},
            {"MenuAbout", "&About Parlavox", "Ctrl+Shift+A"},
        };
        int index = 0;
        for (const auto &row : rows)
            QTest::addRow("%02d %s", index++, row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1])
                                                      << QString::fromUtf8(row[2]);
    }
    void menuTable()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        const int index = QString::fromLatin1(QTest::currentDataTag()).left(2).toInt();
        const QList<QAction *> items = window->menuItems();
        QCOMPARE(items.size(), 55); // five menus, 41 commands, one submenu, seven separators, eight items more
        QAction *item = items.at(index);
        QCOMPARE(item->objectName(), name);
        QCOMPARE(item->isSeparator() ? QStringLiteral("-") : item->text(), caption);
        QCOMPARE(item->shortcut().toString(QKeySequence::PortableText), shortcut);
        QVERIFY(item->isVisible());
    }

    void enablingPassAppliesTheUndoRule()
    {
        QCOMPARE(window->MenuUndo->text(), QStringLiteral("Can't &Undo"));
        window->Event_EnableMenuItems();
        QCOMPARE(window->MenuUndo->text(), QStringLiteral("Can't Undo"));
        QVERIFY(!window->MenuUndo->isEnabled());
        QCOMPARE(window->PushButtonUndo->text(), QStringLiteral("Can't Undo"));
        QVERIFY(!window->PushButtonUndo->isEnabled());
        // Every other command is on, whatever the state of the document or the speech.
        for (QAction *item : window->menuItems())
            if (item != window->MenuUndo && !item->isSeparator())
                QVERIFY2(item->isEnabled(), item->objectName().toLatin1());
    }

    void menuShortcutsWinOverTheTextArea_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("item");
        QTest::newRow("Ctrl+W saves to sound") << QKeySequence(QStringLiteral("Ctrl+W")) << "MenuSaveToSound";
        QTest::newRow("Ctrl+Z is the program's undo") << QKeySequence(QStringLiteral("Ctrl+Z")) << "MenuUndo";
        QTest::newRow("Ctrl+A selects through the menu") << QKeySequence(QStringLiteral("Ctrl+A"))
                                                         << "MenuSelectAll";
        QTest::newRow("Ctrl+P prints though not enabled by itself") << QKeySequence(QStringLiteral("Ctrl+P"))
                                                                   << "MenuPrint";
    }
    void menuShortcutsWinOverTheTextArea()
    {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, item);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->EditFieldMemo->setFocus();
        QAction *action = window->findChild<QAction *>(item);
        QVERIFY(action);
        if (action == window->MenuUndo) {
            // Undo is on only while there is something to undo: check that the key does not
            // reach the text area's own undo.
            window->EditFieldMemo->setPlainText(QStringLiteral("abc"));
            QTest::keySequence(window->EditFieldMemo, keys);
            QCOMPARE(window->EditFieldMemo->toPlainText(), QStringLiteral("abc"));
            return;
        }
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::keySequence(window->EditFieldMemo, keys);
        QCOMPARE(triggered.count(), 1);
    }

    void ctrlTabLeavesTheTextArea()
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->EditFieldMemo->setFocus();
        QTest::keyClick(window->EditFieldMemo, Qt::Key_Tab);
        QCOMPARE(window->EditFieldMemo->toPlainText(), QStringLiteral("\t"));
        QTest::keyClick(window->EditFieldMemo, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), window->PushButtonNewFile);
        window->EditFieldMemo->setFocus();
        QTest::keyClick(window->EditFieldMemo, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), window->PushButtonColor);
    }

    void valuesSetFromCodeRunTheHandlers()
    {
        window->SliderFontSize->setValue(41);
        QCOMPARE(window->EditFieldMemo->font().pixelSize(), 41);
    }

    void everyControlHasAnAccessibleNameAndFocusOrder()
    {
        for (QWidget *w : window->form()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (qobject_cast<QLabel *>(w))
                continue;
            QVERIFY2(!w->accessibleName().isEmpty(), w->objectName().toLatin1());
            QCOMPARE(w->focusPolicy(), Qt::StrongFocus);
        }
        QCOMPARE(window->SliderTalkSpeed->accessibleName(), QStringLiteral("Speaking Speed:"));
        const auto nextFocus = [](QWidget *w) {
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus));
            return w;
        };
        QCOMPARE(nextFocus(window->SliderFontSize), window->SliderTalkSpeed);
        QCOMPARE(nextFocus(window->PushButtonColor), window->EditFieldMemo);
        QCOMPARE(nextFocus(window->PushButtonPrintText), window->PushButtonQuit);
    }

    void openingSequenceTitlesAndMaximizes()
    {
        window.reset();
        window = std::make_unique<WindowMain>();
        WindowMain &main = *window;
        main.Event_Open();
        QCOMPARE(main.windowTitle(), QStringLiteral("Parlavox - Untitled.txt"));
        QVERIFY(main.windowState() & Qt::WindowMaximized);
        QVERIFY(main.splash().isVisible());
    }

    void picturesPreparedInTheBackgroundAreTheBuildsPictures()
    {
        preparePictures({QStringLiteral("Parlavox_Icon_GreenSm.jpg"), QStringLiteral("no such picture.jpg")});
        QCOMPARE(picture(QStringLiteral("Parlavox_Icon_GreenSm.jpg")).size(), QSize(128, 128));
        QCOMPARE(picture(QStringLiteral("Parlavox_Icon_Greenmed.jpg")).size(), QSize(320, 320));
        QVERIFY(picture(QStringLiteral("no such picture.jpg")).isNull());
        QVERIFY(!window->splash().Canvas1->pixmap().isNull());
    }

    void splashClosesAtItsSeventhTick()
    {
        WindowSplash &splash = window->splash();
        splash.show();
        QCOMPARE(splash.CloseTime, 0);
        for (int tick = 1; tick <= 6; ++tick) {
            splash.Timer1_Action();
            QVERIFY2(splash.isVisible(), QByteArray::number(tick));
        }
        splash.Timer1_Action();
        QVERIFY(!splash.isVisible());
        QVERIFY(!splash.Timer1.isActive());
    }

    void closeCheck_data()
    {
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<bool>("answerClears"); // the prompt saved or discarded the text
        QTest::addColumn<bool>("closes");
        QTest::newRow("no changes: closes without asking") << false << false << true;
        QTest::newRow("changes, prompt cancelled: stays open") << true << false << false;
        QTest::newRow("changes, saved or discarded: closes") << true << true << true;
    }
    void closeCheck()
    {
        QFETCH(bool, unsaved);
        QFETCH(bool, answerClears);
        QFETCH(bool, closes);
        window->EditFieldMemo->setPlainText(QStringLiteral("keep me"));
        window->documents().setTextChange(unsaved);
        if (unsaved)
            person->dialogHandlers.push_back([this, answerClears](QDialog &dialog) {
                QCOMPARE(dialog.objectName(), QStringLiteral("WindowSaveCloseDialog"));
                if (answerClears)
                    window->documents().setTextChange(false);
                dialog.close();
            });
        QCOMPARE(window->close(), closes);
        QCOMPARE(window->isVisible(), !closes);
        QCOMPARE(window->EditFieldMemo->toPlainText(), QStringLiteral("keep me"));
        QVERIFY(person->allAnswered());
    }
};

QTEST_MAIN(TestWindowMain)
#include "test_window_main.moc"
