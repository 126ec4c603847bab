// A document whose lines are far too long to lay out at every key is shown in pieces: some of its
// blanks are shown as line breaks. Through the real main window: the file's bytes come back
// unchanged when saved, after typing, deleting a shown break, undoing, pasting; and find, copy,
// spell check and reading see the blanks, at the text area's own positions.

#include "ScriptedPlatform.h"
#include "base/DisplayBreaks.h"
#include "base/MemoField.h"
#include "documents/DocumentSession.h"
#include "editing/EditCommands.h"
#include "shell/WindowMain.h"
#include "spelling/CheckedTextArea.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <memory>

namespace {

// Words and blanks, `chars` long (a word may be cut at the end), no line end.
QByteArray prose(qsizetype chars, int seed = 0)
{
    static const char *const words[] = {"Listen", "to", "the", "slow", "river", "and", "read", "aloud", "café",
                                        "now;", "every", "word", "is", "heard."};
    QByteArray out;
    for (int n = seed; out.size() < chars; ++n) {
        out += words[n % std::size(words)];
        out += n % 7 == 6 ? "  " : " "; // two blanks now and then
    }
    out.truncate(chars);
    return out;
}

} // namespace

class TestLongLines : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<ScopedScriptedPlatform> person;
    std::unique_ptr<WindowMain> window;

    MemoField *memo() const { return window->EditFieldMemo; }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString write(const char *name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", name);
        return file.fileName();
    }
    // The bytes Save writes: the text in the file's encoding and line ends, followed by one more
    // line end, as every saved text is.
    QByteArray savedBytes()
    {
        const QString saved = path("saved.txt");
        QFile::remove(saved);
        if (!window->documents().WriteDocument(saved))
            return QByteArrayLiteral("(not saved)");
        QFile file(saved);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArrayLiteral("(not read)");
    }
    void caretTo(int position)
    {
        QTextCursor caret = memo()->textCursor();
        caret.setPosition(position);
        memo()->setTextCursor(caret);
    }
    // The longest paragraph the text area lays out.
    int longestBlock() const
    {
        int longest = 0;
        for (QTextBlock b = memo()->document()->begin(); b.isValid(); b = b.next())
            longest = std::max(longest, b.length() - 1);
        return longest;
    }
    // The first position the text area shows as a break although the text has a blank there.
    int firstShownBreak() const
    {
        const auto *breaks = DisplayBreaks::of(memo()->document());
        return breaks && !breaks->positions().empty() ? int(breaks->positions().front()) : -1;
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
        memo()->setFocus();
    }
    void cleanup()
    {
        // The history holds the text itself, blanks and all.
        QCOMPARE(window->documents().Undo().text().toString(), window->DocumentText());
        window.reset();
        person.reset();
    }

    // Long lines are shown in pieces and saved byte for byte, whatever their line ends and
    // encoding; short lines are shown as they are.
    void openedLongLinesAreSavedByteForByte_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::addColumn<bool>("inPieces");
        const QByteArray longLine = prose(60'000);
        QTest::newRow("one long line, no line end") << longLine << QByteArray("\n") << true;
        QTest::newRow("long lines between short ones, CR LF")
            << QByteArray("Title\r\n" + longLine + "\r\n\r\n" + prose(30'000, 3) + "\r\nend\r\n") << QByteArray("\r\n")
            << true;
        QByteArray latin1 = QString::fromUtf8(longLine + "\n").toLatin1();
        QTest::newRow("Windows-1252") << latin1 << QByteArray("\n") << true;
        QTest::newRow("a line just short enough") << QByteArray(prose(DisplayBreaks::LongLine) + "\n")
                                                  << QByteArray("\n") << false;
        QTest::newRow("a long line without blanks") << QByteArray(40'000, 'x') << QByteArray("\n") << false;
    }
    void openedLongLinesAreSavedByteForByte()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, lineEnd);
        QFETCH(bool, inPieces);
        QVERIFY(window->documents().LoadDocument(write("long.txt", bytes)));
        if (inPieces)
            QVERIFY2(longestBlock() <= 2 * DisplayBreaks::PieceLength, qPrintable(QString::number(longestBlock())));
        else
            QCOMPARE(firstShownBreak(), -1);
        QCOMPARE(savedBytes(), bytes + lineEnd);
        QVERIFY(person->unanswered.isEmpty());
    }

    // Typing, deleting the blank a break shows, Undo and Redo: the bytes follow the text, never
    // the display.
    void editsChangeTheTextNotTheDisplay()
    {
        const QByteArray bytes = prose(50'000) + "\n";
        const QString opened = QString::fromUtf8(bytes);
        QVERIFY(window->documents().LoadDocument(write("long.txt", bytes)));
        const int shown = firstShownBreak();
        QVERIFY(shown > 0);
        QCOMPARE(opened.at(shown), u' ');

        // Backspace at the start of a shown piece deletes the blank before it.
        caretTo(shown + 1);
        QTest::keyClick(memo(), Qt::Key_Backspace);
        QString expected = opened;
        expected.remove(shown, 1);
        QCOMPARE(savedBytes(), expected.toUtf8() + "\n");

        // Letters typed at the end of the document, on the empty line after its last line end.
        QTextCursor end = memo()->textCursor();
        end.movePosition(QTextCursor::End);
        memo()->setTextCursor(end);
        QTest::keyClicks(memo(), QStringLiteral("ok"));
        expected += QStringLiteral("ok");
        QCOMPARE(savedBytes(), expected.toUtf8() + "\n");

        // Select across the next shown break and delete, then Undo all: the file as opened.
        const int next = firstShownBreak();
        QTextCursor span = memo()->textCursor();
        span.setPosition(next - 3);
        span.setPosition(next + 3, QTextCursor::KeepAnchor);
        memo()->setTextCursor(span);
        QTest::keyClick(memo(), Qt::Key_Delete);
        QCOMPARE(window->DocumentText(), expected.left(next - 3) + expected.mid(next + 3));
        while (window->documents().HasUndoSnapshots())
            window->UndoText();
        QCOMPARE(savedBytes(), bytes + "\n");
        // Redo brings the deletion back: a blank where a break was shown stays a blank.
        window->RedoText();
        expected = opened;
        expected.remove(shown, 1);
        QCOMPARE(savedBytes(), expected.toUtf8() + "\n");
    }

    // Find matches over a shown break, copy gives the blank, paste of a long line is shown in
    // pieces, and a dropped file's long line too.
    void findCopyPasteAndDropSeeTheBlanks()
    {
        const QByteArray bytes = prose(40'000) + "\n";
        QVERIFY(window->documents().LoadDocument(write("long.txt", bytes)));
        const int shown = firstShownBreak();
        const QString text = window->DocumentText();
        const QString across = text.mid(shown - 5, 11);
        QVERIFY(across.contains(u' '));

        caretTo(0);
        window->FindText();
        auto *field = window->findChild<QLineEdit *>(QStringLiteral("FindField"));
        QVERIFY(field);
        field->setText(across.toUpper());
        window->FindNextText();
        const int first = int(text.indexOf(across, 0, Qt::CaseInsensitive));
        QCOMPARE(memo()->textCursor().selectionStart(), first);
        QCOMPARE(memo()->textCursor().selectionEnd(), first + across.size());

        QTextCursor span = memo()->textCursor();
        span.setPosition(shown - 5);
        span.setPosition(shown + 6, QTextCursor::KeepAnchor);
        memo()->setTextCursor(span);
        edit_commands::copy(*memo());
        QCOMPARE(QApplication::clipboard()->text(), across);

        // Paste a long line of its own at the end, by the button and by the key.
        const QString pasted = QString::fromUtf8(prose(30'000, 5));
        QApplication::clipboard()->setText(pasted);
        QTextCursor end = memo()->textCursor();
        end.movePosition(QTextCursor::End);
        memo()->setTextCursor(end);
        window->PushButtonPasteMemo->click();
        QTest::keyClick(memo(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(longestBlock() <= 2 * DisplayBreaks::PieceLength);
        QCOMPARE(window->DocumentText(), text + pasted + pasted);

        // A dropped file's text is added at the end, its long line in pieces too.
        const QByteArray dropped = prose(25'000, 2);
        window->EditFieldMemo_DropObject({QUrl::fromLocalFile(write("dropped.txt", dropped))});
        QVERIFY(longestBlock() <= 2 * DisplayBreaks::PieceLength);
        QCOMPARE(savedBytes(), (text + pasted + pasted).toUtf8() + dropped + "\n");
    }

    // The spell check reads the text with its blanks, at the text area's positions: a word
    // selected by its offset is the word in the file.
    void spellCheckSeesTheText()
    {
        const QByteArray bytes = prose(30'000) + "\n";
        QVERIFY(window->documents().LoadDocument(write("long.txt", bytes)));
        CheckedTextArea checked(memo());
        const QString file = QString::fromUtf8(bytes);
        QCOMPARE(QString::fromUcs4(checked.text().data(), qsizetype(checked.text().size())), file);
        const int shown = firstShownBreak();
        const qsizetype word = file.indexOf(u' ', shown + 1) + 1; // the second word after the break
        const qsizetype length = file.indexOf(u' ', word) - word;
        checked.select(int(word), int(length));
        QCOMPARE(memo()->textCursor().selectedText(), file.mid(word, length));
    }

    // Reading moves by the text's own sentences: a blank shown as a break ends no sentence.
    void nextSentenceSkipsAShownBreak()
    {
        const QByteArray bytes = prose(30'000) + "\n";
        QVERIFY(window->documents().LoadDocument(write("long.txt", bytes)));
        const QString file = QString::fromUtf8(bytes);
        const auto *breaks = DisplayBreaks::of(memo()->document());
        // A break in the middle of a sentence.
        const auto inSentence = std::find_if(breaks->positions().begin(), breaks->positions().end(),
                                             [&](qsizetype p) { return file.at(p - 1) != u'.'; });
        QVERIFY(inSentence != breaks->positions().end());
        const qsizetype shown = *inSentence;
        qsizetype sentenceStart = file.lastIndexOf(QStringLiteral(". "), shown) + 2;
        while (file.at(sentenceStart) == u' ')
            ++sentenceStart;
        qsizetype nextSentence = file.indexOf(QStringLiteral("heard."), shown) + 6; // then "Listen"
        while (file.at(nextSentence) == u' ')
            ++nextSentence;
        caretTo(int(sentenceStart));
        window->NextSentence(); // its menu item is enabled while reading; the move is the same
        QCOMPARE(memo()->textCursor().position(), int(nextSentence));
    }

    // Reading moves by the text's own paragraphs: the pieces of a long line are one paragraph,
    // from either side and from within, across empty lines.
    void paragraphMovesSkipShownBreaks()
    {
        const QByteArray bytes = "  A short first line.\n\n" + prose(30'000) + "\n\n\nThe last line.\n";
        QVERIFY(window->documents().LoadDocument(write("paragraphs.txt", bytes)));
        const QString file = QString::fromUtf8(bytes);
        const int first = 2, longLine = int(file.indexOf(u"Listen")), last = int(file.indexOf(u"The last"));
        const auto &breaks = DisplayBreaks::of(memo()->document())->positions();
        QVERIFY(breaks.size() >= 3);
        const int withinLongLine = int(breaks[1]) + 1; // past two shown breaks

        caretTo(withinLongLine);
        window->NextParagraph();
        QCOMPARE(memo()->textCursor().position(), last);
        window->PreviousParagraph();
        QCOMPARE(memo()->textCursor().position(), longLine);
        window->PreviousParagraph();
        QCOMPARE(memo()->textCursor().position(), first);
        window->NextParagraph();
        QCOMPARE(memo()->textCursor().position(), longLine);

        caretTo(withinLongLine);
        window->PreviousParagraph();
        QCOMPARE(memo()->textCursor().position(), first);
    }
};

QTEST_MAIN(TestLongLines)
#include "test_long_lines.moc"
