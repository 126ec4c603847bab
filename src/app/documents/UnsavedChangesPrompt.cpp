/*
 * Builds the shared unsaved-changes form from a Form description and runs it modally. The
 * constructor lays out a fixed 620 by 375 dialog with one warning label and three buttons, taking
 * names, captions, label width and the left button's top from the Form. ask() shows it through the
 * platform and shows it again when asked while it is up. The key and close handlers keep Escape,
 * and the title bar when there is no close box, from dismissing it, so a button ends it.
 */
#include "UnsavedChangesPrompt.h"

#include "base/DesignFont.h"
#include "base/Platform.h"
#include "base/ProgramScale.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

UnsavedChangesPrompt::UnsavedChangesPrompt(DocumentSession &documents, QWidget *parent, const Form &form)
    : QDialog(parent), m_documents(documents), m_closeBox(form.closeBox)
{
    setObjectName(QString::fromLatin1(form.objectName));
    setWindowTitle(QString::fromUtf8(form.title));
    setAccessibleName(windowTitle());
    // CustomizeWindowHint makes the listed hints the only ones, so the title bar gets a close box
    // only when the Form asks for one.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (form.closeBox)
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setFixedSize(620, 375);

    StaticText1 = new QLabel(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(33, 40, form.labelWidth, 233);
    StaticText1->setFont(designFont(30, true)); // the main window's family, whatever the desktop's
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText1->setWordWrap(true);
    StaticText1->setTextInteractionFlags(Qt::NoTextInteraction);
    StaticText1->setText(QStringLiteral("Warning!\n\nThis text has not been saved.\n")
                         + QString::fromUtf8(form.lastLine));

    const auto button = [this](const char *name, const char *caption, int left, int top) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, top, 156, 42);
        b->setFont(designFont(25, true));
        // With auto-default off, focusing a button does not make it the default, so Enter keeps
        // pressing Save whichever button has the focus.
        b->setAutoDefault(false);
        return b;
    };
    PushButtonLeft = button(form.leftName, form.leftCaption, 33, form.leftTop);
    PushButtonSave = button("PushButtonSave", "Save", 259, 298);
    PushButtonCancle = button("PushButtonCancle", form.rightCaption, 437, 298);
    PushButtonSave->setDefault(true);
    setTabOrder(PushButtonLeft, PushButtonSave);
    setTabOrder(PushButtonSave, PushButtonCancle);
    ProgramScale::follow(this);
}

void UnsavedChangesPrompt::ask()
{
    // A nested call, made from a button's action while execDialog is still running, only flags a
    // repeat; the loop below shows the prompt again once the current run has returned.
    if (m_asking) {
        m_askAgain = true;
        return;
    }
    m_asking = true;
    do {
        m_askAgain = false;
        // Every showing, repeats included, starts with the focus on Save.
        PushButtonSave->setFocus();
        platform().execDialog(*this);
    } while (m_askAgain);
    m_asking = false;
}

void UnsavedChangesPrompt::keyPressEvent(QKeyEvent *event)
{
    // Escape answers nothing here: the person picks one of the three buttons.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void UnsavedChangesPrompt::closeEvent(QCloseEvent *event)
{
    // Only a prompt with a close box may be closed from the title bar; that is its Cancel.
    // (The buttons close the prompt without a close event.)
    if (!m_closeBox) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
