// The colour window over the real main window: each button with the picker answered or
// cancelled, the defaults, OK and the close box.

#include "ScriptedPlatform.h"
#include "prefs/WindowColor.h"
#include "base/MemoField.h"
#include "shell/WindowMain.h"
#include "prefs/Appearance.h"

#include <QAction>
#include <QDir>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Returns an empty array when the file cannot be opened, so a missing preferences file compares
// equal to an empty one.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A dialog handler that clicks the named buttons in turn and then uses the close box.
std::function<void(QDialog &)> clickThenClose(QStringList buttons, bool closeBox = true)
{
    // The names are captured by value because the lambda runs later, when the platform shows the
    // dialog. A missing button fails with its name as the message; QVERIFY2 returns only from the
    // lambda, so later buttons and the close are skipped.
    return [buttons, closeBox](QDialog &dialog) {
        for (const QString &name : buttons) {
            auto *button = dialog.findChild<QPushButton *>(name);
            QVERIFY2(button, qPrintable(name));
            QTest::mouseClick(button, Qt::LeftButton);
        }
        // The close is skipped when closeBox is false or when a clicked button, such as OK, has
        // already hidden the dialog.
        if (closeBox && dialog.isVisible())
            dialog.close();
    };
}

// The four colours a test compares: window background, memo text, memo background and FColor. The
// defaulted == compares all four.
struct Colors {
    QColor window, text, back, fcolor;
    friend bool operator==(const Colors &, const Colors &) = default;
};

Colors colorsOf(const WindowMain &w)
{
    return {w.appearance().windowBackgroundColor(), w.appearance().memoTextColor(), w.appearance().memoBackgroundColor(), w.appearance().FColor()};
}

// QTest calls this overload to print a failing QCOMPARE of Colors and frees the qstrdup copy
// itself. Each colour prints as its #rrggbb name.
char *toString(const Colors &c)
{
    return qstrdup(qPrintable(QStringLiteral("window %1 text %2 back %3 FColor %4")
                                  .arg(c.window.name(), c.text.name(), c.back.name(), c.fcolor.name())));
}

