/*
 * Publishes the reading session as an MPRIS media player and carries the desktop's commands back
 * to it. The constructor creates both adaptors as children; connectToSessionBus opens a connection
 * of its own, registers the object and then takes the name, and disconnectFromBus undoes both in
 * the other order. Changes of reading, pausing, text and title only restart a zero-interval timer,
 * so one announceChanges per pass of the event loop compares the watched properties with those
 * last sent and signals only the differences. Commands that start, move or close first check for
 * an open modal dialog.
 */
#include "speech/MediaPlayerBus.h"

#include "MediaPlayerAdaptors.h"
#include "speech/ReadingSession.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QWidget>

namespace {

// Silent unless asked for (QT_LOGGING_RULES="parlavox.mediaplayer.debug=true"): a desktop
// without a session bus is no fault.
Q_LOGGING_CATEGORY(mediaPlayerLog, "parlavox.mediaplayer", QtInfoMsg)

const QString PlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// A dialog over the window (a sound export, a spell check, a question) has the text: nothing new
// starts under it, as no command of the window's own can start then.
bool windowIsBusy()
{
    return QApplication::activeModalWidget() != nullptr;
}

} // namespace

MediaPlayerBus::MediaPlayerBus(ReadingSession &reading, QPlainTextEdit *text, QWidget *window, QObject *parent)
    : QObject(parent), m_reading(reading), m_text(text), m_window(window)
{
    new MediaPlayerRootAdaptor(this);
    new MediaPlayerPlayerAdaptor(this);
    // Single-shot with interval 0: a start while it is pending restarts it, so a stop followed by
    // a start within one command fires announceChanges once.
    m_settle.setSingleShot(true);
    m_settle.setInterval(0);
    connect(&m_settle, &QTimer::timeout, this, [this] { announceChanges(); });
    const auto settle = [this] { m_settle.start(); };
    connect(&m_reading, &ReadingSession::readingChanged, this, settle);
    connect(&m_reading, &ReadingSession::pausedChanged, this, settle);
    // Text edits can flip canPlay and with it the four capability properties.
    connect(m_text->document(), &QTextDocument::contentsChanged, this, settle);
}

MediaPlayerBus::~MediaPlayerBus()
{
    disconnectFromBus();
}

bool MediaPlayerBus::connectToSessionBus()
{
    // A second call keeps the existing connection rather than opening another.
    if (isOnBus())
        return true;
    // Only the bus the desktop names: no bus is started on the program's behalf.
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty()) {
        qCDebug(mediaPlayerLog) << "no session bus: no media player";
        return false;
    }
    // A connection of this player's own, so that it goes with the player.
    const QString name = QStringLiteral("parlavox-media-player-%1").arg(quintptr(this), 0, 16);
    QDBusConnection bus = QDBusConnection::connectToBus(address, name);
    if (!bus.isConnected()) {
        qCDebug(mediaPlayerLog) << "session bus not reached:" << bus.lastError().message();
        // The failed connection is still held under its name until it is dropped here.
        QDBusConnection::disconnectFromBus(name);
        return false;
    }
    // The object first, so that whoever sees the name appear finds the player behind it.
    if (!bus.registerObject(QString::fromLatin1(ObjectPath), this, QDBusConnection::ExportAdaptors)
        || !bus.registerService(QString::fromLatin1(ServiceName))) {
        qCDebug(mediaPlayerLog) << "media player name not taken:" << bus.lastError().message();
        // Covers the case where the object was registered but the name was refused.
        bus.unregisterObject(QString::fromLatin1(ObjectPath));
        QDBusConnection::disconnectFromBus(name);
        return false;
    }
    m_connectionName = name;
    // The state at joining counts as told, so the first signal carries only what changes
    // afterwards.
    m_announced = watchedProperties();
    return true;
}

void MediaPlayerBus::disconnectFromBus()
{
    if (!isOnBus())
        return;
    QDBusConnection bus(m_connectionName);
    // Given back at once, so that the name is free again when this returns.
    bus.unregisterService(QString::fromLatin1(ServiceName));
    bus.unregisterObject(QString::fromLatin1(ObjectPath));
    QDBusConnection::disconnectFromBus(m_connectionName);
    m_connectionName.clear();
}

void MediaPlayerBus::setTitle(const QString &name)
{
    if (name == m_title)
        return;
    m_title = name;
    // A new track number gives a new trackid path, from Document/1 to Document/2, so the desktop
    // sees a new track.
    ++m_track;
    m_settle.start();
}

QString MediaPlayerBus::playbackStatus() const
{
    // Reading is checked first, so Playing wins should both flags be set.
    if (m_reading.isReading())
        return QStringLiteral("Playing");
    if (m_reading.isPaused())
        return QStringLiteral("Paused");
    return QStringLiteral("Stopped");
}

QVariantMap MediaPlayerBus::metadata() const
{
    const QDBusObjectPath track(QStringLiteral("/org/parlavox/Parlavox/Document/%1").arg(m_track));
    return {{QStringLiteral("mpris:trackid"), QVariant::fromValue(track)},
            {QStringLiteral("xesam:title"), m_title}};
}

bool MediaPlayerBus::canPlay() const
{
    return !m_text->document()->isEmpty();
}

QVariantMap MediaPlayerBus::watchedProperties() const
{
    const bool text = canPlay();
    return {{QStringLiteral("PlaybackStatus"), playbackStatus()},
            {QStringLiteral("Metadata"), metadata()},
            {QStringLiteral("CanPlay"), text},
            {QStringLiteral("CanPause"), text},
            {QStringLiteral("CanGoNext"), text},
            {QStringLiteral("CanGoPrevious"), text}};
}

void MediaPlayerBus::announceChanges()
{
    if (!isOnBus())
        return;
    const QVariantMap now = watchedProperties();
    QVariantMap changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        // A key missing from what was told yields an invalid QVariant, which differs from any
        // value, so it counts as changed.
        if (it.value() != m_announced.value(it.key()))
            changed.insert(it.key(), it.value());
    }
    if (changed.isEmpty())
        return;
    m_announced = now;
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(ObjectPath),
                                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // PropertiesChanged carries the interface name, the changed values and an empty list of
    // invalidated names.
    signal << PlayerInterface << changed << QStringList();
    QDBusConnection(m_connectionName).send(signal);
}

void MediaPlayerBus::play()
{
    if (windowIsBusy())
        return;
    // When paused, PauseReading is the toggle that resumes; while reading, neither branch runs.
    if (m_reading.isPaused())
        m_reading.PauseReading(); // goes on where it paused
    else if (!m_reading.isReading() && canPlay())
        m_reading.ReadFromCursor();
}

void MediaPlayerBus::pause()
{
    if (m_reading.isReading())
        m_reading.PauseReading();
}

void MediaPlayerBus::playPause()
{
    // Pausing needs no check, but the start path goes through play and its busy check.
    if (m_reading.isReading())
        m_reading.PauseReading();
    else
        play();
}

void MediaPlayerBus::stop()
{
    if (m_reading.isReading() || m_reading.isPaused())
        m_reading.StopReading();
}

void MediaPlayerBus::next()
{
    if (canPlay() && !windowIsBusy())
        m_reading.NextSentence();
}

void MediaPlayerBus::previous()
{
    if (canPlay() && !windowIsBusy())
        m_reading.PreviousSentence();
}

void MediaPlayerBus::raise()
{
    // Only the minimized bit is cleared, so a maximized window comes back maximized.
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void MediaPlayerBus::quit()
{
    if (windowIsBusy())
        return;
    QMetaObject::invokeMethod(m_window, &QWidget::close, Qt::QueuedConnection);
}
