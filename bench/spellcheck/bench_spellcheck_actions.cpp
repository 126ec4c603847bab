// From Skip, Ignore, Replace or Add Word to the next misspelled word shown in the real dialog,
// on a 1 MB text with few errors, beside the engine's own work for the same step: looking up
// the same words and finding the same suggestions (the floor no dialog can go under).

#include "BenchReport.h"
#include "BenchWindow.h"
#include "spelling/Orthex.h"
#include "ResourcePaths.h"
#include "base/MemoField.h"
#include "base/Platform.h"
#include "shell/WindowMain.h"
#include "spelling/SpellCheckSession.h"
#include "spelling/OrthexInterfaceWnd.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <functional>
#include <map>

using namespace parlavox::spelling;

namespace {

// Runs the program's own modal windows with a driver in place of the person.
class DrivingPlatform : public Platform
{
public:
    // Called by execDialog with the dialog already shown. It presses the dialog's buttons, and
    // whatever it leaves open is rejected afterwards.
    std::function<void(QDialog &)> drive;
    // Collects every message and yes/no question the program raises. After the rounds, main treats
    // any entry as an unexpected course and exits with 1.
    QStringList messages;

    QString getOpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString getSaveFileName(QWidget *, const QString &, const QString &, const QString &, QString *) override
    {
        return {};
    }
    void showMessage(QWidget *, const QString &text) override { messages << text; }
    // Records the question and answers no, so nothing ever waits for a person.
    bool askYesNo(QWidget *, const QString &question) override { return messages << question, false; }
    std::optional<QColor> pickColor(QWidget *, const QColor &, const QString &) override { return {}; }
    bool pageSetup(QWidget *, QPrinter &) override { return false; }
    bool printDialog(QWidget *, QPrinter &) override { return false; }
    bool openUrl(const QUrl &) override { return false; }
    // The dialog's pending events are processed before the driver runs, so the first misspelled
    // word is already drawn when the first click is timed. Rejecting afterwards returns from the
    // modal call the way closing the window would.
    int execDialog(QDialog &dialog) override
    {
        dialog.show();
        QApplication::processEvents();
        drive(dialog);
        dialog.reject();
        return QDialog::Rejected;
    }
};

const char *const Vocabulary[] = {
    "the", "people", "would", "like", "to", "read", "their", "letters", "aloud", "and", "hear", "every",
    "word", "clearly", "while", "large", "print", "helps", "them", "follow", "along", "with", "a", "calm",
    "voice", "that", "never", "hurries", "through", "long", "sentences", "about", "gardens", "rivers",
    "mountains", "small", "towns", "market", "days", "family", "dinners", "in", "winter", "summer",
    "evenings", "friends", "stories", "history", "music", "of", "old", "songs", "is", "was", "for",
    "after", "before", "morning", "school", "children", "learn", "write", "spell", "check", "good"};

// 25 entries: main expects each round to show exactly this many words in the dialog.
const char *const Misspellings[] = {
    "becuase", "thier", "recieve", "seperate", "definately", "occured", "untill", "wich", "begining",
    "beleive", "calender", "comming", "embarass", "enviroment", "goverment", "happend", "independant",
    "knowlege", "libary", "neccessary", "occassion", "persue", "reccomend", "tommorow", "wierd"};

// About a megabyte of sentences, with the misspellings spread evenly through it.
QString makeText()
{
    const int Target = bench::sized(1 << 20, 1 << 16);
    constexpr int Errors = int(std::size(Misspellings));
    QString text;
    text.reserve(Target + 4096);
    unsigned seed = 12345;
    int nextError = 0, words = 0;
    while (text.size() < Target) {
        seed = seed * 1103515245u + 12345u;
        // Error k goes in once the text reaches (k + 0.5) × Target / Errors characters, which
        // centres it in its twenty-fifth of the text. With Target 1,048,576 the first comes at
        // about 20,972 characters and the second at about 62,915. The seed advances on every word,
        // misspelled or not.
        if (nextError < Errors && text.size() >= (nextError + 0.5) * Target / Errors)
            text += QLatin1String(Misspellings[nextError++]);
        else
            text += QLatin1String(Vocabulary[(seed >> 16) % std::size(Vocabulary)]);
        ++words;
        // Every 23rd word ends a sentence and line, and other 7th words take a comma. Word 161, a
        // multiple of both, gets the full stop because 23 is tested first.
        text += (words % 23 == 0) ? QStringLiteral(".\n") : (words % 7 == 0) ? QStringLiteral(", ") : QStringLiteral(" ");
    }
    return text;
}

// One click of one action: the dialog's wall-clock and processor milliseconds, beside the same for
// the floor engine doing that step's lookups and suggestions.
struct Step
{
    std::string action;
    double dialogMs = 0;
    double engineMs = 0;
    double dialogCpuMs = 0;
    double engineCpuMs = 0;
};

// The processor time of this thread: on a shared machine it shows the work done, where the
// wall-clock time also holds the waits for a processor.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The engine alone on one step: every field from just before `from` down to the word at `to`
// looked up, and the suggestions for that word.
double engineStep(Orthex &engine, const Text &cleaned, int from, int to, const Text &word)
{
    QElapsedTimer clock;
    clock.start();
    // Example: on "ab cd ef" with from = 6 (the start of "ef"), end is 5, the blank before it is
    // found at 2, and the first field looked up is "cd".
    std::size_t end = static_cast<std::size_t>(std::max(0, from - 1));
    bool wrong = false;
    for (;;) {
        const std::size_t blank = end == 0 ? Text::npos : cleaned.rfind(U' ', end - 1);
        const std::size_t start = blank == Text::npos ? 0 : blank + 1;
        // The lookup stands left of `||` so every field is looked up even after one has been
        // flagged.
        wrong = engine.wordSpelledWrong(TextView(cleaned).substr(start, end - start)) || wrong;
        // Stops at the first field starting at or before `to`, or at the start of the text. When
        // the dialog is done, `to` is 0, so the walk reaches the beginning.
        if (static_cast<int>(start) <= to || start == 0)
            break;
        end = start - 1;
    }
    if (!word.empty())
        engine.getSuggestions(word);
    const double ms = clock.nsecsElapsed() / 1e6;
    // With a word to meet, at least one field must have been flagged; otherwise the walk covered
    // different words than the dialog did.
    if (!wrong && !word.empty())
        std::fprintf(stderr, "engine step did not meet its word\n");
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is built, since the platform plugin is chosen then. A value already
    // in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir home;
    // Preferences and the user dictionary go to a temporary folder that is removed at exit.
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    DrivingPlatform driving;
    // From here on, the program's modal windows run through `driving`. It is reset at the end,
    // before `driving` goes out of scope.
    setPlatform(&driving);

    // `engine` is the one the dialog's state is read from. `floor` is a second engine on the same
    // dictionary and user dictionary file, with the suggestion limit set to 7, timed on its own.
    Orthex &engine = orthex();
    engine.useUserDictionary(home.filePath(QStringLiteral("Orthex user dict")).toStdString());
    const std::string dictionary =
        (parlavox::resourcesFolder() + QStringLiteral("/Orthex SCOWL-6 base dict")).toStdString();
    Orthex floor;
    floor.useUserDictionary(home.filePath(QStringLiteral("Orthex user dict")).toStdString());
    floor.Orthex_initialize(dictionary);
    floor.Orthex_maxSuggestions = 7;
    // Without the dictionary there is nothing to compare against, so the run stops with 1.
    if (!floor.isOpen()) {
        std::fprintf(stderr, "no dictionary: %s\n", floor.openError().c_str());
        return 1;
    }

    WindowMain window;
    bench::openAsTheProgramDoes(window); // its preferences choose US English
    window.spellCheck().setPersonalDictionary(home.filePath(QStringLiteral("Orthex user dict")));

    const QString text = makeText();
    window.EditFieldMemo->setPlainText(text);

    // Every check opens its dictionary anew, so each round also pays the engine's first use of
    // its lists again.
    const int Rounds = bench::sized(5, 1);
    const char *const actions[] = {"Skip", "Ignore", "Replace", "Add Word"};
    std::vector<Step> steps;
    int shownWords = 0;
    driving.drive = [&](QDialog &dialog) {
        auto &d = static_cast<OrthexInterfaceWnd &>(dialog);
        // Copied once when the dialog opens, and used for every step of this check.
        const Text cleaned = engine.checkedStringText;
        for (int i = 0; d.cancelBtn->text() != QLatin1String("Done"); ++i) {
            ++shownWords;
            const std::string action = actions[i % 4];
            // Read before the click: after it, this field moves on to the next misspelled word.
            const int from = engine.checkedStringWordStart;
            QPushButton *button = action == "Skip" ? d.skipBtn : action == "Ignore" ? d.ignoreBtn
                                : action == "Add Word" ? d.addBtn : d.replaceBtn;
            if (action == "Replace")
                d.replacementEF->setText(QStringLiteral("replaced"));
            QElapsedTimer clock;
            // Processor time is taken around the same span as the wall clock: the click plus the
            // repaint.
            const double cpuStart = cpuMs();
            clock.start();
            button->click();
            QApplication::processEvents(); // drawn, as the person sees it
            const double ms = clock.nsecsElapsed() / 1e6;
            const double cpu = cpuMs() - cpuStart;
            const bool done = d.cancelBtn->text() == QLatin1String("Done");
            // When the dialog has finished, no next word exists, so the floor walks to the start
            // of the text and asks for no suggestions.
            const int to = done ? 0 : engine.checkedStringWordStart;
            const double engineCpuStart = cpuMs();
            const double engineMs = engineStep(floor, cleaned, from, to, done ? Text() : engine.thisWord);
            steps.push_back({action, ms, engineMs, cpu, cpuMs() - engineCpuStart});
        }
    };

    for (int round = 0; round < Rounds; ++round) {
        // Each round undoes the previous one's Ignore, Add Word and Replace. Without this, the
        // later rounds would show fewer than 25 words.
        engine.ignoreList.clear();
        QFile::remove(home.filePath(QStringLiteral("Orthex user dict")));
        window.EditFieldMemo->setPlainText(text);
        window.SpellCheck();
    }
    // Each round must show every misspelling once and raise no message. Otherwise the timings
    // would measure a different course.
    if (!driving.messages.isEmpty() || shownWords != Rounds * int(std::size(Misspellings))) {
        std::fprintf(stderr, "unexpected course: %d words shown, %lld messages\n", shownWords,
                     static_cast<long long>(driving.messages.size()));
        return 1;
    }

    std::vector<double> allDialog, allEngine;
    for (const char *action : actions) {
        std::vector<double> dialogMs, engineMs;
        for (const Step &s : steps)
            if (s.action == action) {
                dialogMs.push_back(s.dialogMs);
                engineMs.push_back(s.engineMs);
            }
        allDialog.insert(allDialog.end(), dialogMs.begin(), dialogMs.end());
        allEngine.insert(allEngine.end(), engineMs.begin(), engineMs.end());
        const double v = bench::median(dialogMs), p = bench::median(engineMs);
        bench::report({std::string("spell check ") + action + " to next word shown, 1 MB text, median", v, "ms",
                       "engine lookups and suggestions of the same step", p, "< 16 ms", v < 16});
    }
    std::vector<double> dialogCpu, engineCpu;
    for (const Step &s : steps) {
        dialogCpu.push_back(s.dialogCpuMs);
        engineCpu.push_back(s.engineCpuMs);
    }
    const double c = bench::median(dialogCpu), ce = bench::median(engineCpu);
    bench::report({"spell check any action to next word shown, 1 MB text, processor time, median", c, "ms",
                   "engine lookups and suggestions of the same step, processor time", ce, "< 16 ms", c < 16});
    // Percentile 100 is the single slowest step over all actions and rounds.
    const double worst = bench::percentile(allDialog, 100), worstEngine = bench::percentile(allEngine, 100);
    bench::report({"spell check any action to next word shown, 1 MB text, slowest", worst, "ms",
                   "engine lookups and suggestions, slowest step", worstEngine, "< 16 ms", worst < 16});
    setPlatform(nullptr);
    return 0;
}
