// Opening a 50 MB text file in the main window (read, decode, show, history cut back), beside
// QPlainTextEdit::setPlainText of the same text alone: the floor no loading can go below.
// Each is measured on a fresh text area, alternately, and the medians compared.

#include "BenchReport.h"
#include "BenchWindow.h"
#include "base/MemoField.h"
#include "shell/WindowMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <vector>

namespace {

const qsizetype FileBytes = bench::sized<qsizetype>(50'000'000, 1'000'000);
const int Rounds = bench::sized(5, 1);

QByteArray fileContent()
{
    // UTF-8 prose with some letters outside ASCII, in lines of a readable length.
    const QByteArray line = QByteArrayLiteral("Smörgåsbord, café and naïve façades: a line of text to read aloud.\n");
    QByteArray bytes;
    bytes.reserve(FileBytes);
    while (bytes.size() + line.size() <= FileBytes)
        bytes += line;
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    bench::NoWaitPlatform noOne;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.txt"));
    const QByteArray bytes = fileContent();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
    }
    const QString text = QString::fromUtf8(bytes);

    std::vector<double> open, floor;
    for (int round = 0; round < Rounds; ++round) {
        {
            WindowMain window;
            bench::openAsTheProgramDoes(window);
            QElapsedTimer clock;
            clock.start();
            window.LoadDocument(path);
            open.push_back(clock.nsecsElapsed() / 1e6);
            if (window.EditFieldMemo->document()->characterCount() != text.size() + 1)
                return 1;
        }
        {
            WindowMain window; // the same text area, font and size, with nothing of ours attached
            bench::openAsTheProgramDoes(window);
            QPlainTextEdit bare(window.EditFieldMemo->parentWidget());
            bare.setGeometry(window.EditFieldMemo->geometry());
            bare.setFont(window.EditFieldMemo->font());
            bare.setUndoRedoEnabled(false);
            bare.show();
            QElapsedTimer clock;
            clock.start();
            bare.setPlainText(text);
            floor.push_back(clock.nsecsElapsed() / 1e6);
        }
    }
    const double o = bench::median(open), f = bench::median(floor);
    bench::report({"open a 50 MB text file", o, "ms", "QPlainTextEdit::setPlainText alone", f, "ratio <= 1.5",
                   o <= 1.5 * f});
    return noOne.questionsAsked == 0 ? 0 : 1;
}
