// Editing in the main window: key presses and changes of the text, undo, the clipboard,
// font size and bold.

#include "shell/MemoField.h"
#include "shell/WindowMain.h"

#include <QSlider>

bool WindowMain::EditFieldMemo_KeyDown(QKeyEvent *)
{
    return false;
}

void WindowMain::EditFieldMemo_TextChange()
{
    TextChange = true;
    SetMemoFontSize(SliderFontSize->value());
    ApplyUndoRule();
}

void WindowMain::UndoText()
{
    ApplyUndoRule();
}

bool WindowMain::HasUndoSnapshots() const
{
    return false;
}

void WindowMain::BoldText() {}

void WindowMain::SliderFontSize_ValueChanged()
{
    SetMemoFontSize(SliderFontSize->value());
}

void WindowMain::SliderFontSize_Open()
{
    SetMemoFontSize(SliderFontSize->value());
}

void WindowMain::_MenuIncFont_Action() {}
void WindowMain::_MenuDecFont_Action() {}

void WindowMain::PushButtonCut_Action()
{
    EditFieldMemo->cut();
}

void WindowMain::PushButtonCopy_Action()
{
    EditFieldMemo->copy();
}

void WindowMain::PushButtonPasteMemo_Action()
{
    EditFieldMemo->paste();
}

void WindowMain::PushButtonSelectAll_Action()
{
    EditFieldMemo->selectAll();
}
