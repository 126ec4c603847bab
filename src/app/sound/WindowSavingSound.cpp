/*
 * A modal progress dialog that runs one sound export job. save() resets the bar and Cancel, starts
 * the job, shows the dialog, and returns the job's result only once the job has stopped. The job's
 * progress signal drives the bar directly, and its finished signal accepts the dialog while it is
 * shown. Cancel or closing during a run cancels the job rather than closing, so the window stays
 * until the job finishes.
 */
#include "WindowSavingSound.h"

#include "base/DesignFont.h"
#include "base/Platform.h"
#include "base/ProgramScale.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

using parlavox::SoundExportJob;

WindowSavingSound::WindowSavingSound(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("WindowSavingSound"));
    setWindowTitle(QString());
    setModal(true);
    // The message as drawn, 620 by 315; the progress bar and Cancel are added below it.
    setFixedSize(620, 395);

    StaticText1 = new QLabel(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(29, 0, 571, 303);
    StaticText1->setFont(designFont(30, true));
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText1->setWordWrap(true);
    StaticText1->setText(QStringLiteral("\nSaving To Sound ...\n\nParlavox is saving the text to sound. This may take "
                                        "several minutes. This window will close once the file is saved."));

    ProgressBarSaving = new QProgressBar(this);
    ProgressBarSaving->setObjectName(QStringLiteral("ProgressBarSaving"));
    ProgressBarSaving->setGeometry(29, 303, 571, 30);
    // The bar runs from 0 to the job's ProgressSteps, so %p% shows the share of steps done.
    ProgressBarSaving->setRange(0, SoundExportJob::ProgressSteps);
    ProgressBarSaving->setFormat(QStringLiteral("%p%"));
    ProgressBarSaving->setFont(designFont(18, true));

    PushButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    PushButtonCancel->setObjectName(QStringLiteral("PushButtonCancel"));
    PushButtonCancel->setGeometry(470, 347, 130, 36);
    PushButtonCancel->setFont(designFont(20, true));
    PushButtonCancel->setAutoDefault(false); // Return must not stop a long export by accident

    connect(PushButtonCancel, &QPushButton::clicked, this, &WindowSavingSound::reject);
    ProgramScale::follow(this);
    connect(&m_job, &SoundExportJob::progressChanged, ProgressBarSaving, &QProgressBar::setValue);
    // The dialog is accepted only while it is shown, so a finish arriving after save() has closed
    // it does nothing.
    connect(&m_job, &SoundExportJob::finished, this, [this] {
        if (isVisible())
            QDialog::accept();
    });
}

void WindowSavingSound::reject()
{
    // The window closes when the export has stopped, which follows within moments.
    if (m_job.isRunning()) {
        // Cancel is disabled after the first press so that the job is cancelled once, and the
        // dialog waits for finished to close it.
        m_job.cancel();
        PushButtonCancel->setEnabled(false);
        return;
    }
    QDialog::reject();
}

parlavox::SoundExportResult WindowSavingSound::save(const parlavox::SoundExportRequest &request)
{
    ProgressBarSaving->setValue(0);
    PushButtonCancel->setEnabled(true);
    PushButtonCancel->setFocus();
    m_job.start(request);
    platform().execDialog(*this);
    // The window may have been closed from outside while the export still ran.
    m_job.cancel();
    // Cancel and wait run even after a normal finish, so result() is only read from a job that has
    // stopped.
    m_job.wait();
    // A dialog still shown here is rejected, so the next save starts from a closed window.
    if (isVisible())
        QDialog::reject();
    return m_job.result();
}
