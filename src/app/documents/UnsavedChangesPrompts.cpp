// The three unsaved-changes prompts: their forms and what each button does.

#include "WindowNewFileDialog.h"
#include "WindowNewOpenDialog.h"
#include "WindowSaveCloseDialog.h"

#include "documents/DocumentSession.h"

#include <QPushButton>

// ---- New ----------------------------------------------------------------------------------

WindowNewFileDialog::WindowNewFileDialog(DocumentSession &documents, QWidget *parent)
    : UnsavedChangesPrompt(documents, parent,
                           {"WindowNewFileDialog", "If you create a new file, all unsaved text will be lost.", 553,
                            "PushButtonNewFile", "New File", "Cancel", 298, false,
                            "Unsaved Text: Start a New File?"})
{
    // The base class builds the left button under the Form's leftName; this alias gives it the
    // role name the New prompt uses.
    PushButtonNewFile = PushButtonLeft;
    // Every action ends in accept() or reject(), which ends the modal run that ask() started.
    connect(PushButtonSave, &QPushButton::clicked, this, [this] { PushButtonSave_Action(); });
    connect(PushButtonNewFile, &QPushButton::clicked, this, [this] { PushButtonNewFile_Action(); });
    connect(PushButtonCancle, &QPushButton::clicked, this, [this] { PushButtonCancle_Action(); });
}

void WindowNewFileDialog::PushButtonSave_Action()
{
    // Saved: New empties the text. Not saved (Save As cancelled, or the write failed): New asks
    // again, and this prompt comes back once it has closed.
    m_documents.SaveIfChanged();
    // If this call asks this prompt again, ask() finds m_asking still set, only records the
    // request, and shows the prompt anew after accept() below has ended this run.
    m_documents.NewFile();
    accept();
}

void WindowNewFileDialog::PushButtonNewFile_Action()
{
    m_documents.StartEmptyDiscardingChanges();
    accept();
}

void WindowNewFileDialog::PushButtonCancle_Action()
{
    // Cancel leaves the session untouched, so its text and change mark stay as they were.
    reject();
}

// ---- Open ---------------------------------------------------------------------------------

WindowNewOpenDialog::WindowNewOpenDialog(DocumentSession &documents, QWidget *parent)
    : UnsavedChangesPrompt(documents, parent,
                           {"WindowNewOpenDialog", "If you open another file, all unsaved text will be lost.", 583,
                            "PushButtonOpenFile", "Open File", "Cancel", 299, true,
                            "Unsaved Text: Open Another File?"})
{
    // Unlike the other two, this prompt's Form sets closeBox, so closeEvent lets the title bar
    // close it, which ends the run the way Cancel does.
    PushButtonOpenFile = PushButtonLeft;
    connect(PushButtonSave, &QPushButton::clicked, this, [this] { PushButtonSave_Action(); });
    connect(PushButtonOpenFile, &QPushButton::clicked, this, [this] { PushButtonOpenFile_Action(); });
    connect(PushButtonCancle, &QPushButton::clicked, this, [this] { PushButtonCancle_Action(); });
}

void WindowNewOpenDialog::PushButtonSave_Action()
{
    // No file is opened afterwards: the person gives the Open command again.
    m_documents.SaveIfChanged();
    accept();
}

void WindowNewOpenDialog::PushButtonOpenFile_Action()
{
    // Choosing and opening happen while this prompt is still modal; accept() follows whether or
    // not a file was chosen.
    m_documents.ChooseAndOpen();
    accept();
}

void WindowNewOpenDialog::PushButtonCancle_Action()
{
    reject();
}

// ---- Close --------------------------------------------------------------------------------

WindowSaveCloseDialog::WindowSaveCloseDialog(DocumentSession &documents, QWidget *parent)
    : UnsavedChangesPrompt(documents, parent,
                           {"WindowSaveCloseDialog", "If you quit, all unsaved text will be lost.", 583,
                            "PushButtonDontSave", "Don't Save", "Don't Quit", 298, false,
                            "Unsaved Text: Quit Parlavox?"})
{
    PushButtonDontSave = PushButtonLeft;
    connect(PushButtonSave, &QPushButton::clicked, this, [this] { PushButtonSave_Action(); });
    connect(PushButtonDontSave, &QPushButton::clicked, this, [this] { PushButtonDontSave_Action(); });
    connect(PushButtonCancle, &QPushButton::clicked, this, [this] { PushButtonCancle_Action(); });
}

void WindowSaveCloseDialog::PushButtonSave_Action()
{
    // A failed write keeps the changes marked, so the window stays open with the text.
    m_documents.SaveIfChanged();
    accept();
}

void WindowSaveCloseDialog::PushButtonDontSave_Action()
{
    // Don't Save clears only the change mark: the text stays in place, and nothing is written.
    m_documents.setTextChange(false);
    accept();
}

void WindowSaveCloseDialog::PushButtonCancle_Action()
{
    // Don't Quit leaves the change mark as it was, so after ask() returns it still shows unsaved
    // text.
    reject();
}
