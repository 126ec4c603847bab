// Speech through the loudspeaker output, with a private PulseAudio server of the test's own (a
// null sink, recorded from its monitor with parec): the sound arrives, every word is reported
// and the reading ends; starting and stopping over and over, and ending the synthesizer while it
// speaks, leave the audio thread clean.
#include "speech/AudioSinkOutput.h"
#include "speech/NSSpeechSynthesizerMBS.h"
#include "speech/SpeechAudioOutput.h"

#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using namespace parlavox;

namespace {

// Temporary directory that serves as the private sound server's runtime and home directory, so the
// server's socket lands under its path; it stays null when pulseaudio is not installed.
QTemporaryDir *g_serverDir = nullptr;
// The private pulseaudio process; initTestCase skips every test when this is still null.
QProcess *g_server = nullptr;

// Synthesizer that records, in call order, each word's start position and each end-of-speech flag
// it is told of.
class Listener : public NSSpeechSynthesizerMBS
{
public:
    QList<qint64> words;
    QList<bool> finished;

protected:
    void willSpeakWord(qint64 Position, qint64, const QString &) override { words << Position; }
    void didFinishSpeaking(bool finishedSpeaking) override { finished << finishedSpeaking; }
};

} // namespace

class TestAudioSinkOutput : public QObject
{
    Q_OBJECT

public:
    // Before the application exists: Qt's sound backend connects to the server named then.
    static void initMain()
    {
        // Without pulseaudio, nothing is started and both globals stay null.
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
            return;
        g_serverDir = new QTemporaryDir;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Pointing XDG_RUNTIME_DIR and HOME at the temporary directory keeps the server's socket
        // and state apart from any user session.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), g_serverDir->path());
        env.insert(QStringLiteral("HOME"), g_serverDir->path());
        g_server = new QProcess;
        g_server->setProcessEnvironment(env);
        g_server->setStandardOutputFile(QProcess::nullDevice());
        g_server->setStandardErrorFile(QProcess::nullDevice());
        // The null sink "rec" swallows playback, and its monitor source "rec.monitor" lets parec
        // record what was played; the unix protocol module creates the socket clients connect to.
        g_server->start(QStringLiteral("pulseaudio"),
                        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                         QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=rec"), QStringLiteral("-L"),
                         QStringLiteral("module-native-protocol-unix")});
        const QString socket = g_serverDir->filePath(QStringLiteral("pulse/native"));
        // Waits at most 1000 × 10 ms = 10 s for the server's socket to appear.
        for (int i = 0; i < 1000 && !QFile::exists(socket); ++i)
            QThread::msleep(10);
        // These are set in this process before QApplication exists, so Qt's backend reaches the
        // private server rather than the desktop's.
        qputenv("XDG_RUNTIME_DIR", g_serverDir->path().toLocal8Bit());
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
    }

private:
    QString m_longText;

private Q_SLOTS:
    void initTestCase()
    {
        if (!g_server || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
            QSKIP("pulseaudio and parec are not installed (scripts/install-deps installs them)");
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        QVERIFY2(!device.isNull(), "the private sound server offers no output");
        // Each speech start gets an AudioSinkOutput on the private server's default output.
        setSpeechAudioOutputFactory([device] { return std::make_unique<AudioSinkOutput>(device); });
        // Forty copies of one sentence make a text long enough to still be speaking during the
        // waits below.
        for (int i = 0; i < 40; ++i)
            m_longText += QStringLiteral("The river runs past the old mill and under the stone bridge. ");
    }

    void cleanupTestCase()
    {
        // The factory is cleared before the server is terminated.
        setSpeechAudioOutputFactory({});
        if (g_server) {
            g_server->terminate();
            g_server->waitForFinished(5000);
        }
        delete g_server;
        delete g_serverDir;
    }

    void speechIsHeardAndEnds()
    {
        QProcess parec;
        parec.start(QStringLiteral("parec"), {QStringLiteral("-d"), QStringLiteral("rec.monitor"),
                                              QStringLiteral("--format=s16le"), QStringLiteral("--rate=22050"),
                                              QStringLiteral("--channels=1")});
        QVERIFY(parec.waitForStarted());
        QByteArray recorded;
        connect(&parec, &QProcess::readyReadStandardOutput, this, [&] { recorded += parec.readAllStandardOutput(); });

        Listener speaker;
        const QString text = QStringLiteral("Every morning the baker opens his shop.");
        QVERIFY(speaker.startSpeakingString(text));
        QVERIFY(QTest::qWaitFor([&] { return !speaker.finished.isEmpty(); }, 60'000));
        QCOMPARE(speaker.finished, QList<bool>{true});
        // Character offsets of the seven words in the text: "morning" starts at 6, "the" at 14,
        // "baker" at 18, "opens" at 24, "his" at 30, "shop" at 34.
        const QList<qint64> starts{0, 6, 14, 18, 24, 30, 34};
        QCOMPARE(speaker.words, starts);

        QTest::qWait(200); // the last sound on its way to the recorder
        parec.terminate();
        parec.waitForFinished(5000);
        int peak = 0;
        // parec records signed 16-bit little-endian mono, so every two bytes are one sample; an
        // odd trailing byte is ignored by size / 2.
        const auto *samples = reinterpret_cast<const int16_t *>(recorded.constData());
        for (qsizetype i = 0; i < recorded.size() / 2; ++i)
            peak = std::max(peak, std::abs(int(samples[i])));
        // A peak above 1000 of the 32767 maximum tells speech from the silence of an idle sink.
        QVERIFY2(peak > 1000, "the recording holds no speech");
    }

    void stopAndStartOverAndOver()
    {
        Listener speaker;
        for (int i = 0; i < 6; ++i) {
            QVERIFY(speaker.startSpeakingString(m_longText));
            // Waits of 0, 15, 30, 45, 60 and 75 ms.
            QTest::qWait(i * 15); // stops before, while and after the sound server begins
            speaker.stopSpeaking();
            QVERIFY(!speaker.isSpeaking());
        }
        // Each of the six stops reports one unfinished reading, and none reports a finished one.
        QCOMPARE(speaker.finished, QList<bool>(6, false));
    }

    void endingWhileSpeaking()
    {
        auto speaker = std::make_unique<Listener>();
        QVERIFY(speaker->startSpeakingString(m_longText));
        QVERIFY(QTest::qWaitFor([&] { return !speaker->words.isEmpty(); }, 30'000));
        // Destroying the synthesizer mid-speech must not leave a callback or thread touching the
        // freed object.
        speaker.reset(); // stops without an event, the audio thread with it
    }
};

QTEST_GUILESS_MAIN(TestAudioSinkOutput)
#include "test_audio_sink_output.moc"
