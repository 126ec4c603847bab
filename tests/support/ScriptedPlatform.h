#pragma once

#include "base/Platform.h"

#include <QStringList>

#include <deque>
#include <functional>

// A stand-in for the person at the desk: answers every modal question from queued answers and
// records each question asked, so a test can check both. A question with no answer queued is
// recorded in `unanswered` and answered as if cancelled.
class ScriptedPlatform : public Platform
{
public:
    enum class Kind { OpenFile, SaveFile, Message, Question, Color, PageSetup, Print, OpenUrl, Dialog };

    struct Question {
        Kind kind;
        QString caption; // dialog caption, message text, colour prompt, URL, or a dialog's objectName
        QString detail;  // the folder or suggested name, and the filter, of a file dialog
    };

    // Answers, each used once, in order.
    std::deque<QString> openFileAnswers;
    std::deque<QString> saveFileAnswers;
    // The filter entry left chosen in a save dialog; with none queued, the first, as a dialog opens.
    std::deque<QString> saveFilterAnswers;
    std::deque<std::optional<QColor>> colorAnswers;
    std::deque<bool> yesNoAnswers;
    std::deque<bool> pageSetupAnswers;
    std::deque<bool> printAnswers;
    // Fills in the printer as a print dialog would (e.g. a PDF output file) before it is accepted.
    std::function<void(QPrinter &)> preparePrinter;
    // Drives one of the program's own modal windows: the dialog is shown, the handler acts on it
    // (clicks, typing, waiting) and the dialog's result is answered. A dialog still open after
    // the handler returns is rejected.
    std::deque<std::function<void(QDialog &)>> dialogHandlers;
    bool openUrlResult = true;

    QList<Question> asked;
    QList<Question> unanswered;

    // The texts of the messages shown so far.
    QStringList messages() const;
    // True when every queued answer was used and no question went unanswered.
    bool allAnswered() const;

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

// Installs a ScriptedPlatform for the lifetime of a test scope.
class ScopedScriptedPlatform : public ScriptedPlatform
{
public:
    ScopedScriptedPlatform() { m_previous = setPlatform(this); }
    ~ScopedScriptedPlatform() override { setPlatform(m_previous); }
    ScopedScriptedPlatform(const ScopedScriptedPlatform &) = delete;
    ScopedScriptedPlatform &operator=(const ScopedScriptedPlatform &) = delete;

private:
    Platform *m_previous = nullptr;
};
