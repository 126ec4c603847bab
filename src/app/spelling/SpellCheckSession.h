#pragma once

#include "OrthexCheck.h"

#include <QObject>
#include <QString>

class Appearance;
class QPlainTextEdit;
class QWidget;

// A spell check of the text area: the dictionary of the chosen spelling language is opened anew
// for every check, and the check runs in its modal dialog (see OrthexCheck). The language is the
// settings' (Appearance); the language commands choose it here. The session owns the course of
// its checks (OrthexCheck).
// The words a person adds go to one personal dictionary shared by every language,
// "<data folder>/Orthex user dict" (see UserFolders.h): the program's own folder is read-only once
// installed. A list an earlier version kept beside the dictionaries is taken over when the personal
// one does not exist yet; that list is only ever read.
class SpellCheckSession : public QObject
{
    Q_OBJECT
public:
    SpellCheckSession(QPlainTextEdit *text, Appearance &appearance, QWidget *window, QObject *parent = nullptr);

    void SpellCheck();
    // Opens the dictionary of `Language` and runs a check of the text in the spell-check dialog.
    void LoadSpellingDict();
    // A language command: the item's caption is marked, the code kept and the preferences
    // written. No dictionary is loaded: the next check loads the one for the new language.
    void chooseLanguage(const QString &code);

    // The personal dictionary window: its words, each of which can be taken out. The dictionary
    // of the chosen language is opened first when none is, since the file is in its encoding.
    void showPersonalDictionary();

    // Where the dictionaries are looked for; empty (the start) for the program's resources folder.
    // The earlier version's word list is looked for there too.
    void setSpellingDictFolder(const QString &folder);
    // The personal dictionary's file; "<dataFolderPath()>/Orthex user dict" from the start.
    void setPersonalDictionary(const QString &path);
    const QString &personalDictionary() const { return m_personalDict; }

private:
    QString dictFolder() const;
    // Tells the engine where the personal dictionary and the earlier list are.
    void useUserDictionary();
    // Opens the dictionary of `Language`, with a message when that fails; false when there is
    // not even a folder to look in.
    bool openSpellingDict();

    QPlainTextEdit *m_text;
    Appearance &m_appearance;
    QWidget *m_window;
    QString m_dictFolder;
    QString m_personalDict;
    SpellCheckCourse m_course;
};
