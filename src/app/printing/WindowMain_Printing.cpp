// Printing the text, the About window and the manual.

#include "shell/WindowMain.h"

void WindowMain::PrintMemo() {}
void WindowMain::_MenuHelp_Action() {}
void WindowMain::_MenuAbout_Action() {}
