// The three unsaved-changes prompts: their forms and what each button does.

#include "WindowNewFileDialog.h"
#include "WindowNewOpenDialog.h"
#include "WindowSaveCloseDialog.h"

#include "document/FileTypesMain.h"
#include "shell/MemoField.h"
#include "shell/Platform.h"
#include "shell/WindowMain.h"

#include <QPushButton>


// ---- New ----------------------------------------------------------------------------------

WindowNewFileDialog &WindowNewFileDialog::instance()
{
    static QPointer<WindowNewFileDialog> prompt;
    if (!prompt)
        prompt = new WindowNewFileDialog(WindowMain::existing());
    return *prompt;
}

WindowNewFileDialog::WindowNewFileDialog(QWidget *parent)
    : UnsavedChangesPrompt(parent, {"WindowNewFileDialog", "If you create a new file, all unsaved text will be lost.",
                                    553, "PushButtonNewFile", "New File", "Cancel", 298, false})
{
    PushButtonNewFile = PushButtonLeft;
    connect(PushButtonSave, &QPushButton::clicked, this, [this] { PushButtonSave_Action(); });
    connect(PushButtonNewFile, &QPushButton::clicked, this, [this] { PushButtonNewFile_Action(); });
    connect(PushButtonCancle, &QPushButton::clicked, this, [this] { PushButtonCancle_Action(); });
}

void WindowNewFileDialog::PushButtonSave_Action()
{
    WindowMain &w = main();
    if (w.AllreadySaved)
        w.SaveText();
    else
        w.SaveAs();
    // Saved: New empties the text. Not saved (Save As cancelled, or the write failed): New asks
    // again, and this prompt comes back once it has closed.
    w.NewFile();
    accept();
}

void WindowNewFileDialog::PushButtonNewFile_Action()
{
    WindowMain &w = main();
    w.EditFieldMemo->setPlainText(QString());
    w.TextChange = false;
    w.AllreadySaved = false;
    w.DocumentFormat = {};
    // The undo history is kept: Undo can bring the discarded text back.
    w.SetDocumentTitle(QString());
    accept();
}

void WindowNewFileDialog::PushButtonCancle_Action()
{
    reject();
}

// ---- Open ---------------------------------------------------------------------------------

WindowNewOpenDialog &WindowNewOpenDialog::instance()
{
    static QPointer<WindowNewOpenDialog> prompt;
    if (!prompt)
        prompt = new WindowNewOpenDialog(WindowMain::existing());
    return *prompt;
}

WindowNewOpenDialog::WindowNewOpenDialog(QWidget *parent)
    : UnsavedChangesPrompt(parent, {"WindowNewOpenDialog", "If you open another file, all unsaved text will be lost.",
                                    583, "PushButtonOpenFile", "Open File", "Cancel", 299, true})
{
    PushButtonOpenFile = PushButtonLeft;
    connect(PushButtonSave, &QPushButton::clicked, this, [this] { PushButtonSave_Action(); });
    connect(PushButtonOpenFile, &QPushButton::clicked, this, [this] { PushButtonOpenFile_Action(); });
    connect(PushButtonCancle, &QPushButton::clicked, this, [this] { PushButtonCancle_Action(); });
}

void WindowNewOpenDialog::PushButtonSave_Action()
{
    WindowMain &w = main();
    if (w.AllreadySaved)
        w.SaveText();
    else
        w.SaveAs();
    // No file is opened afterwards: the person gives the Open command again.
    accept();
}

void WindowNewOpenDialog::PushButtonOpenFile_Action()
{
    WindowMain &w = main();
    const QString path = platform().getOpenFileName(&w, QStringLiteral("Select Text File"), w.OpenFolder(),
                                                    FileTypesMain::Text().dialogFilter());
    if (!path.isEmpty())
        w.LoadDocument(path);
    accept();
}

void WindowNewOpenDialog::PushButtonCancle_Action()
{
    reject();
}

// ---- Close --------------------------------------------------------------------------------

WindowSaveCloseDialog &WindowSaveCloseDialog::instance()
{
    static QPointer<WindowSaveCloseDialog> prompt;
    if (!prompt)
        prompt = new WindowSaveCloseDialog(WindowMain::existing());
    return *prompt;
}

WindowSaveCloseDialog::WindowSaveCloseDialog(QWidget *parent)
    : UnsavedChangesPrompt(parent, {"WindowSaveCloseDialog", "If you quit, all unsaved text will be lost.", 583,
                                    "PushButtonDontSave", "Don't Save", "Don't Quit", 298, false})
{
    PushButtonDontSave = PushButtonLeft;
    connect(PushButtonSave, &QPushButton::clicked, this, [this] { PushButtonSave_Action(); });
    connect(PushButtonDontSave, &QPushButton::clicked, this, [this] { PushButtonDontSave_Action(); });
    connect(PushButtonCancle, &QPushButton::clicked, this, [this] { PushButtonCancle_Action(); });
}

void WindowSaveCloseDialog::PushButtonSave_Action()
{
    WindowMain &w = main();
    if (w.TextChange) {
        if (w.AllreadySaved) {
            // A failed write keeps TextChange, so the window stays open with the text.
            if (w.WriteDocument(w.DocumentOpen))
                w.TextChange = false;
        } else {
            w.SaveAs();
        }
    }
    accept();
}

void WindowSaveCloseDialog::PushButtonDontSave_Action()
{
    main().TextChange = false;
    accept();
}

void WindowSaveCloseDialog::PushButtonCancle_Action()
{
    reject();
}
