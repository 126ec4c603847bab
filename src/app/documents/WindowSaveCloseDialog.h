#pragma once

#include <QDialog>

// Asked when the main window closes with unsaved changes: save, don't save, or cancel.
// When it returns, the main window's TextChange is false if the text was saved or discarded.
class WindowSaveCloseDialog : public QDialog
{
    Q_OBJECT
public:
    static WindowSaveCloseDialog &instance();

private:
    explicit WindowSaveCloseDialog(QWidget *parent);
};
