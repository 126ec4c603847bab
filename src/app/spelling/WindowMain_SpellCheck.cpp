// The spell check from the main window: the dictionary of the chosen language is opened anew
// for every check, and the check runs in its modal dialog.

#include "Orthex.h"
#include "OrthexCheck.h"
#include "ResourcePaths.h"
#include "shell/MemoField.h"
#include "shell/Platform.h"
#include "shell/WindowMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace {

struct DictionaryFile
{
    const char *code; // as `Language` holds it, compared without regard to case
    const char *file;
};

// In the order the codes are compared.
constexpr DictionaryFile Dictionaries[] = {
    {"French", "Orthex French dict"},       {"German", "Orthex German dict"},
    {"Icelandic", "Orthex Icelandic dict"}, {"Italian", "Orthex Italian dict"},
    {"Spanish", "Orthex Spanish dict"},     {"US", "Orthex SCOWL-6 base dict"},
    {"Br", "Orthex SCOWL-6 British dict"},
};
constexpr const char *UsDictionary = "Orthex SCOWL-6 base dict";

} // namespace

void WindowMain::SpellCheck()
{
    LoadSpellingDict();
}

void WindowMain::LoadSpellingDict()
{
    QString name;
    for (const DictionaryFile &d : Dictionaries) {
        if (Language.compare(QLatin1String(d.code), Qt::CaseInsensitive) == 0) {
            name = QString::fromLatin1(d.file);
            break;
        }
    }
    if (name.isEmpty()) {
        platform().showMessage(this, QStringLiteral("Something is not right... Loading English Dict"));
        name = QString::fromLatin1(UsDictionary);
    }

    const QString folder = SpellingDictFolder.isEmpty() ? parlavox::resourcesFolder() : SpellingDictFolder;
    if (!QFileInfo(folder).isDir()) {
        platform().showMessage(this, QStringLiteral("There Is A Problem Loading The Spelling Dict"));
        return;
    }

    auto &engine = parlavox::spelling::orthex();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        engine.placeDialog(screen->size().width(), screen->size().height());
    {
        // Every check reads its dictionary anew; a large one takes a moment.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        engine.Orthex_initialize(QFile::encodeName(QDir(folder).filePath(name)).toStdString());
        QApplication::restoreOverrideCursor();
    }
    if (!engine.isOpen()) {
        // Why, too: a missing file, a file that is no dictionary, or one that lacks a word list
        // (named, with the dictionary), so that the person can tell which to mend.
        QString text = QStringLiteral("The spelling database could not be opened.");
        if (!engine.openError().empty())
            text += QStringLiteral("\n\n") + QString::fromStdString(engine.openError());
        platform().showMessage(this, text);
    }
    engine.Orthex_maxSuggestions = 7;
    orthex_check::Orthex_fieldsToCheck().append(EditFieldMemo);
    orthex_check::Orthex_checkSpelling();
}
