#include "ScriptedPlatform.h"
#include "base/MemoField.h"
#include "shell/WindowMain.h"
#include "documents/DocumentSession.h"
#include "prefs/Appearance.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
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
        QCOMPARE(window->MenuUndo->text(), caption);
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
        window->EditFieldMemo->setPlainText(QStringLiteral("ignored by the history"));
        window->EditFieldMemo->clear();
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

    // Undo after a paste by button goes back to the text before the last key press; the caret
    // ends at the end and the document counts as changed.
    void undoAfterPaste()
    {
        type(QStringLiteral("one two"));
        window->documents().setTextChange(false);
        QApplication::clipboard()->setText(QStringLiteral("PASTED\nLINES"));
        select(0, 3);
        window->PushButtonPasteMemo->click();
        QCOMPARE(text(), QStringLiteral("PASTED\nLINES two"));
        window->UndoText();
        QCOMPARE(text(), QStringLiteral("one tw"));
        QCOMPARE(window->EditFieldMemo->textCursor().position(), 6);
        QVERIFY(window->documents().TextChange());
    }

    void undoWithEmptyHistoryChangesNothing()
    {
        window->EditFieldMemo->setPlainText(QStringLiteral("loaded"));
        window->documents().setTextChange(false);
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
    // text as it was before the key press it undoes.
    void historyFollowsEveryKindOfChange()
    {
        QStringList before;
        const auto key = [&](auto press) {
            before << text();
            press();
        };
        key([&] { type(QStringLiteral("L")); });
        window->EditFieldMemo->setPlainText(QStringLiteral("line one\nline two\n\nline four"));
        key([&] { QTest::keyClick(window->EditFieldMemo, Qt::Key_End, Qt::ControlModifier); });
        key([&] { type(QStringLiteral("!")); });
        key([&] { QTest::keyClick(window->EditFieldMemo, Qt::Key_Return); });
        select(3, 14);
        key([&] { QTest::keyClick(window->EditFieldMemo, Qt::Key_Delete); });
        QApplication::clipboard()->setText(QStringLiteral("a\nb"));
        window->PushButtonPasteMemo->click();
        key([&] { QTest::keyClick(window->EditFieldMemo, Qt::Key_Backspace); });
        window->EditFieldMemo->appendPlainText(QStringLiteral("appended"));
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
