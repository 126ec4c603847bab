// The document commands of the main window: New, Open, Save, Save As and dropped files.

#include "shell/WindowMain.h"

void WindowMain::NewFile() {}
void WindowMain::OpenFile() {}
void WindowMain::SaveText() {}
void WindowMain::SaveAs() {}
void WindowMain::EditFieldMemo_Open() {}
void WindowMain::EditFieldMemo_DropObject(const QList<QUrl> &) {}
