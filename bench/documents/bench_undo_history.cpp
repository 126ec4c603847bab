// The undo history with a 10 MB document: 10,000 key presses typed into the middle of the text,
// then Undo for each of them; first in the history alone, then in the real main window. Beside
// them, in the same run, the literal history that keeps a full copy of the text per key press
// and sets the whole text back on Undo, for 100 key presses.

#include "BenchReport.h"
#include "BenchWindow.h"
#include "document/UndoHistory.h"
#include "base/MemoField.h"
#include "shell/WindowMain.h"
#include "documents/DocumentSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QTextCursor>

#include <vector>

namespace {

const qsizetype DocumentChars = bench::sized<qsizetype>(10'000'000, 200'000);
const int KeyPresses = bench::sized(10'000, 200);
const int FullCopyKeyPresses = bench::sized(100, 10);
constexpr int FullCopyUndos = 3;

QString document()
{
    const QString line = QStringLiteral("The quick brown fox jumps over the lazy dog, and reads aloud.\n");
    QString text;
    text.reserve(DocumentChars);
    while (text.size() + line.size() <= DocumentChars)
        text += line;
    text += QString(DocumentChars - text.size(), u'x');
    return text;
}

// The n-th key of a person typing: letters and spaces, a Return now and then, a Backspace.
Qt::Key keyAt(int n)
{
    if (n % 61 == 60)
        return Qt::Key_Return;
    if (n % 17 == 16)
        return Qt::Key_Backspace;
    return n % 6 == 5 ? Qt::Key_Space : Qt::Key(Qt::Key_A + n % 26);
}

QString keyText(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Return: return QStringLiteral("\n");
    case Qt::Key_Space: return QStringLiteral(" ");
    case Qt::Key_Backspace: return QString();
    default: return QString(QChar(u'a' + (key - Qt::Key_A)));
    }
}

void press(QPlainTextEdit *memo, int n)
{
    const Qt::Key key = keyAt(n);
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : keyText(key));
    QApplication::sendEvent(memo, &event);
}

void caretToMiddle(QPlainTextEdit *memo)
{
    QTextCursor caret = memo->textCursor();
    caret.setPosition(int(DocumentChars / 2));
    memo->setTextCursor(caret);
}

double ms(const QElapsedTimer &clock)
{
    return clock.nsecsElapsed() / 1e6;
}

struct Times {
    std::vector<double> key, keyOwnWork, undo;
    size_t bytes = 0;
    QString typed;                 // the text after the key presses
    std::vector<TextEdit> restores; // what each Undo put back, in order
};

// The history by itself, fed the same edits the text area would report.
Times historyAlone(const QString &text)
{
    Times t;
    UndoHistory history;
    history.textChanged(0, 0, text);
    qsizetype caret = DocumentChars / 2;
    for (int n = 0; n < KeyPresses; ++n) {
        QElapsedTimer clock;
        clock.start();
        history.takeSnapshot();
        const Qt::Key key = keyAt(n);
        if (key == Qt::Key_Backspace) {
            history.textChanged(caret - 1, 1, {});
            --caret;
        } else {
            history.textChanged(caret, 0, keyText(key));
            ++caret;
        }
        t.key.push_back(ms(clock));
    }
    t.bytes = history.memoryBytes();
    for (int n = 0; n < KeyPresses; ++n) {
        QElapsedTimer clock;
        clock.start();
        const TextEdit edit = history.lastSnapshotEdit();
        history.textChanged(edit.position, edit.removed, edit.inserted);
        history.removeLast();
        t.undo.push_back(ms(clock));
    }
    if (history.text().toString() != text)
        qFatal("the history alone did not restore the document");
    return t;
}

// The main window; the work of its own handlers is timed apart from the text area's.
Times inTheWindow(const QString &text)
{
    Times t;
    WindowMain window;
    bench::openAsTheProgramDoes(window);
    MemoField *memo = window.EditFieldMemo;
    memo->setPlainText(text);
    caretToMiddle(memo);

    double own = 0;
    memo->onKeyDown = [&](QKeyEvent *key) {
        QElapsedTimer clock;
        clock.start();
        const bool stop = window.EditFieldMemo_KeyDown(key);
        own += ms(clock);
        return stop;
    };
    QObject::disconnect(memo->document(), &QTextDocument::contentsChange, &window.documents(), nullptr);
    QObject::connect(memo->document(), &QTextDocument::contentsChange, &window, [&](int p, int r, int a) {
        QElapsedTimer clock;
        clock.start();
        window.documents().EditFieldMemo_ContentsChange(p, r, a);
        own += ms(clock);
    });
    QObject::disconnect(memo, &QPlainTextEdit::textChanged, &window, nullptr);
    QObject::connect(memo, &QPlainTextEdit::textChanged, &window, [&] {
        QElapsedTimer clock;
        clock.start();
        window.EditFieldMemo_TextChange();
        own += ms(clock);
    });

    for (int n = 0; n < KeyPresses; ++n) {
        own = 0;
        QElapsedTimer clock;
        clock.start();
        press(memo, n);
        t.key.push_back(ms(clock));
        t.keyOwnWork.push_back(own);
    }
    t.bytes = window.documents().Undo().memoryBytes();
    t.typed = window.DocumentText();
    for (int n = 0; n < KeyPresses; ++n) {
        t.restores.push_back(window.documents().Undo().lastSnapshotEdit());
        QElapsedTimer clock;
        clock.start();
        window.UndoText();
        t.undo.push_back(ms(clock));
    }
    if (window.DocumentText() != text)
        qFatal("Undo in the window did not restore the document");
    return t;
}

// The same key presses in a text area with no history at all: the text area's own cost.
std::vector<double> bareTextArea(const QString &text)
{
    WindowMain window; // for the same font and size
    bench::openAsTheProgramDoes(window);
    QPlainTextEdit bare(window.EditFieldMemo->parentWidget());
    bare.setGeometry(window.EditFieldMemo->geometry());
    bare.setFont(window.EditFieldMemo->font());
    bare.setUndoRedoEnabled(false);
    bare.show();
    bare.setPlainText(text);
    caretToMiddle(&bare);
    std::vector<double> key;
    for (int n = 0; n < KeyPresses; ++n) {
        QElapsedTimer clock;
        clock.start();
        press(&bare, n);
        key.push_back(ms(clock));
    }
    return key;
}

// The same restores made in a text area with no history, caret to the end after each, as Undo
// does: the text area's own cost of an Undo.
std::vector<double> bareRestores(const Times &window)
{
    WindowMain owner;
    bench::openAsTheProgramDoes(owner);
    QPlainTextEdit bare(owner.EditFieldMemo->parentWidget());
    bare.setGeometry(owner.EditFieldMemo->geometry());
    bare.setFont(owner.EditFieldMemo->font());
    bare.setUndoRedoEnabled(false);
    bare.show();
    bare.setPlainText(window.typed);
    std::vector<double> undo;
    for (const TextEdit &edit : window.restores) {
        QElapsedTimer clock;
        clock.start();
        QTextCursor span(bare.document());
        span.setPosition(int(edit.position));
        span.setPosition(int(edit.position + edit.removed), QTextCursor::KeepAnchor);
        span.insertText(edit.inserted);
        QTextCursor caret = bare.textCursor();
        caret.movePosition(QTextCursor::End);
        bare.setTextCursor(caret);
        undo.push_back(ms(clock));
    }
    return undo;
}

// The literal history: a full copy of the text before every key press; Undo sets it back whole.
Times fullCopies(const QString &text)
{
    Times t;
    WindowMain window;
    bench::openAsTheProgramDoes(window);
    MemoField *memo = window.EditFieldMemo;
    memo->setPlainText(text);
    caretToMiddle(memo);
    QStringList copies;
    for (int n = 0; n < FullCopyKeyPresses; ++n) {
        QElapsedTimer clock;
        clock.start();
        copies << memo->toPlainText();
        t.keyOwnWork.push_back(ms(clock));
        press(memo, n);
    }
    for (const QString &copy : copies)
        t.bytes += size_t(copy.capacity()) * sizeof(QChar);
    for (int n = 0; n < FullCopyUndos; ++n) {
        QElapsedTimer clock;
        clock.start();
        memo->setPlainText(copies.takeLast());
        t.undo.push_back(ms(clock));
    }
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    bench::NoWaitPlatform noOne;
    const QString text = document();

    const Times alone = historyAlone(text);
    const Times window = inTheWindow(text);
    const std::vector<double> bare = bareTextArea(text);
    const std::vector<double> bareUndo = bareRestores(window);
    const Times copies = fullCopies(text);

    const double mb = 1024.0 * 1024.0;
    const double historyMb = window.bytes / mb;
    const double copiesMb = copies.bytes / mb * (double(KeyPresses) / FullCopyKeyPresses);
    bench::report({"undo history memory after 10000 key presses, 10 MB text (the copy of the current text included)",
                   historyMb, "MB", "full copy per key press (100 measured, scaled to 10000)", copiesMb, "< 50 MB",
                   historyMb < 50});

    const double copyKey = bench::percentile(copies.keyOwnWork, 99);
    const double aloneKey = bench::percentile(alone.key, 99);
    bench::report({"key press p99, history alone", aloneKey, "ms", "full copy of the text", copyKey, "< 5 ms",
                   aloneKey < 5});
    const double ownKey = bench::percentile(window.keyOwnWork, 99);
    bench::report({"key press p99 in the window, the program's own handlers (snapshot, history, change handler)",
                   ownKey, "ms", "full copy of the text", copyKey, "< 5 ms", ownKey < 5});
    const double wholeKey = bench::median(window.key), bareKey = bench::median(bare);
    std::printf("(key press median in the window, text area included: %.3f ms; same keys, no history: %.3f ms)\n",
                wholeKey, bareKey);

    const double copyUndo = bench::percentile(copies.undo, 99);
    const double aloneUndo = bench::percentile(alone.undo, 99);
    bench::report({"undo p99, history alone", aloneUndo, "ms", "setting the whole text back", copyUndo, "< 20 ms",
                   aloneUndo < 20});
    const double windowUndo = bench::percentile(window.undo, 99);
    bench::report({"undo p99 in the window, text area included", windowUndo, "ms", "setting the whole text back",
                   copyUndo, "< 20 ms", windowUndo < 20});
    const double floorUndo = bench::percentile(bareUndo, 99);
    bench::report({"undo p99 in the window, beside the text area making the same restores with no history",
                   windowUndo, "ms", "the same restores in a bare text area", floorUndo, "ratio <= 1.5",
                   windowUndo <= 1.5 * floorUndo});
    std::printf("(text area alone, same keys: p50 %.3f ms, p99 %.3f ms)\n", bench::percentile(bare, 50),
                bench::percentile(bare, 99));
    return noOne.questionsAsked == 0 ? 0 : 1;
}
