#include "ScriptedPlatform.h"
#include "base/MemoField.h"
#include "shell/WindowMain.h"
#include "documents/DocumentSession.h"
#include "prefs/Appearance.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <memory>

class TestEditing : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScopedScriptedPlatform> person;
    std::unique_ptr<WindowMain> window;

    QString text() const { return window->DocumentText(); }
    void type(const QString &keys) { QTest::keyClicks(window->EditFieldMemo, keys); }
    // The undo controls as the person sees them: caption and enabled state of button and menu.
    void checkUndoControls(bool can)
    {
        const QString caption = can ? QStringLiteral("Undo") : QStringLiteral("Can't Undo");
        QCOMPARE(window->PushButtonUndo->text(), caption);
        QCOMPARE(window->PushButtonUndo->isEnabled(), can);
        QCOMPARE(window->MenuUndo->text().remove(QLatin1Char('&')), caption);
        QCOMPARE(window->MenuUndo->isEnabled(), can);
    }
    void select(int from, int to)
    {
        QTextCursor c = window->EditFieldMemo->textCursor();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        window->EditFieldMemo->setTextCursor(c);
    }

private Q_SLOTS:
    void init()
    {
        QStandardPaths::setTestModeEnabled(true);
        person = std::make_unique<ScopedScriptedPlatform>();
        window = std::make_unique<WindowMain>();
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->EditFieldMemo->setFocus();
    }
    void cleanup()
    {
        // Whatever a test did, the history followed the text area change by change.
        QCOMPARE(window->documents().Undo().text().toString(), text());
        window.reset();
        person.reset();
    }

    void typingThenUndoStepsBackKeyByKey()
    {
        checkUndoControls(false);
        type(QStringLiteral("abc"));
        checkUndoControls(true);
        QStringList seen;
        for (int i = 0; i < 3; ++i) {
            window->PushButtonUndo->click();
            seen << text();
        }
        QCOMPARE(seen, (QStringList{QStringLiteral("ab"), QStringLiteral("a"), QString()}));
        checkUndoControls(false);
    }

    // Ctrl+Z is the program's Undo; the Ctrl key pressed on its way is no key press of its own.
    void ctrlZReachesUndoText()
    {
        type(QStringLiteral("xy"));
        // Through the window system, as a person's key press comes, so that shortcuts apply.
        QTest::keyClick(window->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text(), QStringLiteral("x"));
        QCOMPARE(window->documents().Undo().lastIndex(), 1);
    }

    void arrowKeyRecordsASnapshot()
    {
        type(QStringLiteral("hi"));
        QTest::keyClick(window->EditFieldMemo, Qt::Key_Left);
        QCOMPARE(window->documents().Undo().lastIndex(), 3);
        window->UndoText();
        QCOMPARE(text(), QStringLiteral("hi"));
        window->UndoText();
        QCOMPARE(text(), QStringLiteral("h"));
    }

    // Undo right after a cut or a paste, however started, restores the text just before it,
    // and no more; the caret ends at the end and the document counts as changed.
    void undoTakesBackTheCutOrPasteAlone_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("changed");
        QTest::newRow("Ctrl+X") << "Ctrl+X" << "";
        QTest::newRow("Ctrl+V") << "Ctrl+V" << "PASTED\nLINES";
        QTest::newRow("Cut button") << "PushButtonCut" << "";
        QTest::newRow("Paste button") << "PushButtonPasteMemo" << "PASTED\nLINES";
        QTest::newRow("Cut item") << "EditCut" << "";
        QTest::newRow("Paste item") << "EditPaste" << "PASTED\nLINES";
    }
    void undoTakesBackTheCutOrPasteAlone()
    {
        QFETCH(QString, how);
        QFETCH(QString, changed);
        type(QStringLiteral("hello world"));
        QApplication::clipboard()->setText(QStringLiteral("PASTED\nLINES"));
        QTest::keyClick(window->windowHandle(), Qt::Key_A, Qt::ControlModifier); // Select All
        window->documents().setTextChange(false);
        if (how.startsWith(QLatin1String("Ctrl+"))) {
            QTest::keySequence(window->windowHandle(), QKeySequence(how));
        } else if (auto *button = window->findChild<QPushButton *>(how)) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            window->Event_EnableMenuItems(); // as the menu opens
            window->findChild<QAction *>(how)->trigger();
        }
        QCOMPARE(text(), changed);
        QTest::keyClick(window->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text(), QStringLiteral("hello world"));
        QCOMPARE(window->EditFieldMemo->textCursor().position(), 11);
        QVERIFY(window->documents().TextChange());
        // The next Undo goes on key by key.
        QTest::keyClick(window->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text(), QStringLiteral("hello worl"));
    }

    // Redo walks forward through the same history, by its item and both its keys; a new change
    // forgets what could be redone.
    void redoWalksForwardThroughTheHistory()
    {
        type(QStringLiteral("ab"));
        QApplication::clipboard()->setText(QStringLiteral("XY"));
        window->PushButtonPasteMemo->click();
        QCOMPARE(text(), QStringLiteral("abXY"));
        window->UndoText();
        window->UndoText();
        QCOMPARE(text(), QStringLiteral("a"));
        window->Event_EnableMenuItems();
        QCOMPARE(window->MenuRedo->text(), QStringLiteral("&Redo"));
        QVERIFY(window->MenuRedo->isEnabled());

        QTest::keyClick(window->windowHandle(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(text(), QStringLiteral("ab"));
        QTest::keyClick(window->windowHandle(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(text(), QStringLiteral("abXY"));
        QVERIFY(!window->MenuRedo->isEnabled());
        QCOMPARE(window->MenuRedo->text(), QStringLiteral("Can't &Redo"));
        // What was redone is undone again, step by step.
        window->UndoText();
        QCOMPARE(text(), QStringLiteral("ab"));
        window->MenuRedo->trigger();
        QCOMPARE(text(), QStringLiteral("abXY"));
        window->UndoText();
        window->UndoText();
        QCOMPARE(text(), QStringLiteral("a"));
        type(QStringLiteral("c"));
        QVERIFY(!window->documents().CanRedo());
        QCOMPARE(text(), QStringLiteral("ac"));
        QTest::keyClick(window->windowHandle(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(text(), QStringLiteral("ac"));
    }

    void undoWithEmptyHistoryChangesNothing()
    {
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("loaded.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("loaded") == 6);
        file.close();
        QVERIFY(window->documents().LoadDocument(file.fileName()));
        window->UndoText();
        QCOMPARE(text(), QStringLiteral("loaded"));
        QVERIFY(!window->documents().TextChange());
        checkUndoControls(false);
    }

    // An arrow key's snapshot equals the text: its Undo restores nothing visible but still
    // counts as a change.
    void undoOfAnUnchangedSnapshotMarksTheDocumentChanged()
    {
        type(QStringLiteral("s"));
        QTest::keyClick(window->EditFieldMemo, Qt::Key_Home);
        window->documents().setTextChange(false);
        window->UndoText();
        QCOMPARE(text(), QStringLiteral("s"));
        QVERIFY(window->documents().TextChange());
    }

    void clipboardButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("cut a selection") << "PushButtonCut" << 0 << 6 << "world" << "hello ";
        QTest::newRow("cut without a selection") << "PushButtonCut" << 3 << 3 << "hello world" << "before";
        QTest::newRow("copy") << "PushButtonCopy" << 6 << 11 << "hello world" << "world";
        QTest::newRow("paste over a selection") << "PushButtonPasteMemo" << 0 << 5 << "before world" << "before";
    }
    void clipboardButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, from);
        QFETCH(int, to);
        window->EditFieldMemo->setPlainText(QStringLiteral("hello world"));
        QApplication::clipboard()->setText(QStringLiteral("before"));
        select(from, to);
        window->findChild<QPushButton *>(button)->click();
        QTEST(text(), "text");
        QTEST(QApplication::clipboard()->text(), "clipboard");
    }

    // While the text is read aloud (the text area read-only) the buttons copy and select but
    // never change the text, whose offsets the highlighting follows.
    void clipboardButtonsLeaveTheTextAloneWhileReading()
    {
        window->EditFieldMemo->setPlainText(QStringLiteral("abc"));
        window->documents().setTextChange(false);
        window->EditFieldMemo->setReadOnly(true);
        select(0, 1);
        window->PushButtonCut->click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("a"));
        window->PushButtonSelectAll->click();
        QCOMPARE(window->EditFieldMemo->textCursor().selectedText(), QStringLiteral("abc"));
        window->PushButtonPasteMemo->click();
        QCOMPARE(text(), QStringLiteral("abc"));
        QVERIFY(!window->documents().TextChange());
    }

    void menuItemsActOnTheTextArea()
    {
        window->EditFieldMemo->setPlainText(QStringLiteral("menu"));
        QApplication::clipboard()->setText(QStringLiteral("!"));
        window->PushButtonNewFile->setFocus(); // the commands do not need the text area's focus
        window->Event_EnableMenuItems();       // as before the menu opens
        window->MenuSelectAll->trigger();
        QCOMPARE(window->EditFieldMemo->textCursor().selectedText(), QStringLiteral("menu"));
        window->EditPaste->trigger();
        QCOMPARE(text(), QStringLiteral("!"));
    }

    // Every change of the text gives the text area back the slider's size and the text colour.
    void changeHandlerReappliesSizeAndColour()
    {
        window->appearance().setTextColor(QColor(0x12, 0x34, 0x56));
        window->SliderFontSize->setValue(40);
        window->SetMemoFontSize(12); // as a print run leaves it
        type(QStringLiteral("k"));
        QCOMPARE(window->EditFieldMemo->font().pixelSize(), 40);
        QCOMPARE(window->EditFieldMemo->palette().color(QPalette::Text), QColor(0x12, 0x34, 0x56));
        QVERIFY(window->documents().TextChange());
    }

    // The history follows every kind of change in the real text area, so each Undo restores the
    // text as it was before the key press, or the change made some other way, that it undoes.
    void historyFollowsEveryKindOfChange()
    {
        QStringList before;
        const auto key = [&](auto press) {
            before << text();
            press();
        };
        key([&] { type(QStringLiteral("L")); });
        key([&] { window->EditFieldMemo->setPlainText(QStringLiteral("line one\nline two\n\nline four")); });
        key([&] { QTest::keyClick(window->EditFieldMemo, Qt::Key_End, Qt::ControlModifier); });
        key([&] { type(QStringLiteral("!")); });
        key([&] { QTest::keyClick(window->EditFieldMemo, Qt::Key_Return); });
        select(3, 14);
        key([&] { QTest::keyClick(window->EditFieldMemo, Qt::Key_Delete); });
        QApplication::clipboard()->setText(QStringLiteral("a\nb"));
        key([&] { window->PushButtonPasteMemo->click(); });
        key([&] { QTest::keyClick(window->EditFieldMemo, Qt::Key_Backspace); });
        key([&] { window->EditFieldMemo->appendPlainText(QStringLiteral("appended")); });
        key([&] { type(QStringLiteral("\t")); });
        key([&] {
            QTest::sendKeyEvent(QTest::Click, window->EditFieldMemo, Qt::Key_Eacute, QStringLiteral("\u00e9"),
                                Qt::NoModifier);
        });
        QCOMPARE(window->documents().Undo().lastIndex(), before.size());
        while (!before.isEmpty()) {
            window->UndoText();
            QCOMPARE(text(), before.takeLast());
        }
        QCOMPARE(window->documents().Undo().lastIndex(), 0);
    }
};

QTEST_MAIN(TestEditing)
#include "test_editing.moc"
