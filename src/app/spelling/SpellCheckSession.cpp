/*
 * Starts spell checks of one text area and keeps the spelling engine pointed at the current
 * dictionary folder and personal dictionary. The constructor and both setters call
 * useUserDictionary, so the engine always has the newest pair of paths. Both a check and the
 * personal dictionary window go through openSpellingDict, which maps the settings' language to a
 * dictionary file, reads it into the engine and sets the suggestion count. LoadSpellingDict then
 * hands the text area to the session's own course and runs it.
 */
#include "spelling/SpellCheckSession.h"

#include "spelling/Orthex.h"
#include "OrthexCheck.h"
#include "ResourcePaths.h"
#include "UserFolders.h"
#include "WindowPersonalDictionary.h"
#include "prefs/Appearance.h"
#include "prefs/SpellingLanguages.h"
#include "base/Platform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

using namespace parlavox::prefs;

namespace {
// The personal dictionary's name, in the data folder as an earlier version's was beside the
// dictionaries.
const QString UserDictName = QStringLiteral("Orthex user dict");
} // namespace

// The personal dictionary path is set before the body runs, because useUserDictionary passes it to
// the engine.
SpellCheckSession::SpellCheckSession(QPlainTextEdit *text, Appearance &appearance, QWidget *window, QObject *parent)
    : QObject(parent), m_text(text), m_appearance(appearance), m_window(window),
      m_personalDict(parlavox::dataFolderPath() + QStringLiteral("/") + UserDictName)
{
    useUserDictionary();
}

QString SpellCheckSession::dictFolder() const
{
    // An empty folder, the value at the start, means the program's resources folder.
    return m_dictFolder.isEmpty() ? parlavox::resourcesFolder() : m_dictFolder;
}

void SpellCheckSession::setSpellingDictFolder(const QString &folder)
{
    m_dictFolder = folder;
    useUserDictionary();
}

void SpellCheckSession::setPersonalDictionary(const QString &path)
{
    m_personalDict = path;
    useUserDictionary();
}

void SpellCheckSession::useUserDictionary()
{
    // The earlier list is looked for in the current dictionary folder, so changing that folder
    // also changes where the engine looks for it.
    const QString earlier = QDir(dictFolder()).filePath(UserDictName);
    parlavox::spelling::orthex().useUserDictionary(QFile::encodeName(m_personalDict).toStdString(),
                                                   QFile::encodeName(earlier).toStdString());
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
    // Nothing is added to the course when openSpellingDict gives up, so no check starts without a
    // dictionary folder.
    if (!openSpellingDict())
        return;
    m_course.Orthex_fieldsToCheck().append(m_text);
    m_course.Orthex_checkSpelling();
}

void SpellCheckSession::showPersonalDictionary()
{
    auto &engine = parlavox::spelling::orthex();
    if (!engine.isOpen())
        openSpellingDict(); // says why when it fails
    // Checked again because the open can fail; the window is not shown without an open dictionary.
    if (!engine.isOpen())
        return;
    WindowPersonalDictionary window(engine, m_window);
    platform().execDialog(window);
}

bool SpellCheckSession::openSpellingDict()
{
    // A negative index means the code matches no known language; the check then goes on with US
    // English after the message.
    int language = findSpellingLanguage(m_appearance.Language());
    if (language < 0) {
        platform().showMessage(m_window, QStringLiteral("Something is not right... Loading English Dict"));
        language = kUsEnglish;
    }
    const QString name = QString::fromLatin1(kSpellingLanguages[size_t(language)].dictionary);

    const QString folder = dictFolder();
    if (!QFileInfo(folder).isDir()) {
        platform().showMessage(m_window, QStringLiteral("There Is A Problem Loading The Spelling Dict"));
        return false;
    }

    auto &engine = parlavox::spelling::orthex();
    // The dialog is placed only when there is a primary screen; otherwise the engine keeps its
    // earlier placement.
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
    // Set after every open, whether it worked or not. The only false return is a folder that is
    // not a directory.
    engine.Orthex_maxSuggestions = 7;
    return true;
}
