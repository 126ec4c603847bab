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

    // Where the dictionaries are looked for; empty (the start) for the program's resources folder.
    void setSpellingDictFolder(const QString &folder) { m_dictFolder = folder; }

private:
    QPlainTextEdit *m_text;
    Appearance &m_appearance;
    QWidget *m_window;
    QString m_dictFolder;
    SpellCheckCourse m_course;
};
