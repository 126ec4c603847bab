#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

class QPlainTextEdit;
class QWidget;
class ReadingSession;

// The program as a media player of the desktop (MPRIS 2 on the session bus): media keys and the
// desktop's media controls start, pause and stop the reading and move it by sentences, through
// the reading session's own commands. Without a session bus, or with the player's name taken by
// another copy of the program, there is no player and nothing else changes.
class MediaPlayerBus : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *ServiceName = "org.mpris.MediaPlayer2.parlavox";
    static constexpr const char *ObjectPath = "/org/mpris/MediaPlayer2";

    // `text` holds the document that is read; `window` is raised and closed on request.
    MediaPlayerBus(ReadingSession &reading, QPlainTextEdit *text, QWidget *window, QObject *parent = nullptr);
    ~MediaPlayerBus() override;

    // Joins the session bus that DBUS_SESSION_BUS_ADDRESS names and takes the player's name.
    // False, with a debug-level line at most, when there is no address, the bus cannot be
    // reached or the name is someone else's: the program goes on without a player.
    bool connectToSessionBus();
    bool isOnBus() const { return !m_connectionName.isEmpty(); }

    // The document's name as the window title shows it, without the mark of unsaved changes.
    void setTitle(const QString &name);

    // ---- What the desktop sees ----------------------------------------------------------------
    // "Playing" while reading, "Paused" while paused, else "Stopped".
    QString playbackStatus() const;
    // The document as the one track: its object path (a new one for each document) and title.
    QVariantMap metadata() const;
    // There is something to read.
    bool canPlay() const;

    // ---- What the desktop asks ----------------------------------------------------------------
    // Nothing starts, moves or closes while a dialog is open over the window; pause and stop act.
    // Goes on when paused, starts Read From Cursor when nothing is read; nothing while reading.
    void play();
    void pause();
    void playPause();
    void stop();
    void next();
    void previous();
    void raise();
    // Closes the window as its Quit button does, after the call has been answered (the close
    // check may ask about unsaved changes).
    void quit();

private:
    // The player's properties that the desktop is told about when they change.
    QVariantMap watchedProperties() const;
    // Compares them with what was told last and sends PropertiesChanged for those that differ.
    void announceChanges();
    void disconnectFromBus();

    ReadingSession &m_reading;
    QPlainTextEdit *m_text;
    QWidget *m_window;
    QString m_connectionName; // empty: not on a bus
    QString m_title = QStringLiteral("Untitled.txt");
    quint64 m_track = 1; // counts the documents, for the track's object path
    QVariantMap m_announced;
    // A command changes the state several times on its way (a restart stops, then starts): the
    // desktop is told once, when control is back in the event loop.
    QTimer m_settle;
};
