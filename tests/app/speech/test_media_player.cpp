// The window as a media player of the desktop, driven over a private session bus with dbus-send as
// the desktop's media controls would; and the window without a bus, reading as ever.
#include "OpenedWindow.h"
#include "ScriptedPlatform.h"
#include "base/MemoField.h"
#include "documents/DocumentSession.h"
#include "shell/WindowMain.h"
#include "speech/MediaPlayerBus.h"
#include "speech/MyNSSpeechSynthesizerMBS.h"
#include "speech/ReadingSession.h"
#include "speech/SpeechAudioOutput.h"
#include "speech/SpeechStream.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace parlavox;

namespace {

const QString Service = QString::fromLatin1(MediaPlayerBus::ServiceName);
const QString Path = QString::fromLatin1(MediaPlayerBus::ObjectPath);
const QString PlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// Hears as much as the test says; everything rendered is taken at once so the engine never waits.
class HandClock : public SpeechAudioOutput
{
public:
    std::shared_ptr<SpeechStream> stream;
    qint64 heardUSecs = 0;

    void start(std::shared_ptr<SpeechStream> s) override { stream = std::move(s); }
    void stop() override { stream.reset(); }
    qint64 processedUSecs() override
    {
        if (stream)
            stream->skip(stream->writtenSamples() - stream->readSamples());
        return heardUSecs;
    }
};

// What a PropertiesChanged signal of the player said.
class PropertiesWatcher : public QObject
{
    Q_OBJECT
public:
    QList<QVariantMap> changes; // the player's changed properties, one map per signal

    // Everything said of `name` so far, oldest first.
    QVariantList saidOf(const QString &name) const
    {
        QVariantList values;
        for (const QVariantMap &change : changes)
            if (change.contains(name))
                values << change.value(name);
        return values;
    }

public Q_SLOTS:
    void propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        if (interface == PlayerInterface)
            changes << changed;

    }
};

QVariantMap asMap(const QVariant &value)
{
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

} // namespace

class TestMediaPlayer : public QObject
{
    Q_OBJECT

private:
    QProcess m_bus; // the private session bus
    QString m_address;
    QTemporaryDir m_home;
    QString m_story; // the document read
    std::unique_ptr<ScopedScriptedPlatform> person;
    std::unique_ptr<WindowMain> window;
    QList<HandClock *> clocks; // one per start of speech, owned by its synthesizer

    HandClock *clock() { return clocks.isEmpty() ? nullptr : clocks.last(); }
    QTextCursor cursor() const { return window->EditFieldMemo->textCursor(); }

    // The window as the program opens it, on the bus at `address` (none when empty), holding
    // the story with the caret at its start.
    void openWindow(const QString &address)
    {
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        window = openWindowAsTheProgramDoes(m_home.filePath(QStringLiteral("config")));
        window->ListboxHighlightText->setCurrentRow(0);
        QVERIFY(window->documents().LoadDocument(m_story));
        QTextCursor start = cursor();
        start.setPosition(0);
        window->EditFieldMemo->setTextCursor(start);
        clocks.clear();
        QCoreApplication::processEvents(); // the opening is announced before the test listens
    }

