#include "MyNSSpeechSynthesizerMBS.h"

#include "Ticks.h"
#include "shell/MemoField.h"
#include "shell/WindowMain.h"

#include <QListWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// The text of the selected row of the highlight list, or empty when none is selected.
QString highlightMode(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

// The view's line (wrapped lines counted) that holds offset `k`; beyond the end, the last line.
int lineOfOffset(const QPlainTextEdit *edit, qint64 k)
{
    const QTextDocument *document = edit->document();
    const int position = int(qBound(qint64(0), k, qint64(document->characterCount() - 1)));
    const QTextBlock block = document->findBlock(position);
    int line = block.firstLineNumber();
    if (const QTextLayout *layout = block.layout(); layout && layout->lineCount() > 0) {
        const QTextLine textLine = layout->lineForTextPosition(position - block.position());
        if (textLine.isValid())
            line += textLine.lineNumber();
    }
    return line;
}

} // namespace

void MyNSSpeechSynthesizerMBS::didFinishSpeaking(bool finishedSpeaking)
{
    WindowMain *window = WindowMain::existing();
    if (!finishedSpeaking || !window)
        return; // stopped: StopReading does its own clearing
    const qint64 t0 = Ticks();
    window->CollapseSelectionAndUnlock();
    WaitUntilTicks(t0 + 5);
    window->CollapseSelectionAndUnlock();
}

void MyNSSpeechSynthesizerMBS::willSpeakWord(qint64 Position, qint64 Length, const QString &)
{
    WindowMain *window = WindowMain::existing();
    if (Position < 0 || !window)
        return;
    MemoField *memo = window->EditFieldMemo;
    const QString mode = highlightMode(window->ListboxHighlightText);
    const qint64 end = memo->document()->characterCount() - 1; // the text's length
    if (mode == u"Highlight Text" || mode == u"Highlight Text & Scroll") {
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(int(qBound<qint64>(0, window->Pos + Position, end)));
        cursor.setPosition(int(qBound<qint64>(0, window->Pos + Position + Length, end)), QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
        if (mode == u"Highlight Text & Scroll") {
            // One place beyond the character after the word: a word that ends its line by one
            // blank or line break brings the next line to the top.
            const qint64 k = window->Pos + Position + Length + 1;
            memo->verticalScrollBar()->setValue(lineOfOffset(memo, k));
        }
    } else if (memo->textCursor().hasSelection()) {
        window->CollapseSelection();
    }
}
