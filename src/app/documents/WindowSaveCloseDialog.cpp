/*
 * Keeps one shared close prompt, made on first use with the main window as its parent.
 */
#include "WindowSaveCloseDialog.h"

#include "shell/WindowMain.h"

#include <QPointer>

WindowSaveCloseDialog &WindowSaveCloseDialog::instance()
{
    // The QPointer turns null if the dialog is destroyed, so the next call builds a new one.
    static QPointer<WindowSaveCloseDialog> dialog;
    if (!dialog)
        dialog = new WindowSaveCloseDialog(WindowMain::existing());
    return *dialog;
}

WindowSaveCloseDialog::WindowSaveCloseDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WindowSaveCloseDialog"));
}
