#pragma once

#include "sound/SoundExportJob.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The window shown, modal, while the text is spoken into a sound file. The export runs off the
// user-interface thread, so the window stays painted and shows how far it has come; Cancel, the
// close box and Escape stop it, and the window closes once the export has ended.
class WindowSavingSound : public QDialog
{
    Q_OBJECT
public:
    explicit WindowSavingSound(QWidget *parent);

    // Shows the window while `request` is spoken into its file and answers how the export ended.
    parlavox::SoundExportResult save(const parlavox::SoundExportRequest &request);

    QLabel *StaticText1 = nullptr;
    QProgressBar *ProgressBarSaving = nullptr; // hundredths of a percent of the text spoken
    QPushButton *PushButtonCancel = nullptr;

public Q_SLOTS:
    void reject() override;

private:
    parlavox::SoundExportJob m_job;
};
