/*
 * A fixed-size dialog of five buttons that edit the main window's colours through the Appearance
 * it is given. Each colour button opens the platform picker and passes a chosen colour to the
 * matching Appearance setter, which repaints the main window at once; cancelling changes nothing.
 * The defaults button resets all three colours, and OK saves the preferences and closes with
 * accept.
 */
#include "prefs/WindowColor.h"

#include "prefs/Appearance.h"
#include "base/DesignFont.h"
#include "base/Platform.h"
#include "base/ProgramScale.h"

#include <QPushButton>

WindowColor::WindowColor(Appearance &appearance, QWidget *parent)
    : QDialog(parent), m_appearance(appearance)
{
    setObjectName(QStringLiteral("WindowColor"));
    setWindowTitle(QStringLiteral("Color Picker"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The buttons are placed at fixed coordinates, so the size is fixed to fit them.
    setFixedSize(458, 427);

    const QFont font = designFont(25, true);
    auto button = [this, &font](const char *name, const char *caption, QRect geometry) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(geometry);
        b->setFont(font);
        // No button but OK becomes the default, so Enter does not press whichever button has
        // focus.
        b->setAutoDefault(false);
        return b;
    };
    PushButtonWindowColor = button("PushButtonWindowColor", "Change Window Color", {46, 23, 365, 59});
    PushButtonFontColor = button("PushButtonFontColor", "Change Font Color", {46, 106, 365, 59});
    PushButtonBackGroundColor = button("PushButtonBackGroundColor", "Change Background Color", {46, 192, 365, 59});
    PushButtonDefaultColors = button("PushButtonDefaultColors", "Change to Default Colors", {46, 277, 365, 59});
    PushButtonOk = button("PushButtonOk", "OK", {161, 357, 135, 51});
    // Enter presses OK, which saves and closes.
    PushButtonOk->setDefault(true);

    connect(PushButtonWindowColor, &QPushButton::clicked, this, [this] { PushButtonWindowColor_Action(); });
    connect(PushButtonFontColor, &QPushButton::clicked, this, [this] { PushButtonFontColor_Action(); });
    connect(PushButtonBackGroundColor, &QPushButton::clicked, this, [this] { PushButtonBackGroundColor_Action(); });
    connect(PushButtonDefaultColors, &QPushButton::clicked, this, [this] { PushButtonDefaultColors_Action(); });
    connect(PushButtonOk, &QPushButton::clicked, this, [this] { PushButtonOk_Action(); });
    ProgramScale::follow(this);
}

std::optional<QColor> WindowColor::pickColor()
{
    return platform().pickColor(this, Qt::black, QStringLiteral("Select a Color"));
}

void WindowColor::PushButtonWindowColor_Action()
{
    // A cancelled picker gives no value, and the colour stays as it was.
    if (const auto color = pickColor())
        m_appearance.setWindowColor(*color);
}

void WindowColor::PushButtonFontColor_Action()
{
    if (const auto color = pickColor())
        m_appearance.setTextColor(*color);
}

void WindowColor::PushButtonBackGroundColor_Action()
{
    if (const auto color = pickColor())
        m_appearance.setTextBackColor(*color);
}

void WindowColor::PushButtonDefaultColors_Action()
{
    // Resets the three colours on screen only; they are saved when OK is pressed.
    m_appearance.setDefaultColors();
}

void WindowColor::PushButtonOk_Action()
{
    // The dialog closes even when saving fails; SavePrefs shows its own message.
    m_appearance.SavePrefs();
    accept();
}
