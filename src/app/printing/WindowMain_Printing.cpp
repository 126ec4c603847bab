// Printing the text, the About window and the manual.

#include "shell/WindowMain.h"

#include "ResourcePaths.h"
#include "printing/ManualOpener.h"
#include "printing/PrintFlow.h"
#include "printing/WindowAbout.h"
#include "printing/WindowPrintDialog.h"
#include "shell/MemoField.h"
#include "shell/Platform.h"

#include <QApplication>
#include <QPainter>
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

void WindowMain::PrintMemo()
{
    // A fresh page set-up with the platform's defaults: nothing survives from an earlier print.
    QPrinter printer;

    const int sizeAnswer = platform().execDialog(WindowPrintDialog::instance());
    WindowPrintDialog::discard();
    if (sizeAnswer != QDialog::Accepted)
        return;
    if (!platform().pageSetup(nullptr, printer))
        return;
    if (!platform().printDialog(nullptr, printer))
        return;
    printer.setResolution(PrintDotsPerInch);

    const int displaySize = EditFieldMemo->font().pixelSize();
    SetMemoFontSize(PrintFontSize);
    QFont font = EditFieldMemo->font(); // the text area's font and weight, at the print size in points
    font.setPointSize(PrintFontSize);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool printed = printText(printer, EditFieldMemo->toPlainText(), font);
    QApplication::restoreOverrideCursor();

    SetMemoFontSize(displaySize);
    if (!printed)
        platform().showMessage(this, QStringLiteral("The text could not be printed."));
}

void WindowMain::_MenuHelp_Action()
{
    openManualFrom(parlavox::executableFolder(), this);
}

void WindowMain::_MenuAbout_Action()
{
    platform().execDialog(WindowAbout::instance());
}
