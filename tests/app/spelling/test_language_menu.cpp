// The seven spelling-language commands: the chosen item's caption carries " +", `Language`
// holds its code, and the preferences file is written at once.

#include "OpenedWindow.h"
#include "ScriptedPlatform.h"
#include "shell/WindowMain.h"
#include "prefs/Appearance.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Each test gets its own temporary home, scripted platform and main window from init; cleanup
// destroys them in the reverse of the order init makes them.
class TestLanguageMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<ScopedScriptedPlatform> m_platform;
    std::unique_ptr<WindowMain> m_window;

    // This is the preferences file under the temporary home, which init passes to the window as
    // its folder.
    QString prefsFile() const { return m_home->filePath(QStringLiteral("Parlavox/PLVX.prf")); }

    QStringList prefsLines() const
    {
        QFile file(prefsFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Splitting on CRLF, CR or LF keeps the check independent of the file's line endings. A
        // missing or unreadable file gives an empty list, so the test's contains check then fails.
        return QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    }

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        m_platform = std::make_unique<ScopedScriptedPlatform>();
        m_window = openWindowAsTheProgramDoes(m_home->path());
    }

    void cleanup()
    {
        m_window.reset();
        m_platform.reset();
        m_home.reset();
    }

    // Each row gives the item's object name, the code Language must then hold, and the marked
    // caption. The US and Br captions differ from their codes.
    void eachCommandMarksItsLanguageAndSaves_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("caption");
        QTest::newRow("French") << "MenuSpellingFrench" << "French" << "French +";
        QTest::newRow("German") << "MenuSpellingGerman" << "German" << "German +";
        QTest::newRow("Icelandic") << "MenuSpellingIcelandic" << "Icelandic" << "Icelandic +";
        QTest::newRow("Italian") << "MenuSpellingItalian" << "Italian" << "Italian +";
        QTest::newRow("Spanish") << "MenuSpellingSpanish" << "Spanish" << "Spanish +";
        QTest::newRow("US") << "MenuSpellingUS" << "US" << "US English +";
        QTest::newRow("Br") << "MenuSpellingBr" << "Br" << "British English +";
    }

    void eachCommandMarksItsLanguageAndSaves()
    {
        QFETCH(QString, item);
        QFETCH(QString, code);
        QFETCH(QString, caption);
        WindowMain &w = *m_window;
        // Start from another language so that every command has a mark to move.
        const bool fromGerman = code != QLatin1String("German");
        w.findChild<QAction *>(fromGerman ? QStringLiteral("MenuSpellingGerman") : QStringLiteral("MenuSpellingFrench"))
            ->trigger();

        auto *action = w.findChild<QAction *>(item);
        QVERIFY2(action, qPrintable(item));
        action->trigger();

        QCOMPARE(w.appearance().Language(), code);
        // Captions are split by their " +" suffix. Only the chosen caption may be marked, and the
        // six others must carry no "+" anywhere.
        QStringList marked, plain;
        for (QAction *a : w.MenuSpellingDictionary->actions())
            (a->text().endsWith(QLatin1String(" +")) ? marked : plain) << a->text();
        QCOMPARE(marked, QStringList{caption});
        QCOMPARE(plain.size(), 6);
        QVERIFY(!plain.join(u',').contains(u'+'));
        // The code must already be a whole line of the preferences file right after the trigger,
        // with the window still open.
        QVERIFY2(prefsLines().contains(code), qPrintable(prefsLines().join(u'|')));
        QVERIFY2(m_platform->messages().isEmpty(), qPrintable(m_platform->messages().join(u'|')));
    }
};

QTEST_MAIN(TestLanguageMenu)
#include "test_language_menu.moc"
