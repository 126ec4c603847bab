#include "base/Platform.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {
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
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

std::optional<QColor> DesktopPlatform::pickColor(QWidget *parent, const QColor &initial, const QString &prompt)
{
    const QColor chosen = QColorDialog::getColor(initial, parent, prompt);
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
    return QDesktopServices::openUrl(url);
}

int DesktopPlatform::execDialog(QDialog &dialog)
{
    return dialog.exec();
}
