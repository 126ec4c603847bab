/*
 * A Qt Test suite for the main window. init() gives every test a new ScopedScriptedPlatform and a
 * new WindowMain, shown normally with its form at 1000x800, and cleanup() destroys them in the
 * reverse order. The tests cover several areas: controls scaling with the form against their
 * design geometry, lists that show only whole rows, the menu table and its enabling pass,
 * shortcuts and mnemonics, keyboard focus, large type in menus and dialogs, the find bar, the
 * splash window and the prompt on close. Each slot ending in _data fills the rows that QFETCH
 * reads in the slot of the same name without that suffix. A test answers dialogs by pushing
 * handlers onto person's dialogHandlers before the action that opens them, then checks that
 * allAnswered() holds.
 */
#include "ScriptedPlatform.h"
#include "base/ElasticWindow.h"
#include "base/MemoField.h"
#include "base/Platform.h"
#include "base/WrappedRowsDelegate.h"
#include "editing/FindBar.h"
#include "base/Pictures.h"
#include "shell/WindowMain.h"
#include "shell/WindowSplash.h"
#include "documents/DocumentSession.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QSet>
#include <QTimer>
#include <QSlider>
#include <QStyle>
#include <QTest>
#include <QTextCursor>

#include <memory>

// QTest runs each private slot as a test, calls init before it and cleanup after it, and runs it
// once per row of its _data slot.
class TestWindowMain : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScopedScriptedPlatform> person; // no question may block a test
    std::unique_ptr<WindowMain> window;

    // Gives the window the requested size plus the menu bar's height, sets the form to the size
    // directly, and lets events run before comparing. A form that ends up any other size is
    // recorded as a failure of the running test.
    void resizeForm(QSize size)
    {
        // The menu bar sits above the form inside the window, so its height is added to keep the
        // form's own height at size.height().
        window->resize(size.width(), size.height() + window->menuBar()->height());
        window->form()->resize(size);
        // Pending resize and layout events must run before the form's size is read, or the
        // comparison would see the old geometry.
        QCoreApplication::processEvents();
        QCOMPARE(window->form()->size(), size);
    }

