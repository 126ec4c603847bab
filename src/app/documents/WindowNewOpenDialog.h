#pragma once

#include "UnsavedChangesPrompt.h"

// Asked by Open when the text has unsaved changes: save (and stay), open another file anyway,
// or cancel. Its close box is the same as Cancel.
class WindowNewOpenDialog : public UnsavedChangesPrompt
{
    Q_OBJECT
public:
    WindowNewOpenDialog(DocumentSession &documents, QWidget *parent);

    QPushButton *PushButtonOpenFile = nullptr;

    void PushButtonSave_Action();
    void PushButtonOpenFile_Action();
    void PushButtonCancle_Action();
};
