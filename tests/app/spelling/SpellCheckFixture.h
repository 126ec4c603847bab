#pragma once

// The real main window with its real text area, the engine of the running program over the
// dictionaries the build made, and a user dictionary of its own in a temporary folder. The
// spell-check dialog is driven by queued handlers, as a person would: clicks, typing, waits.

#include "spelling/ActivityWheel.h"
#include "spelling/Orthex.h"
#include "spelling/OrthexInterfaceWnd.h"
#include "OpenedWindow.h"
#include "ScriptedPlatform.h"
#include "base/MemoField.h"
#include "shell/WindowMain.h"
#include "spelling/SpellCheckSession.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include <functional>
#include <memory>

struct SpellCheckFixture
{
    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<ScopedScriptedPlatform> platform;
    std::unique_ptr<WindowMain> window;

    void setUp(const QString &userDict = {})
    {
        home = std::make_unique<QTemporaryDir>();
        platform = std::make_unique<ScopedScriptedPlatform>();
        window = openWindowAsTheProgramDoes(home->filePath(QStringLiteral("config")));
        auto &engine = parlavox::spelling::orthex();
        engine.ignoreList.clear();
        window->spellCheck().setPersonalDictionary(userDict.isEmpty() ? userDictPath() : userDict);
    }

    void tearDown()
    {
        window.reset();
        platform.reset();
        home.reset();
    }

    QString userDictPath() const { return home->filePath(QStringLiteral("Orthex user dict")); }

    MemoField &memo() const { return *window->EditFieldMemo; }
    void setText(const QString &text) const { memo().setPlainText(text); }
    QString text() const { return window->DocumentText(); }
    QString selectedText() const
    {
        return memo().textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
    }
    int selectionStart() const { return memo().textCursor().selectionStart(); }

    // Runs one check; `drive` acts on the open dialog as a person would.
    void check(std::function<void(OrthexInterfaceWnd &)> drive)
    {
        platform->dialogHandlers.push_back([drive](QDialog &dialog) {
            auto *spell = qobject_cast<OrthexInterfaceWnd *>(&dialog);
            QVERIFY(spell);
            drive(*spell);
        });
        window->SpellCheck();
    }
};

// A person's actions in the dialog.
namespace person {

inline void click(QAbstractButton *button)
{
    QVERIFY2(button->isEnabled(), qPrintable(button->objectName() + QStringLiteral(" is disabled")));
    QTest::mouseClick(button, Qt::LeftButton);
}

inline void clickRow(OrthexInterfaceWnd &d, int row)
{
    QListWidgetItem *item = d.suggestionsLst->item(row);
    QVERIFY(item);
    QTest::mouseClick(d.suggestionsLst->viewport(), Qt::LeftButton, {},
                      d.suggestionsLst->visualItemRect(item).center());
}

// Key by key, letters outside ASCII too (their key codes are their capitals' Latin-1 codes).
inline void type(QLineEdit *field, const QString &text)
{
    field->setFocus();
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

inline QStringList rows(const OrthexInterfaceWnd &d)
{
    QStringList out;
    for (int i = 0; i < d.suggestionsLst->count(); ++i)
        out << d.suggestionsLst->item(i)->text();
    return out;
}

} // namespace person