    // dbus-send on the private bus, answered while the window's event loop runs; its printed
    // reply.
    QString busSend(const QStringList &arguments)
    {
        QProcess send;
        send.start(QStringLiteral("dbus-send"),
                   QStringList{QStringLiteral("--bus=") + m_address, QStringLiteral("--print-reply"),
                               QStringLiteral("--dest=") + Service, Path}
                       + arguments);
        if (!QTest::qWaitFor([&] { return send.state() == QProcess::NotRunning; }, 30'000)) {
            send.kill();
            send.waitForFinished();
        }
        const QString reply = QString::fromUtf8(send.readAllStandardOutput());
        if (send.exitCode() != 0)
            qWarning("dbus-send %s: %s", qPrintable(arguments.join(u' ')), send.readAllStandardError().constData());
        return reply;
    }
    void call(const QString &method) { busSend({PlayerInterface + u'.' + method}); }
    // A property's printed value, e.g. `string "Playing"` or `boolean true`.
    QString property(const QString &interface, const QString &name)
    {
        const QString reply = busSend({QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                                       QStringLiteral("string:") + interface, QStringLiteral("string:") + name});
        const qsizetype variant = reply.indexOf(u"variant");
        return variant < 0 ? QString() : reply.mid(variant + 7).simplified();
    }
    QString status() { return property(PlayerInterface, QStringLiteral("PlaybackStatus")); }

    // Reading goes on from the heard word: lets the newest reading hear `usecs` of its speech.
    void hear(qint64 usecs)
    {
        QVERIFY(clock());
        clock()->heardUSecs = usecs;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        m_story = m_home.filePath(QStringLiteral("story.txt"));
        QFile story(m_story);
        QVERIFY(story.open(QIODevice::WriteOnly));
        story.write("The first sentence is here. The second sentence follows it now. A third one ends the story.\n");
        story.close();

        m_bus.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        QVERIFY2(m_bus.waitForStarted(), "dbus-daemon (package dbus-daemon) is needed");
        QVERIFY(QTest::qWaitFor([&] { return m_bus.canReadLine() || m_bus.state() == QProcess::NotRunning; }, 10'000));
        m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
        QVERIFY2(m_address.startsWith(QStringLiteral("unix:")), qPrintable(m_address));

        setSpeechAudioOutputFactory([this] {
            auto c = std::make_unique<HandClock>();
            clocks.append(c.get());
            return std::unique_ptr<SpeechAudioOutput>(std::move(c));
        });
    }
    void cleanupTestCase()
    {
        setSpeechAudioOutputFactory({});
        m_bus.terminate();
        m_bus.waitForFinished();
    }
    void init() { person = std::make_unique<ScopedScriptedPlatform>(); }
    void cleanup()
    {
        window.reset();
        person.reset();
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    // No bus, a bus that cannot be reached, or the player's name held by another program: no
    // player, no message, and reading from start to end as ever.
    void withoutThePlayersBusTheWindowReadsAsBefore_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("nameTaken");
        QTest::newRow("no session bus") << QString() << false;
        QTest::newRow("bus not reachable") << QStringLiteral("unix:path=/nonexistent/parlavox/bus") << false;
        QTest::newRow("name taken") << QStringLiteral("private") << true;
    }
    void withoutThePlayersBusTheWindowReadsAsBefore()
    {
        QFETCH(QString, address);
        QFETCH(bool, nameTaken);
        if (address == QLatin1String("private"))
            address = m_address;
        QDBusConnection other = QDBusConnection::connectToBus(m_address, QStringLiteral("other-player"));
        const auto release = qScopeGuard([] { QDBusConnection::disconnectFromBus(QStringLiteral("other-player")); });
        if (nameTaken)
            QVERIFY(other.registerService(Service));

        openWindow(address);
        QVERIFY(!window->mediaPlayer().isOnBus());
        QVERIFY(person->messages().isEmpty());
        if (nameTaken)
            QCOMPARE(other.interface()->serviceOwner(Service).value(), other.baseService());

        window->ReadFromStart();
        QVERIFY(window->reading().isReading());
        hear(std::numeric_limits<qint64>::max() / 2);
        QVERIFY(QTest::qWaitFor([&] { return !window->reading().isReading(); }, 60'000));
        QCOMPARE(cursor().position(), int(window->EditFieldMemo->toPlainText().indexOf(u"story")));
        QVERIFY(!window->EditFieldMemo->isReadOnly());
    }

    void playerDescribesItself()
    {
        openWindow(m_address);
        QVERIFY(window->mediaPlayer().isOnBus());
        const QString root = QStringLiteral("org.mpris.MediaPlayer2");
        QCOMPARE(property(root, QStringLiteral("Identity")), QStringLiteral("string \"Parlavox\""));
        QCOMPARE(property(root, QStringLiteral("CanRaise")), QStringLiteral("boolean true"));
        QCOMPARE(property(root, QStringLiteral("HasTrackList")), QStringLiteral("boolean false"));
        // The entry the desktop finds the program's name and icon in.
        const QString entry = property(root, QStringLiteral("DesktopEntry"));
        const QStringList entries = QDir(QStringLiteral(PARLAVOX_DESKTOP_SOURCE_DIR))
                                        .entryList({QStringLiteral("*.desktop")}, QDir::Files);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entry, QStringLiteral("string \"%1\"").arg(QFileInfo(entries[0]).completeBaseName()));

        // The document is the track: an object path, and the name the title shows, no mark.
        window->EditFieldMemo->insertPlainText(QStringLiteral("Now "));
        QVERIFY(window->windowTitle().contains(u'*'));
        const QString metadata = property(PlayerInterface, QStringLiteral("Metadata"));
        QVERIFY2(metadata.contains(QRegularExpression(QStringLiteral(
                     R"(string "mpris:trackid" variant object path "/[A-Za-z0-9_/]+")"))),
                 qPrintable(metadata));
        QVERIFY2(metadata.contains(QStringLiteral(R"(string "xesam:title" variant string "story.txt")")),
                 qPrintable(metadata));
        QCOMPARE(property(PlayerInterface, QStringLiteral("CanControl")), QStringLiteral("boolean true"));
        QCOMPARE(property(PlayerInterface, QStringLiteral("CanPlay")), QStringLiteral("boolean true"));
        QCOMPARE(property(PlayerInterface, QStringLiteral("PlaybackStatus")), QStringLiteral("string \"Stopped\""));

        // Under a dialog nothing starts; once it is closed, play reads.
        {
            QDialog dialog(window.get());
            dialog.setModal(true);
            dialog.show();
            call(QStringLiteral("Play"));
            QCOMPARE(status(), QStringLiteral("string \"Stopped\""));
        }
        call(QStringLiteral("Play"));
        QCOMPARE(status(), QStringLiteral("string \"Playing\""));

        // Raise brings a minimized window back.
        window->showMinimized();
        busSend({QStringLiteral("org.mpris.MediaPlayer2.Raise")});
        QVERIFY(!window->isMinimized());
        QVERIFY(window->isVisible());
    }

    // The desktop's controls as a person uses them: play, pause, go on, the next sentence, stop.
    // Each change of state reaches the desktop as a PropertiesChanged signal.
    void desktopControlsSteerTheReading()
    {
        openWindow(m_address);
        QVERIFY(window->mediaPlayer().isOnBus());
        PropertiesWatcher watcher;
        QDBusConnection desktop = QDBusConnection::connectToBus(m_address, QStringLiteral("desktop"));
        const auto leave = qScopeGuard([] { QDBusConnection::disconnectFromBus(QStringLiteral("desktop")); });
        QVERIFY(desktop.connect(Service, Path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                QStringLiteral("PropertiesChanged"), &watcher,
                                SLOT(propertiesChanged(QString, QVariantMap, QStringList))));
        const QString text = window->EditFieldMemo->toPlainText();
        const int second = int(text.indexOf(u"The second")), third = int(text.indexOf(u"A third"));

        // Nothing read yet: PlayPause reads from the caret.
        call(QStringLiteral("PlayPause"));
        QCOMPARE(status(), QStringLiteral("string \"Playing\""));
        QVERIFY(window->reading().isReading());
        QCOMPARE(window->reading().Pos(), 0);
        QTRY_COMPARE(watcher.saidOf(QStringLiteral("PlaybackStatus")), QVariantList{QStringLiteral("Playing")});
        hear(150'000);
        QTRY_VERIFY(cursor().hasSelection()); // a word of the first sentence is highlighted
        QVERIFY(cursor().selectionStart() < second);

        call(QStringLiteral("Pause"));
        QCOMPARE(status(), QStringLiteral("string \"Paused\""));
        QVERIFY(window->reading().isPaused());
        QTRY_COMPARE(watcher.saidOf(QStringLiteral("PlaybackStatus")).constLast(), QVariant(QStringLiteral("Paused")));

        call(QStringLiteral("PlayPause")); // goes on
        QCOMPARE(status(), QStringLiteral("string \"Playing\""));
        QVERIFY(window->reading().Pos() < second);

        call(QStringLiteral("Next"));
        QCOMPARE(status(), QStringLiteral("string \"Playing\""));
        QCOMPARE(window->reading().Pos(), second);
        hear(150'000);
        QTRY_VERIFY(cursor().hasSelection() && cursor().selectionStart() >= second);
        QVERIFY(cursor().selectionStart() < third);

        call(QStringLiteral("Previous"));
        QCOMPARE(window->reading().Pos(), 0);
        call(QStringLiteral("Next"));
        QCOMPARE(window->reading().Pos(), second);

        call(QStringLiteral("Stop"));
        QCOMPARE(status(), QStringLiteral("string \"Stopped\""));
        QVERIFY(!window->reading().isReading());
        QVERIFY(!window->EditFieldMemo->isReadOnly());
        QTRY_COMPARE(watcher.saidOf(QStringLiteral("PlaybackStatus")).constLast(), QVariant(QStringLiteral("Stopped")));
        // Every signal told of a change: the restarts of Next and Previous were not announced as
        // stops.
        const QVariantList said = watcher.saidOf(QStringLiteral("PlaybackStatus"));
        QCOMPARE(said, (QVariantList{QStringLiteral("Playing"), QStringLiteral("Paused"), QStringLiteral("Playing"),
                                     QStringLiteral("Stopped")}));
        // Play goes on from the caret, which stands where reading stopped.
        const int stoppedAt = cursor().position();
        QVERIFY(stoppedAt >= second && stoppedAt < third);
        call(QStringLiteral("Play"));
        QCOMPARE(window->reading().Pos(), stoppedAt);
        call(QStringLiteral("Stop"));

        // Another document: a new track with its name.
        const QString notes = m_home.filePath(QStringLiteral("notes.txt"));
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Short notes.\n");
        file.close();
        QVERIFY(window->documents().LoadDocument(notes));
        const auto lastTrack = [&] {
            const QVariantList tracks = watcher.saidOf(QStringLiteral("Metadata"));
            return tracks.isEmpty() ? QVariantMap() : asMap(tracks.constLast());
        };
        QTRY_COMPARE(lastTrack().value(QStringLiteral("xesam:title")).toString(), QStringLiteral("notes.txt"));
        QVERIFY(lastTrack().value(QStringLiteral("mpris:trackid")).canConvert<QDBusObjectPath>());

        // An empty text: nothing to play, said once, with the new track.
        watcher.changes.clear();
        window->NewFile();
        QTRY_COMPARE(watcher.changes.size(), 1);
        QCOMPARE(watcher.saidOf(QStringLiteral("CanPlay")), QVariantList{false});
        QCOMPARE(lastTrack().value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Untitled.txt"));
        QCOMPARE(property(PlayerInterface, QStringLiteral("CanGoNext")), QStringLiteral("boolean false"));
        call(QStringLiteral("Play"));
        QCOMPARE(status(), QStringLiteral("string \"Stopped\""));
    }
};

QTEST_MAIN(TestMediaPlayer)
#include "test_media_player.moc"
