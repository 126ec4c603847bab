/*
 * Builds the modal dialog that offers one radio button per subtitle format and reports the one
 * picked. Each button's id in the group is its format's integer value, so chosen() turns the
 * checked id straight back into a format. ask() preselects a format, runs the dialog through the
 * platform and yields nothing unless Save accepted it. The controls are laid out once at design
 * size, after which ProgramScale scales them and showEvent rescales the radio marks.
 */
#include "WindowTimedText.h"

#include "base/DesignFont.h"
#include "base/Platform.h"
#include "base/ProgramScale.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using parlavox::SubtitleFormat;

WindowTimedText::WindowTimedText(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("WindowTimedText"));
    setWindowTitle(QStringLiteral("Save to Sound"));
    setModal(true);

    // Design-size marks here, so that sizeHint below measures the dialog with them; showEvent
    // swaps in the scaled size.
    setStyleSheet(QStringLiteral("QRadioButton::indicator { width: %1px; height: %1px; }").arg(IndicatorSize));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(29, 20, 29, 20);
    column->setSpacing(12);

    StaticText1 = new QLabel(QStringLiteral("Timed text beside the sound file:"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setFont(designFont(30, true));
    StaticText1->setWordWrap(true);
    column->addWidget(StaticText1);

    m_group = new QButtonGroup(this);
    const auto choice = [&](const char *name, const QString &caption, SubtitleFormat format) {
        auto *button = new QRadioButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setFont(designFont(24, true));
        // The id is the format's integer value, the link that chosen() and ask() rely on.
        m_group->addButton(button, int(format));
        column->addWidget(button);
        return button;
    };
    RadioNone = choice("RadioNone", QStringLiteral("&None"), SubtitleFormat::None);
    RadioWebVtt = choice("RadioWebVtt", QStringLiteral("&WebVTT subtitles (.vtt)"), SubtitleFormat::WebVtt);
    RadioSubRip = choice("RadioSubRip", QStringLiteral("Sub&Rip subtitles (.srt)"), SubtitleFormat::SubRip);
    RadioLrc = choice("RadioLrc", QStringLiteral("&LRC lyrics (.lrc)"), SubtitleFormat::Lrc);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    PushButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    PushButtonCancel->setObjectName(QStringLiteral("PushButtonCancel"));
    PushButtonCancel->setFont(designFont(20, true));
    PushButtonCancel->setMinimumSize(130, 36);
    PushButtonSave = new QPushButton(QStringLiteral("&Save"), this);
    PushButtonSave->setObjectName(QStringLiteral("PushButtonSave"));
    PushButtonSave->setFont(designFont(20, true));
    PushButtonSave->setMinimumSize(130, 36);
    // Return presses Save, which accepts the dialog.
    PushButtonSave->setDefault(true);
    buttons->addWidget(PushButtonCancel);
    buttons->addWidget(PushButtonSave);
    column->addSpacing(8);
    column->addLayout(buttons);

    connect(PushButtonSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(PushButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Height comes from the hint and width is at least 620: a 540-wide hint gives 620, a 700-wide
    // one stays 700.
    setFixedSize(sizeHint().expandedTo(QSize(620, 0)));
    // The column places the controls once, at the design size; from then on they grow with the
    // program's scale as every other window's do.
    column->activate();
    delete column;
    ProgramScale::follow(this);
}

void WindowTimedText::showEvent(QShowEvent *event)
{
    // The round marks at the size of the captions, not the desktop's small ones.
    const int mark = qRound(IndicatorSize * ProgramScale::factor());
    // Rebuilt on every show, so a scale change between showings applies; at factor 1.5 the
    // 24-pixel mark becomes 36.
    setStyleSheet(QStringLiteral("QRadioButton::indicator { width: %1px; height: %1px; }").arg(mark));
    QDialog::showEvent(event);
}

SubtitleFormat WindowTimedText::chosen() const
{
    const int id = m_group->checkedId();
    // checkedId is -1 when no button is checked, which reads as None.
    return id < 0 ? SubtitleFormat::None : SubtitleFormat(id);
}

std::optional<SubtitleFormat> WindowTimedText::ask(SubtitleFormat initial)
{
    // A format with no button in the group leaves the current check as it is.
    if (QAbstractButton *button = m_group->button(int(initial)))
        button->setChecked(true);
    // With focus on the checked button, the arrow keys move among the choices from there.
    m_group->checkedButton()->setFocus();
    if (platform().execDialog(*this) != QDialog::Accepted)
        return std::nullopt;
    return chosen();
}
