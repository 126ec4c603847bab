// The main window's preferences: loading them at start, saving them after every change, and
// the colour window.

#include "shell/WindowMain.h"

void WindowMain::LoadPrefs() {}
void WindowMain::SavePrefs() {}
void WindowMain::ShowColorWindow() {}
