#pragma once

// Shared by the benchmarks that use the main window. The window is prepared as the program
// prepares it (synthesizer, voice list, preferences, which a first start writes), and no modal
// question can wait for a person: each is printed to stderr and answered as if cancelled, and
// the benchmark reports it at its end (questionsAsked), so a question never hangs a run.

#include "base/Platform.h"
#include "shell/WindowMain.h"

#include <QDialog>

#include <cstdio>

namespace bench {

class NoWaitPlatform : public Platform
{
public:
    NoWaitPlatform() { m_previous = setPlatform(this); }
    ~NoWaitPlatform() override { setPlatform(m_previous); }
    NoWaitPlatform(const NoWaitPlatform &) = delete;
    NoWaitPlatform &operator=(const NoWaitPlatform &) = delete;

    // How many questions were asked that no one answered.
    int questionsAsked = 0;

    QString getOpenFileName(QWidget *, const QString &caption, const QString &, const QString &) override
    {
        return unanswered("open file", caption), QString();
    }
    QString getSaveFileName(QWidget *, const QString &caption, const QString &, const QString &, QString *) override
    {
        return unanswered("save file", caption), QString();
    }
    void showMessage(QWidget *, const QString &text) override { unanswered("message", text); }
    bool askYesNo(QWidget *, const QString &question) override { return unanswered("question", question), false; }
    std::optional<QColor> pickColor(QWidget *, const QColor &, const QString &prompt) override
    {
        return unanswered("colour", prompt), std::nullopt;
    }
    bool pageSetup(QWidget *, QPrinter &) override { return unanswered("page set-up", {}), false; }
    bool printDialog(QWidget *, QPrinter &) override { return unanswered("print", {}), false; }
    bool openUrl(const QUrl &url) override { return unanswered("open URL", url.toString()), false; }
    int execDialog(QDialog &dialog) override
    {
        unanswered("window", dialog.objectName());
        return QDialog::Rejected;
    }

protected:
    void unanswered(const char *kind, const QString &text)
    {
        ++questionsAsked;
        std::fprintf(stderr, "unanswered question (%s): %s\n", kind, qPrintable(text));
    }

private:
    Platform *m_previous = nullptr;
};

// The main window as the program opens it, shown at its design size.
inline void openAsTheProgramDoes(WindowMain &window)
{
    window.resize(1000, 800);
    window.show();
    window.prepareAsOpened();
}

} // namespace bench
