// Printing the text through the page set-up and print dialogs, into real PDF files read back
// with poppler's tools. Only the person's answers are scripted.

#include "PdfText.h"
#include "ScriptedPlatform.h"
#include "printing/PrintFlow.h"
#include "printing/WindowPrintDialog.h"
#include "base/MemoField.h"
#include "shell/WindowMain.h"
#include "documents/DocumentSession.h"
#include "printing/PrintCommand.h"

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QAccessible>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

QString numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Line %1 of the text").arg(i, 4, 10, QLatin1Char('0'));
    return lines.join(QLatin1Char('\n'));
}

// One paragraph of `count` numbered words.
QString manyWords(int count)
{
    QString words;
    for (int i = 1; i <= count; ++i)
        words += QStringLiteral("Word%1 ").arg(i);
    return words;
}

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowMain> window;
    std::unique_ptr<ScopedScriptedPlatform> person;
    // One temporary folder serves all test functions of the object. printed numbers the files,
    // "print 1.pdf", "print 2.pdf" and so on, so each print gets its own file and an older one
    // cannot pass for a new one.
    QTemporaryDir folder;
    int printed = 0;

    // Queues a person who picks `size` in the print-size window and, where `pageSetup` and
    // `print` say so, confirms the two printing dialogs with `pdf` as the output file.
    void queueAnswers(int size, const QString &pdf, bool pageSetup = true, bool print = true)
    {
        // The first dialog the print flow shows must be the print-size window, with the same title
        // and accessible name. The handler sets the size and clicks OK.
        person->dialogHandlers.push_back([size](QDialog &dialog) {
            auto *sizeWindow = qobject_cast<WindowPrintDialog *>(&dialog);
            QVERIFY(sizeWindow);
            QCOMPARE(sizeWindow->windowTitle(), QStringLiteral("Printing Font Size"));
            QCOMPARE(QAccessible::queryAccessibleInterface(sizeWindow)->text(QAccessible::Name),
                     QStringLiteral("Printing Font Size"));
            sizeWindow->SliderFontSize->setValue(size);
            QTest::mouseClick(sizeWindow->PushButtonOK, Qt::LeftButton);
        });
        // Answers are queued in the order the flow asks for them: page set-up, then the print
        // dialog. cleanup() fails the test if one is left unused.
        person->pageSetupAnswers.push_back(pageSetup);
        person->printAnswers.push_back(print);
        // Replaced on each call, so the printer always writes PDF to the latest path given.
        person->preparePrinter = [pdf](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        };
    }

    // Prints `text` at `size` into a new PDF file and answers its path.
    QString print(const QString &text, int size)
    {
        window->EditFieldMemo->setPlainText(text);
        const QString pdf = folder.filePath(QStringLiteral("print %1.pdf").arg(++printed));
        queueAnswers(size, pdf);
        window->PrintMemo();
        return pdf;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(folder.isValid());
        person = std::make_unique<ScopedScriptedPlatform>();
        window = std::make_unique<WindowMain>();
        window->show();
    }
    void cleanup()
    {
        const bool allAnswered = person->allAnswered();
        window.reset();
        person.reset();
        QVERIFY2(allAnswered, "a question went unanswered or an answer was not used");
    }

    void printedTextComesBackInOrder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("bold");
        QTest::newRow("many pages at 12") << numberedLines(300) << 12 << false;
        QTest::newRow("many pages at 40, bold") << numberedLines(60) << 40 << true;
        QTest::newRow("word wider than the page")
            << QStringLiteral("start %1 end").arg(QStringLiteral("abcdefghij").repeated(40)) << 30 << false;
        QTest::newRow("blank lines and tabs") << QStringLiteral("first\n\n\n\tindented\ttwice\n\nlast") << 18 << false;
        QTest::newRow("letters beyond ASCII")
            << QStringLiteral("Þórður sá ýsu í ánni. Café naïve — “quoted” «guillemets» Straße") << 16 << false;
        QTest::newRow("one paragraph over pages") << manyWords(3000) << 14 << false;
    }
    // Bold is set on the memo's font before printing. The printed font is expected to follow it,
    // which the font names in the PDF reveal.
    void printedTextComesBackInOrder()
    {
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(bool, bold);
        QFont font = window->EditFieldMemo->font();
        font.setBold(bold);
        window->EditFieldMemo->setFont(font);

        const QString pdf = print(text, size);

        QVERIFY(QFile::exists(pdf));
        // Whitespace is stripped on both sides because layout and line breaking change the
        // spacing. What must match is every printed character, in order.
        QCOMPARE(pdf::printedCharacters(pdf::text(pdf)), pdf::printedCharacters(text));
        QCOMPARE(pdf::fonts(pdf).contains(QLatin1String("Bold")), bold);
        QVERIFY(person->messages().isEmpty());
    }

    void pageCountGrowsWithTextAndSize()
    {
        // Four prints into four files. More text, or a larger size, must give more pages.
        const int oneLine = pdf::pageCount(print(QStringLiteral("A single line."), 12));
        const int longAt12 = pdf::pageCount(print(numberedLines(400), 12));
        const int longerAt12 = pdf::pageCount(print(numberedLines(800), 12));
        const int longAt24 = pdf::pageCount(print(numberedLines(400), 24));
        QCOMPARE(oneLine, 1);
        QVERIFY2(longAt12 > 1, qPrintable(QString::number(longAt12)));
        QVERIFY2(longerAt12 > longAt12, qPrintable(QStringLiteral("%1 %2").arg(longerAt12).arg(longAt12)));
        QVERIFY2(longAt24 > longAt12, qPrintable(QStringLiteral("%1 %2").arg(longAt24).arg(longAt12)));
    }

    // A new page is started only while text remains: a text that fills one block exactly, even
    // with blank lines after it, prints one page; one line more needs a second.
    void pagesStartOnlyWhileTextRemains()
    {
        // Page 1 of a 400-line print at 12 shows how many lines fill one page. Every case below is
        // built from that count.
        const QString full = print(numberedLines(400), 12);
        const int linesPerPage =
            int(pdf::text(full, 1, 1).split(QLatin1Char('\n'), Qt::SkipEmptyParts).filter(QStringLiteral("Line ")).size());
        QVERIFY(linesPerPage > 10);

        struct Case {
            const char *name;
            QString text;
            int pages;
        };
        // Each case is printed at 12 and must give its page count and all its characters. Even an
        // empty text gives one page.
        const Case cases[] = {
            {"nothing to print", QString(), 1},
            {"only line breaks", QStringLiteral("\n\n\n"), 1},
            {"exactly one block", numberedLines(linesPerPage), 1},
            {"one block and blank lines after it", numberedLines(linesPerPage) + QStringLiteral("\n\n\n\n"), 1},
            {"one line more than a block", numberedLines(linesPerPage + 1), 2},
            {"exactly two blocks", numberedLines(2 * linesPerPage), 2},
        };
        for (const Case &c : cases) {
            const QString pdf = print(c.text, 12);
            QVERIFY2(QFile::exists(pdf), c.name);
            QVERIFY2(pdf::pageCount(pdf) == c.pages, c.name);
            QVERIFY2(pdf::printedCharacters(pdf::text(pdf)) == pdf::printedCharacters(c.text), c.name);
        }
    }

    void displaySizeComesBack_data()
    {
        QTest::addColumn<int>("displaySize");
        QTest::addColumn<int>("printSize");
        QTest::newRow("screen 25, paper 12") << 25 << 12;
        QTest::newRow("screen 10, paper 128") << 10 << 128;
        QTest::newRow("screen 350, paper 10") << 350 << 10;
    }
    // The memo shows displaySize while the text is printed at printSize. Afterwards the memo's
    // size, text and unchanged-text flag must be as before, and the print size stays as chosen.
    void displaySizeComesBack()
    {
        QFETCH(int, displaySize);
        QFETCH(int, printSize);
        window->EditFieldMemo->setPlainText(numberedLines(50));
        window->SetMemoFontSize(displaySize);
        const QString text = window->EditFieldMemo->toPlainText();
        // The flag is cleared first, so any change that printing marks would show up.
        window->documents().setTextChange(false);

        const QString pdf = folder.filePath(QStringLiteral("sizes.pdf"));
        queueAnswers(printSize, pdf);
        window->PrintMemo();

        QVERIFY(pdf::pageCount(pdf) >= 1);
        QCOMPARE(window->EditFieldMemo->font().pixelSize(), displaySize);
        QCOMPARE(window->printing().PrintFontSize(), printSize);
        QCOMPARE(window->EditFieldMemo->toPlainText(), text);
        QCOMPARE(window->documents().TextChange(), false);
    }

    // The print-size window never remembers the last choice: it opens at 12 every time.
    void printSizeWindowOpensAt12EveryTime()
    {
        window->EditFieldMemo->setPlainText(QStringLiteral("Some text."));
        for (int choice : {40, 128, 10}) {
            // A static_cast is used because the first dialog of PrintMemo is taken to be the size
            // window, which queueAnswers checks with qobject_cast.
            person->dialogHandlers.push_back([choice](QDialog &dialog) {
                auto &sizeWindow = static_cast<WindowPrintDialog &>(dialog);
                QCOMPARE(sizeWindow.SliderFontSize->value(), 12);
                QCOMPARE(sizeWindow.LabelFontSize->text(), QStringLiteral("12"));
                sizeWindow.SliderFontSize->setValue(choice);
                QCOMPARE(sizeWindow.LabelFontSize->text(), QString::number(choice));
                QTest::keyClick(&sizeWindow, Qt::Key_Return); // OK is the default button
            });
            // Declining page set-up ends the flow, so no print answer is queued for this round.
            person->pageSetupAnswers.push_back(false);
            window->PrintMemo();
            // PrintFontSize reports this round's choice, even though the next round's window opens
            // at 12 again.
            QCOMPARE(window->printing().PrintFontSize(), choice);
        }
    }

    void cancellingOrFailingPrintsNothing_data()
    {
        QTest::addColumn<bool>("sizeChosen");
        QTest::addColumn<bool>("pageSetup");
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("message");
        const QString pdf = QStringLiteral("out.pdf");
        // The rows stop the flow at each step in turn: the size window, page set-up, the print
        // dialog, and a print into a missing folder. Only the last row expects a message.
        QTest::newRow("size window closed with Escape") << false << false << false << pdf << QString();
        QTest::newRow("page set-up cancelled") << true << false << false << pdf << QString();
        QTest::newRow("print dialog cancelled") << true << true << false << pdf << QString();
        QTest::newRow("output folder missing") << true << true << true << QStringLiteral("no such folder/out.pdf")
                                               << QStringLiteral("The text could not be printed.");
    }
    void cancellingOrFailingPrintsNothing()
    {
        QFETCH(bool, sizeChosen);
        QFETCH(bool, pageSetup);
        QFETCH(bool, print);
        QFETCH(QString, output);
        QFETCH(QString, message);
        window->EditFieldMemo->setPlainText(numberedLines(20));
        window->SetMemoFontSize(30);
        const QString pdf = folder.filePath(output);

        if (sizeChosen) {
            queueAnswers(60, pdf, pageSetup, print);
            // queueAnswers queued a print answer that will never be asked for. Left in place, it
            // would fail cleanup().
            if (!pageSetup)
                person->printAnswers.clear(); // never asked
        } else {
            // Escape closes the size window, and the flow must stop there.
            person->dialogHandlers.push_back([](QDialog &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
        }
        window->PrintMemo();

        QVERIFY(!QFile::exists(pdf));
        // The memo's own font size must survive every way out of printing.
        QCOMPARE(window->EditFieldMemo->font().pixelSize(), 30);
        QCOMPARE(person->messages(), message.isEmpty() ? QStringList() : QStringList{message});
        const bool askedForPrinter = std::any_of(person->asked.begin(), person->asked.end(), [](const auto &q) {
            return q.kind == ScriptedPlatform::Kind::Print;
        });
        // The printer dialog is asked only when a size was chosen and page set-up was confirmed.
        // In the missing-folder row it is asked, and the failure comes afterwards.
        QCOMPARE(askedForPrinter, sizeChosen && pageSetup);
    }

    // The block: one inch narrower and shorter than the paper, 18 dots in, in printer dots with
    // fractions cut off; never past the printable area.
    void printBlockFollowsThePage_data()
    {
        // US Letter is 612 x 792 points, or 8.5 x 11 inches; one inch less is 7.5 x 10, which at
        // 600 dpi gives 4500 x 6000. A4 at 72 dpi gives 595.28 - 72 = 523.28, cut to 523, and
        // 841.89 - 72 = 769.89, cut to 769. With two-inch margins, the printable 451 x 697 minus
        // the 18-dot offset caps the block at 433 x 679.
        QTest::addColumn<QSizeF>("paperPoints");
        QTest::addColumn<QSizeF>("printableDots");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QRect>("block");
        QTest::newRow("A4 at 72 dpi") << QSizeF(595.28, 841.89) << QSizeF(575, 821) << 72 << QRect(18, 18, 523, 769);
        QTest::newRow("A4 at 300 dpi") << QSizeF(595.28, 841.89) << QSizeF(2396, 3425) << 300
                                       << QRect(18, 18, 2179, 3204);
        QTest::newRow("US Letter at 600 dpi") << QSizeF(612, 792) << QSizeF(4900, 6400) << 600
                                              << QRect(18, 18, 4500, 6000);
        QTest::newRow("A4 with two-inch margins") << QSizeF(595.28, 841.89) << QSizeF(451, 697) << 72
                                                  << QRect(18, 18, 433, 679);
    }
    void printBlockFollowsThePage()
    {
        QFETCH(QSizeF, paperPoints);
        QFETCH(QSizeF, printableDots);
        QFETCH(int, dpi);
        QFETCH(QRect, block);
        // The same resolution is passed for both directions. Paper size goes in points and the
        // printable area in dots.
        QCOMPARE(printBlock(paperPoints, printableDots, dpi, dpi), block);
    }
};

QTEST_MAIN(TestPrinting)
#include "test_printing.moc"
