#include "printing/PrintCommand.h"

#include "prefs/Appearance.h"
#include "printing/PrintFlow.h"
#include "printing/WindowPrintDialog.h"
#include "base/DisplayBreaks.h"
#include "base/Platform.h"

#include <QApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>

namespace {
// Pages are drawn in points: at 72 dots per inch the block's quarter-inch offset and its
// one-inch margins hold on every printer, and the output stays vector text all the same.
constexpr int PrintDotsPerInch = 72;

// Flows `text` onto the printer's pages; false when the printer could not be written.
bool printText(QPrinter &printer, const QString &text, const QFont &font)
{
    const QRect block = printBlock(printer);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setPen(Qt::black); // the display's colours are for the screen; paper gets black
    bool written = true;
    PrintFlow flow(text, font, &printer, block.width());
    while (!flow.allPlaced()) {
        flow.drawNextBlock(painter, block.topLeft(), block.height());
        if (!flow.allPlaced())
            written = printer.newPage() && written;
    }
    return painter.end() && written;
}
} // namespace

PrintCommand::PrintCommand(QPlainTextEdit *text, Appearance &appearance, QWidget *window, QObject *parent)
    : QObject(parent), m_text(text), m_appearance(appearance), m_window(window)
{
}

void PrintCommand::PrintMemo()
{
    // A fresh page set-up with the platform's defaults: nothing survives from an earlier print.
    QPrinter printer;

    {
        // Made anew for every print, so its slider always opens at 12.
        WindowPrintDialog sizeWindow(m_window);
        if (platform().execDialog(sizeWindow) != QDialog::Accepted)
            return;
        m_printFontSize = sizeWindow.chosenSize();
    }
    if (!platform().pageSetup(nullptr, printer))
        return;
    if (!platform().printDialog(nullptr, printer))
        return;
    printer.setResolution(PrintDotsPerInch);

    const int displaySize = m_text->font().pixelSize();
    m_appearance.SetMemoFontSize(m_printFontSize);
    QFont font = m_text->font(); // the text area's font and weight, at the print size in points
    font.setPointSize(m_printFontSize);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString text = m_text->toPlainText();
    restoreBlanks(m_text->document(), text);
    const bool printed = printText(printer, text, font);
    QApplication::restoreOverrideCursor();

    m_appearance.SetMemoFontSize(displaySize);
    if (!printed)
        platform().showMessage(m_window, QStringLiteral("The text could not be printed."));
}
