#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class DocumentSession;

// The form shared by the three unsaved-changes prompts: a warning in large bold type and three
// large buttons, the middle one ("Save") the default. The prompts keep no state of their own:
// their buttons act on the document session they are given and close the prompt.
class UnsavedChangesPrompt : public QDialog
{
    Q_OBJECT
public:
    struct Form {
        const char *objectName;
        const char *lastLine; // the warning's last line, naming what would be lost
        int labelWidth;
        const char *leftName, *leftCaption;
        const char *rightCaption;
        int leftTop; // the left button's top
        bool closeBox;
        const char *title; // what the prompt asks, as its title bar and screen readers name it
    };

    // Shows the prompt modally through the platform. A request to show it again while it is up
    // (from its own Save, when saving was cancelled) shows it anew as soon as it has closed, so
    // the person decides again.
    void ask();

    QLabel *StaticText1 = nullptr;
    QPushButton *PushButtonLeft = nullptr; // named after its role by each prompt
    QPushButton *PushButtonSave = nullptr;
    QPushButton *PushButtonCancle = nullptr;

protected:
    UnsavedChangesPrompt(DocumentSession &documents, QWidget *parent, const Form &form);

    DocumentSession &m_documents;

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_closeBox = false;
    bool m_asking = false;
    bool m_askAgain = false;
};
