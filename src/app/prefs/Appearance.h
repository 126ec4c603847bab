#pragma once

#include "prefs/PrefsValues.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <array>

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QSlider;
class QWidget;
class WindowColor;

// How the spoken word is shown; the rows of the highlight list in this order.
enum class HighlightMode { Text, TextAndScroll, NoHighlight, SentenceAndWord };

// The program's settings while it runs: font size, bold, the three colours, the spelling
// language, the highlight mode, the speaking rate and the voice. There is one live copy, here;
// each setter changes it and every control that shows it (slider and its number, check box and
// menu caption, palettes, menu captions, list rows), with the controls' own change signals
// blocked, so that setting a value from code never runs a handler. Saving is the caller's: the
// commands save after a change, loading does not.
class Appearance : public QObject
{
    Q_OBJECT
public:
    // The controls that show the settings; all belong to the main window and outlive this object.
    struct Views {
        QWidget *window = nullptr; // parent of messages and of the colour window
        QWidget *form = nullptr;   // its background is the window colour
        QPlainTextEdit *text = nullptr;
        QSlider *fontSize = nullptr;
        QLabel *fontSizeNumber = nullptr;
        QCheckBox *bold = nullptr;
        QAction *boldItem = nullptr;
        QSlider *talkSpeed = nullptr;
        QLabel *talkSpeedNumber = nullptr;
        QListWidget *voices = nullptr;
        QListWidget *highlight = nullptr;
        // The Spelling Dictionary items, in the order of kSpellingLanguages.
        std::array<QAction *, 7> languageItems{};
    };

    explicit Appearance(const Views &views, QObject *parent = nullptr);
    ~Appearance() override;

    // ---- Reading and writing the preferences file ------------------------------------------
    // Applies the file's settings (or, on a first start, writes the defaults and applies them).
    void LoadPrefs();
    // Writes the live settings; "Unable To Save Preferences" when the file is gone or cannot be
    // written (it is only ever replaced, never created here).
    void SavePrefs();

    // ---- The settings -----------------------------------------------------------------------
    // Each setter answers whether the value changed.
    int fontSize() const { return m_settings.fontSize; }
    bool setFontSize(int size); // the slider keeps it within its range
    bool Bold() const { return m_settings.bold; }
    bool setBold(bool bold);
    // The menu and the check box: bold on when off, off when on; saves.
    void BoldText();
    int talkSpeed() const { return m_settings.talkSpeed; }
    bool setTalkSpeed(int speed);
    // The row of the chosen voice in the voice list (the index of the installed voice), or -1.
    int voiceRow() const;
    // The installed voices' names, in the synthesizer's order; nothing is selected by this.
    void setVoiceNames(const QStringList &names);
    bool setVoice(const QString &name);
    HighlightMode highlightMode() const;
    bool setHighlightMode(HighlightMode mode);
    // The spelling-language code; any text is kept (US English is marked for an unknown one).
    QString Language() const { return m_settings.language; }
    bool setLanguage(const QString &code);

    // The colours. `FColor` is the text colour given back to the text area after every change.
    QColor FColor() const;
    bool setWindowColor(const QColor &color);
    bool setTextColor(const QColor &color);
    bool setTextBackColor(const QColor &color);
    void setDefaultColors();
    // What the controls show, for checking them against the settings.
    QColor windowBackgroundColor() const;
    QColor memoTextColor() const;
    QColor memoBackgroundColor() const;

    // The list selections changed by the person: the live copy follows, and the file is saved.
    void voiceListChanged();
    void highlightListChanged();

    // The text area's font at `size` design points, whatever the setting (printing uses it).
    void SetMemoFontSize(int size);
    // After a change of the text: the text area takes the setting's size and text colour again.
    void textChanged();

    // The colour window, over the main window (created on first use).
    WindowColor &colorWindow();
    void ShowColorWindow();

private:
    void applyLanguageCaptions();
    void paintTextColors();
    void selectRow(QListWidget *list, int row);

    Views m_views;
    parlavox::prefs::Prefs m_settings;
    QPointer<WindowColor> m_colorWindow;
};
