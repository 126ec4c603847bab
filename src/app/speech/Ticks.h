#pragma once

#include <QtGlobal>

// Time in ticks of 1/60 second on a monotonic clock, for the short waits of reading aloud.
qint64 Ticks();

// Waits on the user-interface thread until Ticks() reaches `ticks`. The window keeps painting and
// timers keep running, but no user input is handled until the wait is over (it stays queued).
void WaitUntilTicks(qint64 ticks);
