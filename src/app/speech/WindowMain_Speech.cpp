// Reading aloud from the main window: the voice list, reading and stopping, the rate, and the
// highlighting of the spoken word.

#include "shell/WindowMain.h"

void WindowMain::CreateSynthesizer() {}
void WindowMain::FillVoiceList() {}
void WindowMain::ReadFromStart() {}
void WindowMain::ReadFromCursor() {}
void WindowMain::StopReading() {}
void WindowMain::SliderTalkSpeed_ValueChanged() {}
void WindowMain::_MenuIncreaseSpeed_Action() {}
void WindowMain::_MenuDecreaseSpeed_Action() {}
void WindowMain::_MenuHighlightText_Action() {}
void WindowMain::_MenuHighlightScroll_Action() {}
void WindowMain::_MenuNoHighlight_Action() {}