private Q_SLOTS:
    // Every test starts from scale 1.0: the form at 1000x800, which is the size the design
    // rectangles below are written for.
    void init()
    {
        // The scripted platform exists before the window is built, so it is already in place for
        // everything the window does from its constructor on.
        person = std::make_unique<ScopedScriptedPlatform>();
        window = std::make_unique<WindowMain>();
        window->showNormal();
        resizeForm({1000, 800});
    }
    void cleanup()
    {
        // The window goes first, so it is destroyed while the scripted platform still exists;
        // person is released only after it.
        window.reset();
        person.reset();
    }

    // The three rows give scales of 1.0 by 1.0, then 0.6 by 0.5 at 600x400, then 2.4 by 1.25 at
    // 2400x1000.
    void controlsScaleWithTheForm_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("design size") << QSize(1000, 800);
        QTest::newRow("minimum") << QSize(600, 400);
        QTest::newRow("wide and large") << QSize(2400, 1000);
    }
    void controlsScaleWithTheForm()
    {
        QFETCH(QSize, size);
        resizeForm(size);
        // These are separate horizontal and vertical factors against the 1000x800 design; at
        // 600x400, rx is 0.6 and ry is 0.5.
        const double rx = size.width() / 1000.0, ry = size.height() / 800.0;
        // A control, its rectangle at the design size, and its design font pixel size.
        struct Expect {
            QWidget *control;
            QRect design;
            int font; // design font size, -1 when the control has none of its own
        };
        // Design rectangles at 1000x800. At 600x400 the Quit button is expected at left
        // 827*0.6=496.2 and top 750*0.5=375, each within one pixel.
        const Expect expected[] = {
            {window->PushButtonNewFile, {775, 120, 209, 32}, 20},
            {window->PushButtonQuit, {827, 750, 105, 32}, 20},
            {window->StaticTextSpeekingSpeed, {152, 4, 214, 35}, 25},
            {window->CheckBoxBold, {880, 31, 60, 58}, 35},
            {window->PushButtonColor, {946, 25, 45, 70}, 35},
            {window->ListboxVoices, {336, 48, 248, 57}, 20},
            {window->ListboxHighlightText, {592, 48, 284, 57}, 20},
            {window->SliderTalkSpeed, {152, 48, 176, 24}, -1},
            {window->EditFieldMemo, {12, 120, 748, 662}, -1},
        };
        for (const Expect &e : expected) {
            const QRect g = e.control->geometry();
            const QByteArray name = e.control->objectName().toLatin1();
            // Positions may be off by one pixel from the scaled design, which allows for rounding
            // in the layout.
            QVERIFY2(qAbs(g.left() - e.design.left() * rx) <= 1, name);
            QVERIFY2(qAbs(g.top() - e.design.top() * ry) <= 1, name);
            // Widths get half a pixel more slack than positions, since both edges are rounded.
            QVERIFY2(qAbs(g.width() - e.design.width() * rx) <= 1.5, name);
            // A list ends at its last whole row (or line, where rows wrap): up to one row or
            // line shorter than its scaled design.
            auto *list = qobject_cast<QListWidget *>(e.control);
            // A control that is not a list may fall short of its scaled height by only 1.5 pixels,
            // the same slack as above.
            double shorter = 1.5;
            // For a list whose rows wrap, one step is a single added line: rowHeight(list, 2)
            // minus rowHeight(list, 1). For other lists it is one full row's height.
            if (list && list->wordWrap())
                shorter = WrappedRowsDelegate::rowHeight(list, 2) - WrappedRowsDelegate::rowHeight(list, 1);
            else if (list)
                shorter = list->sizeHintForRow(0);
            // A control is never more than 1.5 pixels taller than its scaled design, and never
            // shorter than that by more than one row or line.
            QVERIFY2(g.height() <= e.design.height() * ry + 1.5, name);
            QVERIFY2(g.height() >= e.design.height() * ry - shorter, name);
            // Fonts scale by the smaller factor so text fits both ways. At 600x400 that is 0.5, so
            // a design 20 becomes 10; at 2400x1000 it is 1.25, so 20 becomes 25.
            if (e.font > 0)
                QCOMPARE(e.control->font().pixelSize(), qRound(e.font * std::min(rx, ry)));
        }
        // The text area's size follows the font-size slider alone, never the window.
        QCOMPARE(window->EditFieldMemo->font().pixelSize(), window->SliderFontSize->value());
    }

    // At any size the two lists show whole rows only and the Bold box's "B" has its full room.
    void noControlShowsItsContentsCut_data()
    {
        // The between row, 730x530, lands on a scale that is neither the minimum nor a round
        // factor, where rows least often divide the space evenly.
        QTest::addColumn<QSize>("size");
        QTest::newRow("design size") << QSize(1000, 800);
        QTest::newRow("minimum") << QSize(600, 400);
        QTest::newRow("between") << QSize(730, 530);
        QTest::newRow("wide and large") << QSize(2400, 1000);
    }
    void noControlShowsItsContentsCut()
    {
        QFETCH(QSize, size);
        // The voice list gets four short names, so it has rows to lay out and measure.
        window->ListboxVoices->addItems({QStringLiteral("Alex"), QStringLiteral("Bea"), QStringLiteral("Cleo"),
                                         QStringLiteral("Dan")});
        resizeForm(size);
        QTest::qWait(400); // the size settles
        // The highlight modes take a line each: the list holds a whole number of rows.
        QListWidget *modes = window->ListboxHighlightText;
        // The first row's height stands for every row; the modulo check below relies on the rows
        // being equal in height.
        const int row = modes->sizeHintForRow(0);
        QVERIFY(row > 0);
        // The viewport must hold at least one row, and its height must be an exact multiple of the
        // row height, so no row is shown cut.
        QVERIFY(modes->viewport()->height() >= row);
        QCOMPARE(modes->viewport()->height() % row, 0);
        // A voice's row wraps a long name: the list holds a whole number of lines, two at least.
        QListWidget *voices = window->ListboxVoices;
        // This finds the fewest lines whose wrapped row height reaches the viewport's height. If
        // one line takes 30 pixels and two take 55 in a 55-pixel viewport, the loop stops at 2 and
        // the comparison below passes.
        int lines = 1;
        while (WrappedRowsDelegate::rowHeight(voices, lines) < voices->viewport()->height())
            ++lines;
        QCOMPARE(voices->viewport()->height(), WrappedRowsDelegate::rowHeight(voices, lines));
        QVERIFY2(lines >= 2, qPrintable(QString::number(lines)));
        // The Bold box must be at least as wide as its size hint. The message gives both widths
        // when it fails.
        QVERIFY2(window->CheckBoxBold->width() >= window->CheckBoxBold->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 < %2").arg(window->CheckBoxBold->width())
                                .arg(window->CheckBoxBold->sizeHint().width())));
    }

    // Every highlight mode's row reads whole in its list at any size (no text cut or elided), and
    // the row of controls above the text keeps each control clear of the next. With
    // PARLAVOX_SCREENSHOTS naming a folder, each case leaves a picture, the text at its largest.
    void everyHighlightModeReadsWhole_data() { noControlShowsItsContentsCut_data(); }
    // The same sizes as noControlShowsItsContentsCut, with the font slider at its maximum, so the
    // largest text meets the smallest space.
    void everyHighlightModeReadsWhole()
    {
        QFETCH(QSize, size);
        // Three short voice names give the voice list rows, so that its width is laid out as it
        // would be in use.
        window->ListboxVoices->addItems({QStringLiteral("Alex"), QStringLiteral("Bea"), QStringLiteral("Cleo")});
        window->SliderFontSize->setValue(window->SliderFontSize->maximum());
        resizeForm(size);
        QTest::qWait(400); // the size settles
        QListWidget *list = window->ListboxHighlightText;
        // The highlight list holds exactly four modes; the loop below checks each one.
        QCOMPARE(list->count(), 4);
        // The view draws a row's text inside the style's margins on either side.
        const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        for (int row = 0; row < list->count(); ++row) {
            const QString text = list->item(row)->text();
            // A mode reads whole only if its text advance plus the two side margins fits the
            // viewport's width. The message gives the text, the needed width and the width
            // available.
            const int width = list->fontMetrics().horizontalAdvance(text) + margins;
            QVERIFY2(width <= list->viewport()->width(),
                     qPrintable(QStringLiteral("%1: %2 > %3").arg(text).arg(width).arg(list->viewport()->width())));
        }
        // The list's own width hint for its column must fit too, so the view never needs to scroll
        // sideways.
        QVERIFY(list->sizeHintForColumn(0) <= list->viewport()->width());

        // Left to right: each caption's text and each control end before the next begins.
        const auto textEnd = [](QLabel *label) {
            return label->x() + label->contentsMargins().left() + label->fontMetrics().horizontalAdvance(label->text());
        };
        // Each caption's text ends strictly before the next caption begins, read left to right
        // along the top row.
        QVERIFY(textEnd(window->StaticText3) < window->StaticTextSpeekingSpeed->x());
        QVERIFY(textEnd(window->StaticTextSpeekingSpeed) < window->StaticTextVoice->x());
        QVERIFY(textEnd(window->StaticTextVoice) < window->StaticTextHighlightText->x());
        QVERIFY(textEnd(window->StaticTextHighlightText) < window->CheckBoxBold->x());
        // The controls of the row in order from left to right. geometry().right() is the last
        // pixel column, so requiring it to be less than the next x lets two controls touch but
        // never overlap.
        const QList<QWidget *> across = {window->SliderFontSize, window->SliderTalkSpeed, window->ListboxVoices,
                                         list, window->CheckBoxBold, window->PushButtonColor};
        for (qsizetype i = 1; i < across.size(); ++i)
            QVERIFY2(across[i - 1]->geometry().right() < across[i]->x(), qPrintable(across[i]->objectName()));

        // Pictures are saved only when the variable is set. The tag replaces spaces with dashes,
        // so the row wide and large saves highlight-list-wide-and-large.png.
        const QString shots = qEnvironmentVariable("PARLAVOX_SCREENSHOTS");
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        // The list scrolls to its fourth row before the picture, so the picture always shows that
        // row.
        list->scrollToItem(list->item(3)); // the longest row in view
        if (!shots.isEmpty())
            window->grab().save(shots + QStringLiteral("/highlight-list-") + tag + QStringLiteral(".png"));
    }

    // Every installed voice's name reads whole in the voice list at any size of the window: a
    // long name goes on over a second line of its row, no row is wider than the list shows it
    // or taller than the list, and a row that the list's edge cuts is not drawn at all, at
    // every place the list scrolls to. Typing the longest name finds it, shown whole.
    void everyVoiceNameReadsWhole_data()
    {
        // The six rows include 600x480, where both factors are 0.6, so the type is set by the
        // width, and 3000x2400, where both are 3.0, for the largest type.
        QTest::addColumn<QSize>("size");
        QTest::newRow("design size") << QSize(1000, 800);
        QTest::newRow("minimum") << QSize(600, 400);
        QTest::newRow("narrowest, type scaled by the width") << QSize(600, 480);
        QTest::newRow("between") << QSize(730, 530);
        QTest::newRow("wide and large") << QSize(2400, 1000);
        QTest::newRow("largest type") << QSize(3000, 2400);
    }
    void everyVoiceNameReadsWhole()
    {
        QFETCH(QSize, size);
        // Fills the list with the voice names from the window's own routine. The count check below
        // needs more than 100 rows, so the scrolling loop has real distance to cover.
        window->FillVoiceList();
        window->SliderFontSize->setValue(window->SliderFontSize->maximum());
        resizeForm(size);
        QTest::qWait(400); // the size settles and the rows are laid out for it
        QListWidget *list = window->ListboxVoices;
        QVERIFY(list->count() > 100);
        // Viewport coordinates, the same system that visualItemRect uses, so rectangles can be
        // compared directly.
        const QRect shown = list->viewport()->rect();
        // The view draws a row's text inside the style's margins on either side.
        const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        const QFontMetrics metrics(list->font());
        int longest = 0;
        for (int row = 0; row < list->count(); ++row) {
            const QString name = list->item(row)->text();
            const QRect space = list->visualItemRect(list->item(row));
            // The height of 1<<20 leaves the wrapping limited only by the row's width less its
            // margins. The text rectangle that comes back is the room the name really needs.
            const QRect text = metrics.boundingRect(QRect(0, 0, space.width() - margins, 1 << 20),
                                                    Qt::AlignLeft | Qt::TextWordWrap, name);
            const QByteArray what = QStringLiteral("%1: text %2x%3 in a row of %4x%5, the list shows %6x%7")
                                        .arg(name).arg(text.width()).arg(text.height()).arg(space.width())
                                        .arg(space.height()).arg(shown.width()).arg(shown.height())
                                        .toUtf8();
            // Four rules for each row: the text fits across the row and fits its height, and the
            // row is neither wider nor taller than what the list shows.
            QVERIFY2(text.width() + margins <= space.width(), what);
            QVERIFY2(text.height() <= space.height(), what);
            QVERIFY2(space.width() <= shown.width(), what);
            QVERIFY2(space.height() <= shown.height(), what);
            // Finds the name with the most characters; on a tie the earlier row stays, since the
            // comparison is strict.
            if (name.size() > list->item(longest)->text().size())
                longest = row;
        }

        // Scrolled row by row from the first to the last: each row in view is whole, or blank.
        const QColor blank = list->palette().color(QPalette::Base);
        QScrollBar *bar = list->verticalScrollBar();
        // Steps through every value of the scroll bar, so every scroll position is checked and not
        // just the ends.
        for (int value = bar->minimum(); value <= bar->maximum(); ++value) {
            bar->setValue(value);
            const QImage pixels = list->viewport()->grab().toImage();
            for (int row = 0; row < list->count(); ++row) {
                const QRect space = list->visualItemRect(list->item(row));
                // Only a row that is partly in view is checked: rows wholly outside the viewport
                // and rows wholly inside it are skipped.
                if (!space.intersects(shown) || shown.contains(space))
                    continue;
                // The part of a cut row that is in view; every pixel in it must be blank.
                const QRect part = space.intersected(shown);
                for (int y = part.top(); y <= part.bottom(); ++y)
                    for (int x = part.left(); x <= part.right(); ++x)
                        QVERIFY2(pixels.pixelColor(x, y) == blank,
                                 qPrintable(QStringLiteral("%1, cut at the list's edge, is drawn at %2,%3")
                                                .arg(list->item(row)->text()).arg(x).arg(y)));
            }
        }

        // Typed, the longest name is chosen and shown whole in the list, drawn.
        const QString name = list->item(longest)->text();
        // With focus in the list, typing the whole name drives the list's keyboard search to that
        // row, making it the current item.
        list->setFocus();
        QTest::keyClicks(list, name);
        QCOMPARE(list->currentItem()->text(), name);
        // The chosen row must be scrolled fully into the viewport.
        const QRect space = list->visualItemRect(list->currentItem());
        QVERIFY(shown.contains(space));
        // Copies the chosen row from a fresh grab of the viewport. It counts as drawn if any pixel
        // differs from the row's top-left pixel, so a blank row would fail.
        const QImage chosen = list->viewport()->grab().toImage().copy(space);
        bool drawn = false;
        for (int y = 0; y < chosen.height() && !drawn; ++y)
            for (int x = 0; x < chosen.width() && !drawn; ++x)
                drawn = chosen.pixelColor(x, y) != chosen.pixelColor(0, 0);
        QVERIFY2(drawn, qPrintable(name));

        const QString shots = qEnvironmentVariable("PARLAVOX_SCREENSHOTS");
        // Commas are removed as well as spaces replaced, so the row narrowest, type scaled by the
        // width saves voice-list-narrowest-type-scaled-by-the-width.png.
        const QString tag =
            QString::fromLatin1(QTest::currentDataTag()).remove(QLatin1Char(',')).replace(QLatin1Char(' '), QLatin1Char('-'));
        if (!shots.isEmpty())
            window->grab().save(shots + QStringLiteral("/voice-list-") + tag + QStringLiteral(".png"));
    }

    // The window is asked for 300x200, well below the minimum. The form must still be at least
    // 600x400, the minimum size used by the scaling tests.
    void formNeverShrinksBelowItsMinimum()
    {
        window->resize(300, 200);
        QCoreApplication::processEvents();
        QVERIFY(window->form()->width() >= 600);
        QVERIFY(window->form()->height() >= 400);
    }

    // One row per entry of window->menuItems(), in the same order: object name, caption with its &
    // mnemonic, and shortcut. A separator is written as "-", and an empty shortcut means none.
    void menuTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        const char *rows[][3] = {
            {"MenuFile", "&File", ""},
            {"MenuNew", "&New", "Ctrl+N"},
            {"MenuOpen", "&Open", "Ctrl+O"},
            {"MenuOpenRecent", "Open &Recent", ""},
            {"MenuSave", "&Save", "Ctrl+S"},
            {"MenuSaveAs", "Save &As", "Ctrl+Shift+S"},
            {"MenuPrint", "&Print", "Ctrl+P"},
            {"UntitledSeparator3", "-", ""},
            {"MenuSaveToSound", "Sa&ve to Sound", "Ctrl+W"},
            {"QuitSeparator", "-", ""},
            {"MenuQuit", "&Quit", "Ctrl+Q"},
            {"MenuEdit", "&Edit", ""},
            {"MenuUndo", "Can't &Undo", "Ctrl+Z"},
            {"MenuRedo", "Can't &Redo", "Ctrl+Shift+Z"},
            {"UntitledSeparator5", "-", ""},
            {"EditCut", "Cu&t", "Ctrl+X"},
            {"EditCopy", "&Copy", "Ctrl+C"},
            {"EditPaste", "&Paste", "Ctrl+V"},
            {"MenuSelectAll", "&Select All", "Ctrl+A"},
            {"UntitledSeparator1", "-", ""},
            {"MenuBold", "&Bold", "Ctrl+B"},
            {"UntitledSeparator0", "-", ""},
            {"MenuIncFont", "&Increase Font", "Ctrl+="},
            {"MenuDecFont", "D&ecrease Font", "Ctrl+-"},
            {"MenuDefaultFont", "Default Font Si&ze", "Ctrl+0"},
            {"UntitledSeparator4", "-", ""},
            {"MenuColor", "C&hange Colors", "Ctrl+L"},
            {"UntitledSeparator6", "-", ""},
            {"MenuSpellingDictionary", "Spelling &Dictionary", ""},
            {"MenuSpellingBr", "&British English", ""},
            {"MenuSpellingUS", "&US English +", ""},
            {"MenuSpellingFrench", "&French", ""},
            {"MenuSpellingGerman", "&German", ""},
            {"MenuSpellingIcelandic", "&Icelandic", ""},
            {"MenuSpellingItalian", "I&talian", ""},
            {"MenuSpellingSpanish", "&Spanish", ""},
            {"MenuSpellCheck", "Spe&ll Check", "Ctrl+;"},
            {"MenuPersonalDictionary", "Personal Dictionar&y…", ""},
            {"FindSeparator", "-", ""},
            {"MenuFind", "&Find", "Ctrl+F"},
            {"MenuFindNext", "Find &Next", "F3"},
            {"MenuReading", "&Reading", ""},
            {"MenuReadStart", "R&ead From Start  ", "Ctrl+R"},
            {"MenuReadFromCursor", "Re&ad From Cursor", "Ctrl+E"},
            {"MenuStop", "&Stop Reading", "Ctrl+T"},
            {"MenuReadSelection", "Read Se&lection", "Ctrl+Shift+E"},
            {"MenuPause", "&Pause Reading", "Ctrl+Shift+Space"},
            {"MenuPreviousSentence", "Pre&vious Sentence", "Alt+Left"},
            {"MenuNextSentence", "&Next Sentence", "Alt+Right"},
            {"MenuPreviousParagraph", "Previous Pa&ragraph", "Alt+Up"},
            {"MenuNextParagraph", "Next Paragrap&h", "Alt+Down"},
            {"UntitledSeparator", "-", ""},
            {"MenuIncreaseSpeed", "&Increase Speed", "Ctrl+]"},
            {"MenuDecreaseSpeed", "&Decrease Speed", "Ctrl+["},
            {"MenuHighlight", "Hi&ghlight", ""},
            {"MenuHighlightText", "H&ighlight Text", "Ctrl+I"},
            {"MenuHighlightScroll", "&Highlight and Scroll", "Ctrl+U"},
            {"MenuHighlightSentence", "&Sentence and Word", "Ctrl+Shift+I"},
            {"UntitledSeparator2", "-", ""},
            {"MenuNoHighlight", "&No Highlight", "Ctrl+K"},
            {"HelpMenu", "&Help", ""},
            {"MenuHelp", "Hel&p", "Ctrl+Shift+H"},
            {"MenuAbout", "&About Parlavox", "Ctrl+Shift+A"},
        };
        // Each tag starts with the row's index as two digits, such as "05 MenuSaveAs", which
        // menuTable reads back to find the matching item.
        int index = 0;
        for (const auto &row : rows)
            QTest::addRow("%02d %s", index++, row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1])
                                                      << QString::fromUtf8(row[2]);
    }
    void menuTable()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        // The first two characters of the tag give the position; MenuFile is "00", so it is
        // checked against the first item.
        const int index = QString::fromLatin1(QTest::currentDataTag()).left(2).toInt();
        const QList<QAction *> items = window->menuItems();
        QCOMPARE(items.size(), 63); // five menus, 48 commands, two submenus, nine separators, eight items more
        QAction *item = items.at(index);
        QCOMPARE(item->objectName(), name);
        // Separators have no caption of their own, so they compare as "-", matching the table.
        QCOMPARE(item->isSeparator() ? QStringLiteral("-") : item->text(), caption);
        // PortableText gives the same spelling on every platform, such as "Ctrl+Shift+S", so the
        // table needs no per-platform rows.
        QCOMPARE(item->shortcut().toString(QKeySequence::PortableText), shortcut);
        QVERIFY(item->isVisible());
    }

    // The loop checks the undo state twice: once before any call to Event_EnableMenuItems, and
    // once after a single call, so the pass itself must keep undo off.
    void enablingPassAppliesTheUndoRule()
    {
        // From the start, before any pass: nothing to undo, and the controls (and what assistive
        // technology reads of them) say so.
        for (int pass = 0; pass < 2; ++pass) {
            QCOMPARE(window->MenuUndo->text(), QStringLiteral("Can't &Undo"));
            QVERIFY(!window->MenuUndo->isEnabled());
            QCOMPARE(window->PushButtonUndo->text(), QStringLiteral("Can't Undo"));
            QCOMPARE(window->PushButtonUndo->accessibleName(), QStringLiteral("Can't Undo"));
            QVERIFY(!window->PushButtonUndo->isEnabled());
            window->Event_EnableMenuItems();
        }
        // Every other command is on, whatever the state of the document or the speech.
        for (QAction *item : window->menuItems())
            if (item != window->MenuUndo && item != window->MenuRedo && !item->isSeparator())
                QVERIFY2(item->isEnabled(), item->objectName().toLatin1());
    }

    // Each row gives a key sequence and the object name of the action it must reach, while the
    // text area has the focus.
    void menuShortcutsWinOverTheTextArea_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("item");
        QTest::newRow("Ctrl+W saves to sound") << QKeySequence(QStringLiteral("Ctrl+W")) << "MenuSaveToSound";
        QTest::newRow("Ctrl+Z is the program's undo") << QKeySequence(QStringLiteral("Ctrl+Z")) << "MenuUndo";
        QTest::newRow("Ctrl+A selects through the menu") << QKeySequence(QStringLiteral("Ctrl+A"))
                                                         << "MenuSelectAll";
        QTest::newRow("Ctrl+P prints though not enabled by itself") << QKeySequence(QStringLiteral("Ctrl+P"))
                                                                   << "MenuPrint";
    }
    // The key goes to the text area. The test passes only if the window's action takes it,
    // triggered exactly once.
    void menuShortcutsWinOverTheTextArea()
    {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, item);
        window->activateWindow();
        // A window-wide shortcut on an action works only while its window is active, so the test
        // waits for activation before pressing keys.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->EditFieldMemo->setFocus();
        QAction *action = window->findChild<QAction *>(item);
        QVERIFY(action);
        // For undo, the proof is in the text: after typing abc, one Ctrl+Z leaves ab.
        if (action == window->MenuUndo) {
            // The program's undo goes back one key press; the text area's own would take back
            // the whole typing at once.
            QTest::keyClicks(window->EditFieldMemo, QStringLiteral("abc"));
            QTest::keySequence(window->EditFieldMemo, keys);
            QCOMPARE(window->EditFieldMemo->toPlainText(), QStringLiteral("ab"));
            return;
        }
        // Counts emissions of triggered, so a key that both the text area and the action handled
        // would still show only whether the action fired once.
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::keySequence(window->EditFieldMemo, keys);
        QCOMPARE(triggered.count(), 1);
    }

    // Every menu of the bar, and every item of a menu, has a mnemonic of its own there.
    void mnemonicsAreUniqueInEachMenu()
    {
        // Collects one key per item. QKeySequence::mnemonic reads the letter after &, so Save &As
        // gives Alt+A, and its last character, upper-cased, is A. Separators are skipped, and an
        // item with no mnemonic fails.
        const auto checkUnique = [](const QList<QAction *> &items, const QString &where) {
            QSet<QChar> used;
            for (QAction *item : items) {
                if (item->isSeparator())
                    continue;
                const QKeySequence mnemonic = QKeySequence::mnemonic(item->text());
                QVERIFY2(!mnemonic.isEmpty(), qPrintable(where + QLatin1String(": ") + item->text()));
                const QChar key = mnemonic.toString().back().toUpper();
                QVERIFY2(!used.contains(key), qPrintable(where + QLatin1String(": ") + item->text()));
                used.insert(key);
            }
        };
        // The enabling pass runs first, so the captions checked are the ones the menus show.
        window->Event_EnableMenuItems();
        checkUnique(window->menuBar()->actions(), QStringLiteral("menu bar"));
        // findChildren searches recursively, so submenus such as Open Recent and Spelling
        // Dictionary are checked too, each against its own items.
        for (QMenu *menu : window->menuBar()->findChildren<QMenu *>())
            checkUnique(menu->actions(), menu->title());
        // The changing captions keep theirs.
        window->BoldText();
        window->EditFieldMemo->setFocus();
        QTest::keyClicks(window->EditFieldMemo, QStringLiteral("a"));
        checkUnique(window->MenuEdit->actions(), QStringLiteral("Edit, bold, with undo"));
    }

    // The keys that enlarge, shrink and reset the text, pressed as a person does: to the
    // active window while the text has the focus. None of them types into the text.
    void fontSizeKeys_data()
    {
        // Each row gives a key, its modifiers and the slider value expected after pressing it from
        // 30. Plus and equals give 31, minus gives 29, and Ctrl+0 resets to 25.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("size"); // after the key, from 30
        const int ctrl = Qt::ControlModifier, pad = Qt::KeypadModifier, shift = Qt::ShiftModifier;
        QTest::newRow("Ctrl++") << int(Qt::Key_Plus) << ctrl << 31;
        QTest::newRow("Ctrl+Shift+= (the + of a US keyboard)") << int(Qt::Key_Plus) << (ctrl | shift) << 31;
        QTest::newRow("Ctrl+=") << int(Qt::Key_Equal) << ctrl << 31;
        QTest::newRow("Ctrl and the pad's +") << int(Qt::Key_Plus) << (ctrl | pad) << 31;
        QTest::newRow("Ctrl+-") << int(Qt::Key_Minus) << ctrl << 29;
        QTest::newRow("Ctrl and the pad's -") << int(Qt::Key_Minus) << (ctrl | pad) << 29;
        QTest::newRow("Ctrl+0") << int(Qt::Key_0) << ctrl << 25;
    }
    void fontSizeKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, size);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->EditFieldMemo->setFocus();
        window->SliderFontSize->setValue(30);
        // The key goes to the window's handle, as from a real keyboard, so the application's
        // shortcut and focus handling decide where it lands.
        QTest::keyClick(window->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(window->SliderFontSize->value(), size);
        // The text area's pixel size follows the slider at once.
        QCOMPARE(window->EditFieldMemo->font().pixelSize(), size);
        // The text must stay empty: no shortcut may also type its character.
        QCOMPARE(window->EditFieldMemo->toPlainText(), QString());
    }

    // The keyboard is in the text from the start, and back there when a dialog closes.
    void theTextHasTheKeyboard()
    {
        // The memo has the keyboard as soon as the window is active, with no click first; A and
        // Space typed at the window land in it.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(QApplication::focusWidget(), window->EditFieldMemo);
        QTest::keyClick(window->windowHandle(), Qt::Key_A);
        QTest::keyClick(window->windowHandle(), Qt::Key_Space);
        QCOMPARE(window->EditFieldMemo->toPlainText(), QStringLiteral("a "));

        // The colour window, opened with the keyboard from its button, closed with OK.
        window->PushButtonColor->setFocus();
        // The handler is queued before the key that opens the dialog. It presses the dialog's
        // PushButtonOk as a person would.
        person->dialogHandlers.push_back([](QDialog &dialog) {
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("PushButtonOk")), Qt::LeftButton);
        });
        // Space on the focused Color button presses it and opens the colour dialog; the queued
        // handler answers it.
        QTest::keyClick(window->windowHandle(), Qt::Key_Space);
        // allAnswered confirms the dialog really opened and used the handler.
        QVERIFY(person->allAnswered());
        window->activateWindow(); // as the desktop does when a dialog over the window closes
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // QTRY waits, since focus may return to the memo only after more events have run.
        QTRY_COMPARE(QApplication::focusWidget(), window->EditFieldMemo);
        QTest::keyClick(window->windowHandle(), Qt::Key_B);
        QCOMPARE(window->EditFieldMemo->toPlainText(), QStringLiteral("a b"));
    }

    // Windows without a font of their own (menus, messages, the desktop's dialogs) read in the
    // program's font at 18 pixels at the design size, growing with the window; a message
    // carries its icon. With PARLAVOX_SCREENSHOTS naming a folder, each case leaves a picture.
    void largeTypeEverywhere_data()
    {
        // 1000x800 and 600x400 both give 18 pixels, so the type never drops below the design size;
        // 2000x1600 doubles it to 36.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("pixels");
        QTest::newRow("design size") << QSize(1000, 800) << 18;
        QTest::newRow("small") << QSize(600, 400) << 18;
        QTest::newRow("large") << QSize(2000, 1600) << 36;
    }
    void largeTypeEverywhere()
    {
        QFETCH(QSize, size);
        QFETCH(int, pixels);
        resizeForm(size);
        // The application font follows the resize through events, so the check retries until it
        // settles.
        QTRY_COMPARE(QApplication::font().pixelSize(), pixels);
        // The menus take the new font when the font-change events reach them.
        QTRY_COMPARE(window->menuBar()->font().pixelSize(), pixels);
        QTRY_COMPARE(window->MenuEdit->font().pixelSize(), pixels);
        // The menu bar uses the same family as a button, so menus read in the program's font.
        QCOMPARE(window->menuBar()->font().family(), window->PushButtonSave->font().family());
        const QString shots = qEnvironmentVariable("PARLAVOX_SCREENSHOTS");
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        if (!shots.isEmpty())
            window->grab().save(shots + QStringLiteral("/main-") + tag + QStringLiteral(".png"));

        // The desktop's dialogs, as the program opens them over its window.
        QFileDialog files(window.get(), QStringLiteral("Select Text File"));
        // The non-native dialogs are Qt widgets, so their fonts can be read and their pictures
        // grabbed.
        files.setOption(QFileDialog::DontUseNativeDialog);
        QColorDialog colors(window.get());
        colors.setOption(QColorDialog::DontUseNativeDialog);
        QPrinter printer;
        QPageSetupDialog pageSetup(&printer, window.get());
        QPrintDialog print(&printer, window.get());
        // Each dialog is shown, checked for the application's pixel size, saved as a picture if
        // asked, then hidden before the next.
        for (QDialog *dialog : std::initializer_list<QDialog *>{&files, &colors, &pageSetup, &print}) {
            dialog->show();
            QCOMPARE(dialog->font().pixelSize(), pixels);
            if (!shots.isEmpty())
                dialog->grab().save(shots + QLatin1Char('/') + QString::fromLatin1(dialog->metaObject()->className())
                                    + QLatin1Char('-') + tag + QStringLiteral(".png"));
            dialog->hide();
        }
        // A popup shows the Edit menu as a person would see it, and its font is checked while it
        // shows.
        window->MenuEdit->popup(window->mapToGlobal(QPoint(40, 30)));
        QCOMPARE(window->MenuEdit->font().pixelSize(), pixels);
        if (!shots.isEmpty())
            window->MenuEdit->grab().save(shots + QStringLiteral("/menu-") + tag + QStringLiteral(".png"));
        window->MenuEdit->hide();

        // A real message box, answered as soon as it shows.
        int boxPixels = 0;
        bool icon = false;
        // showMessage blocks in the message box's own event loop. A zero timer runs inside that
        // loop, finds the box as the active modal widget, records its label's pixel size and
        // whether it has an icon, then accepts it.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            // qt_msgbox_label is the object name of QMessageBox's text label.
            boxPixels = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->font().pixelSize();
            icon = !box->iconPixmap().isNull();
            if (!shots.isEmpty())
                box->grab().save(shots + QStringLiteral("/message-") + tag + QStringLiteral(".png"));
            box->accept();
        });
        // DesktopPlatform is used directly, not the scripted person, so a real QMessageBox
        // appears.
        DesktopPlatform().showMessage(window.get(), QStringLiteral("The settings cannot be read."));
        QCOMPARE(boxPixels, pixels);
        QVERIFY(icon);
    }

    // Ctrl+F opens the find bar in large type with the keyboard in its field; Return, F3 and
    // Ctrl+G find the next place, from the start again past the end; Escape gives the keyboard
    // back to the text.
    void findBarFindsWithTheKeyboard()
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->EditFieldMemo->setPlainText(QStringLiteral("A cat and a CAT and a dog"));
        window->EditFieldMemo->setFocus();
        // Keys go to the window handle, so the window's shortcuts and the find bar's keys are
        // tested as a person presses them.
        const auto press = [this](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(window->windowHandle(), key, modifiers);
        };
        press(Qt::Key_F, Qt::ControlModifier);
        FindBar &bar = window->findBar();
        QVERIFY(bar.isVisible());
        QCOMPARE(QApplication::focusWidget(), bar.field());
        QVERIFY(bar.field()->font().pixelSize() >= 18);
        QTest::keyClicks(bar.field(), QStringLiteral("cat"));
        press(Qt::Key_Return);
        // The current selection as start:text. In "A cat and a CAT and a dog" the first match
        // starts at 2, and the upper-case one starts at 12.
        const auto found = [this] {
            const QTextCursor c = window->EditFieldMemo->textCursor();
            return QStringLiteral("%1:%2").arg(c.selectionStart()).arg(c.selectedText());
        };
        // Return finds the first cat. F3 finds CAT at 12, so the search ignores case. Ctrl+G finds
        // no third match and so wraps back to 2.
        QCOMPARE(found(), QStringLiteral("2:cat"));
        press(Qt::Key_F3);
        QCOMPARE(found(), QStringLiteral("12:CAT"));
        press(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(found(), QStringLiteral("2:cat"));
        // Setting the text and calling findNext directly tests a miss without the keyboard: it
        // returns false, the status reads Not found, and the text is unchanged.
        bar.field()->setText(QStringLiteral("bird"));
        QVERIFY(!bar.findNext());
        QCOMPARE(bar.status()->text(), QStringLiteral("Not found"));
        QCOMPARE(window->EditFieldMemo->toPlainText(), QStringLiteral("A cat and a CAT and a dog"));
        // Escape hides the bar and gives the keyboard back to the memo.
        press(Qt::Key_Escape);
        QVERIFY(!bar.isVisible());
        QCOMPARE(QApplication::focusWidget(), window->EditFieldMemo);
    }

    // Plain Tab types a tab character in the memo, while Ctrl+Tab leaves it forward to New File
    // and Ctrl+Shift+Backtab leaves it backward to the Color button.
    void ctrlTabLeavesTheTextArea()
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->EditFieldMemo->setFocus();
        QTest::keyClick(window->EditFieldMemo, Qt::Key_Tab);
        QCOMPARE(window->EditFieldMemo->toPlainText(), QStringLiteral("\t"));
        QTest::keyClick(window->EditFieldMemo, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), window->PushButtonNewFile);
        window->EditFieldMemo->setFocus();
        QTest::keyClick(window->EditFieldMemo, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), window->PushButtonColor);
    }

    // A slider value set from code runs the same handler as a drag, so the memo's font follows it.
    void valuesSetFromCodeRunTheHandlers()
    {
        window->SliderFontSize->setValue(41);
        QCOMPARE(window->EditFieldMemo->font().pixelSize(), 41);
    }

    // Every direct child of the form that is not a label needs an accessible name and StrongFocus,
    // so it can be reached by both Tab and click.
    void everyControlHasAnAccessibleNameAndFocusOrder()
    {
        for (QWidget *w : window->form()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (qobject_cast<QLabel *>(w))
                continue;
            QVERIFY2(!w->accessibleName().isEmpty(), w->objectName().toLatin1());
            QCOMPARE(w->focusPolicy(), Qt::StrongFocus);
        }
        QCOMPARE(window->SliderTalkSpeed->accessibleName(), QStringLiteral("Speaking Speed:"));
        // Follows the focus chain and skips widgets that Tab cannot reach. The chain is circular,
        // so the loop ends once it finds such a widget.
        const auto nextFocus = [](QWidget *w) {
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus));
            return w;
        };
        // Spot checks of the tab order: font size to speed, Color to the memo, Print to Quit.
        QCOMPARE(nextFocus(window->SliderFontSize), window->SliderTalkSpeed);
        QCOMPARE(nextFocus(window->PushButtonColor), window->EditFieldMemo);
        QCOMPARE(nextFocus(window->PushButtonPrintText), window->PushButtonQuit);
    }

    // A new window not shown by init lets Event_Open do the showing: it sets the title with
    // Untitled.txt, maximizes the window and shows the splash.
    void openingSequenceTitlesAndMaximizes()
    {
        window.reset();
        window = std::make_unique<WindowMain>();
        WindowMain &main = *window;
        main.Event_Open();
        QCOMPARE(main.windowTitle(), QStringLiteral("Parlavox - Untitled.txt"));
        QVERIFY(main.windowState() & Qt::WindowMaximized);
        QVERIFY(main.splash().isVisible());
    }

    void picturesPreparedInTheBackgroundAreTheBuildsPictures()
    {
        // One real name and one missing name are prepared. The missing name gives a null picture,
        // and a name that was not passed still gives its picture.
        preparePictures({QStringLiteral("Parlavox_Icon_GreenSm.jpg"), QStringLiteral("no such picture.jpg")});
        QCOMPARE(picture(QStringLiteral("Parlavox_Icon_GreenSm.jpg")).size(), QSize(128, 128));
        QCOMPARE(picture(QStringLiteral("Parlavox_Icon_Greenmed.jpg")).size(), QSize(320, 320));
        QVERIFY(picture(QStringLiteral("no such picture.jpg")).isNull());
        // The splash's canvas has a picture.
        QVERIFY(!window->splash().Canvas1->pixmap().isNull());
    }

    // CloseTime starts at 0. Six calls of Timer1_Action leave the splash up; the seventh hides it
    // and stops Timer1.
    void splashClosesAtItsSeventhTick()
    {
        WindowSplash &splash = window->splash();
        splash.show();
        QCOMPARE(splash.CloseTime, 0);
        for (int tick = 1; tick <= 6; ++tick) {
            splash.Timer1_Action();
            QVERIFY2(splash.isVisible(), QByteArray::number(tick));
        }
        splash.Timer1_Action();
        QVERIFY(!splash.isVisible());
        QVERIFY(!splash.Timer1.isActive());
    }

    // Each row gives whether the text is unsaved, whether the prompt's answer clears that flag,
    // and whether close() then succeeds.
    void closeCheck_data()
    {
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<bool>("answerClears"); // the prompt saved or discarded the text
        QTest::addColumn<bool>("closes");
        QTest::newRow("no changes: closes without asking") << false << false << true;
        QTest::newRow("changes, prompt cancelled: stays open") << true << false << false;
        QTest::newRow("changes, saved or discarded: closes") << true << true << true;
    }
    void closeCheck()
    {
        QFETCH(bool, unsaved);
        QFETCH(bool, answerClears);
        QFETCH(bool, closes);
        window->EditFieldMemo->setPlainText(QStringLiteral("keep me"));
        // Marks the document as changed or not, directly, without typing into it.
        window->documents().setTextChange(unsaved);
        if (unsaved)
            person->dialogHandlers.push_back([this, answerClears](QDialog &dialog) {
                QCOMPARE(dialog.objectName(), QStringLiteral("WindowSaveCloseDialog"));
                if (answerClears)
                    window->documents().setTextChange(false);
                dialog.close();
            });
        // close() returns whether the window really closed, which must match visibility.
        QCOMPARE(window->close(), closes);
        QCOMPARE(window->isVisible(), !closes);
        // The text is kept in every case: the prompt never changes it.
        QCOMPARE(window->EditFieldMemo->toPlainText(), QStringLiteral("keep me"));
        QVERIFY(person->allAnswered());
    }
};

// QTEST_MAIN provides main() with a QApplication. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestWindowMain)
#include "test_window_main.moc"
