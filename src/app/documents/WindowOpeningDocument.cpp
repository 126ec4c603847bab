/*
 * Reads a file in a DocumentReadJob and shows a progress window only when the read outlasts
 * showAfterMs. read() starts the job inside a short event loop that ends on the job's finished
 * signal or on a timer, whichever comes first; if the job still runs, it fills in the label, bar
 * and Cancel and runs the dialog modally until finished accepts it. Cancel, the close box and
 * Escape all reach reject(), which cancels the job rather than closing, so the window stays until
 * the job ends. readDocument sends each path to the importers or to the plain text reader.
 */
#include "documents/WindowOpeningDocument.h"

#include "base/DesignFont.h"
#include "base/ProgramScale.h"
#include "import/DocumentImport.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {
// Books and documents are turned into text by the importers; anything else is read as text.
TextFileRead readDocument(const QString &path, const TextReadProgress &progress, const std::atomic_bool &cancel)
{
    // Paths the importers don't take go to the text reader, which gets the progress callback as it
    // is.
    if (!parlavox::importing::isImportable(path))
        return readTextFile(path, progress);
    // The importer reports percent, so progress is called with a total of 100: 37 becomes
    // progress(37, 100).
    const parlavox::importing::ImportResult imported =
        parlavox::importing::importDocument(path, [&progress](int percent) { progress(percent, 100); }, &cancel);
    TextFileRead read;
    read.text = imported.text;
    read.error = imported.message;
    read.cancelled = imported.status == parlavox::importing::ImportResult::Status::Cancelled;
    // A failure without a message still gets one naming the file, so a caller showing read.error
    // never shows an empty text.
    if (imported.status == parlavox::importing::ImportResult::Status::Failed && read.error.isEmpty())
        read.error = QStringLiteral("“%1” could not be read.").arg(QFileInfo(path).fileName());
    return read;
}
} // namespace

WindowOpeningDocument::WindowOpeningDocument(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("WindowOpeningDocument"));
    setWindowTitle(QStringLiteral("Opening a Document"));
    setModal(true);
    setFixedSize(620, 214);

    StaticText1 = new QLabel(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(29, 16, 571, 96); // two lines for a long name
    StaticText1->setFont(designFont(26, true));
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText1->setWordWrap(true);

    ProgressBarOpening = new QProgressBar(this);
    ProgressBarOpening->setObjectName(QStringLiteral("ProgressBarOpening"));
    ProgressBarOpening->setGeometry(29, 120, 571, 30);
    ProgressBarOpening->setRange(0, DocumentReadJob::ProgressSteps);
    ProgressBarOpening->setFormat(QStringLiteral("%p%"));
    ProgressBarOpening->setFont(designFont(18, true));

    PushButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    PushButtonCancel->setObjectName(QStringLiteral("PushButtonCancel"));
    PushButtonCancel->setGeometry(470, 164, 130, 36);
    PushButtonCancel->setFont(designFont(20, true));

    connect(PushButtonCancel, &QPushButton::clicked, this, &WindowOpeningDocument::reject);
    ProgramScale::follow(this);
    connect(&m_job, &DocumentReadJob::progressChanged, ProgressBarOpening, &QProgressBar::setValue);
    connect(&m_job, &DocumentReadJob::finished, this, [this] {
        // finished also fires for reads that end during the brief wait, when the window was never
        // shown; only a shown window is closed.
        if (isVisible())
            QDialog::accept();
    });
}

WindowOpeningDocument::~WindowOpeningDocument() = default;

void WindowOpeningDocument::reject()
{
    // The window closes when the read has stopped, which follows within moments.
    m_job.cancel();
    // Nothing here closes the window; the finished handler does, once the job stops. A disabled
    // Cancel takes no further presses meanwhile.
    PushButtonCancel->setEnabled(false);
}

TextFileRead WindowOpeningDocument::read(const QString &path)
{
    {
        // Most files are read before anyone would notice: no window for them.
        QEventLoop briefly;
        connect(&m_job, &DocumentReadJob::finished, &briefly, &QEventLoop::quit);
        // The brief loop quits on whichever comes first: the job's finished signal or showAfterMs
        // (500 by default) passing.
        QTimer::singleShot(showAfterMs, &briefly, &QEventLoop::quit);
        m_job.start(path, readDocument);
        // User input is held back during the wait, so no key or click reaches the text before the
        // window is up.
        if (m_job.isRunning())
            briefly.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (m_job.isRunning()) {
        StaticText1->setText(QStringLiteral("Opening \u201C%1\u201D ...").arg(QFileInfo(path).fileName()));
        ProgressBarOpening->setValue(0);
        PushButtonCancel->setEnabled(true);
        PushButtonCancel->setFocus();
        exec();
    }
    // Both paths meet here, the read that ended in the brief wait and the one that ran under
    // exec(), so takeResult reads a job that has stopped.
    m_job.wait();
    return m_job.takeResult();
}
