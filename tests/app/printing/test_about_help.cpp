// The About window with its link, Help opening the manual, and the manual itself against the
// program's real menus.

#include "PdfText.h"
#include "ScriptedPlatform.h"
#include "printing/ManualOpener.h"
#include "printing/WindowAbout.h"
#include "base/Maker.h"
#include "shell/WindowMain.h"

#include <QAction>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// The manual is expected at this path in the build's resources folder. helpOpensTheBuiltManual
// compares the opened path with this one after QDir::cleanPath.
const QString BuiltManual = QStringLiteral(PARLAVOX_RESOURCES_DIR "/Parlavox Manual Mac 1_8.pdf");
}

class TestAboutHelp : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowMain> window;
    // Holds the scripted answers and a log of everything the window asked, in order, including
    // each URL it opened.
    std::unique_ptr<ScopedScriptedPlatform> person;

    // Keeps the questions of one kind, in the order they were asked.
    QList<ScriptedPlatform::Question> asked(ScriptedPlatform::Kind kind) const
    {
        QList<ScriptedPlatform::Question> found;
        for (const auto &q : person->asked)
            if (q.kind == kind)
                found << q;
        return found;
    }

private Q_SLOTS:
    // The scripted platform is made before the window, so the window is created while the script
    // is in place. The window is shown so its dialogs and events have a visible parent.
    void init()
    {
        person = std::make_unique<ScopedScriptedPlatform>();
        window = std::make_unique<WindowMain>();
        window->show();
    }
    // allAnswered() is read before anything is destroyed. The verdict comes only after both
    // resets, so a failing QVERIFY, which returns from the function, cannot skip the teardown.
    void cleanup()
    {
        const bool allAnswered = person->allAnswered();
        window.reset();
        person.reset();
        QVERIFY2(allAnswered, "a question went unanswered or an answer was not used");
    }

    void aboutWindowCloses_data()
    {
        QTest::addColumn<int>("key"); // 0: a click on OK
        QTest::newRow("OK clicked") << 0;
        QTest::newRow("Return pressed") << int(Qt::Key_Return);
        QTest::newRow("Escape pressed") << int(Qt::Key_Escape);
    }
    // The handler runs while the About window is up. closedByItself is taken inside the handler,
    // right after the click or key, to show that the window hid itself rather than being closed by
    // the script.
    void aboutWindowCloses()
    {
        QFETCH(int, key);
        bool closedByItself = false;
        person->dialogHandlers.push_back([&](QDialog &dialog) {
            auto *about = qobject_cast<WindowAbout *>(&dialog);
            QVERIFY(about);
            QCOMPARE(about->windowTitle(), QStringLiteral("About:    Parlavox"));
            QCOMPARE(about->StaticText2->text(), QStringLiteral("v 1.8"));
            QCOMPARE(about->StaticText4->text(), Maker::name());
            QCOMPARE(about->StaticText6->text(), Maker::webAddress());
            QVERIFY(!about->Canvas1->pixmap().isNull());
            if (key == 0)
                QTest::mouseClick(about->PushButton1, Qt::LeftButton);
            else
                QTest::keyClick(about, Qt::Key(key));
            closedByItself = !about->isVisible();
        });
        window->Event_EnableMenuItems(); // as before the Help menu opens
        window->MenuAbout->trigger();
        QVERIFY(closedByItself);
        QVERIFY(asked(ScriptedPlatform::Kind::OpenUrl).isEmpty());
    }

    // Checks the link's cursor: a pointing hand on entering, and on leaving whatever cursor it had
    // before. Setting an I-beam first tells the restored cursor apart from the default arrow.
    void linkKeepsTheCursorAndOpensTheMakersPage()
    {
        WindowAbout &about = window->about();
        about.show();
        QLabel *link = about.StaticText6;
        link->setCursor(Qt::IBeamCursor);

        // Enter and leave events are sent straight to the label, so the check does not depend on
        // where a real pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(link, &enter);
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(link, &leave);
        QCOMPARE(link->cursor().shape(), Qt::IBeamCursor);
        QVERIFY(asked(ScriptedPlatform::Kind::OpenUrl).isEmpty());

        // A click and a Space key each open the maker's page once. Two requests are expected, each
        // with the web address as its caption.
        QTest::mouseClick(link, Qt::LeftButton);
        link->setFocus();
        QTest::keyClick(link, Qt::Key_Space);
        const auto opened = asked(ScriptedPlatform::Kind::OpenUrl);
        QCOMPARE(opened.size(), 2);
        for (const auto &q : opened)
            QCOMPARE(q.caption, Maker::webAddress());
        QVERIFY(about.isVisible()); // the link opens the page and leaves the window open
        about.close();
    }

    void helpOpensTheBuiltManual()
    {
        QVERIFY2(QFile::exists(BuiltManual), "the build makes the manual");
        window->MenuHelp->trigger();
        const auto opened = asked(ScriptedPlatform::Kind::OpenUrl);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.front().detail, QDir::cleanPath(BuiltManual));
        QVERIFY(person->messages().isEmpty());
    }

    // With no program for PDF files the opener refuses: the person is told, with the manual's path.
    void helpWithNoViewerSaysWhereTheManualIs()
    {
        // false makes the scripted opener refuse, as it would when no program handles PDF files.
        person->openUrlResult = false;
        window->MenuHelp->trigger();
        QCOMPARE(asked(ScriptedPlatform::Kind::OpenUrl).size(), 1);
        QCOMPARE(person->messages().size(), 1);
        const QString message = person->messages().first();
        // The message must show the path with the platform's own separators.
        QVERIFY2(message.contains(QDir::toNativeSeparators(QDir::cleanPath(BuiltManual))), qPrintable(message));
        QVERIFY2(message.contains(QLatin1String("PDF")), qPrintable(message));
    }

    // The path reaches the opener whole, as one local file, whatever characters its folders hold;
    // only a missing resources folder stops it.
    void manualPathReachesTheOpenerWhole_data()
    {
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<bool>("withResources");
        QTest::newRow("plain folders") << QStringLiteral("parlavox/bin") << true;
        QTest::newRow("blanks in folders") << QStringLiteral("My Programs/Parlavox 1.8/bin") << true;
        // Quotes, $, &, ;, backquote and # would change the path if it passed through a shell. The
        // opener must receive it exactly as built.
        QTest::newRow("characters a shell reads") << QStringLiteral("it's $HOME & co; \"x\" `y` #z/bin") << true;
        QTest::newRow("resources folder missing") << QStringLiteral("My Programs/Parlavox/bin") << false;
    }
    void manualPathReachesTheOpenerWhole()
    {
        QFETCH(QString, programFolder);
        QFETCH(bool, withResources);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString bin = root.filePath(programFolder);
        QVERIFY(QDir().mkpath(bin));
        // The manual is looked for in resources, a sibling of the program's bin folder. cleanPath
        // turns bin/../resources into that sibling's plain path so it compares equal to what the
        // opener receives.
        const QString resources = QDir::cleanPath(bin + QStringLiteral("/../resources"));
        if (withResources)
            QVERIFY(QDir().mkpath(resources));

        openManualFrom(bin, window.get());

        const auto opened = asked(ScriptedPlatform::Kind::OpenUrl);
        if (withResources) {
            QCOMPARE(opened.size(), 1);
            QCOMPARE(opened.front().detail, resources + QStringLiteral("/Parlavox Manual Mac 1_8.pdf"));
            QVERIFY(person->messages().isEmpty());
        } else {
            QVERIFY(opened.isEmpty());
            QCOMPARE(person->messages(), QStringList{QStringLiteral("Parlavox Manual Not Found")});
        }
    }

    // Every command of the menus, with its shortcut, is in the manual.
    void manualDescribesEveryCommand()
    {
        // pdf::text reads the whole manual as laid out and NFKC-normalised. Each caption is
        // normalised the same way before it is searched for.
        const QString manual = pdf::text(BuiltManual);
        QVERIFY2(manual.size() > 10000, "the manual has text");
        int commands = 0;
        for (QAction *item : window->menuItems()) {
            if (item->isSeparator())
                continue;
            // Read back as the text is (NFKC): "…" becomes "...".
            QString caption = item->text().remove(QLatin1Char('&')).trimmed().normalized(QString::NormalizationForm_KC);
            // A trailing " +" and a leading "Can't " are dropped, so each caption is searched for
            // in its base form.
            if (caption.endsWith(QLatin1String(" +")))
                caption.chop(2);
            if (caption.startsWith(QLatin1String("Can't ")))
                caption = caption.mid(6);
            QVERIFY2(manual.contains(caption), qPrintable(caption));
            // PortableText gives the same key names on every platform, which is the form the
            // manual's table is expected to hold.
            const QString keys = item->shortcut().toString(QKeySequence::PortableText);
            if (!keys.isEmpty()) {
                // The command and its keys stand on one line of a table.
                const QRegularExpression row(QRegularExpression::escape(caption) + QStringLiteral("\\s.*")
                                             + QRegularExpression::escape(keys) + QStringLiteral("(\\s|$)"));
                QVERIFY2(manual.contains(row), qPrintable(caption + QLatin1Char(' ') + keys));
            }
            ++commands;
        }
        // More than 30 commands must have been checked, so an empty or shrunken menu list cannot
        // pass.
        QVERIFY(commands > 30);
        // The seven kinds of sound file, the messages, and where the settings live.
        for (const char *topic : {".aac", ".aiff", ".au", ".adts", ".caf", ".m4a", ".mp4", "Parlavox Manual Not Found",
                                  "Unable To Save Preferences", "The text could not be printed.",
                                  "~/.config/Parlavox/PLVX.prf", "Orthex user dict"})
            QVERIFY2(manual.contains(QLatin1String(topic)), topic);
    }
};

QTEST_MAIN(TestAboutHelp)
#include "test_about_help.moc"
