// Saving the text's speech to a sound file.

#include "shell/WindowMain.h"

void WindowMain::SaveToSound() {}
