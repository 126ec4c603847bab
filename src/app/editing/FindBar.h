#pragma once

#include <QToolBar>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The bar that finds words in the text: a field, Find Next, Read From Here (reads aloud from
// the found word) and Close. Case is ignored; the search goes on from the start past the end.
// Escape closes the bar and gives the keyboard back to the text.
class FindBar : public QToolBar
{
    Q_OBJECT
public:
    FindBar(QPlainTextEdit *text, QWidget *parent = nullptr);

    // Shows the bar with the keyboard in its field, the field's text selected.
    void open();
    // Selects the next place of the field's text after the caret, from the start again past the
    // end; false (and "Not found" in the bar) when the text holds it nowhere.
    bool findNext();

    QLineEdit *field() const { return m_field; }
    QLabel *status() const { return m_status; }
    QPushButton *readButton() const { return m_read; }

Q_SIGNALS:
    // Read From Here: the caret stands at the found word.
    void readRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void close();

    QPlainTextEdit *m_text;
    QLineEdit *m_field;
    QLabel *m_status;
    QPushButton *m_read;
};
