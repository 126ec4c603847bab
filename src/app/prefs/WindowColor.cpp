#include "prefs/WindowColor.h"

#include "shell/DesignFont.h"
#include "shell/Platform.h"
#include "shell/WindowMain.h"

#include <QPushButton>

namespace {
const QColor DefaultWindowColor(0xE6, 0xE6, 0xE6);
const QColor DefaultTextColor(0x00, 0x00, 0x00);
const QColor DefaultTextBackColor(0xFF, 0xFF, 0xFF);
} // namespace

WindowColor &WindowColor::instance()
{
    static QPointer<WindowColor> window;
    if (!window || window->m_main != WindowMain::existing()) {
        delete window.data();
        window = new WindowColor(WindowMain::existing());
    }
    return *window;
}

WindowColor::WindowColor(WindowMain *main)
    : QDialog(main), m_main(main)
{
    setObjectName(QStringLiteral("WindowColor"));
    setWindowTitle(QStringLiteral("Color Picker"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(458, 427);

    const QFont font = designFont(25, true);
    auto button = [this, &font](const char *name, const char *caption, QRect geometry) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(geometry);
        b->setFont(font);
        b->setAutoDefault(false);
        return b;
    };
    PushButtonWindowColor = button("PushButtonWindowColor", "Change Window Color", {46, 23, 365, 59});
    PushButtonFontColor = button("PushButtonFontColor", "Change Font Color", {46, 106, 365, 59});
    PushButtonBackGroundColor = button("PushButtonBackGroundColor", "Change Background Color", {46, 192, 365, 59});
    PushButtonDefaultColors = button("PushButtonDefaultColors", "Change to Default Colors", {46, 277, 365, 59});
    PushButtonOk = button("PushButtonOk", "OK", {161, 357, 135, 51});
    PushButtonOk->setDefault(true);

    connect(PushButtonWindowColor, &QPushButton::clicked, this, [this] { PushButtonWindowColor_Action(); });
    connect(PushButtonFontColor, &QPushButton::clicked, this, [this] { PushButtonFontColor_Action(); });
    connect(PushButtonBackGroundColor, &QPushButton::clicked, this, [this] { PushButtonBackGroundColor_Action(); });
    connect(PushButtonDefaultColors, &QPushButton::clicked, this, [this] { PushButtonDefaultColors_Action(); });
    connect(PushButtonOk, &QPushButton::clicked, this, [this] { PushButtonOk_Action(); });
}

std::optional<QColor> WindowColor::pickColor()
{
    if (!m_main)
        return std::nullopt;
    return platform().pickColor(this, Qt::black, QStringLiteral("Select a Color"));
}

void WindowColor::PushButtonWindowColor_Action()
{
    if (const auto color = pickColor())
        m_main->setWindowBackgroundColor(*color);
}

void WindowColor::PushButtonFontColor_Action()
{
    if (const auto color = pickColor()) {
        m_main->setMemoTextColor(*color);
        m_main->FColor = *color;
    }
}

void WindowColor::PushButtonBackGroundColor_Action()
{
    if (const auto color = pickColor())
        m_main->setMemoBackgroundColor(*color);
}

void WindowColor::PushButtonDefaultColors_Action()
{
    if (!m_main)
        return;
    m_main->setWindowBackgroundColor(DefaultWindowColor);
    m_main->setMemoTextColor(DefaultTextColor);
    m_main->FColor = DefaultTextColor;
    m_main->setMemoBackgroundColor(DefaultTextBackColor);
}

void WindowColor::PushButtonOk_Action()
{
    if (m_main)
        m_main->SavePrefs();
    accept();
}
