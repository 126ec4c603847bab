/*
 * Builds a fixed-size white splash of centred labels and the icon picture, then centres it on the
 * primary screen each time it is shown. Showing it also starts a one-second timer, whose ticks
 * count up in CloseTime until the window stops the timer and closes itself.
 */
#include "WindowSplash.h"

#include "Version.h"
#include "base/DesignFont.h"
#include "base/Maker.h"
#include "base/Pictures.h"
#include "base/ProgramScale.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>

WindowSplash::WindowSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("WindowSplash"));
    // Mouse events pass through to whatever lies beneath, so the splash never takes a click.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(600, 460);
    // A white palette with autofill paints the background the same whatever the platform style.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    setAutoFillBackground(true);

    // Each label is a centred child at a fixed place in the 600 by 460 layout, and its font comes
    // from designFont with the given size and italic flag.
    auto label = [this](const char *name, const QString &text, QRect g, int size, bool italic) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(g);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(designFont(size, true, italic));
        return l;
    };
    StaticText1 = label("StaticText1", QStringLiteral("Parlavox"), {5, 6, 590, 102}, 60, true);
    Canvas1 = new QLabel(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(140, 110, 320, 320);
    Canvas1->setPixmap(picture(QStringLiteral("Parlavox_Icon_Greenmed.jpg")));
    Canvas1->setScaledContents(true);
    Canvas1->setAccessibleName(QStringLiteral("Parlavox icon"));
    StaticText2 = label("StaticText2", QStringLiteral("Version %1").arg(QLatin1String(parlavox::version::shortText)), {380, 430, 215, 26}, 18, false);
    StaticText3 = label("StaticText3", Maker::webAddress(), {5, 430, 300, 26}, 18, false);

    // As large as the program's other windows at the scale it opens at.
    ProgramScale::follow(this);

    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Action(); });
}

void WindowSplash::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Centring uses the size the window has when it is shown, so scaling done in the constructor
    // is already counted.
    if (QScreen *screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    Event_Open();
}

void WindowSplash::Event_Open()
{
    // Resetting the count lets a splash that is shown again run its full time.
    CloseTime = 0;
    Timer1.start();
}

void WindowSplash::Timer1_Action()
{
    // Ticks one to six raise CloseTime to 6, and the seventh finds it above 5 and closes, so the
    // splash stays about seven seconds.
    if (CloseTime > 5) {
        Timer1.stop();
        close();
        return;
    }
    ++CloseTime;
}
