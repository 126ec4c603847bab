#include "spelling/SpellCheckSession.h"

#include "Orthex.h"
#include "OrthexCheck.h"
#include "ResourcePaths.h"
#include "prefs/Appearance.h"
#include "shell/Platform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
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

SpellCheckSession::SpellCheckSession(QPlainTextEdit *text, Appearance &appearance, QWidget *window, QObject *parent)
    : QObject(parent), m_text(text), m_appearance(appearance), m_window(window)
{
}

void SpellCheckSession::chooseLanguage(const QString &code)
{
    m_appearance.setLanguage(code);
    m_appearance.SavePrefs();
}

void SpellCheckSession::SpellCheck()
{
    LoadSpellingDict();
}

void SpellCheckSession::LoadSpellingDict()
{
    const QString Language = m_appearance.Language();
    QString name;
    for (const DictionaryFile &d : Dictionaries) {
        if (Language.compare(QLatin1String(d.code), Qt::CaseInsensitive) == 0) {
            name = QString::fromLatin1(d.file);
            break;
        }
    }
    if (name.isEmpty()) {
        platform().showMessage(m_window, QStringLiteral("Something is not right... Loading English Dict"));
        name = QString::fromLatin1(UsDictionary);
    }

    const QString folder = m_dictFolder.isEmpty() ? parlavox::resourcesFolder() : m_dictFolder;
    if (!QFileInfo(folder).isDir()) {
        platform().showMessage(m_window, QStringLiteral("There Is A Problem Loading The Spelling Dict"));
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
        platform().showMessage(m_window, text);
    }
    engine.Orthex_maxSuggestions = 7;
    orthex_check::Orthex_fieldsToCheck().append(m_text);
    orthex_check::Orthex_checkSpelling();
}