// Relative luminance: each sRGB channel is linearized, then weighted 0.2126, 0.7152 and 0.0722.
// White gives 1 and black gives 0.
double luminanceOf(QColor c)
{
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// The lighter colour always goes on top, so argument order doesn't matter. Black on white gives
// 1.05 / 0.05 = 21, and two equal colours give 1.
double contrastOf(QColor a, QColor b)
{
    const double la = luminanceOf(a), lb = luminanceOf(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour painted at the centre-left of `widget` (where the text area shows no text) as the
// screen shows it.
QColor paintedAt(QWidget *widget, QPoint at)
{
    // grab renders the widget into a pixmap, so this works without reading the screen.
    return widget->grab().toImage().pixelColor(at);
}

// The strongest contrast between `background` and any pixel painted in `widget`: its text.
double textContrastOf(QWidget *widget, QColor background)
{
    const QImage image = widget->grab().toImage();
    // Starts at 1, the lowest possible ratio, so a widget painted in the background colour alone
    // returns 1.
    double best = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, contrastOf(image.pixelColor(x, y), background));
    return best;
}

} // namespace

// Registers Colors as a metatype so it can be a QTest data column.
Q_DECLARE_METATYPE(Colors)

class TestColorWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;
    // Destroyed after the window in cleanup, and before the temporary home.
    std::unique_ptr<ScopedScriptedPlatform> m_platform;
    std::unique_ptr<WindowMain> m_window;

    // The prefs file lies under the temporary config home that init sets.
    QString file() const { return m_home->filePath(QStringLiteral("Parlavox/PLVX.prf")); }

    // Calling start again acts as the next run of the program: the new window loads whatever the
    // previous one saved under the same config home.
    WindowMain &start()
    {
        m_window.reset(); // one main window at a time, as in the program
        m_window = std::make_unique<WindowMain>();
        m_window->CreateSynthesizer(); // change handlers of the voice list and the rate may use it
        m_window->ListboxVoices->addItems({QStringLiteral("Alex"), QStringLiteral("Bea")});
        m_window->LoadPrefs();
        return *m_window;
    }

    // A run whose colours are none of the defaults, saved.
    WindowMain &startWithOwnColors()
    {
        // Only these three are set; FColor is expected to follow the text colour (0x445566), as
        // the data rows check. SavePrefs writes them so that a later start reads them back.
        WindowMain &w = start();
        w.appearance().setWindowColor(QColor(0x112233));
        w.appearance().setTextColor(QColor(0x445566));
        w.appearance().setTextBackColor(QColor(0x778899));
        w.SavePrefs();
        return w;
    }

private Q_SLOTS:
    // XDG_CONFIG_HOME points at a fresh temporary folder for each test, so the prefs file starts
    // absent. No window exists until a test calls start.
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", m_home->path().toUtf8());
        m_platform = std::make_unique<ScopedScriptedPlatform>();
    }

    void cleanup()
    {
        m_window.reset();
        m_platform.reset();
        m_home.reset();
    }

    // The button and the menu each open the colour window. The platform records two questions with
    // the same caption and detail, and allAnswered shows that both queued handlers were used.
    void theButtonAndTheMenuShowIt()
    {
        WindowMain &w = start();
        m_platform->dialogHandlers.push_back(clickThenClose({}));
        m_platform->dialogHandlers.push_back(clickThenClose({}));
        QTest::mouseClick(w.PushButtonColor, Qt::LeftButton);
        w.MenuColor->trigger();
        QCOMPARE(m_platform->asked.size(), 2);
        for (const auto &question : std::as_const(m_platform->asked)) {
            QCOMPARE(question.caption, QStringLiteral("WindowColor"));
            QCOMPARE(question.detail, QStringLiteral("Color Picker"));
        }
        QVERIFY(m_platform->allAnswered());
    }

    // Each row starts from the saved own colours, and only the clicked button's colour becomes
    // picked. Picking the font colour moves FColor too. A cancelled picker (queued as nullopt from
    // an invalid QColor) leaves all four as they were.
    void eachButtonPicksItsColour_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QColor>("answer"); // invalid: the picker is cancelled
        QTest::addColumn<Colors>("expected");

        const QColor window(0x112233), text(0x445566), back(0x778899), picked(0xAA5500);
        QTest::newRow("window colour") << "PushButtonWindowColor" << picked << Colors{picked, text, back, text};
        QTest::newRow("font colour") << "PushButtonFontColor" << picked << Colors{window, picked, back, picked};
        QTest::newRow("background colour") << "PushButtonBackGroundColor" << picked
                                           << Colors{window, text, picked, text};
        QTest::newRow("window colour cancelled") << "PushButtonWindowColor" << QColor()
                                                 << Colors{window, text, back, text};
        QTest::newRow("font colour cancelled") << "PushButtonFontColor" << QColor() << Colors{window, text, back, text};
        QTest::newRow("background colour cancelled") << "PushButtonBackGroundColor" << QColor()
                                                     << Colors{window, text, back, text};
    }

    void eachButtonPicksItsColour()
    {
        QFETCH(QString, button);
        QFETCH(QColor, answer);
        QFETCH(Colors, expected);
        WindowMain &w = startWithOwnColors();
        const QByteArray saved = contentOf(file());

        m_platform->colorAnswers.push_back(answer.isValid() ? std::optional<QColor>(answer) : std::nullopt);
        m_platform->dialogHandlers.push_back(clickThenClose({button}));
        w.ShowColorWindow();

        QCOMPARE(colorsOf(w), expected);
        // The picker opens on black, not on the current colour, with its prompt.
        const auto picker = m_platform->asked.last();
        QCOMPARE(picker.kind, ScriptedPlatform::Kind::Color);
        QCOMPARE(picker.caption, QStringLiteral("Select a Color"));
        QCOMPARE(picker.detail, QStringLiteral("#000000"));
        // Left by the close box: nothing is saved.
        QCOMPARE(contentOf(file()), saved);
        QVERIFY(m_platform->messages().isEmpty());
    }

    // The defaults apply at once, but leaving by the close box keeps the prefs file unchanged, so
    // the next start reloads the own colours.
    void defaultsLastTheRunButOnlyOkSavesThem()
    {
        startWithOwnColors();
        const QByteArray saved = contentOf(file());
        m_platform->dialogHandlers.push_back(clickThenClose({QStringLiteral("PushButtonDefaultColors")}));
        m_window->ShowColorWindow();

        // The defaults: a light grey window, black text on white, and FColor black.
        const Colors defaults{QColor(0xE6E6E6), Qt::black, Qt::white, Qt::black};
        QCOMPARE(colorsOf(*m_window), defaults);
        QCOMPARE(contentOf(file()), saved);

        // The next start shows the colours saved before.
        WindowMain &next = start();
        QCOMPARE(colorsOf(next), (Colors{QColor(0x112233), QColor(0x445566), QColor(0x778899), QColor(0x445566)}));

        // The same with OK: saved, and the window closes.
        m_platform->dialogHandlers.push_back(
            clickThenClose({QStringLiteral("PushButtonDefaultColors"), QStringLiteral("PushButtonOk")}, false));
        next.ShowColorWindow();
        QVERIFY(!next.appearance().colorWindow().isVisible());
        QCOMPARE(next.appearance().colorWindow().result(), int(QDialog::Accepted));
        // This start destroys next and reloads the defaults that OK saved.
        QCOMPARE(colorsOf(start()), defaults);
    }

    // What the colour window sets is what the screen shows, at once and at the next start.
    void theTextAreaIsPaintedInTheChosenColours()
    {
        WindowMain &w = start();
        w.show();
        const QColor back(0x101840), text(0xF0F0A0);
        m_platform->colorAnswers.push_back(back);
        m_platform->colorAnswers.push_back(text);
        m_platform->dialogHandlers.push_back(clickThenClose({QStringLiteral("PushButtonBackGroundColor"),
                                                             QStringLiteral("PushButtonFontColor"),
                                                             QStringLiteral("PushButtonOk")},
                                                            false));
        w.ShowColorWindow();
        w.EditFieldMemo->setPlainText(QStringLiteral("MMMMMMMM"));
        const auto check = [&](WindowMain &shown) {
            QWidget *area = shown.EditFieldMemo->viewport();
            // Samples at mid width, 10 pixels above the bottom, below the single line of text, so
            // the pixel shows background only.
            QCOMPARE(paintedAt(area, {area->width() / 2, area->height() - 10}), back);
            // A ratio above 10 means light text was painted; text in the background colour alone
            // would leave it at 1.
            QVERIFY(textContrastOf(area, back) > 10); // the light text is painted on it
        };
        check(w);
        WindowMain &next = start();
        next.show();
        next.EditFieldMemo->setPlainText(QStringLiteral("MMMMMMMM"));
        check(next);
    }

    // The captions on the form take black or white, whichever reads better on the window colour.
    void captionsContrastWithTheWindowColour_data()
    {
        // Mid grey is the close case. Its luminance is about 0.1845, so white gives 1.05 / 0.2345
        // ≈ 4.48 and black gives 0.2345 / 0.05 ≈ 4.69, and only black passes 4.5.
        QTest::addColumn<QColor>("window");
        QTest::newRow("navy") << QColor(0x000080);
        QTest::newRow("dark green") << QColor(0x0B3D17);
        QTest::newRow("light yellow") << QColor(0xFFF8C0);
        QTest::newRow("mid grey") << QColor(0x777777);
    }

    void captionsContrastWithTheWindowColour()
    {
        QFETCH(QColor, window);
        WindowMain &w = start();
        w.show();
        m_platform->colorAnswers.push_back(window);
        m_platform->dialogHandlers.push_back(
            clickThenClose({QStringLiteral("PushButtonWindowColor"), QStringLiteral("PushButtonOk")}, false));
        w.ShowColorWindow();
        const QList<QWidget *> captions{w.StaticText3,     w.StaticTextFontSize,           w.StaticTextSpeekingSpeed,
                                        w.StaticTextVoice, w.StaticTextSpeekingSpeedNumber, w.StaticTextHighlightText,
                                        w.CheckBoxBold};
        // As the window shows them: each caption's place in the grabbed form.
        const QImage form = w.form()->grab().toImage();
        for (QWidget *caption : captions) {
            QRect place = caption->geometry();
            // One pixel inside each caption's corner must be the window colour, so the caption is
            // painted on the window's background.
            QCOMPARE(form.pixelColor(place.topLeft() + QPoint(1, 1)), window);
            // The Bold box's caption stands right of its square.
            if (caption == static_cast<QWidget *>(w.CheckBoxBold))
                place.setLeft(place.center().x());
            double best = 1;
            for (int y = place.top(); y <= place.bottom(); ++y)
                for (int x = place.left(); x <= place.right(); ++x)
                    best = std::max(best, contrastOf(form.pixelColor(x, y), window));
            // 4.5 is the contrast threshold every caption must reach against the window colour.
            QVERIFY2(best >= 4.5, qPrintable(caption->objectName()));
        }
    }

    // FColor and the memo's text colour must keep the chosen colour after typing, replacing and
    // inserting text.
    void theChosenFontColourOutlastsChangesOfTheText()
    {
        WindowMain &w = start();
        const QColor chosen(0x2060A0);
        m_platform->colorAnswers.push_back(chosen);
        m_platform->dialogHandlers.push_back(
            clickThenClose({QStringLiteral("PushButtonFontColor"), QStringLiteral("PushButtonOk")}, false));
        w.ShowColorWindow();
        // The prefs file holds the colour on a line of its own as &h followed by the hex RGB, here
        // &h2060A0.
        QVERIFY(contentOf(file()).contains("\n&h2060A0\n"));

        w.EditFieldMemo->setFocus();
        QTest::keyClicks(w.EditFieldMemo, QStringLiteral("typed"));
        w.EditFieldMemo->setPlainText(QStringLiteral("loaded"));
        w.EditFieldMemo->insertPlainText(QStringLiteral(" and pasted"));
        QCOMPARE(w.appearance().FColor(), chosen);
        QCOMPARE(w.appearance().memoTextColor(), chosen);
    }
};

QTEST_MAIN(TestColorWindow)
#include "test_color_window.moc"
