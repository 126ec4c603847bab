/*
 * Each Platform call is recorded in `asked` and answered from the front of its own queue. When
 * that queue is empty, the question is also added to `unanswered` and gets the cancelled result:
 * an empty string, false, nullopt or Rejected. Messages and URL openings take no queued answer and
 * never count as unanswered. allAnswered then tells whether a test's script matched the calls
 * exactly.
 */
#include "ScriptedPlatform.h"

#include <QApplication>
#include <QDialog>
#include <QPrinter>

namespace {
// An empty queue yields nullopt, so callers can tell "nothing queued" from a queued answer that is
// itself false. For colorAnswers the result is nested: an empty outer optional means nothing was
// queued, while an inner nullopt is a scripted cancel.
template<typename T>
std::optional<T> takeFront(std::deque<T> &queue)
{
    if (queue.empty())
        return std::nullopt;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}
} // namespace

QStringList ScriptedPlatform::messages() const
{
    QStringList texts;
    for (const Question &q : asked)
        if (q.kind == Kind::Message)
            texts << q.caption;
    return texts;
}

bool ScriptedPlatform::allAnswered() const
{
    // A filter answer left unused also fails this; preparePrinter and openUrlResult are not
    // counted.
    return unanswered.isEmpty() && openFileAnswers.empty() && saveFileAnswers.empty() && saveFilterAnswers.empty() && colorAnswers.empty() && yesNoAnswers.empty()
           && pageSetupAnswers.empty() && printAnswers.empty() && dialogHandlers.empty();
}

QString ScriptedPlatform::getOpenFileName(QWidget *, const QString &caption, const QString &folder,
                                          const QString &filter)
{
    // The detail joins the folder and the filter, e.g. "/home | Text (*.txt)".
    const Question q{Kind::OpenFile, caption, folder + QStringLiteral(" | ") + filter};
    asked << q;
    if (auto answer = takeFront(openFileAnswers))
        return *answer;
    unanswered << q;
    return {};
}

QString ScriptedPlatform::getSaveFileName(QWidget *, const QString &caption, const QString &suggested,
                                          const QString &filter, QString *selectedFilter)
{
    const Question q{Kind::SaveFile, caption, suggested + QStringLiteral(" | ") + filter};
    asked << q;
    if (auto answer = takeFront(saveFileAnswers)) {
        // A filter answer is taken only when a file answer was; otherwise the filter queue is left
        // untouched. With none queued, "Text (*.txt);;All (*)" yields "Text (*.txt)".
        const auto chosen = takeFront(saveFilterAnswers);
        if (selectedFilter)
            *selectedFilter = chosen ? *chosen : filter.section(QStringLiteral(";;"), 0, 0);
        return *answer;
    }
    unanswered << q;
    return {};
}

void ScriptedPlatform::showMessage(QWidget *, const QString &text)
{
    asked << Question{Kind::Message, text, {}};
}

bool ScriptedPlatform::askYesNo(QWidget *, const QString &question)
{
    const Question q{Kind::Question, question, {}};
    asked << q;
    if (auto answer = takeFront(yesNoAnswers))
        return *answer;
    unanswered << q;
    return false;
}

std::optional<QColor> ScriptedPlatform::pickColor(QWidget *, const QColor &initial, const QString &prompt)
{
    // The detail is the colour's "#rrggbb" name.
    const Question q{Kind::Color, prompt, initial.name()};
    asked << q;
    // Returns the inner optional, which may be nullopt for a scripted cancel.
    if (auto answer = takeFront(colorAnswers))
        return *answer;
    unanswered << q;
    return std::nullopt;
}

bool ScriptedPlatform::pageSetup(QWidget *, QPrinter &printer)
{
    const Question q{Kind::PageSetup, {}, {}};
    asked << q;
    if (auto answer = takeFront(pageSetupAnswers)) {
        // The printer is filled in only when the scripted answer accepts.
        if (*answer && preparePrinter)
            preparePrinter(printer);
        return *answer;
    }
    unanswered << q;
    return false;
}

bool ScriptedPlatform::printDialog(QWidget *, QPrinter &printer)
{
    const Question q{Kind::Print, {}, {}};
    asked << q;
    if (auto answer = takeFront(printAnswers)) {
        if (*answer && preparePrinter)
            preparePrinter(printer);
        return *answer;
    }
    unanswered << q;
    return false;
}

bool ScriptedPlatform::openUrl(const QUrl &url)
{
    // The local path is recorded only for file URLs; the result is openUrlResult whatever the URL.
    asked << Question{Kind::OpenUrl, url.toString(), url.isLocalFile() ? url.toLocalFile() : QString()};
    return openUrlResult;
}

int ScriptedPlatform::execDialog(QDialog &dialog)
{
    const Question q{Kind::Dialog, dialog.objectName(), dialog.windowTitle()};
    asked << q;
    auto handler = takeFront(dialogHandlers);
    if (!handler) {
        unanswered << q;
        return QDialog::Rejected;
    }
    // Result 0 is Rejected, so a handler that neither accepts nor rejects still ends in Rejected.
    dialog.setResult(0);
    dialog.setModal(true);
    // Shown rather than executed, so the handler runs inside this call; processEvents lets the
    // dialog lay itself out before the handler acts.
    dialog.show();
    QApplication::processEvents();
    (*handler)(dialog);
    // A handler that accepted has already hidden the dialog, so its Accepted result stands.
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}
