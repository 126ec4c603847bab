// The personal dictionary as the program uses it: Add Word keeps the word in the user's data
// folder even when the program's own folder cannot be written, a list an earlier version kept
// beside the dictionaries is taken over, and the Personal Dictionary window takes words out.

#include "SpellCheckFixture.h"

#include "spelling/SpellCheckSession.h"
#include "spelling/WindowPersonalDictionary.h"
#include "ResourcePaths.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using namespace person;
using namespace parlavox::spelling;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList rowsOf(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

class TestPersonalDictionary : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<ScopedScriptedPlatform> m_platform;
    std::unique_ptr<WindowMain> m_window;
    QString m_programFolder; // stands for an installed, read-only resources folder

    QString configFolder() const { return m_home->filePath(QStringLiteral("config")); }
    // Where $XDG_DATA_HOME points for the window (see openWindowAsTheProgramDoes).
    QString personalDictPath() const { return m_home->filePath(QStringLiteral("data/Parlavox/Orthex user dict")); }
    QString earlierListPath() const { return m_programFolder + QStringLiteral("/Orthex user dict"); }

    // Opens the window as the program does, its dictionaries in the program folder; a second
    // call is the next run of the program.
    void start()
    {
        m_window = openWindowAsTheProgramDoes(configFolder());
        m_window->spellCheck().setSpellingDictFolder(m_programFolder);
        orthex().ignoreList.clear();
    }

    // Runs a check of `text` and returns the word the dialog stops at first; `drive` acts there.
    void check(const QString &text, std::function<void(OrthexInterfaceWnd &)> drive)
    {
        m_window->EditFieldMemo->setPlainText(text);
        m_platform->dialogHandlers.push_back([drive](QDialog &dialog) {
            auto *spell = qobject_cast<OrthexInterfaceWnd *>(&dialog);
            QVERIFY(spell);
            drive(*spell);
        });
        m_window->SpellCheck();
        QVERIFY(m_platform->dialogHandlers.empty());
    }

    void expectAllSpelledRight(const QString &text)
    {
        check(text, [](OrthexInterfaceWnd &d) {
            QCOMPARE(d.theWordEF->text(), QStringLiteral("spell check complete"));
        });
    }

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        m_platform = std::make_unique<ScopedScriptedPlatform>();
        // The program's folder holds the US English dictionary the build made, and nothing the
        // program may write to.
        m_programFolder = m_home->filePath(QStringLiteral("program"));
        QVERIFY(QDir().mkpath(m_programFolder));
        const QString dictionary = QStringLiteral("Orthex SCOWL-6 base dict");
        QVERIFY(QFile::link(QDir(parlavox::resourcesFolder()).filePath(dictionary),
                            QDir(m_programFolder).filePath(dictionary)));
    }
    void cleanup()
    {
        m_window.reset();
        orthex().useNoUserDictionary();
        ::chmod(QFile::encodeName(m_programFolder).constData(), 0755);
        m_platform.reset();
        m_home.reset();
    }

    // Installed for all users, the program's folder cannot be written: Add Word keeps the word in
    // the data folder (made when needed), and it passes in the next check and after a restart.
    void addWordWithTheProgramFolderReadOnly()
    {
        QCOMPARE(::chmod(QFile::encodeName(m_programFolder).constData(), 0555), 0);
        const QStringList programFiles = QDir(m_programFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        start();
        QCOMPARE(QDir::cleanPath(m_window->spellCheck().personalDictionary()), QDir::cleanPath(personalDictPath()));

        check(QStringLiteral("A zorbleflux here"), [](OrthexInterfaceWnd &d) {
            QCOMPARE(d.theWordEF->text(), QStringLiteral("zorbleflux"));
            click(d.addBtn);
            QCOMPARE(d.theWordEF->text(), QStringLiteral("spell check complete"));
        });
        QCOMPARE(m_platform->messages(), QStringList());
        QCOMPARE(bytesOf(personalDictPath()), QByteArray("zorbleflux\n"));
        QCOMPARE(QDir(m_programFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), programFiles);

        expectAllSpelledRight(QStringLiteral("Zorbleflux again"));

        m_window.reset();
        orthex().useNoUserDictionary();
        start();
        expectAllSpelledRight(QStringLiteral("zorbleflux, after a restart"));
        QCOMPARE(m_platform->messages(), QStringList());
    }

    // The list an earlier version kept beside the dictionaries is read: its words pass, they are
    // taken over into the personal dictionary, and the old list is left as it was.
    void earlierListIsTakenOver()
    {
        const QByteArray earlier("zorbleflux\r\nquimbly");
        QVERIFY(writeBytes(earlierListPath(), earlier));
        start();
        expectAllSpelledRight(QStringLiteral("quimbly zorbleflux"));
        QCOMPARE(bytesOf(earlierListPath()), earlier);
        QVERIFY(QFileInfo::exists(personalDictPath()));

        // Added words go to the personal dictionary alone.
        check(QStringLiteral("flimbo"), [](OrthexInterfaceWnd &d) { click(d.addBtn); });
        QCOMPARE(bytesOf(earlierListPath()), earlier);
        QVERIFY(bytesOf(personalDictPath()).endsWith("\nflimbo\n"));
        QCOMPARE(m_platform->messages(), QStringList());
    }

    // The window from the Edit menu lists the words; a click on a word and one on Remove take it
    // out of the file, and the check flags it again. Delete in the list does the same.
    void windowRemovesWords()
    {
        QVERIFY(QDir().mkpath(QFileInfo(personalDictPath()).path()));
        QVERIFY(writeBytes(personalDictPath(), "alphaword\nzorbleflux\ngammaword\n"));
        start();
        QStringList shown;
        m_platform->dialogHandlers.push_back([&](QDialog &dialog) {
            auto *w = qobject_cast<WindowPersonalDictionary *>(&dialog);
            QVERIFY(w);
            QVERIFY(w->isVisible());
            QCOMPARE(rowsOf(w->ListWords), QStringList({"alphaword", "zorbleflux", "gammaword"}));
            QCOMPARE(w->ListWords->font().pixelSize(), 25);
            QVERIFY(w->ListWords->hasFocus());

            QListWidgetItem *row = w->ListWords->item(1);
            QTest::mouseClick(w->ListWords->viewport(), Qt::LeftButton, {}, w->ListWords->visualItemRect(row).center());
            QCOMPARE(w->ListWords->currentRow(), 1);
            if (const QByteArray folder = qgetenv("PARLAVOX_SCREENSHOTS"); !folder.isEmpty())
                w->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/personal-dictionary.png"));
            click(w->PushButtonRemove);
            shown = rowsOf(w->ListWords);
            QCOMPARE(bytesOf(personalDictPath()), QByteArray("alphaword\ngammaword\n"));

            // From the keyboard: the selection has moved on to the next word.
            QCOMPARE(w->ListWords->currentItem()->text(), QStringLiteral("gammaword"));
            QTest::keyClick(w->ListWords, Qt::Key_Delete);
            QCOMPARE(rowsOf(w->ListWords), QStringList({"alphaword"}));

            click(w->PushButtonClose);
            QVERIFY(!w->isVisible());
        });
        m_window->MenuPersonalDictionary->trigger();
        QVERIFY(m_platform->dialogHandlers.empty());
        QCOMPARE(shown, QStringList({"alphaword", "gammaword"}));
        QCOMPARE(bytesOf(personalDictPath()), QByteArray("alphaword\n"));
        QCOMPARE(m_platform->messages(), QStringList());

        check(QStringLiteral("alphaword zorbleflux"), [](OrthexInterfaceWnd &d) {
            QCOMPARE(d.theWordEF->text(), QStringLiteral("zorbleflux"));
            click(d.skipBtn);
        });
    }

    // A personal dictionary that cannot be rewritten (here a folder has taken the file's place
    // while the window was open): the message names the file and the reason, nothing is lost.
    void removeThatCannotBeWritten()
    {
        QVERIFY(QDir().mkpath(QFileInfo(personalDictPath()).path()));
        QVERIFY(writeBytes(personalDictPath(), "zorbleflux\n"));
        start();
        m_platform->dialogHandlers.push_back([&](QDialog &dialog) {
            auto *w = qobject_cast<WindowPersonalDictionary *>(&dialog);
            QVERIFY(w);
            QCOMPARE(rowsOf(w->ListWords), QStringList({"zorbleflux"}));
            QVERIFY(QFile::rename(personalDictPath(), personalDictPath() + QStringLiteral(".kept")));
            QVERIFY(QDir().mkpath(personalDictPath()));
            click(w->PushButtonRemove);
            QVERIFY(w->isVisible());
            click(w->PushButtonClose);
        });
        m_window->MenuPersonalDictionary->trigger();
        QVERIFY(m_platform->dialogHandlers.empty());
        const QStringList shown = m_platform->messages();
        QVERIFY(!shown.isEmpty());
        QVERIFY2(shown.last().contains(personalDictPath()) && shown.last().contains(QStringLiteral("cannot be written")),
                 qPrintable(shown.last()));
        QCOMPARE(bytesOf(personalDictPath() + QStringLiteral(".kept")), QByteArray("zorbleflux\n"));
    }
};

QTEST_MAIN(TestPersonalDictionary)
#include "test_personal_dictionary.moc"
