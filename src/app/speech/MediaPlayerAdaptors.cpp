/*
 * Forwards the MPRIS root and player interfaces to the MediaPlayerBus that owns both adaptors;
 * each getter and slot is a one-line hand-over, and the seek, position and URI slots have empty
 * bodies.
 */
#include "MediaPlayerAdaptors.h"

#include "MediaPlayerBus.h"

// Passing the player as QDBusAbstractAdaptor's parent makes the adaptor its child, which is how
// registering the player with ExportAdaptors finds it.
MediaPlayerRootAdaptor::MediaPlayerRootAdaptor(MediaPlayerBus *player)
    : QDBusAbstractAdaptor(player), m_player(player)
{
}

QString MediaPlayerRootAdaptor::Identity() const
{
    return QStringLiteral("Parlavox");
}

QString MediaPlayerRootAdaptor::DesktopEntry() const
{
    return QStringLiteral(PARLAVOX_APP_ID);
}

void MediaPlayerRootAdaptor::Raise()
{
    m_player->raise();
}

void MediaPlayerRootAdaptor::Quit()
{
    m_player->quit();
}

MediaPlayerPlayerAdaptor::MediaPlayerPlayerAdaptor(MediaPlayerBus *player)
    : QDBusAbstractAdaptor(player), m_player(player)
{
}

QString MediaPlayerPlayerAdaptor::PlaybackStatus() const
{
    return m_player->playbackStatus();
}

QVariantMap MediaPlayerPlayerAdaptor::Metadata() const
{
    return m_player->metadata();
}

bool MediaPlayerPlayerAdaptor::CanGoNext() const
{
    // All four capability properties report canPlay, so they turn on and off together with whether
    // the document has text.
    return m_player->canPlay();
}

bool MediaPlayerPlayerAdaptor::CanGoPrevious() const
{
    return m_player->canPlay();
}

bool MediaPlayerPlayerAdaptor::CanPlay() const
{
    return m_player->canPlay();
}

bool MediaPlayerPlayerAdaptor::CanPause() const
{
    return m_player->canPlay();
}

void MediaPlayerPlayerAdaptor::Next()
{
    m_player->next();
}

void MediaPlayerPlayerAdaptor::Previous()
{
    m_player->previous();
}

void MediaPlayerPlayerAdaptor::Pause()
{
    m_player->pause();
}

void MediaPlayerPlayerAdaptor::PlayPause()
{
    m_player->playPause();
}

void MediaPlayerPlayerAdaptor::Stop()
{
    m_player->stop();
}

void MediaPlayerPlayerAdaptor::Play()
{
    m_player->play();
}

void MediaPlayerPlayerAdaptor::Seek(qlonglong)
{
}

void MediaPlayerPlayerAdaptor::SetPosition(const QDBusObjectPath &, qlonglong)
{
}

void MediaPlayerPlayerAdaptor::OpenUri(const QString &)
{
}
