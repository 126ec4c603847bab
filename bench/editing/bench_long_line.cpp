// Typing at the end of a 5 MB document that is one single line, opened as the program opens a
// file, beside the same key presses at the end of a 5 MB document of ordinary 80-character lines,
// in the same run. A key press is timed from the key event until the text area has painted it.
// Beside them, for the record, a bare QPlainTextEdit given the single line as one paragraph, with
// word wrap on and off: the cost of Qt laying out one huge paragraph again on every key.

#include "BenchReport.h"
#include "BenchWindow.h"
#include "base/MemoField.h"
#include "documents/DocumentSession.h"
#include "shell/WindowMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>

#include <vector>

namespace {

const qsizetype DocumentChars = bench::sized<qsizetype>(5'000'000, 200'000);
const int KeyPresses = bench::sized(20, 3);
const int BareKeyPresses = bench::sized(3, 1);
constexpr double GoalMs = 50;

// Prose words; `lineLength` 0 makes the whole text one line.
QByteArray documentBytes(int lineLength)
{
    static const char *const words[] = {"the", "quick", "brown", "fox", "jumps", "over", "a", "lazy",
                                        "dog", "and", "reads", "aloud,", "slowly.", "Listening", "helps"};
    QByteArray bytes;
    bytes.reserve(DocumentChars + 100);
    qsizetype lineStart = 0;
    for (int n = 0; bytes.size() < DocumentChars; ++n) {
        const QByteArray word = words[n % std::size(words)];
        if (lineLength > 0 && bytes.size() - lineStart + word.size() + 1 > lineLength) {
            bytes += '\n';
            lineStart = bytes.size();
        } else if (bytes.size() > lineStart) {
            bytes += ' ';
        }
        bytes += word;
    }
    bytes += '\n';
    return bytes;
}

double ms(const QElapsedTimer &clock)
{
    return clock.nsecsElapsed() / 1e6;
}

// One letter typed into `area`, then everything the event loop has to do for it, painting included.
double typeOne(QPlainTextEdit *area, int n)
{
    const Qt::Key key = Qt::Key(Qt::Key_A + n % 26);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(u'a' + n % 26)));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(QChar(u'a' + n % 26)));
    QElapsedTimer clock;
    clock.start();
    QApplication::sendEvent(area, &press);
    QApplication::sendEvent(area, &release);
    QApplication::processEvents();
    area->viewport()->repaint();
    return ms(clock);
}

void caretToEnd(QPlainTextEdit *area)
{
    QTextCursor caret = area->textCursor();
    caret.movePosition(QTextCursor::End);
    area->setTextCursor(caret);
    QApplication::processEvents();
}

// The main window opens the file and the keys are typed at the end of its text. The saved bytes
// must be the file's bytes, the typed letters and the line end that saving adds.
std::vector<double> inTheWindow(const QString &path, const QByteArray &bytes)
{
    WindowMain window;
    bench::openAsTheProgramDoes(window);
    if (!window.documents().LoadDocument(path))
        qFatal("the window did not open %s", qPrintable(path));
    MemoField *memo = window.EditFieldMemo;
    memo->setFocus();
    caretToEnd(memo);
    std::vector<double> key;
    QByteArray typed;
    for (int n = 0; n < KeyPresses; ++n) {
        key.push_back(typeOne(memo, n));
        typed += char('a' + n % 26);
    }
    const QString saved = path + QStringLiteral(".saved");
    if (!window.documents().WriteDocument(saved))
        qFatal("the window did not save %s", qPrintable(saved));
    QFile file(saved);
    const QByteArray written = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (written != bytes + typed + '\n') // saving ends the text with one line end
    {
        qsizetype at = 0;
        while (at < written.size() && at < bytes.size() && written[at] == bytes[at])
            ++at;
        qFatal("the saved file (%lld bytes) differs from the opened bytes with the typed letters at byte %lld",
               qlonglong(written.size()), qlonglong(at));
    }
    return key;
}

// A bare text area, the window's font and size, holding `text` as it is (one paragraph per line).
std::vector<double> bareTextArea(const QString &text, QTextOption::WrapMode wrap)
{
    WindowMain window; // for the same font and size
    bench::openAsTheProgramDoes(window);
    QPlainTextEdit bare(window.EditFieldMemo->parentWidget());
    bare.setGeometry(window.EditFieldMemo->geometry());
    bare.setFont(window.EditFieldMemo->font());
    bare.setUndoRedoEnabled(false);
    bare.setWordWrapMode(wrap);
    bare.show();
    bare.setPlainText(text);
    bare.setFocus();
    caretToEnd(&bare);
    std::vector<double> key;
    for (int n = 0; n < BareKeyPresses; ++n)
        key.push_back(typeOne(&bare, n));
    return key;
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    bench::NoWaitPlatform noOne;
    QTemporaryDir dir;
    const QByteArray oneLine = documentBytes(0);
    const QByteArray lines = documentBytes(80);
    const QString oneLinePath = writeFile(dir, QStringLiteral("one-line.txt"), oneLine);
    const QString linesPath = writeFile(dir, QStringLiteral("lines.txt"), lines);

    const double longKey = bench::median(inTheWindow(oneLinePath, oneLine));
    const double linesKey = bench::median(inTheWindow(linesPath, lines));
    const double mb = DocumentChars / 1e6;
    bench::report({QStringLiteral("key press at the end of a %1 MB single line, in the window (median)").arg(mb).toStdString(),
                   longKey, "ms", QStringLiteral("the same in %1 MB of 80-character lines").arg(mb).toStdString(), linesKey,
                   "< 50 ms", longKey < GoalMs});

    const QString oneParagraph = QString::fromUtf8(oneLine.chopped(1));
    const QString paragraphs = QString::fromUtf8(lines.chopped(1));
    const double linesBare = bench::median(bareTextArea(paragraphs, QTextOption::WrapAtWordBoundaryOrAnywhere));
    const double wrapped = bench::median(bareTextArea(oneParagraph, QTextOption::WrapAtWordBoundaryOrAnywhere));
    const double unwrapped = bench::median(bareTextArea(oneParagraph, QTextOption::NoWrap));
    bench::report({"key press at the end of one paragraph, bare QPlainTextEdit, word wrap on (for the record)", wrapped,
                   "ms", "bare QPlainTextEdit, 80-character lines", linesBare, "none: Qt's own cost", true});
    bench::report({"key press at the end of one paragraph, bare QPlainTextEdit, word wrap off (for the record)", unwrapped,
                   "ms", "bare QPlainTextEdit, 80-character lines", linesBare, "none: Qt's own cost", true});
    return noOne.questionsAsked == 0 ? 0 : 1;
}
