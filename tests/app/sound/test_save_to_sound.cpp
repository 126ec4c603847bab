/*
 * Drives the main window's save-to-sound path end to end, with a scripted platform standing in for
 * the person: it answers the save dialog from queued names and type choices, and runs queued
 * handlers, in order, on each modal window that opens. A save normally opens the timed-text
 * question first and then the saving window, so cases queue their two handlers in that order. Each
 * case then checks what the folder holds, which messages were shown, and, through the sound probe,
 * the codec, sample rate and decoded length of the written file. `init` builds a fresh platform,
 * folder and window for every case, and `cleanup` destroys the window first.
 */
#include "OpenedWindow.h"
#include "ScriptedPlatform.h"
#include "SoundProbe.h"
#include "base/MemoField.h"
#include "shell/WindowMain.h"
#include "sound/FileTypesSound.h"

#include <QMap>

#include <algorithm>
#include "sound/WindowSavingSound.h"
#include "speech/MyNSSpeechSynthesizerMBS.h"
#include "speech/NSSpeechSynthesizerMBS.h"
#include "speech/PcmRenderer.h"
#include "sound/SoundExportCommand.h"
#include "sound/TimedTextChoice.h"
#include "sound/WindowTimedText.h"
#include "speech/ReadingSession.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMap>

#include <algorithm>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using parlavox::NSSpeechSynthesizerMBS;
using parlavox::SubtitleFormat;
using Kind = ScriptedPlatform::Kind;

class TestSaveToSound : public QObject
{
    Q_OBJECT

private:
    // The window under test, opened with its preferences kept in `folder`, so every voice choice
    // it saves lands there and not in the user's own settings.
    std::unique_ptr<WindowMain> window;
    // Holds the queued answers (`saveFileAnswers`, `saveFilterAnswers`, `dialogHandlers`) and
    // records what was asked and which messages were shown.
    std::unique_ptr<ScopedScriptedPlatform> person;
    // Receives both the preferences (`config`) and every file a case saves.
    std::unique_ptr<QTemporaryDir> folder;

    QStringList filesInFolder() const
    {
        // Hidden entries are listed too, so a stray temporary or partial file left by an export
        // still shows up in a case's comparison.
        QStringList files = QDir(folder->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // The preferences entry is dropped, so an empty list means the export wrote nothing at
        // all.
        files.removeOne(QStringLiteral("config"));
        return files;
    }

    // Waits, inside the modal window, until the export has ended and the window closed itself.
    static void waitForTheEnd(QDialog &dialog) { QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 120000); }

    // Answers the timed-text question as a person would: a click on the choice, then Return.
    static std::function<void(QDialog &)> chooseTimedText(SubtitleFormat format,
                                                          SubtitleFormat *preselected = nullptr)
    {
        // The handler casts the dialog to `WindowTimedText` unchecked, so it must be queued
        // exactly where the timed-text question opens, before the saving window's handler.
        return [format, preselected](QDialog &dialog) {
            auto &w = static_cast<WindowTimedText &>(dialog);
            // Read before the click, so the caller sees the choice the window opened with rather
            // than the one clicked.
            if (preselected)
                *preselected = w.chosen();
            // Any format other than the three named ones maps to the None button.
            QRadioButton *button = format == SubtitleFormat::WebVtt   ? w.RadioWebVtt
                                   : format == SubtitleFormat::SubRip ? w.RadioSubRip
                                   : format == SubtitleFormat::Lrc    ? w.RadioLrc
                                                                      : w.RadioNone;
            // On the round mark, where a person aims.
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(12, button->height() / 2));
            // Return then accepts the question with the choice just clicked.
            QTest::keyClick(&w, Qt::Key_Return);
        };
    }

    // The speech's length in samples when `text` is spoken by the first voice at `rate`.
    static size_t samplesAtRate(const QString &text, int rate)
    {
        // Counts the samples from every audio chunk the renderer hands over; returning true lets
        // rendering go on to the end.
        size_t samples = 0;
        parlavox::PcmRenderCallbacks count;
        count.audio = [&](std::span<const int16_t> s) {
            samples += s.size();
            return true;
        };
        // Uses voice 0, the row `init` selects, so the count matches what the window itself
        // speaks; a failed render gives 0, which callers reject with `> 0`.
        if (!parlavox::renderSpeechToPcm({text, NSSpeechSynthesizerMBS::availableVoice(0), rate}, count).ok())
            return 0;
        return samples;
    }

    QString longText() const
    {
        QString text;
        // Three hundred repetitions make the speech last long enough for the progress bar to move
        // before a cancel, and for reading to still be running when a save starts.
        for (int i = 0; i < 300; ++i)
            text += QStringLiteral("Every sentence of this long text takes a while to speak aloud. ");
        return text;
    }

