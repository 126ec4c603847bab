// The interactive spell check through its real dialog, over the US dictionary the build made:
// the walk from the last word to the first, the four word actions, the suggestion list and its
// double click, the context line, closing and starting again, and the dialog's form.

#include "SpellCheckFixture.h"
#include "documents/DocumentSession.h"
#include "prefs/Appearance.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QWindow>

Q_GUI_EXPORT void qt_handleMouseEvent(QWindow *window, const QPointF &local, const QPointF &global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

using namespace person;

class TestSpellCheckDialog : public QObject
{
    Q_OBJECT
    SpellCheckFixture f;

private Q_SLOTS:
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    // Words are shown from the last to the first; a replacement never moves a word still to be
    // checked, whatever its length and whatever characters stand before it.
    void walksBackwardsAndReplaces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tsetAt");  // in the text area's own positions
        QTest::addColumn<int>("thsiAt");
        QTest::addColumn<QString>("result");
        QTest::newRow("plain") << "Thsi is a tset" << 10 << 0 << "Thsi is a test case";
        QTest::newRow("separators") << "(Thsi) is a \"tset\"." << 13 << 1 << "(Thsi) is a \"test case\".";
        QTest::newRow("lines") << "Thsi\nis a\ntset" << 10 << 0 << "Thsi\nis a\ntest case";
        // Each face takes two positions of the text area and one character of the engine.
        QTest::newRow("outside the BMP") << "\U0001F600 Thsi is \U0001F600 a tset" << 16 << 3
                                         << "\U0001F600 Thsi is \U0001F600 a test case";
    }

    void walksBackwardsAndReplaces()
    {
        QFETCH(QString, text);
        QFETCH(int, tsetAt);
        QFETCH(int, thsiAt);
        QFETCH(QString, result);
        f.setText(text);
        f.window->appearance().setTextColor(QColor(0xF0, 0xF0, 0x20)); // light text on a dark scheme
        f.window->appearance().setTextColor(f.window->appearance().FColor());
        f.check([&](OrthexInterfaceWnd &d) {
            QCOMPARE(d.theWordEF->text(), QStringLiteral("tset"));
            QCOMPARE(f.selectedText(), QStringLiteral("tset"));
            QCOMPARE(f.selectionStart(), tsetAt);
            QVERIFY(!person::rows(d).isEmpty());
            QVERIFY(d.suggestionsLst->selectedItems().isEmpty());
            QVERIFY(d.replacementEF->text().isEmpty());
            QVERIFY(!d.replaceBtn->isEnabled());
            QVERIFY(d.addBtn->isEnabled() && d.skipBtn->isEnabled() && d.ignoreBtn->isEnabled());
            QVERIFY(d.activityWheel->isHidden());

            type(d.replacementEF, QStringLiteral("test case"));
            QVERIFY(d.replaceBtn->isEnabled());
            click(d.replaceBtn);
            // 'test case' is not checked: the next word shown is the first one.
            QCOMPARE(d.theWordEF->text(), QStringLiteral("Thsi"));
            QCOMPARE(f.selectedText(), QStringLiteral("Thsi"));
            QCOMPARE(f.selectionStart(), thsiAt);
            QVERIFY(d.replacementEF->text().isEmpty());
            QVERIFY(!d.replaceBtn->isEnabled());

            click(d.skipBtn);
            QCOMPARE(d.theWordEF->text(), QStringLiteral("spell check complete"));
        });
        QCOMPARE(f.text(), result);
        // The replaced word shows in the person's own text colour, not in black.
        QCOMPARE(f.memo().palette().color(QPalette::Text), f.window->appearance().FColor());
        QVERIFY(f.window->documents().TextChange());
        QVERIFY(f.platform->messages().isEmpty());
    }

    // The whole check by keyboard: the suggestions have the focus, Down picks the first one and
    // Return replaces with it; Return closes the finished dialog.
    void keyboardAlone()
    {
        f.setText(QStringLiteral("Thsi is a tset"));
        QString first;
        bool closed = false;
        f.check([&](OrthexInterfaceWnd &d) {
            QCOMPARE(QApplication::focusWidget(), d.suggestionsLst);
            first = d.suggestionsLst->item(0)->text();
            QTest::keyClick(d.suggestionsLst, Qt::Key_Down);
            QCOMPARE(d.replacementEF->text(), first);
            QTest::keyClick(d.suggestionsLst, Qt::Key_Return);
            QCOMPARE(d.theWordEF->text(), QStringLiteral("Thsi"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // to the replacement
            QCOMPARE(QApplication::focusWidget(), d.replacementEF);
            QTest::keyClicks(d.replacementEF, QStringLiteral("This"));
            QTest::keyClick(d.replacementEF, Qt::Key_Return);
            QCOMPARE(d.theWordEF->text(), QStringLiteral("spell check complete"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            closed = !d.isVisible();
        });
        QVERIFY(closed);
        QCOMPARE(f.text(), QStringLiteral("This is a ") + first);
    }

    // Nothing is drawn while a search runs, so the busy indicator is drawn before each one
    // starts, and is gone once the next word is shown.
    void busyIndicatorDrawnBeforeEverySearch()
    {
        struct PaintCounter : QObject
        {
            int paints = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                paints += event->type() == QEvent::Paint;
                return false;
            }
        } counter;
        f.setText(QStringLiteral("Thsi is a tset"));
        f.check([&](OrthexInterfaceWnd &d) {
            QTest::qWait(50); // the opening's drawing done
            d.activityWheel->installEventFilter(&counter);
            for (QPushButton *action : {d.skipBtn, d.ignoreBtn}) {
                counter.paints = 0;
                d.activityWheel->hide();
                click(action);
                QVERIFY(counter.paints >= 1);
                QVERIFY(d.activityWheel->isHidden());
            }
            QCOMPARE(d.theWordEF->text(), QStringLiteral("spell check complete"));
        });
    }

    // Nothing to check: straight to the finished state, in which only Done can be pressed, and
    // Return presses it.
    void finishedStateAndDone_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("separators and blanks") << " .,;: (?) \n\n !";
        QTest::newRow("all spelled right") << "The quick brown fox.";
    }

    void finishedStateAndDone()
    {
        QFETCH(QString, text);
        f.setText(text);
        bool closedByReturn = false;
        f.check([&](OrthexInterfaceWnd &d) {
            QCOMPARE(d.theWordEF->text(), QStringLiteral("spell check complete"));
            QVERIFY(d.contextFld->text().isEmpty());
            QCOMPARE(d.suggestionsLst->count(), 0);
            QCOMPARE(d.cancelBtn->text(), QStringLiteral("Done"));
            QVERIFY(d.cancelBtn->isEnabled() && d.cancelBtn->isDefault());
            QVERIFY(!d.replaceBtn->isDefault());
            for (QPushButton *b : {d.addBtn, d.skipBtn, d.ignoreBtn, d.replaceBtn})
                QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
            QTest::keyClick(&d, Qt::Key_Return);
            closedByReturn = !d.isVisible();
        });
        QVERIFY(closedByReturn);
        QCOMPARE(f.text(), text);
    }

    // Ignore passes over the word in every letter case, in this check and in later ones.
    void ignoreHoldsForTheRun()
    {
        f.setText(QStringLiteral("Thsi is thsi and THSI"));
        f.check([&](OrthexInterfaceWnd &d) {
            QCOMPARE(d.theWordEF->text(), QStringLiteral("THSI"));
            click(d.ignoreBtn);
            QCOMPARE(d.theWordEF->text(), QStringLiteral("spell check complete"));
        });
        f.setText(QStringLiteral("tHsI tset"));
        f.check([&](OrthexInterfaceWnd &d) {
            QCOMPARE(d.theWordEF->text(), QStringLiteral("tset"));
            click(d.skipBtn);
            QCOMPARE(d.theWordEF->text(), QStringLiteral("spell check complete"));
        });
        QCOMPARE(f.text(), QStringLiteral("tHsI tset"));
    }

    // Add Word writes the word to the user dictionary unchanged; it is spelled right in the rest
    // of the check, in the next check, and for a new engine (the next run of the program).
    void addWordHoldsAcrossChecksAndRuns()
    {
        f.setText(QStringLiteral("Thsi is thsi"));
        f.check([&](OrthexInterfaceWnd &d) {
            QCOMPARE(d.theWordEF->text(), QStringLiteral("thsi"));
            click(d.addBtn);
            QCOMPARE(d.theWordEF->text(), QStringLiteral("spell check complete"));
        });
        QFile user(f.userDictPath());
        QVERIFY(user.open(QIODevice::ReadOnly));
        QCOMPARE(user.readAll().trimmed(), QByteArray("thsi"));
        QCOMPARE(f.text(), QStringLiteral("Thsi is thsi"));

        f.setText(QStringLiteral("THSI"));
        f.check([&](OrthexInterfaceWnd &d) { QCOMPARE(d.theWordEF->text(), QStringLiteral("spell check complete")); });

        parlavox::spelling::Orthex nextRun;
        nextRun.useUserDictionary(f.userDictPath().toStdString());
        nextRun.Orthex_initialize(parlavox::spelling::orthex().dictionary()->path());
        QVERIFY(nextRun.isOpen());
        QVERIFY(!nextRun.wordSpelledWrong(U"Thsi"));
        QVERIFY(nextRun.wordSpelledWrong(U"Thsx"));
    }

    // A word with no candidates shows one row, "no suggestions"; choosing it leaves nothing to
    // replace with, and a double click on it must not delete the word.
    void noSuggestionsRowReplacesNothing()
    {
        const QString word = QStringLiteral("Qxzqvxzqxzqvxzqxq");
        f.setText(QStringLiteral("a ") + word + QStringLiteral(" b"));
        f.check([&](OrthexInterfaceWnd &d) {
            QCOMPARE(d.theWordEF->text(), word);
            QCOMPARE(person::rows(d), QStringList{QStringLiteral("no suggestions")});
            clickRow(d, 0);
            QVERIFY(d.dblClickTmr.isActive());
            QVERIFY(d.replacementEF->text().isEmpty());
            QVERIFY(!d.replaceBtn->isEnabled());
            clickRow(d, 0); // the second click of a double click
            QCOMPARE(d.theWordEF->text(), word);
        });
        QCOMPARE(f.text(), QStringLiteral("a ") + word + QStringLiteral(" b"));
    }

    // The second click within 200 ms of a selection replaces the word with the replacement
    // already filled in; past 200 ms a click only selects.
    void doubleClickOnSuggestion_data()
    {
        QTest::addColumn<int>("waitMs");
        QTest::addColumn<int>("secondRow");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("double click") << 0 << 0 << true;
        QTest::newRow("another row within 200 ms") << 0 << 1 << true;
        QTest::newRow("two clicks past 200 ms") << 300 << 0 << false;
    }

    void doubleClickOnSuggestion()
    {
        QFETCH(int, waitMs);
        QFETCH(int, secondRow);
        QFETCH(bool, replaced);
        f.setText(QStringLiteral("Thsi is a tset"));
        QString chosen;
        f.check([&](OrthexInterfaceWnd &d) {
            QVERIFY(d.suggestionsLst->count() >= 2);
            chosen = d.suggestionsLst->item(0)->text();
            clickRow(d, 0);
            QCOMPARE(d.replacementEF->text(), chosen);
            QCOMPARE(d.replacementEF->cursorPosition(), 0);
            QVERIFY(d.replaceBtn->isEnabled());
            if (waitMs > 0)
                QTest::qWait(waitMs);
            clickRow(d, secondRow);
            QCOMPARE(d.theWordEF->text(), replaced ? QStringLiteral("Thsi") : QStringLiteral("tset"));
            if (replaced) {
                // The click that replaced 'tset' chose nothing for 'Thsi'.
                QVERIFY(d.suggestionsLst->selectedItems().isEmpty());
                QVERIFY(d.replacementEF->text().isEmpty());
                QVERIFY(!d.replaceBtn->isEnabled());
            } else {
                QCOMPARE(d.replacementEF->text(), d.suggestionsLst->item(secondRow)->text());
            }
        });
        QCOMPARE(f.text(), replaced ? QStringLiteral("Thsi is a ") + chosen : QStringLiteral("Thsi is a tset"));
    }

    // A person's double click: press, release, press, release through the window system, the
    // second press 10 to 150 ms after the first, so that Qt itself sees a double click (QTest's
    // own clicks are kept apart on purpose and never make one).
    void realDoubleClickOnSuggestionReplaces_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::newRow("10 ms") << 10;
        QTest::newRow("80 ms") << 80;
        QTest::newRow("150 ms") << 150;
    }

    void realDoubleClickOnSuggestionReplaces()
    {
        QFETCH(int, gapMs);
        f.setText(QStringLiteral("Thsi is a tset"));
        QString chosen;
        f.check([&](OrthexInterfaceWnd &d) {
            QVERIFY(d.suggestionsLst->count() >= 2);
            chosen = d.suggestionsLst->item(0)->text();
            // The list shows whole rows, none cut at its foot.
            QCOMPARE(d.suggestionsLst->viewport()->height() % d.suggestionsLst->sizeHintForRow(0), 0);
            QWindow *window = d.windowHandle();
            QVERIFY(window);
            const QPoint inList = d.suggestionsLst->visualItemRect(d.suggestionsLst->item(0)).center();
            const QPointF at = d.suggestionsLst->viewport()->mapTo(&d, inList);
            const QPointF global = d.mapToGlobal(at.toPoint());
            // Well apart from any earlier click of the run.
            static int clock = 1000000;
            clock += 10000;
            const auto send = [&](QEvent::Type type, int ms) {
                const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
                qt_handleMouseEvent(window, at, global, held, Qt::LeftButton, type, Qt::NoModifier, clock + ms);
                QCoreApplication::processEvents();
            };
            send(QEvent::MouseButtonPress, 0);
            send(QEvent::MouseButtonRelease, gapMs / 2);
            QTest::qWait(gapMs);
            send(QEvent::MouseButtonPress, gapMs);
            send(QEvent::MouseButtonRelease, gapMs + 5);
            QCOMPARE(d.theWordEF->text(), QStringLiteral("Thsi"));
        });
        QCOMPARE(f.text(), QStringLiteral("Thsi is a ") + chosen);
    }

    // The context line: "..." and the cleaned text from 21 characters before the word, the
    // word's length and 40 more, "...". Nearer the start it starts at the first character.
    void contextLine_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("from");
        const QString fifty = QStringLiteral("the ").repeated(12) + QStringLiteral("a ");
        const QString tail = QStringLiteral(" and, the (end) of the long line of words here.");
        QTest::newRow("at offset 50") << fifty << tail << 29;
        QTest::newRow("near the start") << QStringLiteral("a ") << tail << 0;
        QTest::newRow("at the start") << QString() << QStringLiteral(" ok") << 0;
    }

    void contextLine()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, from);
        const QString text = before + QStringLiteral("tset") + after;
        QString cleaned = text;
        for (QChar c : {u',', u'(', u')', u'.'})
            cleaned.replace(c, u' ');
        f.setText(text);
        f.check([&](OrthexInterfaceWnd &d) {
            QCOMPARE(d.theWordEF->text(), QStringLiteral("tset"));
            QCOMPARE(d.contextFld->text(), QStringLiteral("...") + cleaned.mid(from, 44) + QStringLiteral("..."));
            QVERIFY(d.contextFld->isVisible());
        });
    }

    // Closing while a word is shown leaves the caret at the start of that word; nothing of the
    // check is left, so the next one starts from the last word again.
    void closingMidCheckAndStartingAgain_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("close box") << "close";
        QTest::newRow("Escape") << "escape";
    }

    void closingMidCheckAndStartingAgain()
    {
        QFETCH(QString, how);
        f.setText(QStringLiteral("Thsi is a tset"));
        f.check([&](OrthexInterfaceWnd &d) {
            click(d.skipBtn);
            QCOMPARE(d.theWordEF->text(), QStringLiteral("Thsi"));
            if (how == QLatin1String("cancel"))
                click(d.cancelBtn);
            else if (how == QLatin1String("close"))
                d.close();
            else
                QTest::keyClick(&d, Qt::Key_Escape);
            QVERIFY(!d.isVisible());
        });
        QVERIFY(!f.memo().textCursor().hasSelection());
        QCOMPARE(f.selectionStart(), 0);
        QVERIFY(parlavox::spelling::orthex().checkedStringText.empty());
        f.check([&](OrthexInterfaceWnd &d) { QCOMPARE(d.theWordEF->text(), QStringLiteral("tset")); });
        QCOMPARE(f.platform->asked.size(), 2);
    }

    // The form at its design size and place, the disclosure control folding the context line
    // away and back, and the scaling of controls and fonts with the window.
    void formDisclosureAndScaling()
    {
        f.setText(QStringLiteral("Thsi"));
        f.check([&](OrthexInterfaceWnd &d) {
            // The list keeps its place and width; its height ends at its last whole row.
            const auto checkList = [&d](QRect design) {
                const QRect g = d.suggestionsLst->geometry();
                QCOMPARE(g.topLeft(), design.topLeft());
                QCOMPARE(g.width(), design.width());
                QVERIFY2(g.height() <= design.height() && g.height() > design.height() - d.suggestionsLst->sizeHintForRow(0),
                         qPrintable(QString::number(g.height())));
            };
            const auto &engine = parlavox::spelling::orthex();
            const QSize screen = QGuiApplication::primaryScreen()->size();
            QCOMPARE(engine.windowX, int(screen.width() / 2.0 - 183));
            QCOMPARE(engine.windowY, int(screen.height() / 2.0 - 193));
            QCOMPARE(d.pos(), QPoint(engine.windowX, engine.windowY));
            QCOMPARE(d.windowTitle(), QStringLiteral("Spell Check"));
            QCOMPARE(d.size(), QSize(720, 440));
            QCOMPARE(d.minimumSize(), QSize(720, 440));
            if (const QString shots = qEnvironmentVariable("PARLAVOX_SCREENSHOTS"); !shots.isEmpty())
                d.grab().save(shots + QStringLiteral("/spell-check-design-size.png"));
            checkList(QRect(150, 138, 558, 170));
            QCOMPARE(d.replacementEF->font().pixelSize(), 21);
            QVERIFY(d.DisclosureTriangle1->isChecked());

            click(d.DisclosureTriangle1);
            QCOMPARE(d.size(), QSize(720, 384));
            QCOMPARE(d.minimumSize(), QSize(720, 384));
            QVERIFY(!d.contextFld->isVisible());
            checkList(QRect(150, 82, 558, 170));
            QCOMPARE(d.cancelBtn->geometry(), QRect(12, 326, 110, 40));
            QCOMPARE(d.theWordEF->geometry(), QRect(150, 14, 420, 32));
            QCOMPARE(d.replacementEF->font().pixelSize(), 21);

            click(d.DisclosureTriangle1);
            QCOMPARE(d.size(), QSize(720, 440));
            QVERIFY(d.contextFld->isVisible());
            checkList(QRect(150, 138, 558, 170));

            d.resize(1080, 660);
            checkList(QRect(225, 207, 837, 255));
            QCOMPARE(d.replacementEF->font().pixelSize(), 32); // 21 x 660 / 440, rounded
            QCOMPARE(d.theWordEF->font().pixelSize(), 32);
            QCOMPARE(d.skipBtn->font().pixelSize(), 27);
            click(d.DisclosureTriangle1);
            QCOMPARE(d.height(), 576); // 384 x 1.5
            QCOMPARE(d.suggestionsLst->geometry().top(), 123);
        });
    }

    // Large type in the whole window: every caption, button, field and list at 18 pixels or more,
    // and every caption and button wide and high enough for its text, at the design size, at
    // 1000 x 800, folded, and when the program's scale has grown with the main window (the
    // window then opens that much larger).
    void captionsFitInLargeType_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("folded");
        QTest::addColumn<double>("programScale");
        QTest::newRow("design size") << QSize() << false << 1.0;
        QTest::newRow("design size, context folded") << QSize() << true << 1.0;
        QTest::newRow("1000 x 800") << QSize(1000, 800) << false << 1.0;
        QTest::newRow("1000 x 800, context folded") << QSize(1000, 800) << true << 1.0;
        QTest::newRow("program at 1.5") << QSize() << false << 1.5;
        QTest::newRow("maximized") << QSize(-2, -2) << false << 1.0; // as large as the screen allows
    }
    void captionsFitInLargeType()
    {
        QFETCH(QSize, size);
        QFETCH(bool, folded);
        QFETCH(double, programScale);
        if (programScale != 1.0) {
            f.window->resize(f.window->size() * programScale);
            QTRY_COMPARE(QApplication::font().pixelSize(), qRound(18 * programScale));
        }
        f.setText(QStringLiteral("Thsi"));
        f.check([&](OrthexInterfaceWnd &d) {
            QCOMPARE(d.size(), d.designSize() * programScale);
            if (folded)
                click(d.DisclosureTriangle1);
            if (size == QSize(-2, -2)) {
                const QSize before = d.size();
                d.showMaximized();
                QTRY_VERIFY(d.size() != before);
            } else if (size.isValid()) {
                d.resize(size);
            }
            const int least = qRound(18 * programScale);
            for (QWidget *control : d.findChildren<QWidget *>()) {
                if (!control->isVisible())
                    continue;
                const QString what = control->objectName();
                if (auto *label = qobject_cast<QLabel *>(control)) {
                    QVERIFY2(label->font().pixelSize() >= least, qPrintable(what));
                    if (label->wordWrap() || label->text().isEmpty())
                        continue;
                    const QFontMetrics metrics(label->font());
                    const QRect room = label->contentsRect();
                    QVERIFY2(metrics.horizontalAdvance(label->text()) <= room.width(),
                             qPrintable(QStringLiteral("%1: %2 > %3").arg(what).arg(metrics.horizontalAdvance(label->text())).arg(room.width())));
                    QVERIFY2(metrics.height() <= room.height(), qPrintable(what));
                } else if (auto *button = qobject_cast<QPushButton *>(control)) {
                    QVERIFY2(button->font().pixelSize() >= least, qPrintable(what));
                    const QSize needed = button->sizeHint();
                    QVERIFY2(needed.width() <= button->width() && needed.height() <= button->height(),
                             qPrintable(QStringLiteral("%1 needs %2 x %3, has %4 x %5")
                                            .arg(what).arg(needed.width()).arg(needed.height())
                                            .arg(button->width()).arg(button->height())));
                } else if (qobject_cast<QLineEdit *>(control) || qobject_cast<QListWidget *>(control)) {
                    QVERIFY2(control->font().pixelSize() >= least, qPrintable(what));
                }
            }
            // The disclosure triangle grows with its button (the style's own arrow stays 14 pixels).
            const QImage arrow = d.DisclosureTriangle1->grab().toImage();
            QRect painted;
            for (int y = 0; y < arrow.height(); ++y)
                for (int x = 0; x < arrow.width(); ++x)
                    if (qGray(arrow.pixel(x, y)) < 96)
                        painted |= QRect(x, y, 1, 1);
            const int side = std::min(d.DisclosureTriangle1->width(), d.DisclosureTriangle1->height());
            QVERIFY2(side >= qRound(24 * programScale) && std::max(painted.width(), painted.height()) >= side / 2,
                     qPrintable(QStringLiteral("a %1 px arrow on a %2 px button").arg(std::max(painted.width(), painted.height())).arg(side)));
            // The context shows three lines of its text.
            if (!folded)
                QVERIFY(QFontMetrics(d.contextFld->font()).lineSpacing() * 3 <= d.contextFld->contentsRect().height());
            if (const QString shots = qEnvironmentVariable("PARLAVOX_SCREENSHOTS"); !shots.isEmpty())
                d.grab().save(shots + QStringLiteral("/spell-check-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u',')));
        });
    }
};

QTEST_MAIN(TestSpellCheckDialog)
#include "test_spell_check_dialog.moc"
