// The document session on a bare text area, with no main window: the one "save if changed" of
// every unsaved-changes prompt, checked by the files it leaves and the title it gives.

#include "ScriptedPlatform.h"
#include "documents/DocumentSession.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Each data row gets a fresh scripted platform, temporary folder and bare QWidget holding a
// QPlainTextEdit and a DocumentSession, built in init and torn down in cleanup.
class TestDocumentSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScopedScriptedPlatform> person;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QWidget> window;
    QPlainTextEdit *text = nullptr;
    DocumentSession *documents = nullptr;
    QString title;

    QByteArray bytes(const QString &name) const
    {
        QFile file(dir->filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

private Q_SLOTS:
    void init()
    {
        QStandardPaths::setTestModeEnabled(true);
        person = std::make_unique<ScopedScriptedPlatform>();
        dir = std::make_unique<QTemporaryDir>();
        window = std::make_unique<QWidget>();
        // The text area is a child of window, so window.reset in cleanup deletes it; text is only
        // a borrowed pointer until the next init replaces it.
        text = new QPlainTextEdit(window.get());
        documents = new DocumentSession(text, window.get(), window.get());
        // Titles are caught from the signal only after construction; clearing afterwards makes a
        // row in which no title is emitted compare as "", as "nothing typed" expects.
        connect(documents, &DocumentSession::titleChanged, this, [this](const QString &t) { title = t; });
        title.clear();
        window->show();
    }
    void cleanup()
    {
        // The widgets go before the platform they may call and the folder their file lives in.
        window.reset();
        person.reset();
        dir.reset();
    }

    void saveIfChanged_data()
    {
        QTest::addColumn<QString>("bound");    // a file the text is opened from first, or none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");   // the name given to Save As; empty cancels
        QTest::addColumn<bool>("unplug");      // the bound file's folder goes before saving
        QTest::addColumn<bool>("saved");       // the answer: nothing is left unsaved
        QTest::addColumn<QString>("file");     // the file looked at afterwards
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("shownTitle"); // the last title shown; a star marks unsaved changes
        QTest::addColumn<int>("messages");

        // With nothing typed the session reports saved, writes no c.txt, emits no title and shows
        // no message.
        QTest::newRow("nothing typed: nothing to do") << "" << "" << "" << false << true << "c.txt"
                                                       << QByteArray("<none>") << "" << 0;
        QTest::newRow("new text, named") << "" << "hi" << "c.txt" << false << true << "c.txt" << QByteArray("hi\n")
                                         << "Parlavox - c.txt" << 0;
        // With no name queued Save As cancels, so the text stays unsaved and the starred
        // Untitled.txt title is shown.
        QTest::newRow("new text, naming cancelled") << "" << "hi" << "" << false << false << "c.txt"
                                                    << QByteArray("<none>") << "Parlavox - *Untitled.txt" << 0;
        QTest::newRow("bound text") << "sub/a.txt" << "!" << "" << false << true << "sub/a.txt"
                                    << QByteArray("!alpha\n") << "Parlavox - a.txt" << 0;
        // Removing sub makes the bound save fail: one message, "saved" false, and the title keeps
        // its star.
        QTest::newRow("bound text, its folder gone") << "sub/a.txt" << "!" << "" << true << false << "sub/a.txt"
                                                      << QByteArray("<none>") << "Parlavox - *a.txt" << 1;
    }
    void saveIfChanged()
    {
        QFETCH(QString, bound);
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(bool, unplug);
        if (!bound.isEmpty()) {
            QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("sub")));
            QFile file(dir->filePath(bound));
            // "alpha" has no line end, so the expected "!alpha\n" shows the line feed the save
            // adds.
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("alpha") == 5);
            file.close();
            QVERIFY(documents->LoadDocument(dir->filePath(bound)));
            // A freshly loaded file must count as unchanged.
            QVERIFY(!documents->TextChange());
        }
        // Keys go in at the caret, which is at the start after loading, so typed text ends up
        // before "alpha", as the last check expects.
        QTest::keyClicks(text, typed);
        QCOMPARE(documents->TextChange(), !typed.isEmpty());
        // An empty answer queues nothing; the column comment defines that as cancelling the
        // naming.
        if (!answer.isEmpty())
            person->saveFileAnswers.push_back(dir->filePath(answer));
        if (unplug)
            QVERIFY(QDir(dir->filePath(QStringLiteral("sub"))).removeRecursively());

        const bool saved = documents->SaveIfChanged();

        QTEST(saved, "saved");
        // Whatever the outcome, the session's changed flag must be the opposite of what
        // SaveIfChanged returned.
        QCOMPARE(documents->TextChange(), !saved);
        QFETCH(QString, file);
        QTEST(bytes(file), "content");
        QTEST(title, "shownTitle");
        QTEST(int(person->messages().size()), "messages");
        // If a name was queued it must have been taken.
        QVERIFY(person->unanswered.isEmpty() || answer.isEmpty());
        // Saving, failed or not, never alters the text: typed characters followed by the file's
        // "alpha" when one was bound.
        QCOMPARE(text->toPlainText(), (bound.isEmpty() ? QString() : QStringLiteral("alpha")).prepend(typed));
    }
};

QTEST_MAIN(TestDocumentSession)
#include "test_document_session.moc"
