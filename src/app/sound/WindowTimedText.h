#pragma once

#include "sound/Subtitles.h"

#include <QDialog>

#include <optional>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

// Asked, modal, once the sound file is named: which timed text to write beside it, so that a
// player shows each sentence as it is spoken. The last choice is preselected; Return accepts it.
class WindowTimedText : public QDialog
{
    Q_OBJECT
public:
    explicit WindowTimedText(QWidget *parent);

    // Shows the window with `initial` selected; the choice, or nothing when cancelled.
    std::optional<parlavox::SubtitleFormat> ask(parlavox::SubtitleFormat initial);
    parlavox::SubtitleFormat chosen() const;

    QLabel *StaticText1 = nullptr;
    QRadioButton *RadioNone = nullptr;
    QRadioButton *RadioWebVtt = nullptr;
    QRadioButton *RadioSubRip = nullptr;
    QRadioButton *RadioLrc = nullptr;
    QPushButton *PushButtonSave = nullptr;
    QPushButton *PushButtonCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    static constexpr int IndicatorSize = 24; // the round marks at the design size, in pixels

    QButtonGroup *m_group = nullptr;
};
