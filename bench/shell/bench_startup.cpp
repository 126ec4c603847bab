// Start-up: the time from process start to the main window shown and idle, beside the same
// for a bare Qt main window, each measured in a child process of this program, alternately.
// The bare window shows one line of text, so that both pay for starting the font system.

#include "BenchReport.h"
#include "BenchWindow.h"
#include "shell/App.h"
#include "shell/WindowMain.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// Child: build the window, then report once the event loop has nothing left to do.
int runChild(int argc, char **argv, bool parlavox)
{
    App app(argc, argv);
    bench::NoWaitPlatform noOne;
    QMainWindow bare;
    if (parlavox) {
        app.Event_Open();
    } else {
        bare.setCentralWidget(new QLabel(QStringLiteral("Parlavox")));
        bare.showMaximized();
    }
    QTimer::singleShot(0, &app, [] {
        std::puts("idle");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return app.exec();
}

double measureOnce(const char *self, const char *mode, const QString &configHome)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    child.start(QString::fromLocal8Bit(self), {QStringLiteral("--child"), QString::fromLatin1(mode)});
    while (child.waitForReadyRead(30000))
        if (child.readAllStandardOutput().contains("idle"))
            break;
    const double ms = clock.nsecsElapsed() / 1e6;
    child.waitForFinished(30000);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, std::strcmp(argv[2], "parlavox") == 0);

    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    std::vector<double> parlavox, bare;
    for (int round = 0; round < bench::sized(12, 2); ++round) {
        parlavox.push_back(measureOnce(argv[0], "parlavox", home.path()));
        bare.push_back(measureOnce(argv[0], "bare", home.path()));
    }
    const double p = bench::median(parlavox), b = bench::median(bare);
    bench::report({"startup to idle main window", p, "ms", "bare Qt main window with a label", b, "ratio <= 1.5", p <= 1.5 * b});
    return 0;
}
