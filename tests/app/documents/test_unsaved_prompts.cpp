/*
 * Tests the three prompts that guard unsaved text when starting a new file, opening another file
 * or quitting. form checks each prompt's layout, wording and buttons. paths runs every route
 * through the prompts: it queues scripted button clicks and file-dialog answers on kit.person,
 * runs the command, and then checks the text, the changed flag, the bound file, the window title,
 * the file on disk and the undo history length. keyboard and newFileKeepsTheHistory cover the
 * Escape and Return keys and the history kept by New File. All test functions share kit, which is
 * started and stopped around each one.
 */
#include "DocumentTestKit.h"

#include "documents/WindowNewFileDialog.h"
#include "documents/WindowNewOpenDialog.h"
#include "documents/WindowSaveCloseDialog.h"
#include "documents/DocumentSession.h"

#include <QAccessible>
#include <QLabel>

using Kind = ScriptedPlatform::Kind;

// Every test uses the same kit, so each one must queue every answer its prompts will ask for
// before it calls the command that shows them.
class TestUnsavedPrompts : public QObject
{
    Q_OBJECT

    DocumentTestKit kit;

private Q_SLOTS:
    // QtTest calls init before and cleanup after each test function and each data row, so every
    // row starts with a fresh window and empty answer queues.
    void init() { kit.start(); }
    void cleanup() { kit.stop(); }

