// Books and documents opened, dropped and saved through the real main window.

#include "DocumentTestKit.h"
#include "ImportFixtures.h"
#include "documents/DocumentSession.h"
#include "documents/WindowOpeningDocument.h"
#include "import/DocumentImport.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

using Kind = ScriptedPlatform::Kind;

class TestImportedDocuments : public QObject
{
    Q_OBJECT

    DocumentTestKit kit;

    // The known text as a document of `kind` in the test's folder; its path.
    QString known(const QString &kind)
    {
        const QString md = kit.path(QStringLiteral("known.md"));
        if (!QFileInfo::exists(md))
            kit.write(QStringLiteral("known.md"), fixtures::knownMarkdown().toUtf8());
        const QString path = kit.path(QStringLiteral("known.") + kind);
        if (kind == QLatin1String("md"))
            return path;
        if (kind == QLatin1String("pdf"))
            fixtures::writeKnownPdf(path);
        else if (const QString failed = fixtures::pandoc(md, kind, path); !failed.isEmpty())
            qFatal("pandoc: %s", qPrintable(failed));
        return path;
    }
    // True when `text` holds the known text's words in order, with nothing between them (a
    // converter may add a title before them or a page number after).
    static bool holdsTheKnownWords(const QString &text)
    {
        const QStringList words = fixtures::wordsOf(text.split(u'\n'));
        const QStringList known = fixtures::wordsOf(fixtures::knownLines());
        for (qsizetype i = 0; i + known.size() <= words.size(); ++i)
            if (words.mid(i, known.size()) == known)
                return true;
        return false;
    }

private Q_SLOTS:
    void init() { kit.start(); }
    void cleanup() { kit.stop(); }

    void opensEachKind_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"epub", "pdf", "html", "docx", "odt", "md"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    // Open offers every readable kind first; the document's words arrive in order, the title
    // names the source, and the text counts as unsaved: it has no text file yet.
    void opensEachKind()
    {
        QFETCH(QString, kind);
        const QString source = known(kind);
        const QByteArray before = kit.bytes(QFileInfo(source).fileName());
        kit.person->openFileAnswers.push_back(source);
        kit.window->OpenFile();

        QCOMPARE(kit.person->messages(), QStringList());
        const ScriptedPlatform::Question q = kit.person->asked.first();
        QCOMPARE(q.kind, Kind::OpenFile);
        QVERIFY2(q.detail.contains(QStringLiteral(" | All readable documents (")), qPrintable(q.detail));
        QVERIFY(q.detail.endsWith(parlavox::importing::openDialogFilter()));
        QVERIFY2(holdsTheKnownWords(kit.text()), qPrintable(kit.text()));
        QCOMPARE(kit.text(), parlavox::importing::importDocument(source).text);
        QCOMPARE(kit.title(), QStringLiteral("Parlavox - *known.") + kind); // not saved as text yet
        QVERIFY(kit.window->documents().Imported());
        QVERIFY(kit.window->documents().TextChange());
        QVERIFY(!kit.window->documents().AllreadySaved());
        QCOMPARE(kit.bytes(QFileInfo(source).fileName()), before);
    }

    // Save of an imported document asks for a text file named after the source, in its folder,
    // writes the text there, and never touches the source; the text is then saved as text.
    void saveAsksForATextFileAndLeavesTheSource()
    {
        const QString source = known(QStringLiteral("epub"));
        const QByteArray before = kit.bytes(QStringLiteral("known.epub"));
        kit.person->openFileAnswers.push_back(source);
        kit.window->OpenFile();
        const QString imported = kit.text();

        kit.person->saveFileAnswers.push_back(QString()); // cancelled: still unsaved
        kit.window->SaveText();
        QVERIFY(kit.window->documents().TextChange());
        kit.person->saveFileAnswers.push_back(kit.path(QStringLiteral("known.txt")));
        kit.window->MenuSave->trigger();

        QVERIFY(kit.person->allAnswered());
        QCOMPARE(kit.person->asked.size(), 3);
        for (int i : {1, 2}) {
            QCOMPARE(kit.person->asked.at(i).kind, Kind::SaveFile);
            QCOMPARE(kit.person->asked.at(i).detail, kit.path(QStringLiteral("known.txt")) + " | Text File (*.txt)");
        }
        QCOMPARE(kit.bytes(QStringLiteral("known.epub")), before);
        QCOMPARE(kit.bytes(QStringLiteral("known.txt")), (imported + u'\n').toUtf8());
        QCOMPARE(kit.title(), QStringLiteral("Parlavox - known.txt"));
        QVERIFY(!kit.window->documents().TextChange());
        QVERIFY(!kit.window->documents().Imported());
    }

    // The unsaved-changes prompts count an imported text as unsaved.
    void newAsksAboutAnImportedText()
    {
        kit.person->openFileAnswers.push_back(known(QStringLiteral("md")));
        kit.window->OpenFile();
        const QString imported = kit.text();
        kit.person->dialogHandlers.push_back(
            DocumentTestKit::click(QStringLiteral("WindowNewFileDialog"), QStringLiteral("PushButtonCancle")));
        kit.window->NewFile();
        QVERIFY(kit.person->allAnswered());
        QCOMPARE(kit.text(), imported);
    }