private Q_SLOTS:
    void init()
    {
        person = std::make_unique<ScopedScriptedPlatform>();
        folder = std::make_unique<QTemporaryDir>();
        // The preferences in a folder of the test's own (every choice of voice saves them).
        window = openWindowAsTheProgramDoes(folder->filePath(QStringLiteral("config")));
        // Needs more than one voice so that a case can switch rows; every case starts from row 0.
        QVERIFY(window->ListboxVoices->count() > 1);
        window->ListboxVoices->setCurrentRow(0);
    }
    void cleanup()
    {
        window.reset();
        person.reset();
        folder.reset();
    }

    // The comparisons are order-sensitive, so any reordering of `FileTypesSound::members()` fails
    // here; the "type left as it opens" row below also relies on `.aac` coming first.
    void fileTypesInTheirOrder()
    {
        const QStringList extensions{".aac", ".aiff", ".au", ".adts", ".caf", ".m4a",
                                     ".mp4", ".mp3", ".opus", ".ogg", ".flac", ".wav"};
        const QStringList codes{"AAC", "AIFF", "NEXTSUN", "ADTS", "CAF", "M4A",
                                "MPEG-4", "MP3", "OPUS", "OGG", "FLAC", "WAVE"};
        QStringList gotExtensions, gotCodes;
        for (const FileTypesSound::FileType &t : FileTypesSound::members()) {
            gotExtensions << t.extension;
            gotCodes << t.typeCode;
        }
        QCOMPARE(gotExtensions, extensions);
        QCOMPARE(gotCodes, codes);
        QCOMPARE(FileTypesSound::All(), QStringLiteral("audio/AAC;audio/AIFF;audio/Next Sun;audio/ADTS;audio/CAF;"
                                                       "audio/Apple MPEG-4;audio/MPEG-4;audio/MP3;audio/Opus;"
                                                       "audio/Ogg Vorbis;audio/FLAC;audio/WAV;"));
    }

    void cancelledDialogStillLooksUpTheVoice_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("voice");
        // Row -1, with no voice selected, must fall back to the synthesizer's default voice.
        QTest::newRow("second row") << 1 << NSSpeechSynthesizerMBS::availableVoice(1);
        QTest::newRow("no row selected: the default voice") << -1 << NSSpeechSynthesizerMBS::defaultVoice();
    }
    void cancelledDialogStillLooksUpTheVoice()
    {
        QFETCH(int, row);
        QFETCH(QString, voice);
        // Another voice looked up last, so that the lookup below shows.
        window->ListboxVoices->setCurrentRow(row == 1 ? 2 : 1);
        window->reading().chooseVoice();
        QVERIFY(window->reading().Str() != voice);
        window->ListboxVoices->setCurrentRow(row);
        // No save answer is queued here, yet the voice must already have been looked up; exactly
        // one question, the save dialog, is asked, and nothing is written.
        window->SaveToSound();
        QCOMPARE(window->reading().Str(), voice);
        QCOMPARE(window->reading().v().Identifier(), voice);
        QCOMPARE(person->asked.size(), 1);
        const ScriptedPlatform::Question q = person->asked.first();
        QCOMPARE(q.kind, Kind::SaveFile);
        // The question's detail carries the suggested name "Untitled", then " | ", then the whole
        // type filter.
        QCOMPARE(q.detail, QStringLiteral("Untitled | ") + FileTypesSound::dialogFilter());
        for (const FileTypesSound::FileType &t : FileTypesSound::members())
            QVERIFY(q.detail.contains(t.name + QStringLiteral(" (*") + t.extension + u')'));
        QVERIFY(filesInFolder().isEmpty());
    }

    // From the menu item, as a person would, in each format: the window shows the progress and
    // closes at the end; the file holds the speech at the rate the slider shows.
    void savesFromTheMenuAtTheWindowsRate_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<int>("sampleRate"); // 0: the synthesizer's; Opus is always decoded at 48 kHz
        const QMap<QString, QString> codecs{
            {".aac", "aac"},         {".aiff", "pcm_s16be"}, {".au", "pcm_s16be"}, {".adts", "aac"},
            {".caf", "pcm_s16be"},   {".m4a", "aac"},        {".mp4", "aac"},      {".mp3", "mp3"},
            {".opus", "opus"},       {".ogg", "vorbis"},     {".flac", "flac"},    {".wav", "pcm_s16le"},
        };
        // Rows are named after each type; a missing map key would give an empty codec and fail the
        // probe comparison.
        for (const FileTypesSound::FileType &t : FileTypesSound::members())
            QTest::newRow(qPrintable(t.name)) << t.extension << codecs.value(t.extension)
                                              << (t.extension == QLatin1String(".opus") ? 48000 : 0);
    }
    void savesFromTheMenuAtTheWindowsRate()
    {
        QFETCH(QString, extension);
        QFETCH(QString, codec);
        QFETCH(int, sampleRate);
        const QString text = QStringLiteral("Parlavox saves this sentence to a sound file.");
        window->EditFieldMemo->setPlainText(text);
        // The fastest rate makes the file clearly shorter than speech at the default rate, which
        // the last check relies on.
        window->SliderTalkSpeed->setValue(window->SliderTalkSpeed->maximum());
        const QString path = folder->filePath(QStringLiteral("my speech") + extension);
        person->saveFileAnswers.push_back(path);
        int lastProgress = -1;
        QString shownText;
        person->dialogHandlers.push_back(chooseTimedText(SubtitleFormat::None));
        // Runs as the modal saving window, after the timed-text handler above has answered the
        // question.
        person->dialogHandlers.push_back([&](QDialog &dialog) {
            auto &w = static_cast<WindowSavingSound &>(dialog);
            shownText = w.StaticText1->text();
            QVERIFY(w.isModal());
            waitForTheEnd(dialog);
            // Read after the window has closed, to prove the bar reached its maximum before it
            // did.
            lastProgress = w.ProgressBarSaving->value();
        });
        window->MenuSaveToSound->trigger();

        QVERIFY(person->allAnswered());
        QCOMPARE(person->messages(), QStringList());
        QCOMPARE(shownText, QStringLiteral("\nSaving To Sound ...\n\nParlavox is saving the text to sound. This may "
                                           "take several minutes. This window will close once the file is saved."));
        QCOMPARE(lastProgress, window->soundExport().savingWindow().ProgressBarSaving->maximum());
        QCOMPARE(filesInFolder(), QStringList{QFileInfo(path).fileName()});

        const size_t windowRateSamples = samplesAtRate(text, window->SliderTalkSpeed->maximum());
        const size_t defaultRateSamples = samplesAtRate(text, 0);
        QVERIFY(windowRateSamples > 0 && defaultRateSamples > 0);
        const soundprobe::Probe p = soundprobe::probe(path);
        QCOMPARE(p.error, QString());
        QCOMPARE(p.codecName, codec);
        // A zero in the row means the synthesizer's own rate is expected.
        QCOMPARE(p.sampleRate, sampleRate ? sampleRate : parlavox::speechSampleRate());
        // The decoded length (ffprobe only estimates a bare ADTS stream's duration).
        const double seconds = double(soundprobe::decode(path, p.sampleRate).size()) / p.sampleRate;
        const double expected = double(windowRateSamples) / parlavox::speechSampleRate();
        const double atDefaultRate = double(defaultRateSamples) / parlavox::speechSampleRate();
        // Within 5 % and an encoder's frame or two of padding of the fast speech, and far from the
        // length the default rate would give.
        const QString lengths =
            QStringLiteral("%1 s; at the window's rate %2 s, at the default rate %3 s").arg(seconds).arg(expected).arg(atDefaultRate);
        // For example, an expected 2.0 s allows 0.05 × 2.0 + 0.1 = 0.2 s, so anything from 1.8 s
        // to 2.2 s passes.
        QVERIFY2(qAbs(seconds - expected) < 0.05 * expected + 0.1, qPrintable(lengths));
        // For example, with 4.0 s at the default rate, the file must be shorter than 3.0 s.
        QVERIFY2(seconds < 0.75 * atDefaultRate, qPrintable(lengths));
    }

    // The window keeps painting and moving its bar while the text is spoken; Cancel (or Escape)
    // stops the export and leaves no file.
    void cancelLeavesNoFile_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Escape key") << true;
    }
    void cancelLeavesNoFile()
    {
        QFETCH(bool, byKeyboard);
        window->EditFieldMemo->setPlainText(longText());
        person->saveFileAnswers.push_back(folder->filePath(QStringLiteral("long.m4a")));
        bool running = false;
        person->dialogHandlers.push_back(chooseTimedText(SubtitleFormat::WebVtt));
        person->dialogHandlers.push_back([&](QDialog &dialog) {
            auto &w = static_cast<WindowSavingSound &>(dialog);
            // Waits up to a minute for a progress value above zero, so the cancel hits an export
            // that is actually running.
            QTRY_VERIFY_WITH_TIMEOUT(w.ProgressBarSaving->value() > 0, 60000);
            // Recorded before the cancel, while the window is still shown.
            running = w.isVisible();
            if (byKeyboard)
                QTest::keyClick(&w, Qt::Key_Escape);
            else
                QTest::mouseClick(w.PushButtonCancel, Qt::LeftButton);
            // After the cancel, the window must close by itself.
            waitForTheEnd(dialog);
        });
        // Starts from the push button this time, not from the menu item or a direct call.
        window->PushButtonSaveSoundfile->click();
        QVERIFY(running);
        QCOMPARE(person->messages(), QStringList());
        QVERIFY(filesInFolder().isEmpty());
    }

    void failuresShowAMessageAndLeaveNoFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        // The path runs through a plain file as if it were a folder, so the operating system
        // refuses it with "Not a directory".
        QTest::newRow("unwritable folder") << "not a folder.txt/speech.m4a" << "Not a directory";
    }
    void failuresShowAMessageAndLeaveNoFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        // Creates the empty plain file that the failing path runs through.
        QFile plain(folder->filePath(QStringLiteral("not a folder.txt")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        window->EditFieldMemo->setPlainText(QStringLiteral("Nothing of this reaches a file."));
        const QString path = folder->filePath(name);
        person->saveFileAnswers.push_back(path);
        person->dialogHandlers.push_back(chooseTimedText(SubtitleFormat::None));
        // The saving window still opens; it must close by itself after the failure.
        person->dialogHandlers.push_back(waitForTheEnd);
        window->SaveToSound();
        QCOMPARE(person->messages().size(), 1);
        const QString message = person->messages().first();
        // The message must name the path in native separators and give the system's reason.
        QVERIFY2(message.contains(QDir::toNativeSeparators(path)) && message.contains(reason), qPrintable(message));
        // Only the plain file made above remains, with no partial sound file beside it.
        QCOMPARE(filesInFolder(), QStringList{QStringLiteral("not a folder.txt")});
    }
    // A name typed without the extension (or the suggested "Untitled" kept) is saved as the type
    // the dialog shows chosen, with that type's extension; a sound extension typed is kept.
    void aNameWithoutAnExtensionTakesTheChosenType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("chosen"); // empty: the dialog's first type, as it opens
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("codec");
        // With no type chosen, the dialog's first type, AAC, completes the name.
        QTest::newRow("Untitled, type left as it opens") << "Untitled" << "" << "Untitled.aac" << "aac";
        QTest::newRow("Untitled as MP3") << "Untitled" << "audio/MP3 (*.mp3)" << "Untitled.mp3" << "mp3";
        QTest::newRow("a dotted name as WAV") << "notes.v2" << "audio/WAV (*.wav)" << "notes.v2.wav" << "pcm_s16le";
        QTest::newRow("extension typed wins") << "talk.flac" << "audio/MP3 (*.mp3)" << "talk.flac" << "flac";
    }
    void aNameWithoutAnExtensionTakesTheChosenType()
    {
        QFETCH(QString, name);
        QFETCH(QString, chosen);
        QFETCH(QString, saved);
        QFETCH(QString, codec);
        // Qt file dialogs separate their filter entries with ";;".
        const QStringList entries = FileTypesSound::dialogFilter().split(QStringLiteral(";;"));
        if (!chosen.isEmpty()) {
            // The row names an entry the dialog really lists.
            const auto entry = std::find_if(entries.begin(), entries.end(), [&](const QString &e) {
                // `section('(', -1)` keeps what follows the last '(', for example "*.mp3)" from
                // "audio/MP3 (*.mp3)", so only the pattern has to match the listed entry.
                return e.endsWith(chosen.section(QLatin1Char('('), -1));
            });
            QVERIFY(entry != entries.end());
            // The dialog reports this entry as the chosen type along with the queued name.
            person->saveFilterAnswers.push_back(*entry);
        }
        window->EditFieldMemo->setPlainText(QStringLiteral("Short."));
        person->saveFileAnswers.push_back(folder->filePath(name));
        person->dialogHandlers.push_back(chooseTimedText(SubtitleFormat::None));
        person->dialogHandlers.push_back(waitForTheEnd);
        // A real mouse click on the button, the third way into the same export.
        QTest::mouseClick(window->PushButtonSaveSoundfile, Qt::LeftButton);
        QVERIFY(person->allAnswered());
        QCOMPARE(person->messages(), QStringList());
        QCOMPARE(filesInFolder(), QStringList{saved});
        QCOMPARE(soundprobe::probe(folder->filePath(saved)).codecName, codec);
    }

    // Speech that is running stops before the save dialog opens, and the text becomes editable.
    void runningSpeechStopsFirst()
    {
        window->EditFieldMemo->setPlainText(longText());
        window->ReadFromStart();
        QVERIFY(window->reading().sNS()->isSpeaking());
        // Reading aloud makes the memo read-only; the save must lift that.
        QVERIFY(window->EditFieldMemo->isReadOnly());
        // An empty answer cancels the save dialog; the speech must stop even so.
        person->saveFileAnswers.push_back(QString()); // even when the dialog is cancelled
        window->SaveToSound();
        QVERIFY(!window->reading().sNS()->isSpeaking());
        QVERIFY(!window->EditFieldMemo->isReadOnly());
    }

    // The type chosen in the save dialog completes a name typed without a sound type's extension;
    // a typed sound extension wins over the chosen type.
    void typedNameTakesTheChosenType_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("codec");
        // Builds "name (*ext)" from the type itself, the same form the dialog lists.
        const auto filterOf = [](const FileTypesSound::FileType &t) {
            return QStringLiteral("%1 (*%2)").arg(t.name, t.extension);
        };
        QTest::newRow("no extension, MP3") << "Untitled" << filterOf(FileTypesSound::MP3) << "Untitled.mp3" << "mp3";
        QTest::newRow("a dot in the name, FLAC") << "notes.v2" << filterOf(FileTypesSound::FLAC) << "notes.v2.flac"
                                                 << "flac";
        // The typed `.wav` is kept although Opus is chosen, and the probe confirms WAV contents.
        QTest::newRow("typed extension wins") << "speech.wav" << filterOf(FileTypesSound::OPUS) << "speech.wav"
                                              << "pcm_s16le";
    }
    void typedNameTakesTheChosenType()
    {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QString, saved);
        QFETCH(QString, codec);
        window->EditFieldMemo->setPlainText(QStringLiteral("A short file."));
        person->saveFileAnswers.push_back(folder->filePath(typed));
        person->saveFilterAnswers.push_back(filter);
        person->dialogHandlers.push_back(chooseTimedText(SubtitleFormat::None));
        person->dialogHandlers.push_back(waitForTheEnd);
        window->SaveToSound();
        QVERIFY(person->allAnswered());
        QCOMPARE(person->messages(), QStringList());
        QCOMPARE(filesInFolder(), QStringList{saved});
        const soundprobe::Probe p = soundprobe::probe(folder->filePath(saved));
        QCOMPARE(p.error, QString());
        QCOMPARE(p.codecName, codec);
    }

    // The timed text asked for is written beside the sound and the choice is remembered in a file
    // of its own, preselected the next time; the preferences file is not touched by it. Cancel at
    // that question writes nothing.
    void timedTextIsWrittenAndRemembered()
    {
        const QString text = QStringLiteral("The first sentence. The second sentence.");
        window->EditFieldMemo->setPlainText(text);
        // Starts as Lrc, so the check below proves the handler overwrote it with the window's own
        // preselection.
        SubtitleFormat preselected = SubtitleFormat::Lrc;
        person->saveFileAnswers.push_back(folder->filePath(QStringLiteral("talk.mp3")));
        person->dialogHandlers.push_back(chooseTimedText(SubtitleFormat::SubRip, &preselected));
        person->dialogHandlers.push_back(waitForTheEnd);
        window->SaveToSound();
        // With no remembered choice, the question opens on None.
        QCOMPARE(preselected, SubtitleFormat::None); // nothing remembered on a new machine
        QCOMPARE(person->messages(), QStringList());
        // The timed text shares the sound's base name, with SubRip's `.srt` extension.
        QCOMPARE(filesInFolder(), (QStringList{QStringLiteral("talk.mp3"), QStringLiteral("talk.srt")}));
        QFile srt(folder->filePath(QStringLiteral("talk.srt")));
        QVERIFY(srt.open(QIODevice::ReadOnly));
        const QString cues = QString::fromUtf8(srt.readAll());
        // SubRip cues are numbered from 1 and their times use a comma before the milliseconds.
        QVERIFY2(cues.startsWith(QStringLiteral("1\n00:00:00,")) && cues.contains(QStringLiteral("The first sentence."))
                     && cues.contains(QStringLiteral("\n2\n")) && cues.contains(QStringLiteral("The second sentence.")),
                 qPrintable(cues));
        QFile remembered(TimedTextChoice::filePath());
        QVERIFY(remembered.open(QIODevice::ReadOnly));
        // The choice is stored as the short word "srt" followed by a newline.
        QCOMPARE(remembered.readAll(), QByteArray("srt\n"));

        // The next time SubRip is preselected; Cancel there leaves the folder as it was.
        person->saveFileAnswers.push_back(folder->filePath(QStringLiteral("again.mp3")));
        // Only one handler is queued: Escape at the question ends the save, so no saving window
        // opens.
        person->dialogHandlers.push_back([&](QDialog &dialog) {
            preselected = static_cast<WindowTimedText &>(dialog).chosen();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        window->SaveToSound();
        // Confirms that both the queued save name and this handler were used up.
        QVERIFY(person->allAnswered());
        QCOMPARE(preselected, SubtitleFormat::SubRip);
        QCOMPARE(filesInFolder(), (QStringList{QStringLiteral("talk.mp3"), QStringLiteral("talk.srt")}));
    }

    // An unreadable or foreign remembered file means no timed text, never a failure.
    void damagedChoiceFileMeansNone_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("unknown word") << QByteArray("karaoke\n");
        // The length is given because the literal holds a nul byte, which would otherwise end it
        // early.
        QTest::newRow("binary junk") << QByteArray("\x00\xff\xfe lrc", 7);
        QTest::newRow("far too long") << QByteArray(4096, 'v');
    }
    void damagedChoiceFileMeansNone()
    {
        QFETCH(QByteArray, contents);
        // The folder for the choice file may not exist yet on a fresh run, so it is created first.
        QDir().mkpath(QFileInfo(TimedTextChoice::filePath()).absolutePath());
        QFile file(TimedTextChoice::filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        // Each kind of damaged contents must read back as None.
        QCOMPARE(TimedTextChoice::remembered(), SubtitleFormat::None);
    }

    // The question follows the program's large type and the keyboard alone answers it: the arrow
    // keys move the choice, Return saves with it.
    void timedTextWindowIsLargeAndKeyboardReady()
    {
        // Asks the export's own timed-text window directly, without going through a save.
        WindowTimedText &w = window->soundExport().timedTextWindow();
        bool large = true;
        person->dialogHandlers.push_back([&](QDialog &) {
            // Every choice and button must be at least 20 px, and the caption below at least 30
            // px.
            for (QWidget *control : std::initializer_list<QWidget *>{w.RadioNone, w.RadioWebVtt, w.RadioSubRip,
                                                                     w.RadioLrc, w.PushButtonSave, w.PushButtonCancel})
                large = large && control->font().pixelSize() >= 20;
            large = large && w.StaticText1->font().pixelSize() >= 30;
            // Opening on None, two Down presses move the choice to WebVtt and then SubRip, which
            // Return accepts.
            QTest::keyClick(w.focusWidget(), Qt::Key_Down);
            QTest::keyClick(w.focusWidget(), Qt::Key_Down);
            QTest::keyClick(w.focusWidget(), Qt::Key_Return);
        });
        const std::optional<SubtitleFormat> chosen = w.ask(SubtitleFormat::None);
        QVERIFY(large);
        QCOMPARE(chosen, std::optional<SubtitleFormat>(SubtitleFormat::SubRip));
    }
};

// `QTEST_MAIN` creates the application and runs every private slot, once per data row; the `.moc`
// include is needed because this `Q_OBJECT` class is declared in a source file.
QTEST_MAIN(TestSaveToSound)
#include "test_save_to_sound.moc"
