// The program's small windows in large type, over the main window at its design size and
// maximized: the About window, the "Saving To Sound" window, the three unsaved-changes prompts,
// the colour window, the printing font size, the timed-text choice, the opening-document
// progress, the splash, the personal dictionary, and the main window itself. Every caption and button is at least 18 pixels, in the main
// window's font family, and wide and high enough for its text (measured with the font's metrics
// against the control); maximized, none is smaller than the program's base font, which has grown. With PARLAVOX_SCREENSHOTS naming a folder, each case leaves a picture.

#include "OpenedWindow.h"
#include "ScriptedPlatform.h"
#include "documents/DocumentSession.h"
#include "documents/WindowNewFileDialog.h"
#include "documents/WindowNewOpenDialog.h"
#include "documents/WindowOpeningDocument.h"
#include "documents/WindowSaveCloseDialog.h"
#include "prefs/WindowColor.h"
#include "printing/WindowAbout.h"
#include "printing/WindowPrintDialog.h"
#include "shell/WindowMain.h"
#include "shell/WindowSplash.h"
#include "sound/WindowSavingSound.h"
#include "sound/WindowTimedText.h"
#include "spelling/Orthex.h"
#include "spelling/WindowPersonalDictionary.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using WindowOf = std::function<QWidget *(WindowMain &)>;
Q_DECLARE_METATYPE(WindowOf)

