/*
 * A toolbar that searches the text area, ignoring case. open() shows it and focuses its field;
 * Return and Find Next call findNext, which searches the area's plain text from the selection's
 * end, wraps to the start, and selects the match. Read From Here only emits readRequested for its
 * receiver, and Close and Escape hide the bar and give the focus back to the text.
 */
#include "editing/FindBar.h"

#include "base/TextAreaText.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

FindBar::FindBar(QPlainTextEdit *text, QWidget *parent) : QToolBar(QStringLiteral("Find"), parent), m_text(text)
{
    setObjectName(QStringLiteral("FindBar"));
    setMovable(false);
    setFloatable(false);
    auto *label = new QLabel(QStringLiteral("Find:"), this);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("FindField"));
    m_field->setAccessibleName(QStringLiteral("Find"));
    label->setBuddy(m_field);
    auto *next = new QPushButton(QStringLiteral("Find &Next"), this);
    next->setObjectName(QStringLiteral("FindNextButton"));
    m_read = new QPushButton(QStringLiteral("Read From &Here"), this);
    m_read->setObjectName(QStringLiteral("FindReadButton"));
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("FindCloseButton"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("FindStatus"));
    addWidget(label);
    addWidget(m_field);
    addWidget(next);
    addWidget(m_read);
    addWidget(m_status);
    addWidget(close);
    connect(m_field, &QLineEdit::returnPressed, this, [this] { findNext(); });
    connect(next, &QPushButton::clicked, this, [this] { findNext(); });
    connect(m_read, &QPushButton::clicked, this, [this] { Q_EMIT readRequested(); });
    connect(close, &QPushButton::clicked, this, [this] { this->close(); });
    // The bar starts hidden; open() is what shows it.
    hide();
}

void FindBar::open()
{
    show();
    m_field->setFocus();
    m_field->selectAll();
}

bool FindBar::findNext()
{
    const QString wanted = m_field->text();
    if (wanted.isEmpty())
        return false;
    // Searched in the text itself, so that a match may run over a blank the text area shows as a
    // line break; its positions are the text area's.
    const QString text = plainTextOf(m_text);
    // Starting at selectionEnd passes over the current match: after "cat" is selected at 10 to 13,
    // the next search begins at 13.
    qsizetype at = text.indexOf(wanted, m_text->textCursor().selectionEnd(), Qt::CaseInsensitive);
    if (at < 0)
        at = text.indexOf(wanted, 0, Qt::CaseInsensitive); // from the start again
    if (at < 0) {
        m_status->setText(QStringLiteral("Not found"));
        return false;
    }
    // A "Not found" left by an earlier search is cleared once a match is found.
    m_status->clear();
    QTextCursor found(m_text->document());
    found.setPosition(int(at));
    found.setPosition(int(at + wanted.size()), QTextCursor::KeepAnchor);
    m_text->setTextCursor(found);
    m_text->ensureCursorVisible();
    return true;
}

void FindBar::close()
{
    hide();
    // The focus goes back to the text, so typing goes on there.
    m_text->setFocus();
}

void FindBar::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QToolBar::keyPressEvent(event);
}
