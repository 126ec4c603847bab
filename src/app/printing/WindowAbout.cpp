/*
 * Builds the modal About window from fixed-place labels, a picture and an OK button. The
 * web-address label acts as a link through an event filter installed on it. Hovering swaps its
 * cursor via MouseEnter and MouseExit, sharing the saved cursor in MC. A press or Space opens the
 * address. OK accepts the dialog.
 */
#include "WindowAbout.h"

#include "Version.h"
#include "base/DesignFont.h"
#include "base/Maker.h"
#include "base/Pictures.h"
#include "base/Platform.h"
#include "base/ProgramScale.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

// The flags show only a title and a close button, with no minimize or maximize.
WindowAbout::WindowAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("WindowAbout"));
    setWindowTitle(QStringLiteral("About:    Parlavox"));
    setModal(true);
    setFixedSize(480, 400);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0xFB, 0xFF, 0xFF));
    background.setColor(QPalette::WindowText, Qt::black);
    setPalette(background);
    setAutoFillBackground(true);

    // Each label is vertically centred in its rectangle, beside the horizontal alignment given,
    // and uses the bold design font at `size` pixels.
    auto label = [this](const char *name, const QString &text, QRect geometry, int size, Qt::Alignment align) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(geometry);
        l->setAlignment(align | Qt::AlignVCenter);
        l->setFont(designFont(size, true));
        return l;
    };
    StaticText1 = label("StaticText1", QStringLiteral("Parlavox"), {152, 23, 328, 62}, 35, Qt::AlignLeft);
    StaticText2 = label("StaticText2", QStringLiteral("v %1").arg(QLatin1String(parlavox::version::shortText)),
                        {238, 97, 119, 38}, 20, Qt::AlignLeft);
    Canvas1 = new QLabel(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(12, 14, 128, 128);
    // The picture is stretched to the 128-pixel square; a missing file leaves the square empty.
    Canvas1->setPixmap(picture(QStringLiteral("Parlavox_Icon_GreenSm.jpg")));
    Canvas1->setScaledContents(true);
    StaticText4 = label("StaticText4", Maker::name(), {0, 154, 480, 43}, 20, Qt::AlignHCenter);

    StaticText6 = label("StaticText6", Maker::webAddress(), {0, 225, 480, 46}, 20, Qt::AlignHCenter);
    QFont link = StaticText6->font();
    link.setUnderline(true);
    StaticText6->setFont(link);
    QPalette blue = StaticText6->palette();
    blue.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
    StaticText6->setPalette(blue);
    // Keyboard users reach the link with Tab and open it with Space.
    StaticText6->setFocusPolicy(Qt::TabFocus);
    StaticText6->setAccessibleName(QStringLiteral("Web page of %1").arg(Maker::name()));
    // The dialog's eventFilter turns this label's hover, press and Space key into the handlers
    // below.
    StaticText6->installEventFilter(this);

    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(191, 326, 99, 47);
    PushButton1->setFont(designFont(25, true));
    // As the default button, OK is also pressed by Return.
    PushButton1->setDefault(true);
    // Tab goes from OK to the link, and OK holds the focus when the window opens.
    setTabOrder(PushButton1, StaticText6);
    PushButton1->setFocus();

    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    ProgramScale::follow(this);
}

bool WindowAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == StaticText6) {
        switch (event->type()) {
        // Enter and Leave only swap the cursor; the events still go on to the base filter.
        case QEvent::Enter:
            StaticText6_MouseEnter();
            break;
        case QEvent::Leave:
            StaticText6_MouseExit();
            break;
        case QEvent::MouseButtonPress: {
            // The position is in the label's coordinates. The handler ignores it, and its false
            // answer is negated, so the press is consumed.
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            return !StaticText6_MouseDown(at.x(), at.y());
        }
        case QEvent::KeyPress:
            // Space opens the link like a click and is consumed; other keys pass on.
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
                StaticText6_MouseDown(0, 0);
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void WindowAbout::StaticText6_MouseEnter()
{
    // The label's own cursor is saved in MC, so leaving puts back exactly what was there.
    MC = StaticText6->cursor();
    StaticText6->setCursor(Qt::PointingHandCursor);
}

void WindowAbout::StaticText6_MouseExit()
{
    StaticText6->setCursor(MC);
}

bool WindowAbout::StaticText6_MouseDown(int, int)
{
    // Nothing is reported when the page cannot be opened.
    platform().openUrl(QUrl(Maker::webAddress()));
    return false;
}

void WindowAbout::PushButton1_Action()
{
    // Closes the dialog with the Accepted result.
    accept();
}
