#pragma once

#include "UnsavedChangesPrompt.h"

// Asked when the main window closes with unsaved changes: save, don't save, or don't quit.
// When it returns, the document's TextChange is false if the text was saved or discarded.
class WindowSaveCloseDialog : public UnsavedChangesPrompt
{
    Q_OBJECT
public:
    WindowSaveCloseDialog(DocumentSession &documents, QWidget *parent);

    QPushButton *PushButtonDontSave = nullptr;

    void PushButtonSave_Action();
    void PushButtonDontSave_Action();
    void PushButtonCancle_Action();
};
