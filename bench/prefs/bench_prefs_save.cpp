// Dragging a slider saves the preferences at every value it passes. Times 1,000 SavePrefs calls
// of the real main window (the whole file replaced through a synced temporary file each time)
// beside writing the same nine lines with a plain fopen/fwrite/fclose, alternating the two so that
// both see the same load on the machine. Measured on disk, then again on tmpfs, where the disk's
// flushes cost nothing and what remains is the program's own work.

#include "BenchReport.h"
#include "BenchWindow.h"

#include "prefs/PrefsFile.h"
#include "prefs/Appearance.h"
#include "shell/WindowMain.h"

#include <QApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QSlider>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}


struct Samples {
    std::vector<double> saves, plain; // milliseconds per call
};

// Points the configuration folder at `home`, lets the window write its first file there, then
// times the saves and the plain writes, alternating.
Samples measure(WindowMain &window, const QString &home)
{
    qputenv("XDG_CONFIG_HOME", home.toUtf8());
    window.LoadPrefs();

    const QByteArray nineLines = parlavox::prefs::prefsFileContent(parlavox::prefs::Prefs());
    const QByteArray plainPath = (home + QStringLiteral("/plain.prf")).toLocal8Bit();

    const int Calls = bench::sized(1000, 50);
    Samples samples;
    for (int i = 0; i < Calls; ++i) {
        // A new value each time, as while dragging; the save is called as the slider's handler
        // calls it, without the handler's other work.
        window.appearance().setFontSize(10 + i % 341);
        auto start = Clock::now();
        window.SavePrefs();
        samples.saves.push_back(millisecondsSince(start));

        start = Clock::now();
        if (std::FILE *out = std::fopen(plainPath.constData(), "wb")) {
            std::fwrite(nineLines.constData(), 1, size_t(nineLines.size()), out);
            std::fclose(out);
        }
        samples.plain.push_back(millisecondsSince(start));
    }
    return samples;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::NoWaitPlatform noOne;
    // On disk, where the preferences live.
    QTemporaryDir disk;
    qputenv("XDG_CONFIG_HOME", disk.path().toUtf8());
    WindowMain window;
    bench::openAsTheProgramDoes(window);

    const Samples onDisk = measure(window, disk.path());
    const double median = bench::median(onDisk.saves);
    bench::report({"prefs_save_median", median, "ms", "fwrite of the nine lines", bench::median(onDisk.plain),
                   "median < 1 ms", median < 1.0});
    bench::report({"prefs_save_p99", bench::percentile(onDisk.saves, 99), "ms", "fwrite of the nine lines",
                   bench::percentile(onDisk.plain, 99), "none (shown beside the median)", true});

    // In memory (tmpfs), where the disk's flush costs nothing: the program's own share.
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable()) {
        QTemporaryDir memory(QStringLiteral("/dev/shm/parlavox-bench-XXXXXX"));
        const Samples inMemory = measure(window, memory.path());
        const double m = bench::median(inMemory.saves);
        bench::report({"prefs_save_median_tmpfs", m, "ms", "fwrite of the nine lines",
                       bench::median(inMemory.plain), "median < 1 ms", m < 1.0});
    }
    return noOne.questionsAsked == 0 ? 0 : 1;
}
