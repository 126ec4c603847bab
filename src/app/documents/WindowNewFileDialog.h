#pragma once

#include "UnsavedChangesPrompt.h"

// Asked by New when the text has unsaved changes: save first, start a new file anyway, or
// cancel.
class WindowNewFileDialog : public UnsavedChangesPrompt
{
    Q_OBJECT
public:
    WindowNewFileDialog(DocumentSession &documents, QWidget *parent);

    QPushButton *PushButtonNewFile = nullptr;

    void PushButtonSave_Action();
    void PushButtonNewFile_Action();
    void PushButtonCancle_Action();
};
