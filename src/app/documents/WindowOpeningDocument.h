#pragma once

#include "document/DocumentReadJob.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// Reads a document off the user-interface thread. A read that takes longer than showAfterMs shows
// this window, modal, with how far it has come and Cancel (also the close box and Escape); the
// window closes by itself once the read has ended. Until then no key or click reaches the text.
class WindowOpeningDocument : public QDialog
{
    Q_OBJECT
public:
    explicit WindowOpeningDocument(QWidget *parent);
    ~WindowOpeningDocument() override;

    // Reads `path` whole; a Cancel answers a result marked cancelled.
    TextFileRead read(const QString &path);

    // How long a read may take before the window shows, in milliseconds.
    static inline int showAfterMs = 500;

    QLabel *StaticText1 = nullptr;
    QProgressBar *ProgressBarOpening = nullptr; // tenths of a percent of the file read
    QPushButton *PushButtonCancel = nullptr;

public Q_SLOTS:
    void reject() override;

private:
    DocumentReadJob m_job;
};
