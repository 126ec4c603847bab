/*
 * Drives the real main window through scripted steps, queued dialog answers and synthetic key,
 * drag and drop events, and checks the state its DocumentSession reports: bound to a file, unsaved
 * changes, title, text and the bytes on disk. init gives every slot a fresh window and temporary
 * folder holding a.txt ("alpha", no line end) and b.txt ("bravo\n"). Answers must be queued on the
 * scripted platform before the call that asks, which takes them in order and records every
 * question and message for the checks. stateTable plays step strings through run; the other slots
 * each cover one behaviour.
 */
#include "DocumentTestKit.h"
#include "documents/DocumentSession.h"
#include "documents/WindowOpeningDocument.h"
#include "import/DocumentImport.h"

#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>

using Kind = ScriptedPlatform::Kind;

class TestDocuments : public QObject
{
    Q_OBJECT

    DocumentTestKit kit;

    // Runs one step of a script: "type:TEXT", "new", "open", "save", "saveas", "drop:NAME,NAME".
    void run(const QString &step)
    {
        // run acts on the window the kit created for this slot.
        WindowMain &w = *kit.window;
        // section(':', 1) keeps everything after the first colon, so typed text may hold colons;
        // steps without a colon give an empty arg.
        const QString arg = step.section(u':', 1);
        if (step.startsWith(QStringLiteral("type:")))
            kit.type(arg);
        else if (step == QStringLiteral("new"))
            w.NewFile();
        else if (step == QStringLiteral("open"))
            w.OpenFile();
        else if (step == QStringLiteral("save"))
            w.SaveText();
        else if (step == QStringLiteral("saveas"))
            w.SaveAs();
        else if (step.startsWith(QStringLiteral("drop:"))) {
            // Drops skip the drag events and hand the URLs straight to the drop handler, in the
            // listed order.
            QList<QUrl> files;
            for (const QString &name : arg.split(u','))
                files << QUrl::fromLocalFile(kit.path(name));
            w.EditFieldMemo_DropObject(files);
        } else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
    static QStringList list(const char *spaced)
    {
        // SkipEmptyParts makes list("") an empty list rather than one empty name.
        return QString::fromLatin1(spaced).split(u' ', Qt::SkipEmptyParts);
    }
    void queue(std::deque<QString> &answers, const QStringList &names)
    {
        for (const QString &name : names)
            answers.push_back(name == QStringLiteral("-") ? QString() : kit.path(name));
    }

private Q_SLOTS:
    void init()
    {
        kit.start();
        // Written without a line end, so a saved a.txt shows exactly what the save appended.
        kit.write(QStringLiteral("a.txt"), "alpha");
        kit.write(QStringLiteral("b.txt"), "bravo\n");
    }
    void cleanup() { kit.stop(); }

    void stateTable_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("openAnswers"); // file names; "-" cancels
        QTest::addColumn<QStringList>("saveAnswers");
        QTest::addColumn<bool>("bound");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("titleName");
        QTest::addColumn<QString>("text");

        QTest::newRow("start: new, clean") << list("") << list("") << list("") << false << false << "Untitled.txt" << "";
        QTest::newRow("typing: new, changed") << list("type:hi") << list("") << list("") << false << true
                                              << "Untitled.txt" << "hi";
        QTest::newRow("new from clean") << list("new") << list("") << list("") << false << false << "Untitled.txt" << "";
        QTest::newRow("open") << list("open") << list("a.txt") << list("") << true << false << "a.txt" << "alpha";
        // Traced: typing x, Save asks a name and writes c.txt, then the cancelled Open leaves the
        // document bound to c.txt, clean, with text "x".
        QTest::newRow("open cancelled") << list("type:x save open") << list("-") << list("c.txt") << true << false
                                        << "c.txt" << "x";
        // Save of an unbound changed text asks for a name just as Save As does.
        QTest::newRow("save of new, changed is save as") << list("type:hi save") << list("") << list("c.txt") << true
                                                          << false << "c.txt" << "hi";
        QTest::newRow("save of bound, changed") << list("open type:! save") << list("a.txt") << list("") << true
                                                << false << "a.txt" << "!alpha";
        QTest::newRow("save when clean asks nothing") << list("save") << list("") << list("") << false << false
                                                      << "Untitled.txt" << "";
        // Save As asks even with nothing changed and rebinds the document from a.txt to c.txt.
        QTest::newRow("save as when clean still asks") << list("open saveas") << list("a.txt") << list("c.txt")
                                                       << true << false << "c.txt" << "alpha";
        QTest::newRow("save as cancelled") << list("type:hi saveas") << list("") << list("-") << false << true
                                           << "Untitled.txt" << "hi";
        // Dropping b.txt appends "bravo\n" after "alpha" and marks the text changed, yet it stays
        // bound to a.txt.
        QTest::newRow("drop on bound, clean") << list("open drop:b.txt") << list("a.txt") << list("") << true << true
                                              << "a.txt" << "alphabravo\n";
        // New unbinds the document, so the later Save asks for a name instead of writing a.txt.
        QTest::newRow("after new, save asks for a name") << list("open new type:z save") << list("a.txt")
                                                         << list("c.txt") << true << false << "c.txt" << "z";
    }
    void stateTable()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, openAnswers);
        QFETCH(QStringList, saveAnswers);
        // All answers go in before the first step; steps take them in queue order.
        queue(kit.person->openFileAnswers, openAnswers);
        queue(kit.person->saveFileAnswers, saveAnswers);
        for (const QString &step : steps)
            run(step);
        // Every queued answer must have been used and no message shown in any row.
        QVERIFY(kit.person->allAnswered());
        QVERIFY(kit.person->messages().isEmpty());
        for (const ScriptedPlatform::Question &q : kit.person->asked) {
            if (q.kind == Kind::OpenFile) {
                QCOMPARE(q.caption, QStringLiteral("Select Text File"));
                // Every readable kind first, the text files among the entries that follow.
                QVERIFY2(q.detail.endsWith(QStringLiteral("| ") + parlavox::importing::openDialogFilter())
                             && q.detail.contains(QStringLiteral(";;Text files (*.asc *.ascii *.bas *.c *.class *.cp "
                                                                 "*.cpp *.h *.hp *.hpp *.i3 *.java *.m2 *.m3 *.mak "
                                                                 "*.text *.txt);;")),
                         qPrintable(q.detail));
            } else if (q.kind == Kind::SaveFile) {
                // Every save dialog here proposes Untitled.txt, also the Save As of a document
                // bound to a.txt.
                QVERIFY2(q.detail.endsWith(QStringLiteral("/Untitled.txt | Text File (*.txt)")), qPrintable(q.detail));
            }
        }
        QTEST(kit.window->documents().AllreadySaved(), "bound");
        QTEST(kit.window->documents().TextChange(), "changed");
        QFETCH(QString, titleName);
        // A star appears before the name only when there are unsaved changes.
        const QString mark = kit.window->documents().TextChange() ? QStringLiteral("*") : QString();
        QCOMPARE(kit.title(), QStringLiteral("Parlavox - ") + mark + titleName);
        QTEST(kit.text(), "text");
        // A bound document's file name must be the name in the title.
        if (kit.window->documents().AllreadySaved())
            QCOMPARE(QFileInfo(kit.window->documents().DocumentOpen()).fileName(), titleName);
    }

    void savedBytes_data()
    {
        QTest::addColumn<QByteArray>("original"); // a file opened first; empty: none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("typed text") << QByteArray() << "Hello\tworld" << QByteArray("Hello\tworld\n");
        // Every save ends the text with one line feed, so even an empty document writes "\n".
        QTest::newRow("empty document: one line feed") << QByteArray() << "" << QByteArray("\n");
        QTest::newRow("reopened, no edits: one more line feed") << QByteArray("two\nlines\n") << ""
                                                                 << QByteArray("two\nlines\n\n");
        QTest::newRow("no-break spaces and line separators kept")
            << QByteArray("a\xC2\xA0" "b\xE2\x80\xA8" "c") << "" << QByteArray("a\xC2\xA0" "b\xE2\x80\xA8" "c\n");
        // An é stored as one byte stays one byte: the file's own encoding is kept when saving.
        QTest::newRow("Windows-1252 file stays Windows-1252") << QByteArray("caf\xE9") << "!"
                                                              << QByteArray("!caf\xE9\n");
        QTest::newRow("UTF-8 with a stray byte keeps every byte")
            << QByteArray("caf\xC3\xA9 \xE2\x80\x94 ok\n\xFF\n") << "!"
            << QByteArray("!caf\xC3\xA9 \xE2\x80\x94 ok\n\xFF\n\n");
        QTest::newRow("CR LF ends kept, also on new lines") << QByteArray("one\r\ntwo") << "0\n"
                                                            << QByteArray("0\r\none\r\ntwo\r\n");
        QTest::newRow("UTF-16 kept") << QByteArray("\xFF\xFEh\0i\0", 6) << "!"
                                     << QByteArray("\xFF\xFE!\0h\0i\0\n\0", 10);
    }
    void savedBytes()
    {
        QFETCH(QByteArray, original);
        QFETCH(QString, typed);
        // An empty original skips Open, so the row starts from the untitled document.
        if (!original.isEmpty()) {
            kit.person->openFileAnswers.push_back(kit.write(QStringLiteral("orig.txt"), original));
            kit.window->OpenFile();
        }
        // Line breaks go in as Return presses, one between each pair of pieces: "0\n" splits into
        // "0" and "".
        const QStringList lines = typed.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(kit.window->EditFieldMemo, Qt::Key_Return);
            // Keys go in at the caret, which sits at the start after Open, so typed text precedes
            // the file's text, as in "!caf\xE9".
            kit.type(lines[i]);
        }
        kit.person->saveFileAnswers.push_back(kit.path(QStringLiteral("out.txt")));
        // Save As asks even with no changes, so every row writes out.txt.
        kit.window->SaveAs();
        QTEST(kit.bytes(QStringLiteral("out.txt")), "written");
    }

    // The title names an encoding other than UTF-8; a text that gained a character the file's
    // encoding cannot hold is saved as UTF-8 after saying so, and the title follows.
    void encodingOfTheDocument()
    {
        WindowMain &w = *kit.window;
        kit.person->openFileAnswers.push_back(kit.write(QStringLiteral("old.txt"), "caf\xE9\r\n"));
        w.OpenFile();
        // A non-UTF-8 encoding is named in parentheses after the file name.
        QCOMPARE(kit.title(), QStringLiteral("Parlavox - old.txt (Windows-1252)"));
        // A key of a Hungarian keyboard: keyClicks knows Latin-1 only.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u0151"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u0151"));
        // The event goes straight to the text area, carrying the character as its text.
        QApplication::sendEvent(w.EditFieldMemo, &press);
        QApplication::sendEvent(w.EditFieldMemo, &release);
        QVERIFY(w.documents().TextChange());
        w.SaveText();
        // Exactly one message says the encoding changed.
        QCOMPARE(kit.person->messages().size(), 1);
        QVERIFY2(kit.person->messages().first().contains(QStringLiteral("saved as UTF-8")),
                 qPrintable(kit.person->messages().first()));
        // ő as C5 91, é recoded from E9 to C3 A9, CR LF kept, and one more CR LF appended by the
        // save.
        QCOMPARE(kit.bytes(QStringLiteral("old.txt")), QByteArray("\xC5\x91" "caf\xC3\xA9\r\n\r\n"));
        // Once the file is UTF-8 the encoding drops out of the title.
        QCOMPARE(kit.title(), QStringLiteral("Parlavox - old.txt"));
        w.NewFile();
        QCOMPARE(kit.title(), QStringLiteral("Parlavox - Untitled.txt"));
    }

    // A read that takes a while shows its progress; Cancel there leaves the document, its file,
    // its title and its state as they were. Also when the read has already ended by then.
    void cancelledOpenLeavesTheDocument()
    {
        WindowMain &w = *kit.window;
        kit.person->openFileAnswers.push_back(kit.path(QStringLiteral("a.txt")));
        // Open, edit and save first, so the state to keep is a bound, clean, edited a.txt.
        w.OpenFile();
        kit.type(QStringLiteral("edited "));
        w.SaveText();
        const QString text = kit.text(), title = kit.title();
        // Sparse: quick to make, yet its read lasts well past the window's first appearance.
        const QString large = kit.write(QStringLiteral("large.txt"), QByteArray());
        // 256 << 20 bytes is 256 MiB of holes: instant to create, slow to read.
        QVERIFY(QFile(large).resize(qint64(256) << 20));

        const int before = WindowOpeningDocument::showAfterMs;
        // With no delay the progress window appears at once; the old value goes back afterwards so
        // later tests see it unchanged.
        WindowOpeningDocument::showAfterMs = 0;
        bool shown = false;
        // A 5 ms timer plays the person: LoadDocument must keep the event loop running for it to
        // fire and find the modal window.
        QTimer person;
        person.setInterval(5);
        connect(&person, &QTimer::timeout, &w, [&shown, &person] {
            // The cast yields null while no modal window, or another kind, is active; the timer
            // then tries again.
            auto *window = qobject_cast<WindowOpeningDocument *>(QApplication::activeModalWidget());
            if (!window)
                return;
            // Stopped before the click so Cancel is pressed once.
            person.stop();
            shown = window->windowTitle() == QStringLiteral("Opening a Document");
            QTest::mouseClick(window->PushButtonCancel, Qt::LeftButton);
        });
        person.start();
        // LoadDocument returns only after the read ends or is cancelled; the timer does its work
        // from inside it.
        w.LoadDocument(large);
        person.stop();
        WindowOpeningDocument::showAfterMs = before;

        // shown also requires the expected window title, not just some opening window.
        QVERIFY(shown);
        QCOMPARE(kit.text(), text);
        QCOMPARE(kit.title(), title);
        QCOMPARE(w.documents().DocumentOpen(), kit.path(QStringLiteral("a.txt")));
        QVERIFY(!w.documents().TextChange());
        QVERIFY(kit.person->messages().isEmpty());
        // The progress window must be closed once the call returns.
        QVERIFY(QApplication::activeModalWidget() == nullptr);

        // Without Cancel a file opens through the same window.
        QByteArray lines;
        // 65536 lines of 57 bytes, about 3.7 MB, opened with no delay on the window and nobody
        // pressing Cancel.
        for (int i = 0; i < 65536; ++i)
            lines += "a line of the large document, long enough to read aloud.\n";
        WindowOpeningDocument::showAfterMs = 0;
        w.LoadDocument(kit.write(QStringLiteral("lines.txt"), lines));
        WindowOpeningDocument::showAfterMs = before;
        // The whole text arrives, its final line feed included.
        QCOMPARE(kit.text(), QString::fromLatin1(lines));
        QCOMPARE(kit.title(), QStringLiteral("Parlavox - lines.txt"));
    }

    // A save that fails keeps the old file, the text, the flags and the title, and says why.
    void failedSave_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("folder gone") << "folder gone";
        QTest::newRow("disk full") << "disk full";
        QTest::newRow("save as into a missing folder") << "missing folder";
    }
    void failedSave()
    {
        QFETCH(QString, how);
        WindowMain &w = *kit.window;
        // The bound file lives in sub so the folder can vanish under it.
        QDir(kit.dir->path()).mkdir(QStringLiteral("sub"));
        const QString bound = kit.write(QStringLiteral("sub/doc.txt"), "old\n");
        // The missing-folder case stays untitled, so Save turns into Save As.
        if (how != QStringLiteral("missing folder")) {
            kit.person->openFileAnswers.push_back(bound);
            w.OpenFile();
        }
        // 20000 characters are well over the 1024-byte limit used in the disk-full case.
        w.EditFieldMemo->insertPlainText(QString(20000, u'n'));
        const bool wasBound = w.documents().AllreadySaved();
        const QString title = kit.title(), text = kit.text();

        QString named = bound;
        if (how == QStringLiteral("folder gone")) {
            // Renamed, not removed: the path bound to the document no longer exists.
            QVERIFY(QDir(kit.dir->path()).rename(QStringLiteral("sub"), QStringLiteral("moved")));
            w.SaveText();
        } else if (how == QStringLiteral("disk full")) {
            rlimit old{};
            getrlimit(RLIMIT_FSIZE, &old);
            // With SIGXFSZ ignored, going past the file size limit fails the write with an error
            // instead of ending the process.
            const auto handler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = old;
            small.rlim_cur = 1024;
            // The limit covers this whole process, so it is raised again straight after the one
            // save.
            setrlimit(RLIMIT_FSIZE, &small);
            w.SaveText();
            setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, handler);
            // After the failed write the file still holds its old four bytes.
            QCOMPARE(kit.bytes(QStringLiteral("sub/doc.txt")), QByteArray("old\n"));
        } else {
            // The folder nowhere is never created, so writing there fails.
            named = kit.path(QStringLiteral("nowhere/new.txt"));
            kit.person->saveFileAnswers.push_back(named);
            w.SaveText();
        }
        QCOMPARE(kit.person->messages().size(), 1);
        // The single message names the path that could not be written.
        QVERIFY2(kit.person->messages().first().contains(named), qPrintable(kit.person->messages().first()));
        QVERIFY(w.documents().TextChange());
        QCOMPARE(w.documents().AllreadySaved(), wasBound);
        QCOMPARE(kit.title(), title);
        QCOMPARE(kit.text(), text);
        // The document stays bound to its original path, not to the moved copy.
        if (wasBound)
            QCOMPARE(w.documents().DocumentOpen(), bound);
    }

    // A file that cannot be read is named in a message and nothing else changes.
    void unreadableFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("name");
        QTest::newRow("open a missing file") << "open" << "missing.txt";
        QTest::newRow("open a folder") << "open" << "folder.txt";
        QTest::newRow("drop a missing file") << "drop" << "missing.txt";
    }
    void unreadableFile()
    {
        QFETCH(QString, how);
        QFETCH(QString, name);
        // A folder with a .txt name is a name that exists yet cannot be read as a file.
        QDir(kit.dir->path()).mkdir(QStringLiteral("folder.txt"));
        kit.person->openFileAnswers.push_back(kit.path(QStringLiteral("a.txt")));
        // Opening a.txt first gives the bound, clean state that must survive.
        kit.window->OpenFile();
        const QString title = kit.title(), text = kit.text();
        if (how == QStringLiteral("open")) {
            kit.person->openFileAnswers.push_back(kit.path(name));
            kit.window->OpenFile();
        } else {
            // Dropped through the handler directly, with no drag events.
            kit.window->EditFieldMemo_DropObject({QUrl::fromLocalFile(kit.path(name))});
        }
        QCOMPARE(kit.person->messages().size(), 1);
        QVERIFY(kit.person->messages().first().contains(kit.path(name)));
        QCOMPARE(kit.text(), text);
        QCOMPARE(kit.title(), title);
        QVERIFY(!kit.window->documents().TextChange());
        // Still clean and still bound to a.txt afterwards.
        QVERIFY(kit.window->documents().AllreadySaved());
        QCOMPARE(kit.window->documents().DocumentOpen(), kit.path(QStringLiteral("a.txt")));
    }

    // Open Recent: the last ten documents opened or saved, newest first, missing ones left out;
    // the list outlives the window; an item opens its file through the unsaved-changes question.
    void openRecent()
    {
        QTemporaryDir state;
        // The recent list is kept under XDG_STATE_HOME; pointing it at a temporary folder before
        // building the window keeps the person's own list out.
        qputenv("XDG_STATE_HOME", state.path().toUtf8());
        // A window built after the variable is set; the kit's first window is destroyed.
        kit.window = std::make_unique<WindowMain>();
        const auto shown = [this] {
            // aboutToShow makes the menu rebuild its items without opening it.
            Q_EMIT kit.window->MenuOpenRecent->aboutToShow();
            QStringList captions;
            for (QAction *item : kit.window->MenuOpenRecent->actions())
                captions << item->text();
            return captions;
        };
        // An empty list shows a single placeholder item.
        QCOMPARE(shown(), QStringList{QStringLiteral("&No Recent Documents")});
        // Traced: twelve opens and one save give thirteen entries; ten are kept, saved.txt and
        // doc12 down to doc4; doc11 is deleted, leaving nine and no refill from doc3.
        for (int i = 1; i <= 12; ++i) {
            kit.person->openFileAnswers.push_back(kit.write(QStringLiteral("doc%1.txt").arg(i), "text"));
            kit.window->OpenFile();
        }
        kit.person->saveFileAnswers.push_back(kit.path(QStringLiteral("saved.txt")));
        kit.window->SaveAs();
        QFile::remove(kit.path(QStringLiteral("doc11.txt")));
        // Captions number from 1 with an accelerator, then two spaces and the file name.
        const QStringList expected{QStringLiteral("&1  saved.txt"), QStringLiteral("&2  doc12.txt"),
                                   QStringLiteral("&3  doc10.txt"), QStringLiteral("&4  doc9.txt"),
                                   QStringLiteral("&5  doc8.txt"),  QStringLiteral("&6  doc7.txt"),
                                   QStringLiteral("&7  doc6.txt"),  QStringLiteral("&8  doc5.txt"),
                                   QStringLiteral("&9  doc4.txt")};
        QCOMPARE(shown(), expected);
        // Kept whole on disk, one absolute path a line, the missing file gone from it.
        QFile list(state.filePath(QStringLiteral("Parlavox/recent-documents")));
        QVERIFY(list.open(QIODevice::ReadOnly));
        const QByteArray bytes = list.readAll();
        // Nine lines: the missing doc11 is dropped from the file, not only from the menu.
        QCOMPARE(bytes.count('\n'), 9);
        // The newest entry is first, as an absolute path in the file system's encoding.
        QVERIFY(bytes.startsWith(QFile::encodeName(kit.path(QStringLiteral("saved.txt"))) + '\n'));
        QVERIFY(!bytes.contains("doc11.txt"));

        // A new window finds the list; with unsaved changes the item asks first.
        kit.window = std::make_unique<WindowMain>();
        QCOMPARE(shown(), expected);
        kit.window->show();
        kit.type(QStringLiteral("unsaved"));
        // Item 1 is doc12; cancelling the prompt keeps the unsaved text.
        kit.person->dialogHandlers.push_back(DocumentTestKit::click(QStringLiteral("WindowNewOpenDialog"), QStringLiteral("PushButtonCancle")));
        kit.window->MenuOpenRecent->actions().at(1)->trigger();
        QCOMPARE(kit.text(), QStringLiteral("unsaved"));
        // Choosing to open the file goes ahead without saving "unsaved", loading doc12's text.
        kit.person->dialogHandlers.push_back(DocumentTestKit::click(QStringLiteral("WindowNewOpenDialog"), QStringLiteral("PushButtonOpenFile")));
        kit.window->MenuOpenRecent->actions().at(1)->trigger();
        QCOMPARE(kit.text(), QStringLiteral("text"));
        QCOMPARE(kit.title(), QStringLiteral("Parlavox - doc12.txt"));
        QVERIFY(kit.person->allAnswered());

        // A link in place of the list is neither read nor written through.
        const QString listPath = state.filePath(QStringLiteral("Parlavox/recent-documents"));
        const QString elsewhere = kit.write(QStringLiteral("elsewhere.txt"), "keep\n");
        QVERIFY(QFile::remove(listPath));
        // The list file becomes a link to another file.
        QVERIFY(QFile::link(elsewhere, listPath));
        kit.window = std::make_unique<WindowMain>();
        // The link is not followed, so the list reads as empty.
        QCOMPARE(shown(), QStringList{QStringLiteral("&No Recent Documents")});
        kit.person->openFileAnswers.push_back(kit.path(QStringLiteral("doc1.txt")));
        kit.window->OpenFile();
        // Opening a file adds an entry, yet the link's target keeps its bytes and the link stays
        // in place.
        QCOMPARE(kit.bytes(QStringLiteral("elsewhere.txt")), QByteArray("keep\n"));
        QVERIFY(QFileInfo(listPath).isSymLink());
        qunsetenv("XDG_STATE_HOME");
    }

    // A star before the name marks unsaved changes, from the first key press to the next save.
    void titleMarksUnsavedChanges()
    {
        WindowMain &w = *kit.window;
        kit.person->openFileAnswers.push_back(kit.write(QStringLiteral("notes.txt"), "abc"));
        w.OpenFile();
        QCOMPARE(kit.title(), QStringLiteral("Parlavox - notes.txt"));
        kit.type(QStringLiteral("d"));
        // The first key press adds the star.
        QCOMPARE(kit.title(), QStringLiteral("Parlavox - *notes.txt"));
        w.SaveText();
        // Saving removes it again.
        QCOMPARE(kit.title(), QStringLiteral("Parlavox - notes.txt"));
        w.NewFile();
        kit.type(QStringLiteral("x"));
        // An untitled document gets the star too.
        QCOMPARE(kit.title(), QStringLiteral("Parlavox - *Untitled.txt"));
    }

    // A file that is not text (NUL bytes, mostly control characters) opens only when the person
    // says so; a text in UTF-16, whose bytes hold NULs too, opens without a question.
    void fileThatIsNotTextAsksFirst_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("answer");
        // A seven-byte header, then 600 bytes cycling through 0 to 31: NULs and other control
        // characters throughout.
        QByteArray program("\x7F" "ELF\x02\x01\x01", 7);
        for (int i = 0; i < 600; ++i)
            program.append(char(i % 32));
        // UTF-16 with its byte order mark holds a NUL in every other byte, yet must count as text.
        const QByteArray utf16("\xFF\xFEh\0i\0\n\0", 8);
        QTest::newRow("open, answered No") << "open" << program << true << false;
        QTest::newRow("open, answered Yes") << "open" << program << true << true;
        QTest::newRow("drop, answered No") << "drop" << program << true << false;
        QTest::newRow("drop, answered Yes") << "drop" << program << true << true;
        QTest::newRow("UTF-16 text") << "open" << utf16 << false << false;
    }
    void fileThatIsNotTextAsksFirst()
    {
        QFETCH(QString, how);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, asked);
        QFETCH(bool, answer);
        const QString file = kit.write(QStringLiteral("a.bin.txt"), bytes);
        const QString text = kit.text(), title = kit.title();
        // A yes/no answer is queued only where a question is expected; allAnswered then shows it
        // was used.
        if (asked)
            kit.person->yesNoAnswers.push_back(answer);
        if (how == QStringLiteral("open")) {
            kit.person->openFileAnswers.push_back(file);
            kit.window->OpenFile();
        } else {
            kit.window->EditFieldMemo_DropObject({QUrl::fromLocalFile(file)});
        }
        QVERIFY(kit.person->allAnswered());
        QList<ScriptedPlatform::Question> questions;
        // Only questions count, since the Open dialog is also recorded in asked.
        for (const auto &q : std::as_const(kit.person->asked))
            if (q.kind == ScriptedPlatform::Kind::Question)
                questions << q;
        QCOMPARE(questions.size(), asked ? 1 : 0);
        if (asked)
            QCOMPARE(questions.first().caption,
                     QStringLiteral("\u201C%1\u201D does not look like text. Open it anyway?")
                         .arg(QDir::toNativeSeparators(file)));
        // The file opens when no question was asked or the answer was Yes.
        const bool opened = !asked || answer;
        QCOMPARE(kit.text() != text, opened);
        if (how == QStringLiteral("open"))
            QCOMPARE(kit.title() != title, opened);
        QVERIFY(kit.person->messages().isEmpty());
    }

    // Files dropped on the text area land at the very end, in the order delivered, whatever
    // the caret; files of other types are refused.
    void dropOnTheTextArea()
    {
        WindowMain &w = *kit.window;
        // The upper-case extension is accepted as a text file.
        kit.write(QStringLiteral("c.TXT"), "charlie");
        kit.write(QStringLiteral("picture.png"), "not text");
        kit.type(QStringLiteral("start "));
        QTextCursor caret = w.EditFieldMemo->textCursor();
        // The caret is put inside the typed text to show that drops ignore it.
        caret.setPosition(2);
        w.EditFieldMemo->setTextCursor(caret);
        // The undo history's last index before the drop, used to count the new steps.
        const qsizetype snapshots = w.documents().Undo().lastIndex();

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(kit.path(QStringLiteral("b.txt"))),
                      QUrl::fromLocalFile(kit.path(QStringLiteral("picture.png"))),
                      QUrl::fromLocalFile(kit.path(QStringLiteral("c.TXT")))});
        QWidget *target = w.EditFieldMemo->viewport();
        const QPoint at(10, 10);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Sent to the viewport as a real drag would be; the enter is accepted because at least one
        // file is text.
        QCoreApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);

        // b.txt then c.TXT appended after "start " in delivered order; picture.png adds nothing.
        QCOMPARE(kit.text(), QStringLiteral("start bravo\ncharlie"));
        QVERIFY(w.documents().TextChange());
        // The drop is a step of its own: one Undo takes it back.
        QCOMPARE(w.documents().Undo().lastIndex(), snapshots + 1);
        QCOMPARE(kit.title(), QStringLiteral("Parlavox - *Untitled.txt"));

        QMimeData onlyPicture;
        onlyPicture.setUrls({QUrl::fromLocalFile(kit.path(QStringLiteral("picture.png")))});
        QDragEnterEvent refused(at, Qt::CopyAction, &onlyPicture, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &refused);
        // A drag holding no text file at all is refused at enter.
        QVERIFY(!refused.isAccepted());
    }
};

QTEST_MAIN(TestDocuments)
#include "test_documents.moc"
