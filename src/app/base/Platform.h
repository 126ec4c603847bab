#pragma once

#include <QColor>
#include <QString>
#include <QUrl>

#include <optional>

class QDialog;
class QPrinter;
class QWidget;

// Every modal question the program asks a person, and every hand-over to another program,
// goes through here: file dialogs, message boxes, the colour picker, page set-up and print
// dialogs, opening a URL, and the program's own modal windows. Tests install a scripted
// stand-in that answers and records each question.
class Platform
{
public:
    virtual ~Platform() = default;

    // An existing file to open, or an empty string when the person cancels.
    // `filter` is in QFileDialog's form, e.g. "Text (*.txt);;All files (*)".
    virtual QString getOpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                                    const QString &filter) = 0;
    // A file to write, or an empty string when cancelled. `suggested` is a path or a bare name.
    // `selectedFilter`, when given, receives the filter entry the person chose (the type of file).
    virtual QString getSaveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                                    const QString &filter, QString *selectedFilter = nullptr) = 0;
    // A modal message with one OK button.
    virtual void showMessage(QWidget *parent, const QString &text) = 0;
    // A modal question with Yes and No buttons (No is the default); true for Yes.
    virtual bool askYesNo(QWidget *parent, const QString &question) = 0;
    // A colour, or nothing when cancelled.
    virtual std::optional<QColor> pickColor(QWidget *parent, const QColor &initial, const QString &prompt) = 0;
    // Page set-up and print dialogs on `printer`; false when cancelled.
    virtual bool pageSetup(QWidget *parent, QPrinter &printer) = 0;
    virtual bool printDialog(QWidget *parent, QPrinter &printer) = 0;
    // Hands a URL (a web page or a local file) to the desktop's default application.
    virtual bool openUrl(const QUrl &url) = 0;
    // Runs one of the program's own modal windows and answers its result code.
    virtual int execDialog(QDialog &dialog) = 0;
};

// The desktop's real dialogs.
class DesktopPlatform : public Platform
{
public:
    QString getOpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                            const QString &filter) override;
    QString getSaveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                            const QString &filter, QString *selectedFilter = nullptr) override;
    void showMessage(QWidget *parent, const QString &text) override;
    bool askYesNo(QWidget *parent, const QString &question) override;
    std::optional<QColor> pickColor(QWidget *parent, const QColor &initial, const QString &prompt) override;
    bool pageSetup(QWidget *parent, QPrinter &printer) override;
    bool printDialog(QWidget *parent, QPrinter &printer) override;
    bool openUrl(const QUrl &url) override;
    int execDialog(QDialog &dialog) override;
};

// The platform in use: the desktop's unless another was installed.
Platform &platform();
// Installs `replacement` (not owned; nullptr restores the desktop's) and answers the previous one.
Platform *setPlatform(Platform *replacement);