class TestWindowsLargeType : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<ScopedScriptedPlatform> person;
    std::unique_ptr<WindowMain> window;
    std::unique_ptr<QWidget> opened; // the small window of a case, when it is not the main window's own

    // What a person reads in `w`: its own captions and buttons, checked one by one, none smaller
    // than `least` pixels.
    void checkCaptionsFit(QWidget *w, const QString &family, int least)
    {
        QList<QWidget *> controls = w->findChildren<QWidget *>();
        controls.prepend(w);
        for (QWidget *control : controls) {
            if (!control->isVisible())
                continue;
            const QString what = w->objectName() + u'/' + control->objectName();
            auto *label = qobject_cast<QLabel *>(control);
            auto *button = qobject_cast<QAbstractButton *>(control);
            if ((label && !label->text().isEmpty()) || (button && !button->text().isEmpty())) {
                QVERIFY2(control->font().pixelSize() >= least,
                         qPrintable(what + QStringLiteral(": %1 px").arg(control->font().pixelSize())));
                QCOMPARE(control->font().family(), family);
            }
            if (label && !label->text().isEmpty()) {
                const QFontMetrics metrics(label->font());
                const QRect room = label->contentsRect();
                if (label->wordWrap()) {
                    const int needed = label->heightForWidth(label->width());
                    QVERIFY2(needed <= label->height(),
                             qPrintable(what + QStringLiteral(": needs %1 px of height, has %2").arg(needed).arg(label->height())));
                } else {
                    const QString text = QString(label->text()).remove(u'&');
                    int widest = 0;
                    for (const QString &line : text.split(u'\n'))
                        widest = std::max(widest, metrics.horizontalAdvance(line));
                    QVERIFY2(widest <= room.width(),
                             qPrintable(what + QStringLiteral(": needs %1 px, has %2").arg(widest).arg(room.width())));
                    QVERIFY2(metrics.height() <= room.height(), qPrintable(what));
                }
            } else if (button && !button->text().isEmpty()) {
                // Push buttons, and check and radio buttons with their marks.
                const QSize needed = button->sizeHint();
                QVERIFY2(needed.width() <= button->width() && needed.height() <= button->height(),
                         qPrintable(what + QStringLiteral(": needs %1 x %2, has %3 x %4")
                                               .arg(needed.width()).arg(needed.height())
                                               .arg(button->width()).arg(button->height())));
            }
        }
    }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        person = std::make_unique<ScopedScriptedPlatform>();
        window = openWindowAsTheProgramDoes(home->filePath(QStringLiteral("config")));
    }
    void cleanup()
    {
        opened.reset();
        window.reset();
        person.reset();
        home.reset();
    }

    void captionsFitAtBothSizes_data()
    {
        QTest::addColumn<WindowOf>("windowOf");
        QTest::addColumn<bool>("maximized");
        const QList<std::pair<const char *, WindowOf>> windows = {
            {"about", [](WindowMain &w) -> QWidget * { return new WindowAbout(&w); }},
            {"saving-to-sound", [](WindowMain &w) -> QWidget * { return new WindowSavingSound(&w); }},
            {"new-file-prompt", [](WindowMain &w) -> QWidget * { return new WindowNewFileDialog(w.documents(), &w); }},
            {"open-prompt", [](WindowMain &w) -> QWidget * { return new WindowNewOpenDialog(w.documents(), &w); }},
            {"close-prompt", [](WindowMain &w) -> QWidget * { return new WindowSaveCloseDialog(w.documents(), &w); }},
            {"color", [](WindowMain &w) -> QWidget * { return new WindowColor(w.appearance(), &w); }},
            {"print-size", [](WindowMain &w) -> QWidget * { return new WindowPrintDialog(&w); }},
            {"timed-text", [](WindowMain &w) -> QWidget * { return new WindowTimedText(&w); }},
            {"opening-document", [](WindowMain &w) -> QWidget * {
                 auto *opening = new WindowOpeningDocument(&w);
                 // As a slow read shows it, with a long name on two lines.
                 opening->StaticText1->setText(QStringLiteral("Opening \u201CThe Collected Letters of a Patient Reader.epub\u201D ..."));
                 opening->ProgressBarOpening->setValue(opening->ProgressBarOpening->maximum() * 37 / 100);
                 return opening;
             }},
            {"splash", [](WindowMain &w) -> QWidget * { return new WindowSplash(&w); }},
            {"personal-dictionary", [](WindowMain &w) -> QWidget * {
                 return new WindowPersonalDictionary(parlavox::spelling::orthex(), &w);
             }},
            {"main-window", [](WindowMain &w) -> QWidget * { return &w; }},
        };
        for (const auto &[name, windowOf] : windows) {
            QTest::addRow("%s-1000x800", name) << windowOf << false;
            QTest::addRow("%s-maximized", name) << windowOf << true;
        }
    }
    void captionsFitAtBothSizes()
    {
        QFETCH(WindowOf, windowOf);
        QFETCH(bool, maximized);
        // First at the design scale, as the window opens over the main window at 1000 x 800.
        window->resize(1000, 800 + window->menuBar()->height());
        QTRY_COMPARE(QApplication::font().pixelSize(), 18);
        const auto open = [&] {
            QWidget *w = windowOf(*window);
            if (w != window.get()) {
                opened.reset(w);
                w->show();
            }
            QApplication::processEvents();
            return w;
        };
        QWidget *w = open();
        if (maximized) {
            // On this screen, larger than the design, the program's scale grows.
            const QSize atDesign = w->size();
            opened.reset();
            const QSize before = window->size();
            window->showMaximized();
            QTRY_VERIFY(window->isMaximized() && window->size() != before);
            // The program's base font follows the form once the window has stopped changing size.
            const QSize form = window->form()->size();
            const int base = std::max(18, qRound(18 * std::min(form.width() / 1000.0, form.height() / 800.0)));
            QTRY_COMPARE(QApplication::font().pixelSize(), base);
            QVERIFY(base > 18);
            w = open();
            // The small windows grow with the program's scale as the main window's controls do.
            if (w != window.get()) {
                const QSize least = atDesign * (base / 18.0) - QSize(1, 1);
                QVERIFY2(w->width() >= least.width() && w->height() >= least.height(),
                         qPrintable(QStringLiteral("%1 x %2 at a scale of %3, %4 x %5 at the design")
                                        .arg(w->width()).arg(w->height()).arg(base / 18.0)
                                        .arg(atDesign.width()).arg(atDesign.height())));
            }
        }
        checkCaptionsFit(w, window->PushButtonSave->font().family(), QApplication::font().pixelSize());
        if (const QString shots = qEnvironmentVariable("PARLAVOX_SCREENSHOTS"); !shots.isEmpty())
            QVERIFY(w->grab().save(shots + u'/' + QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png")));
    }
};

// The offscreen platform's screen is 800 x 600, smaller than the main window's design: the test
// gives it a common desktop screen of 1920 x 1080, on which a maximized window is larger.
int main(int argc, char **argv)
{
    QTemporaryDir screens;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        QFile config(screens.filePath(QStringLiteral("screen.json")));
        if (!config.open(QIODevice::WriteOnly)
            || config.write(R"({"screens": [{"name": "Desktop", "x": 0, "y": 0, "width": 1920, "height": 1080,
                                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   < 0)
            return 1;
        config.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toUtf8());
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestWindowsLargeType test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_windows_large_type.moc"
