// The preferences in the real main window: what a start restores from the file, what every save
// writes, and what happens when the file is missing, damaged or cannot be written.

#include "ScriptedPlatform.h"
#include "base/MemoField.h"
#include "shell/WindowMain.h"
#include "prefs/Appearance.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

// start() adds these rows before loading. Rows 0 and 3 differ only in letter case, and the default
// voice Alex is expected at row 3. The tests therefore hold the loader to the last row whose name
// matches, regardless of case.
const QStringList Voices{QStringLiteral("Alex"), QStringLiteral("Bea"), QStringLiteral("English (Great Britain)"),
                         QStringLiteral("ALEX")};
// The one message a failed save is expected to show. The tests compare it word for word and count
// how many times it appears.
const QString Unable = QStringLiteral("Unable To Save Preferences");

// Reads the whole file. When the file cannot be opened the result is an empty array, so a missing
// file compares equal to an empty one.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates or truncates the file and writes data. When sizeAfter is zero or more it then sets the
// length, so an empty write resized to 100 MiB leaves that many zero bytes. Any failed step
// answers false, so the caller's QVERIFY stops the test.
bool writeRaw(const QString &path, const QByteArray &data, qint64 sizeAfter = -1)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        return false;
    return sizeAfter < 0 || file.resize(sizeAfter);
}

// Joins with commas the spelling dictionary captions that end in " +", the mark of the chosen
// language. Each expected value holds one caption, so a second mark or none fails the comparison.
QString markedCaptions(const WindowMain &w)
{
    QStringList marked;
    for (QAction *item : w.MenuSpellingDictionary->actions())
        if (item->text().endsWith(QLatin1String(" +")))
            marked << item->text();
    return marked.join(u',');
}

} // namespace

class TestPrefsWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;
    // Records what the window tells the person. Its messages() list is compared against each row's
    // expected list.
    std::unique_ptr<ScopedScriptedPlatform> m_platform;
    std::unique_ptr<WindowMain> m_window;

    // The folder sits directly under the temporary home that init() makes the XDG config home.
    // file() is the preferences file inside it.
    QString folder() const { return m_home->filePath(QStringLiteral("Parlavox")); }
    QString file() const { return folder() + QStringLiteral("/PLVX.prf"); }

    // The part of the opening sequence that concerns the preferences, over a fixed voice list.
    WindowMain &start()
    {
        m_window.reset(); // one main window at a time, as in the program
        m_window = std::make_unique<WindowMain>();
        m_window->CreateSynthesizer(); // change handlers of the voice list and the rate may use it
        // The voices are added before LoadPrefs so the saved voice name has rows to be matched
        // against.
        m_window->ListboxVoices->addItems(Voices);
        m_window->LoadPrefs();
        return *m_window;
    }

    // Copies a file from the test data folder to the preferences path. The copy is then made
    // readable and writable by its owner, so saves later in the test can rewrite it whatever
    // permissions the source had.
    void placeFixture(const char *name)
    {
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(QFile::copy(QStringLiteral(PARLAVOX_TEST_DATA_DIR "/data/") + QLatin1String(name), file()));
        QVERIFY(QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner));
    }

