// Printing a 1 MB text to a PDF file through the main window's Print command, beside
// QTextDocument::print of the same text at the same size (the floor), measured alternately in
// the same run. The person's answers come from a stand-in that picks 12 points and a PDF file.

#include "BenchReport.h"
#include "BenchWindow.h"
#include "printing/WindowPrintDialog.h"
#include "base/MemoField.h"
#include "base/Platform.h"
#include "shell/WindowMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdio>
#include <vector>

namespace {

constexpr int PrintSize = 12;
// How many alternating rounds to run, as bench::sized chooses between 5 and 1; the reported
// figures are medians over these rounds.
const int Rounds = bench::sized(5, 1);

// Answers the print-size window with 12 and both printing dialogs with a PDF file.
class PrintToPdf : public bench::NoWaitPlatform
{
public:
    explicit PrintToPdf(QString pdf) : m_pdf(std::move(pdf)) {}
    bool pageSetup(QWidget *, QPrinter &printer) override { return prepare(printer); }
    bool printDialog(QWidget *, QPrinter &printer) override { return prepare(printer); }
    int execDialog(QDialog &dialog) override
    {
        auto *size = qobject_cast<WindowPrintDialog *>(&dialog);
        if (!size)
            return NoWaitPlatform::execDialog(dialog);
        size->SliderFontSize->setValue(PrintSize);
        size->PushButtonOK->click();
        return dialog.result();
    }
    void showMessage(QWidget *, const QString &text) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }

private:
    // Returning true makes both page setup and the print dialog count as accepted. Pointing the
    // printer at m_pdf means every PrintMemo call overwrites the same file.
    bool prepare(QPrinter &printer)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdf);
        return true;
    }
    QString m_pdf;
};

// About 1 MB of prose in paragraphs of a few lines, with blank lines between them.
QString megabyteOfText()
{
    static const char *const words[] = {"listening", "reads", "the", "text", "aloud", "while", "a", "word",
                                        "is", "highlighted", "large", "letters", "help", "many", "readers",
                                        "and", "voices", "speak", "clearly", "every", "page", "prints"};
    QString text;
    text.reserve(1 << 20);
    unsigned seed = 12345;
    int inParagraph = 0;
    while (text.size() < (1 << 20)) {
        // A linear congruential step from the fixed seed 12345, so the text is the same on every
        // run; the shift drops the low bits, which repeat quickly in such generators.
        seed = seed * 1103515245u + 12345u;
        text += QLatin1String(words[(seed >> 16) % (sizeof words / sizeof *words)]);
        // Every 60th word ends a paragraph. The loop stops only once the text reaches 1 << 20 =
        // 1,048,576 characters, so the last word can carry it a little past that.
        if (++inParagraph % 60 == 0)
            text += QStringLiteral(".\n\n");
        else
            text += QLatin1Char(' ');
    }
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    // Test mode sends anything the window reads or writes through QStandardPaths to test locations
    // instead of the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString ours = folder.filePath(QStringLiteral("PrintMemo.pdf"));
    const QString floor = folder.filePath(QStringLiteral("QTextDocument.pdf"));
    const QString text = megabyteOfText();

    PrintToPdf person(ours);
    WindowMain window;
    bench::openAsTheProgramDoes(window);
    // The memo and the floor document get the very same string.
    window.EditFieldMemo->setPlainText(text);

    QTextDocument document;
    document.setPlainText(text);
    QFont font = window.EditFieldMemo->font();
    font.setPointSize(PrintSize);
    document.setDefaultFont(font);

    std::vector<double> oursMs, floorMs;
    // Ours and the floor run alternately, so that both see the same load on the machine.
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        window.PrintMemo();
        oursMs.push_back(clock.nsecsElapsed() / 1e6);

        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(floor);
        clock.restart();
        document.print(&printer);
        floorMs.push_back(clock.nsecsElapsed() / 1e6);
    }
    // A missing or empty PDF has size 0. Stopping here keeps a run in which printing never
    // happened from reporting a fast time.
    if (!QFileInfo(ours).size() || !QFileInfo(floor).size()) {
        std::fprintf(stderr, "a PDF file was not written\n");
        return 1;
    }

    bench::Figure f;
    f.name = "print 1 MB text to PDF";
    f.value = bench::median(oursMs);
    f.unit = "ms";
    f.peer = "QTextDocument::print";
    f.peerValue = bench::median(floorMs);
    f.goal = "ratio <= 1.2";
    // For example, 600 ms against a floor of 500 ms gives 600 <= 1.2 × 500 = 600, so the goal is
    // met.
    f.met = f.value <= 1.2 * f.peerValue;
    bench::report(f);
    return person.questionsAsked == 0 ? 0 : 1;
}