    // A book dragged onto the text area and dropped adds its text at the end, as a text file's would.
    void dropOfAnEpubAppendsItsText()
    {
        const QString source = known(QStringLiteral("epub"));
        kit.type(QStringLiteral("Before the book."));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(source)});
        QWidget *target = kit.window->EditFieldMemo->viewport();
        const QPoint at(10, 10);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        QCOMPARE(kit.person->messages(), QStringList());
        QCOMPARE(kit.text(), QStringLiteral("Before the book.") + parlavox::importing::importDocument(source).text);
        QVERIFY(holdsTheKnownWords(kit.text().mid(16)));
        QCOMPARE(kit.title(), QStringLiteral("Parlavox - *Untitled.txt"));
    }

    // The command line: the first file opened, the others appended in turn.
    void filesNamedAtStartOpenThenAppend()
    {
        kit.write(QStringLiteral("a.txt"), "alpha\n");
        const QString md = known(QStringLiteral("md"));
        kit.window->documents().OpenFiles({kit.path(QStringLiteral("a.txt")), md});
        QCOMPARE(kit.person->messages(), QStringList());
        QCOMPARE(kit.title(), QStringLiteral("Parlavox - *a.txt")); // the appended text is not saved
        QCOMPARE(kit.text(), QStringLiteral("alpha\n") + parlavox::importing::importDocument(md).text);
        QVERIFY(kit.window->documents().TextChange());
    }

    // A long import shows the opening window; Cancel there leaves the document, its file, its
    // title and its state as they were. Without Cancel the same book opens through that window.
    void cancelledImportLeavesTheDocument()
    {
        WindowMain &w = *kit.window;
        kit.write(QStringLiteral("a.txt"), "alpha\n");
        QVERIFY(w.documents().LoadDocument(kit.path(QStringLiteral("a.txt"))));
        const QString text = kit.text(), title = kit.title();
        QList<QStringList> pages;
        for (int page = 0; page < 150; ++page) {
            QStringList lines;
            for (int line = 0; line < 40; ++line)
                lines << QStringLiteral("Page %1 line %2 of a long paper read aloud.").arg(page).arg(line);
            pages << lines;
        }
        const QString paper = kit.path(QStringLiteral("paper.pdf"));
        fixtures::writeLinesPdf(paper, pages);

        const int before = WindowOpeningDocument::showAfterMs;
        WindowOpeningDocument::showAfterMs = 0;
        QString shownText;
        QTimer person;
        person.setInterval(5);
        connect(&person, &QTimer::timeout, &w, [&shownText, &person] {
            auto *window = qobject_cast<WindowOpeningDocument *>(QApplication::activeModalWidget());
            if (!window)
                return;
            person.stop();
            shownText = window->StaticText1->text();
            QTest::mouseClick(window->PushButtonCancel, Qt::LeftButton);
        });
        person.start();
        QVERIFY(!w.documents().LoadDocument(paper));
        person.stop();

        QCOMPARE(shownText, QStringLiteral("Opening \u201Cpaper.pdf\u201D ..."));
        QCOMPARE(kit.text(), text);
        QCOMPARE(kit.title(), title);
        QVERIFY(!w.documents().TextChange() && !w.documents().Imported());
        QCOMPARE(kit.person->messages(), QStringList());

        QVERIFY(w.documents().LoadDocument(paper));
        WindowOpeningDocument::showAfterMs = before;
        QVERIFY(kit.text().startsWith(QStringLiteral("Page 0 line 0 of a long paper read aloud.")));
        QVERIFY(kit.text().contains(QStringLiteral("Page 149 line 39 of a long paper read aloud.")));
        QCOMPARE(kit.title(), QStringLiteral("Parlavox - *paper.pdf"));
    }

    // A damaged archive gets the importer's message naming the file, and the document, its
    // title and its unsaved state stay as they were, whether opened or dropped.
    void damagedArchiveChangesNothing_data()
    {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("opened") << false;
        QTest::newRow("dropped") << true;
    }
    void damagedArchiveChangesNothing()
    {
        QFETCH(bool, dropped);
        QByteArray epub = fixtures::epubOf({{QStringLiteral("one.xhtml"), QStringLiteral("<p>One.</p>")}},
                                           {QStringLiteral("one.xhtml")});
        epub.truncate(epub.size() / 2);
        const QString broken = kit.write(QStringLiteral("broken.epub"), epub);
        kit.type(QStringLiteral("Keep me."));
        if (dropped) {
            kit.window->EditFieldMemo_DropObject({QUrl::fromLocalFile(broken)});
        } else {
            kit.person->dialogHandlers.push_back(
                DocumentTestKit::click(QStringLiteral("WindowNewOpenDialog"), QStringLiteral("PushButtonOpenFile")));
            kit.person->openFileAnswers.push_back(broken);
            kit.window->OpenFile();
        }
        QCOMPARE(kit.person->messages().size(), 1);
        QVERIFY2(kit.person->messages().first().contains(QStringLiteral("broken.epub")),
                 qPrintable(kit.person->messages().first()));
        QCOMPARE(kit.text(), QStringLiteral("Keep me."));
        QCOMPARE(kit.title(), QStringLiteral("Parlavox - *Untitled.txt"));
        QVERIFY(kit.window->documents().TextChange());
        QVERIFY(!kit.window->documents().Imported());
    }
};

QTEST_MAIN(TestImportedDocuments)
#include "test_imported_documents.moc"