private Q_SLOTS:
    // Runs before each test function and each data row. It makes a fresh empty home and points
    // XDG_CONFIG_HOME at it before the scripted platform or any window exists, so every row starts
    // with no preferences folder.
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", m_home->path().toUtf8());
        m_platform = std::make_unique<ScopedScriptedPlatform>();
    }

    // Destroys in reverse order of creation: the window goes before the scripted platform it was
    // made under, and the temporary home, with the file in it, goes last.
    void cleanup()
    {
        m_window.reset();
        m_platform.reset();
        m_home.reset();
    }

    void theFileLivesUnderXdgConfigHome()
    {
        // Qt's test mode would move the folder away from $XDG_CONFIG_HOME; it stays off here.
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), m_home->path());
        // A first start with no folder is expected to create the folder and write the file in it.
        start();
        QVERIFY(QFile::exists(file()));
    }

    void startRestoresTheSettings_data()
    {
        // Each row names a setup for startRestoresTheSettings and gives the value every control
        // and the appearance should show after start().
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("voiceRow");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("boldCaption");
        QTest::addColumn<QColor>("windowColor");
        QTest::addColumn<QColor>("textColor");
        QTest::addColumn<QColor>("textBackColor");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("marked");
        QTest::addColumn<int>("highlightRow");
        QTest::addColumn<QStringList>("messages");

        // The values a start falls back on. The first-start row expects them written out as the
        // ten default lines.
        const QColor grey(0xE6E6E6), black(Qt::black), white(Qt::white);
        const QString us = QStringLiteral("US English +");
        const QString designBold = QStringLiteral("&Bold");
        // designBold and bold carry the same caption. Rows that use designBold are those where no
        // preferences file existed before the start.
        const QString bold = QStringLiteral("&Bold"), unBold = QStringLiteral("Un&Bold");
        const QStringList none;
        // Two rows are named Alex (0 and 3): the later one is chosen.
        QTest::newRow("first start, no folder")
            << "none" << 25 << 150 << 3 << false << designBold << grey << black << white << "US" << us << 1 << none;
        QTest::newRow("the default file") << "default-ten-lines.prf" << 25 << 150 << 3 << false << bold << grey
                                          << black << white << "US" << us << 0 << none;
        QTest::newRow("saved by a run") << "saved-by-a-run.prf" << 40 << 220 << 1 << true << unBold
                                        << QColor(0x102030) << QColor(0xFF0000) << QColor(0x00FF00) << "German"
                                        << "German +" << 2 << none;
        QTest::newRow("small letters") << "small-letters.prf" << 25 << 150 << 1 << true << unBold << grey << black
                                       << white << "br" << "British English +" << 2 << none;
        QTest::newRow("seven lines") << "seven-lines.prf" << 25 << 150 << 3 << false << bold << grey << black
                                     << white << "" << us << 1 << none;
        QTest::newRow("30.9 and letters") << "font-size-fraction.prf" << 30 << 50 << 3 << false << bold << grey
                                          << black << white << "US" << us << 0 << none;
        QTest::newRow("letters and too fast") << "font-size-letters.prf" << 10 << 400 << 3 << false << bold << grey
                                              << black << white << "US" << us << 0 << none;
        QTest::newRow("unknown language") << "unknown-language.prf" << 25 << 150 << 3 << false << bold << grey
                                          << black << white << "Latin" << us << 0 << none;
        QTest::newRow("twelve lines") << "twelve-lines.prf" << 26 << 151 << 1 << false << bold << QColor(0x111111)
                                      << QColor(0x222222) << QColor(0x333333) << "Spanish" << "Spanish +" << 0
                                      << none;
        // A saved voice that is not among the rows falls back to row 0.
        // theOpeningSequenceLoadsThem expects the same when the installed list lacks Bea.
        QTest::newRow("voice not installed") << "voice-not-installed.prf" << 25 << 150 << 0 << false << bold
                                             << grey << black << white << "Italian" << "Italian +" << 0 << none;
        // Unreadable lines (1, 3, 6, 8) take their defaults; the rest is read.
        QTest::newRow("binary bytes") << "damaged.prf" << 25 << 151 << 3 << true << unBold << QColor(0x123456)
                                      << black << QColor(0xABCDEF) << "US" << us << 2 << none;
        // Nothing of a huge file lies within reach: all defaults, quickly.
        QTest::newRow("a line of megabytes") << "huge-line" << 25 << 150 << 3 << false << bold << grey << black
                                             << white << "US" << us << 1 << none;
        // The setup writes no bytes and then resizes to 100 MiB of zeros, so the expected values
        // are all defaults again.
        QTest::newRow("100 MB of zeros") << "100MB" << 25 << 150 << 3 << false << bold << grey << black << white
                                         << "US" << us << 1 << none;
        // A file that cannot be opened: font size, rate and voice keep their values (no voice is
        // selected yet), the rest takes the defaults.
        // A file that cannot be read: the defaults apply, and the person is told why.
        QTest::newRow("a folder in the file's place")
            << "folder" << 25 << 150 << -1 << false << bold << grey << black << white << "US" << us << 1
            << QStringList{QStringLiteral("The settings in \u201C%FILE%\u201D cannot be read: it is not a file. The "
                                          "defaults are used instead.")};
        // The folder cannot be made: the defaults still apply, and the person is told once.
        QTest::newRow("folder cannot be made") << "blocked" << 25 << 150 << 3 << false << designBold << grey
                                               << black << white << "US" << us << 1 << QStringList{Unable};
    }

    // Builds the row's setup and starts the window. It then checks each setting everywhere it
    // shows: slider, label and memo font; check box, appearance and menu caption; the colours; the
    // language mark; the highlight row; the messages.
    void startRestoresTheSettings()
    {
        QFETCH(QString, setup);
        // "folder" makes a directory at the file's own path. "blocked" puts a plain file at the
        // folder's path, so the folder cannot be created.
        if (setup == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(file()));
        } else if (setup == QLatin1String("blocked")) {
            QVERIFY(writeRaw(folder(), "a file where the folder should be"));
        } else if (setup == QLatin1String("huge-line")) {
            QVERIFY(QDir().mkpath(folder()));
            // The first line is 5 << 20 = 5,242,880 digits. The readable values after it must not
            // be picked up, which is why the row expects defaults throughout.
            QVERIFY(writeRaw(file(), QByteArray(5 << 20, '7') + "\n40\n200\nBea\nTrue\n"));
        } else if (setup == QLatin1String("100MB")) {
            QVERIFY(QDir().mkpath(folder()));
            QVERIFY(writeRaw(file(), {}, 100LL << 20));
        } else if (setup != QLatin1String("none")) {
            // Any other setup names a fixture file in the test data folder.
            placeFixture(setup.toLatin1().constData());
        }

        WindowMain &w = start();

        QFETCH(int, fontSize);
        QFETCH(int, rate);
        QFETCH(int, voiceRow);
        QFETCH(bool, bold);
        QFETCH(QString, boldCaption);
        QFETCH(QColor, windowColor);
        QFETCH(QColor, textColor);
        QFETCH(QColor, textBackColor);
        QFETCH(QString, language);
        QFETCH(QString, marked);
        QFETCH(int, highlightRow);
        QFETCH(QStringList, messages);
        // The expected message names the file by a placeholder, replaced here with this run's
        // temporary path.
        messages.replaceInStrings(QStringLiteral("%FILE%"), file());

        QCOMPARE(w.SliderFontSize->value(), fontSize);
        QCOMPARE(w.StaticTextFontSize->text(), QString::number(fontSize));
        QCOMPARE(w.EditFieldMemo->font().pixelSize(), fontSize);
        QCOMPARE(w.SliderTalkSpeed->value(), rate);
        QCOMPARE(w.StaticTextSpeekingSpeedNumber->text(), QString::number(rate));
        QCOMPARE(w.ListboxVoices->currentRow(), voiceRow);
        QCOMPARE(w.CheckBoxBold->isChecked(), bold);
        QCOMPARE(w.appearance().Bold(), bold);
        QCOMPARE(w.EditFieldMemo->font().bold(), bold);
        QCOMPARE(w.MenuBold->text(), boldCaption);
        QCOMPARE(w.appearance().windowBackgroundColor(), windowColor);
        QCOMPARE(w.appearance().memoTextColor(), textColor);
        QCOMPARE(w.appearance().memoBackgroundColor(), textBackColor);
        // FColor is expected to equal memoTextColor rather than be a separate setting.
        QCOMPARE(w.appearance().FColor(), textColor);
        QCOMPARE(w.appearance().Language(), language);
        QCOMPARE(markedCaptions(w), marked);
        QCOMPARE(w.ListboxHighlightText->currentRow(), highlightRow);
        QCOMPARE(m_platform->messages(), messages);

        // Loading never writes an existing file; a first start leaves the ten default lines.
        if (setup == QLatin1String("none"))
            QCOMPARE(contentOf(file()), QByteArray("25\n150\nAlex\nFalse\n&hE6E6E6\n&h000000\n&hFFFFFF\nUS\n"
                                                   "Highlight Text\nHighlight Text & Scroll\n"));
        else if (setup.endsWith(QLatin1String(".prf")))
            QCOMPARE(contentOf(file()),
                     contentOf(QStringLiteral(PARLAVOX_TEST_DATA_DIR "/data/") + setup));
    }

    // Goes through Event_Open, which builds the voice list from the installed voices, so the
    // expected voice row is worked out from that list. It is the last row named Bea (lastIndexOf
    // with -1 searches from the end), else row 0, else -1 when no voice is installed.
    void theOpeningSequenceLoadsThem()
    {
        placeFixture("saved-by-a-run.prf");
        auto w = std::make_unique<WindowMain>();
        w->Event_Open(); // with the installed voices
        QCOMPARE(w->SliderFontSize->value(), 40);
        QCOMPARE(w->SliderTalkSpeed->value(), 220);
        QStringList rows;
        for (int row = 0; row < w->ListboxVoices->count(); ++row)
            rows << w->ListboxVoices->item(row)->text();
        const int bea = rows.lastIndexOf(QStringLiteral("Bea"), -1);
        QCOMPARE(w->ListboxVoices->currentRow(), bea >= 0 ? bea : (rows.isEmpty() ? -1 : 0));
        QVERIFY(w->appearance().Bold());
        QCOMPARE(w->appearance().FColor(), QColor(0xFF0000));
        QCOMPARE(markedCaptions(*w), QStringLiteral("German +"));
        QCOMPARE(w->ListboxHighlightText->currentRow(), 2);
        // Setting the controls ran their change handlers, and none of them wrote the file.
        QCOMPARE(contentOf(file()), contentOf(QStringLiteral(PARLAVOX_TEST_DATA_DIR "/data/saved-by-a-run.prf")));
        QVERIFY(m_platform->messages().isEmpty());
    }

    // Sets all nine settings in one window, saves, and checks the exact nine lines. The voice is
    // written by name, bold as True, colours as &h plus six hex digits, and the highlight choice
    // by its text. A second start must read each one back.
    void allNineSettingsComeBack()
    {
        WindowMain &first = start();
        first.SliderFontSize->setValue(72);
        first.SliderTalkSpeed->setValue(333);
        first.ListboxVoices->setCurrentRow(2);
        first.CheckBoxBold->setChecked(true);
        first.appearance().setWindowColor(QColor(0x010203));
        first.appearance().setTextColor(QColor(0x040506));
        first.appearance().setTextBackColor(QColor(0x070809));
        first.appearance().setLanguage(QStringLiteral("Icelandic"));
        first.ListboxHighlightText->setCurrentRow(2);
        first.SavePrefs();
        QCOMPARE(contentOf(file()), QByteArray("72\n333\nEnglish (Great Britain)\nTrue\n&h010203\n&h040506\n"
                                               "&h070809\nIcelandic\nNo Highlight Text\n"));

        // start() destroys the first window before building the second, so the second sees only
        // what the file holds.
        WindowMain &second = start();
        QCOMPARE(second.SliderFontSize->value(), 72);
        QCOMPARE(second.SliderTalkSpeed->value(), 333);
        QCOMPARE(second.ListboxVoices->currentRow(), 2);
        QVERIFY(second.appearance().Bold());
        QCOMPARE(second.appearance().windowBackgroundColor(), QColor(0x010203));
        QCOMPARE(second.appearance().FColor(), QColor(0x040506));
        QCOMPARE(second.appearance().memoBackgroundColor(), QColor(0x070809));
        QCOMPARE(markedCaptions(second), QStringLiteral("Icelandic +"));
        QCOMPARE(second.ListboxHighlightText->currentRow(), 2);
        QVERIFY(m_platform->messages().isEmpty());
    }

    void aChangeRewritesTheWholeFile()
    {
        // The tenth line goes, the unknown language stays as it was read, no voice reads empty.
        placeFixture("unknown-language.prf");
        WindowMain &w = start();
        // With no voice selected, the save is expected to write an empty third line.
        w.ListboxVoices->clearSelection();
        w.ListboxHighlightText->setCurrentRow(1); // its change handler saves
        QCOMPARE(contentOf(file()), QByteArray("25\n150\n\nFalse\n&hE6E6E6\n&h000000\n&hFFFFFF\nLatin\n"
                                               "Highlight Text & Scroll\n"));
        QVERIFY(m_platform->messages().isEmpty());
    }

    // Each row damages the file in a different way after start() has read it.
    void aFailedSaveIsReported_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("file deleted while running") << "deleted";
        QTest::newRow("a folder in the file's place") << "folder";
        QTest::newRow("disk full") << "full";
    }

    // Every row first removes the file. "folder" then puts a directory in its place, and "full"
    // writes the same bytes back, so that only the size limit below can make the save fail.
    void aFailedSaveIsReported()
    {
        QFETCH(QString, damage);
        placeFixture("saved-by-a-run.prf");
        WindowMain &w = start();
        const QByteArray before = contentOf(file());
        QVERIFY(QFile::remove(file()));
        if (damage == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(file()));
        if (damage == QLatin1String("full"))
            QVERIFY(writeRaw(file(), before));

        // Each change is reported; nothing is created in the file's place.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. With the
        // signal ignored the write fails with an error instead, and the program must report that
        // error. The old handler and limit are restored before any check.
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        if (damage == QLatin1String("full")) {
            rlimit tight = previous;
            tight.rlim_cur = 16; // as root, only a size limit makes the write fail
            setrlimit(RLIMIT_FSIZE, &tight);
        }
        // Each change triggers a save. Two changes mean two failures, so Unable is expected twice.
        w.ListboxHighlightText->setCurrentRow(0);
        w.ListboxVoices->setCurrentRow(0);
        // Restored before the checks below so that reading the file back is not limited.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);

        QCOMPARE(m_platform->messages(), (QStringList{Unable, Unable}));
        if (damage == QLatin1String("deleted"))
            QVERIFY(!QFile::exists(file()));
        if (damage == QLatin1String("folder"))
            QVERIFY(QFileInfo(file()).isDir());
        if (damage == QLatin1String("full"))
            QCOMPARE(contentOf(file()), before);
        // Counting plain and hidden files shows no temporary or partial file was left behind. The
        // only file is the rewritten one in the "full" row; in the "folder" row the directory at
        // the file's path is not counted.
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden).size(), damage == QLatin1String("full") ? 1 : 0);

        // The next start writes the defaults again where it can.
        if (damage == QLatin1String("deleted")) {
            start();
            // Ten newlines: the same ten default lines a first start writes.
            QCOMPARE(contentOf(file()).count('\n'), 10);
        }
    }
};

QTEST_MAIN(TestPrefsWindow)
#include "test_prefs_window.moc"
