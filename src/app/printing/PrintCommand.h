#pragma once

#include <QObject>

class Appearance;
class QPlainTextEdit;
class QWidget;

// Print: asks the size of the printed letters, then page set-up and the print dialog, and flows
// the text onto the pages in the text area's font at that size.
class PrintCommand : public QObject
{
    Q_OBJECT
public:
    PrintCommand(QPlainTextEdit *text, Appearance &appearance, QWidget *window, QObject *parent = nullptr);

    void PrintMemo();

    // The size chosen for the last print, in points (12 until one is chosen).
    int PrintFontSize() const { return m_printFontSize; }

private:
    QPlainTextEdit *m_text;
    Appearance &m_appearance;
    QWidget *m_window;
    int m_printFontSize = 12;
};