    void form_data()
    {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("lastLine");
        QTest::addColumn<QStringList>("buttons"); // object names, left to right
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<QString>("title"); // what the title bar shows and screen readers announce
        // Only the "open" row expects the window's close box; the other two prompts must not offer
        // one.
        QTest::newRow("new") << "WindowNewFileDialog" << "If you create a new file, all unsaved text will be lost."
                             << QStringList{"PushButtonNewFile", "PushButtonSave", "PushButtonCancle"}
                             << QStringList{"New File", "Save", "Cancel"} << false
                             << "Unsaved Text: Start a New File?";
        QTest::newRow("open") << "WindowNewOpenDialog" << "If you open another file, all unsaved text will be lost."
                              << QStringList{"PushButtonOpenFile", "PushButtonSave", "PushButtonCancle"}
                              << QStringList{"Open File", "Save", "Cancel"} << true
                              << "Unsaved Text: Open Another File?";
        QTest::newRow("close") << "WindowSaveCloseDialog" << "If you quit, all unsaved text will be lost."
                               << QStringList{"PushButtonDontSave", "PushButtonSave", "PushButtonCancle"}
                               << QStringList{"Don't Save", "Save", "Don't Quit"} << false
                               << "Unsaved Text: Quit Parlavox?";
    }
    // The window title and the accessible name must both equal the row's title. The dialog has a
    // fixed size, its warning text ends with the row's last line, and the buttons appear in the
    // listed order.
    void form()
    {
        QFETCH(QString, prompt);
        QFETCH(QString, lastLine);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, captions);
        QFETCH(bool, closeBox);
        QFETCH(QString, title);
        UnsavedChangesPrompt *dialog = nullptr;
        // The final else also catches WindowSaveCloseDialog, because the prompt column holds only
        // three names.
        if (prompt == QStringLiteral("WindowNewFileDialog"))
            dialog = &kit.window->documents().newFilePrompt();
        else if (prompt == QStringLiteral("WindowNewOpenDialog"))
            dialog = &kit.window->documents().newOpenPrompt();
        else
            dialog = &kit.window->documents().saveClosePrompt();
        QCOMPARE(dialog->objectName(), prompt);
        QCOMPARE(dialog->windowTitle(), title);
        QAccessibleInterface *announced = QAccessible::queryAccessibleInterface(dialog);
        QVERIFY(announced);
        QCOMPARE(announced->text(QAccessible::Name), title);
        QCOMPARE(dialog->size(), QSize(620, 375));
        // Equal minimum and maximum sizes mean the person cannot resize the dialog.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QCOMPARE(dialog->StaticText1->text(),
                 QStringLiteral("Warning!\n\nThis text has not been saved.\n") + lastLine);
        // Starting at -1 lets a button at x = 0 pass, and every later button must lie strictly to
        // the right, which proves the left-to-right order of the row.
        int left = -1;
        for (int i = 0; i < 3; ++i) {
            auto *b = dialog->findChild<QPushButton *>(buttons[i]);
            QVERIFY2(b, qPrintable(buttons[i]));
            QCOMPARE(b->text(), captions[i]);
            // Save must be the default button of each prompt, and no other button may be default.
            QCOMPARE(b->isDefault(), buttons[i] == QStringLiteral("PushButtonSave"));
            QVERIFY(b->x() > left);
            left = b->x();
        }
        QCOMPARE(bool(dialog->windowFlags() & Qt::WindowCloseButtonHint), closeBox);
        // The prompt must be parented to the main window.
        QCOMPARE(dialog->parentWidget(), kit.window.get());
    }

    // Every path through the three prompts. The document is typed ("draft") and, in the bound
    // rows, first opened from bound.txt.
    void paths_data()
    {
        QTest::addColumn<QString>("command");   // new, open or close
        QTest::addColumn<bool>("bound");
        QTest::addColumn<QStringList>("clicks"); // one button per showing of the prompt
        QTest::addColumn<QStringList>("files");  // answers to the file dialogs; "-" cancels
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("nowBound");
        QTest::addColumn<QString>("titleName");
        QTest::addColumn<QByteArray>("written"); // what saved.txt or bound.txt holds afterwards
        // none means no file dialog is answered. untouched is bound.txt's content as the test
        // writes it, so rows expecting it prove that nothing was saved to bound.txt.
        const QStringList none;
        const QByteArray untouched("bound");

        QTest::newRow("new, cancel") << "new" << false << QStringList{"PushButtonCancle"} << none << "draft" << true
                                     << false << "Untitled.txt" << QByteArray("<none>");
        // The typed draft goes in front of the loaded "bound", and saving adds a trailing newline,
        // so bound.txt holds "draftbound\n" while New leaves an empty, unchanged Untitled.txt.
        QTest::newRow("new, save bound") << "new" << true << QStringList{"PushButtonSave"} << none << "" << false
                                         << false << "Untitled.txt" << QByteArray("draftbound\n");
        QTest::newRow("new, save unbound") << "new" << false << QStringList{"PushButtonSave"}
                                           << QStringList{"saved.txt"} << "" << false << false << "Untitled.txt"
                                           << QByteArray("draft\n");
        // Cancelling the save dialog ("-") shows the prompt again, so two clicks and two prompt
        // showings are expected, and saved.txt is never written.
        QTest::newRow("new, save cancelled, asked again, cancel")
            << "new" << false << QStringList{"PushButtonSave", "PushButtonCancle"} << QStringList{"-"} << "draft"
            << true << false << "Untitled.txt" << QByteArray("<none>");
        QTest::newRow("new, save cancelled, asked again, new file")
            << "new" << false << QStringList{"PushButtonSave", "PushButtonNewFile"} << QStringList{"-"} << "" << false
            << false << "Untitled.txt" << QByteArray("<none>");
        QTest::newRow("new, new file on bound") << "new" << true << QStringList{"PushButtonNewFile"} << none << ""
                                                << false << false << "Untitled.txt" << untouched;
        QTest::newRow("open, cancel") << "open" << true << QStringList{"PushButtonCancle"} << none << "draftbound"
                                      << true << true << "bound.txt" << untouched;
        // Saving a bound document from the open prompt only saves: no open-file answer is queued,
        // the text stays "draftbound" and bound.txt stays the document.
        QTest::newRow("open, save bound: no file dialog follows")
            << "open" << true << QStringList{"PushButtonSave"} << none << "draftbound" << false << true << "bound.txt"
            << QByteArray("draftbound\n");
        QTest::newRow("open, save unbound") << "open" << false << QStringList{"PushButtonSave"}
                                            << QStringList{"saved.txt"} << "draft" << false << true << "saved.txt"
                                            << QByteArray("draft\n");
        QTest::newRow("open, open file") << "open" << true << QStringList{"PushButtonOpenFile"}
                                         << QStringList{"other.txt"} << "other" << false << true << "other.txt"
                                         << untouched;
        // In this row the "-" answer goes to the open-file queue, because the last click names an
        // Open button.
        QTest::newRow("open, open file cancelled") << "open" << false << QStringList{"PushButtonOpenFile"}
                                                   << QStringList{"-"} << "draft" << true << false << "Untitled.txt"
                                                   << QByteArray("<none>");
        // Closing the window by its close box must act like Cancel, leaving both the text and the
        // file as they were.
        QTest::newRow("open, close box") << "open" << true << QStringList{"close box"} << none << "draftbound" << true
                                         << true << "bound.txt" << untouched;
        // Don't Save clears the changed flag without writing, so Event_CancelClose reports that
        // the close goes ahead.
        QTest::newRow("close, don't save") << "close" << true << QStringList{"PushButtonDontSave"} << none
                                           << "draftbound" << false << true << "bound.txt" << untouched;
        QTest::newRow("close, save bound") << "close" << true << QStringList{"PushButtonSave"} << none
                                           << "draftbound" << false << true << "bound.txt"
                                           << QByteArray("draftbound\n");
        QTest::newRow("close, save unbound") << "close" << false << QStringList{"PushButtonSave"}
                                             << QStringList{"saved.txt"} << "draft" << false << true << "saved.txt"
                                             << QByteArray("draft\n");
        // The close is cancelled only when the text is still changed, as with this cancelled save
        // of an unbound draft.
        QTest::newRow("close, save unbound cancelled: stays open")
            << "close" << false << QStringList{"PushButtonSave"} << QStringList{"-"} << "draft" << true << false
            << "Untitled.txt" << QByteArray("<none>");
        QTest::newRow("close, don't quit") << "close" << false << QStringList{"PushButtonCancle"} << none << "draft"
                                           << true << false << "Untitled.txt" << QByteArray("<none>");
    }
    void paths()
    {
        QFETCH(QString, command);
        QFETCH(bool, bound);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, files);
        WindowMain &w = *kit.window;
        // other.txt exists for every row so that "open, open file" can load it.
        kit.write(QStringLiteral("other.txt"), "other");
        if (bound) {
            // The text is still unchanged here, so this first OpenFile shows no prompt, and the
            // prompt count below does not include it.
            kit.person->openFileAnswers.push_back(kit.write(QStringLiteral("bound.txt"), "bound"));
            w.OpenFile();
        }
        kit.type(QStringLiteral("draft"));
        // Every prompt appears only for changed text, so this is the precondition of every row.
        QVERIFY(w.documents().TextChange());

        const char *expected = command == QStringLiteral("new")    ? "WindowNewFileDialog"
                               : command == QStringLiteral("open") ? "WindowNewOpenDialog"
                                                                   : "WindowSaveCloseDialog";
        // The handlers are used in order, one for each showing of the prompt, and each one finds
        // the expected dialog by name.
        for (const QString &click : clicks) {
            if (click == QStringLiteral("close box"))
                kit.person->dialogHandlers.push_back([](QDialog &dialog) { dialog.close(); });
            else
                kit.person->dialogHandlers.push_back(DocumentTestKit::click(QString::fromLatin1(expected), click));
        }
        for (const QString &file : files) {
            const QString answer = file == QStringLiteral("-") ? QString() : kit.path(file);
            // A cancel goes to the open-file queue only when the last click opens a file. In
            // "open, open file cancelled", "-" goes to the open-file queue; in "new, save
            // cancelled", it goes to the save queue.
            if (file == QStringLiteral("other.txt") || (file == QStringLiteral("-") && clicks.last().contains(u"Open")))
                kit.person->openFileAnswers.push_back(answer);
            else
                kit.person->saveFileAnswers.push_back(answer);
        }
        // History length before the command, used as the baseline for the final history check.
        const qsizetype snapshots = w.documents().Undo().lastIndex();

        if (command == QStringLiteral("new"))
            w.NewFile();
        else if (command == QStringLiteral("open"))
            w.OpenFile();
        else {
            // A close is cancelled exactly when the text is still marked changed afterwards.
            const bool cancelled = w.Event_CancelClose(false);
            QCOMPARE(cancelled, w.documents().TextChange());
        }

        // Each queued click and file answer must have been used; if one is left over, the command
        // asked fewer questions than the row expects.
        QVERIFY(kit.person->allAnswered());
        qsizetype promptsShown = 0;
        for (const auto &q : kit.person->asked)
            promptsShown += q.kind == Kind::Dialog;
        QCOMPARE(promptsShown, clicks.size());
        // No message box may appear on any of these routes.
        QVERIFY(kit.person->messages().isEmpty());
        QTEST(kit.text(), "text");
        QTEST(w.documents().TextChange(), "changed");
        QTEST(w.documents().AllreadySaved(), "nowBound");
        QFETCH(QString, titleName);
        // A changed document gets a star before its name, as in "Parlavox - *Untitled.txt".
        const QString mark = w.documents().TextChange() ? QStringLiteral("*") : QString();
        QCOMPARE(kit.title(), QStringLiteral("Parlavox - ") + mark + titleName);
        // A bound row reads bound.txt unless the document ended up bound to saved.txt; unbound
        // rows always read saved.txt.
        QTEST(kit.bytes(bound && !kit.window->documents().DocumentOpen().endsWith(QStringLiteral("saved.txt"))
                            ? QStringLiteral("bound.txt")
                            : QStringLiteral("saved.txt")),
              "written");
        // Only New (when it empties the text) and a loaded file cut the history back; New File
        // from the prompt empties the text as one step that Undo takes back.
        const bool emptiedKeepingHistory = command == QStringLiteral("new")
                                           && clicks.last() == QStringLiteral("PushButtonNewFile");
        // For "new, save bound" the history drops to 0. For "new, save cancelled, asked again, new
        // file" it grows by one from the snapshot count, for the emptying step.
        const bool cutBack = (command == QStringLiteral("new") && clicks.last() == QStringLiteral("PushButtonSave")
                              && !w.documents().TextChange())
                             || (command == QStringLiteral("open") && clicks.last() == QStringLiteral("PushButtonOpenFile")
                                 && !files.contains(QStringLiteral("-")));
        QCOMPARE(w.documents().Undo().lastIndex(), cutBack ? 0 : snapshots + (emptiedKeepingHistory ? 1 : 0));
    }

    // Escape answers nothing; Return is the default button, Save.
    void keyboard()
    {
        WindowMain &w = *kit.window;
        // The document is bound first, so the Save reached by Return writes bound.txt without a
        // file dialog.
        kit.person->openFileAnswers.push_back(kit.write(QStringLiteral("bound.txt"), "bound"));
        w.OpenFile();
        kit.type(QStringLiteral("x"));
        // Escape must leave the prompt open, and Return on the focused widget must activate Save
        // and hide the prompt.
        kit.person->dialogHandlers.push_back([](QDialog &dialog) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QVERIFY(dialog.isVisible());
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
            QVERIFY(!dialog.isVisible());
        });
        // Typing "x" made the text changed, so this OpenFile shows the prompt that the handler
        // answers.
        w.OpenFile();
        QVERIFY(kit.person->allAnswered());
        // "x" went in front of the loaded text, and the save added a newline.
        QCOMPARE(kit.bytes(QStringLiteral("bound.txt")), QByteArray("xbound\n"));
        QVERIFY(!w.documents().TextChange());
    }

    // "New File" keeps the history: the first Undo brings the discarded text back whole, the
    // next ones go on key press by key press.
    void newFileKeepsTheHistory()
    {
        WindowMain &w = *kit.window;
        kit.type(QStringLiteral("abc"));
        kit.person->dialogHandlers.push_back(DocumentTestKit::click(QStringLiteral("WindowNewFileDialog"), QStringLiteral("PushButtonNewFile")));
        w.NewFile();
        QCOMPARE(kit.text(), QString());
        QStringList restored;
        // The loop runs until the history is empty, so the list also proves how many steps the
        // history holds.
        while (w.documents().HasUndoSnapshots()) {
            w.UndoText();
            restored << kit.text();
        }
        // First the whole "abc" comes back in one step, then one key at a time down to the empty
        // text.
        QCOMPARE(restored, (QStringList{QStringLiteral("abc"), QStringLiteral("ab"), QStringLiteral("a"), QString()}));
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestUnsavedPrompts)
#include "test_unsaved_prompts.moc"
