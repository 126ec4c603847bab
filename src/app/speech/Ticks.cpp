/*
 * Counts sixtieths of a second since the first call, and waits for a tick count by running nested
 * event loops that leave user input queued.
 */
#include "Ticks.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

qint64 Ticks()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.nsecsElapsed() * 60 / 1'000'000'000;
}

void WaitUntilTicks(qint64 ticks)
{
    while (Ticks() < ticks) {
        // For example, two ticks left give 2 * 1000 / 60 = 33 ms, never less than 1 ms; the loop
        // checks again after each wait.
        const qint64 remainingMs = std::max<qint64>(1, (ticks - Ticks()) * 1000 / 60);
        QEventLoop loop;
        QTimer::singleShot(int(remainingMs), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}
