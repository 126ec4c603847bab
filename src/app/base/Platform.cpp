/*
 * Routes every dialog and hand-over through one replaceable Platform object. platform() answers
 * the installed replacement, or otherwise a DesktopPlatform made on first use. setPlatform swaps
 * the replacement and returns the previous one, so a test can restore it. The DesktopPlatform
 * methods wrap Qt's modal dialogs. openUrl also asks xdg-mime whether any program handles a local
 * file's type before handing the URL to the desktop.
 */
#include "base/Platform.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {
// Null means the desktop platform is in use.
Platform *installed = nullptr;
}

Platform &platform()
{
    static DesktopPlatform desktop;
    return installed ? *installed : desktop;
}

Platform *setPlatform(Platform *replacement)
{
    Platform *previous = installed;
    // Only the pointer is kept; the caller keeps ownership and must restore the previous platform
    // before the replacement is destroyed.
    installed = replacement;
    return previous;
}

QString DesktopPlatform::getOpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                                         const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString DesktopPlatform::getSaveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                                         const QString &filter, QString *selectedFilter)
{
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter, selectedFilter);
}

void DesktopPlatform::showMessage(QWidget *parent, const QString &text)
{
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Information);
    box.setWindowTitle(QStringLiteral("Parlavox"));
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool DesktopPlatform::askYesNo(QWidget *parent, const QString &question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Parlavox"), question, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QColor> DesktopPlatform::pickColor(QWidget *parent, const QColor &initial, const QString &prompt)
{
    const QColor chosen = QColorDialog::getColor(initial, parent, prompt);
    // QColorDialog gives an invalid colour when cancelled, which becomes an empty optional.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

bool DesktopPlatform::pageSetup(QWidget *parent, QPrinter &printer)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool DesktopPlatform::printDialog(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool DesktopPlatform::openUrl(const QUrl &url)
{
    // The desktop's opener starts even when no program takes the file's type, and then fails
    // unseen: a local file whose type has no program is refused here, where it can be said.
    if (url.isLocalFile()) {
        // Without xdg-mime, the check is skipped and the URL goes straight to the desktop.
        const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        if (!query.isEmpty()) {
            QProcess process;
            // Asks for the default application of the file's MIME type, as guessed from its name
            // and content.
            process.start(query, {QStringLiteral("query"), QStringLiteral("default"),
                                  QMimeDatabase().mimeTypeForFile(url.toLocalFile()).name()});
            // The URL is refused only when the query finishes within 5 seconds, exits with 0 and
            // prints nothing. A timeout or a failed query falls through to the desktop opener.
            if (process.waitForFinished(5000) && process.exitCode() == 0
                && process.readAllStandardOutput().trimmed().isEmpty())
                return false;
        }
    }
    // Web URLs, and local files whose type has a program, go to QDesktopServices.
    return QDesktopServices::openUrl(url);
}

int DesktopPlatform::execDialog(QDialog &dialog)
{
    // Running the dialog through here lets an installed replacement answer in place of the person.
    return dialog.exec();
}
