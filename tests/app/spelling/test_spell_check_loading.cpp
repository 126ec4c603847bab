// Loading the dictionary of the chosen language for a check, and what the person is told when
// that or the user dictionary fails; then the check in each of the seven languages.

#include "SpellCheckFixture.h"

#include "spelling/DictionaryBuilder.h"
#include "spelling/DictionaryContainer.h"
#include "documents/DocumentSession.h"
#include "prefs/Appearance.h"
#include "spelling/SpellCheckSession.h"

#include <QDir>
#include <QFile>

using namespace person;
using namespace parlavox::spelling;

class TestSpellCheckLoading : public QObject
{
    Q_OBJECT
    SpellCheckFixture f;

    QString dictionaryPath() const { return QString::fromStdString(orthex().dictionary()->path()); }

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup()
    {
        f.tearDown();
        orthex().useNoUserDictionary();
    }

    // Codes compare without regard to case; any other code falls back to US English, saying so.
    void languageChoosesTheDictionary_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        const QStringList fallback{QStringLiteral("Something is not right... Loading English Dict")};
        QTest::newRow("french") << "french" << "Orthex French dict" << none;
        QTest::newRow("BR") << "BR" << "Orthex SCOWL-6 British dict" << none;
        QTest::newRow("Icelandic") << "Icelandic" << "Orthex Icelandic dict" << none;
        QTest::newRow("empty") << "" << "Orthex SCOWL-6 base dict" << fallback;
        QTest::newRow("unknown") << "Klingon" << "Orthex SCOWL-6 base dict" << fallback;
    }

    void languageChoosesTheDictionary()
    {
        QFETCH(QString, language);
        QFETCH(QString, file);
        QFETCH(QStringList, messages);
        f.window->appearance().setLanguage(language);
        f.setText(QStringLiteral("Thsi"));
        bool shown = false;
        f.check([&](OrthexInterfaceWnd &) { shown = true; });
        QVERIFY(shown);
        QCOMPARE(QFileInfo(dictionaryPath()).fileName(), file);
        QCOMPARE(QFileInfo(dictionaryPath()).dir(), QDir(QStringLiteral(PARLAVOX_RESOURCES_DIR)));
        QCOMPARE(orthex().Orthex_maxSuggestions, 7);
        QCOMPARE(f.platform->messages(), messages);
    }

    // Without the resources folder no check starts; without the dictionary in it the person is
    // told twice (it cannot be opened, so the dialog finds none) and the text stays as it was.
    void dictionaryMissing_data()
    {
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<QStringList>("messageStarts");
        QTest::newRow("no resources folder")
            << false << QStringList{QStringLiteral("There Is A Problem Loading The Spelling Dict")};
        QTest::newRow("no dictionary file")
            << true
            << QStringList{QStringLiteral("The spelling database could not be opened."),
                           QStringLiteral("The spelling database could not be found.")};
    }

    void dictionaryMissing()
    {
        QFETCH(bool, folderExists);
        QFETCH(QStringList, messageStarts);
        QTemporaryDir dir;
        f.window->spellCheck().setSpellingDictFolder(folderExists ? dir.path() : dir.filePath(QStringLiteral("gone")));
        f.setText(QStringLiteral("Thsi is a tset"));
        f.window->documents().setTextChange(false);
        f.window->SpellCheck();
        const QStringList shown = f.platform->messages();
        QCOMPARE(shown.size(), messageStarts.size());
        for (qsizetype i = 0; i < shown.size(); ++i)
            QVERIFY2(shown[i].startsWith(messageStarts[i]), qPrintable(shown[i]));
        for (const auto &question : std::as_const(f.platform->asked)) // the dialog never waited
            QVERIFY(question.kind != ScriptedPlatform::Kind::Dialog);
        QCOMPARE(f.text(), QStringLiteral("Thsi is a tset"));
        QVERIFY(!f.window->documents().TextChange());
    }

    // A dictionary that lacks one of its word lists is refused whole: the message names the
    // dictionary and the list, and no check runs on half a dictionary.
    void dictionaryLackingAWordList()
    {
        QTemporaryDir dir;
        const std::string words = dir.filePath(QStringLiteral("words")).toStdString();
        QFile list(QString::fromStdString(words));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("this\nis\na\ntest\nmissing\n");
        list.close();
        const std::string whole = dir.filePath(QStringLiteral("whole")).toStdString();
        buildDictionary("macintosh", {words}, whole);
        const QString broken = dir.filePath(QStringLiteral("Orthex SCOWL-6 base dict"));
        {
            DictionaryContainer out = DictionaryContainer::create(broken.toStdString());
            DictionaryContainer::open(whole).forEachMember([&](std::string_view name, std::string_view content) {
                if (name != "letters_7_f_o_start")
                    out.addMember(name, content);
            });
            out.commit();
        }
        f.window->spellCheck().setSpellingDictFolder(dir.path());
        f.setText(QStringLiteral("this is a tset"));
        f.window->SpellCheck();
        const QStringList shown = f.platform->messages();
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[0].startsWith(QStringLiteral("The spelling database could not be opened.")), qPrintable(shown[0]));
        QVERIFY2(shown[0].contains(broken), qPrintable(shown[0]));
        QVERIFY2(shown[0].contains(QStringLiteral("letters_7_f_o_start")), qPrintable(shown[0]));
        QCOMPARE(f.text(), QStringLiteral("this is a tset"));
    }

    // The user dictionary becoming unreadable during a check: the check stops with a message
    // naming it, and the replacement already made stays in the text.
    void userDictionaryLostMidCheck()
    {
        f.setText(QStringLiteral("Thsi is a tset"));
        f.check([&](OrthexInterfaceWnd &d) {
            QCOMPARE(d.theWordEF->text(), QStringLiteral("tset"));
            QVERIFY(QFile::remove(f.userDictPath()));
            QVERIFY(QDir().mkdir(f.userDictPath())); // there, but no file to read
            type(d.replacementEF, QStringLiteral("test"));
            click(d.replaceBtn);
            QVERIFY(!d.isVisible());
        });
        const QStringList shown = f.platform->messages();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains(f.userDictPath()) && shown[0].contains(QStringLiteral("stops")),
                 qPrintable(shown[0]));
        QCOMPARE(f.text(), QStringLiteral("Thsi is a test"));
        QVERIFY(orthex().checkedStringText.empty());
    }

    // A word that cannot be added is reported, left as it is, and the check goes on.
    void addWordThatCannotBeWritten()
    {
        // A missing folder is made when needed; a file standing in its place cannot be.
        QFile blocker(f.home->filePath(QStringLiteral("not a folder")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        orthex().useUserDictionary(f.home->filePath(QStringLiteral("not a folder/Orthex user dict")).toStdString());
        f.setText(QStringLiteral("Thsi is a tset"));
        f.check([&](OrthexInterfaceWnd &d) {
            click(d.addBtn);
            QCOMPARE(d.theWordEF->text(), QStringLiteral("Thsi"));
            QVERIFY(d.isVisible());
        });
        const QStringList shown = f.platform->messages();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith(QStringLiteral("The word could not be added")), qPrintable(shown[0]));
        QCOMPARE(f.text(), QStringLiteral("Thsi is a tset"));
    }

    // Each language as a new user would try it: a text with two real misspellings, the later
    // one replaced by double-clicking its suggestion and the earlier one by typing; the rows
    // are the engine's own suggestions.
    void everyLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("suggestion");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("US") << "US" << "The hous is very beautifull today" << "beautifull" << "beautiful"
                            << "hous" << "house" << "The house is very beautiful today";
        QTest::newRow("Br") << "Br" << "The colur of the harbour is beautifull" << "beautifull" << "beautiful"
                            << "colur" << "colour" << "The colour of the harbour is beautiful";
        QTest::newRow("French") << "French" << "La maisson est très belle et grnde" << "grnde" << "grande"
                                << "maisson" << "maison" << "La maison est très belle et grande";
        QTest::newRow("German") << "German" << "Das Hauss ist sehr schöön" << "schöön" << "schön" << "Hauss"
                                << "Haus" << "Das Haus ist sehr schön";
        QTest::newRow("Icelandic") << "Icelandic" << "Húsiðð er mjög fallegt og stórtt" << "stórtt" << "stórt"
                                   << "Húsiðð" << "Húsið" << "Húsið er mjög fallegt og stórt";
        QTest::newRow("Italian") << "Italian" << "La casa è molto bellla e grannde" << "grannde" << "grande"
                                 << "bellla" << "bella" << "La casa è molto bella e grande";
        QTest::newRow("Spanish") << "Spanish" << "La casa es muy bonitta y grannde" << "grannde" << "grande"
                                 << "bonitta" << "bonita" << "La casa es muy bonita y grande";
    }

    void everyLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(QString, last);
        QFETCH(QString, suggestion);
        QFETCH(QString, first);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        f.window->appearance().setLanguage(language);
        f.setText(text);
        f.check([&](OrthexInterfaceWnd &d) {
            QCOMPARE(d.theWordEF->text(), last);
            Orthex own;
            own.useNoUserDictionary();
            own.Orthex_initialize(orthex().dictionary()->path());
            own.Orthex_maxSuggestions = 7;
            own.getSuggestions(last.toStdU32String());
            QStringList expected;
            for (const Text &s : own.Orthex_wordSuggestions)
                expected << QString::fromStdU32String(s);
            QCOMPARE(rows(d), expected);
            const int row = expected.indexOf(suggestion);
            QVERIFY2(row >= 0, qPrintable(expected.join(u'|')));
            clickRow(d, row);
            clickRow(d, row);

            QCOMPARE(d.theWordEF->text(), first);
            QCOMPARE(f.selectedText(), first);
            type(d.replacementEF, typed);
            click(d.replaceBtn);
            QCOMPARE(d.theWordEF->text(), QStringLiteral("spell check complete"));
            click(d.cancelBtn);
        });
        QCOMPARE(f.text(), result);
        QVERIFY(f.platform->messages().isEmpty());
    }
};

QTEST_MAIN(TestSpellCheckLoading)
#include "test_spell_check_loading.moc"
