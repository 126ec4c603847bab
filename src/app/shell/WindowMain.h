#pragma once

#include "ElasticWindow.h"
#include "document/TextFile.h"
#include "document/UndoHistory.h"
#include "speech/NSVoiceMBS.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>

class QAction;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QSlider;
class MemoField;
class MyNSSpeechSynthesizerMBS;

// The one document window: it owns the text, every setting and every command. Handlers are
// named after their control and event; the work of each command lives in the file of its area
// (documents/, editing/, speech/, sound/, spelling/, prefs/, printing/).
class WindowMain : public ElasticWindow
{
    Q_OBJECT
public:
    WindowMain();
    ~WindowMain() override;

    // The one main window, created (with its opening sequence) on first use.
    static WindowMain &instance();
    // The main window if one exists, else nullptr; the small windows take it as their parent.
    static WindowMain *existing();

    // ---- State of the document and the settings --------------------------------------------
    bool TextChange = false;     // the document has changes that are not saved
    bool Bold = false;           // the whole text is shown in bold
    QString DocumentOpen;        // absolute path of the file the document is bound to; may be empty
    bool AllreadySaved = false;  // the document is bound to a file, so Save needs no file name
    TextFormat DocumentFormat;   // the bound file's encoding and line ends, kept when it is written
    QColor FColor = Qt::black;   // text colour, given back to the text area after every change
    QString Language;            // spelling language code: "US", "Br", "French", ...
    QString Str;                 // identifier of the voice looked up last
    bool StartingUp = false;     // true only while the opening sequence loads the preferences
    qsizetype Pos = 0;           // zero-based offset in the text at which the spoken string begins
    int PrintFontSize = 12;      // font size for printing

    // ---- Controls (children of the form; they live as long as the window) ------------------
    QPushButton *PushButtonNewFile = nullptr;
    QPushButton *PushButtonOpen = nullptr;
    QPushButton *PushButtonSave = nullptr;
    QPushButton *PushButtonReadFromStart = nullptr;
    QPushButton *PushButtonReadFromCursor = nullptr;
    QPushButton *PushButtonStop = nullptr;
    QPushButton *PushButtonSelectAll = nullptr;
    QPushButton *PushButtonCopy = nullptr;
    QPushButton *PushButtonPasteMemo = nullptr;
    QPushButton *PushButtonPrintText = nullptr;
    QPushButton *PushButtonQuit = nullptr;
    QSlider *SliderFontSize = nullptr;
    QLabel *StaticText3 = nullptr;
    QLabel *StaticTextFontSize = nullptr;
    QSlider *SliderTalkSpeed = nullptr;
    QLabel *StaticTextSpeekingSpeed = nullptr;
    QLabel *StaticTextVoice = nullptr;
    QLabel *StaticTextSpeekingSpeedNumber = nullptr;
    QCheckBox *CheckBoxBold = nullptr;
    QPushButton *PushButtonSpellCheck = nullptr;
    QPushButton *PushButtonSaveSoundfile = nullptr;
    QPushButton *PushButtonSaveAs = nullptr;
    QPushButton *PushButtonCut = nullptr;
    QPushButton *PushButtonUndo = nullptr;
    QPushButton *PushButtonColor = nullptr;
    MemoField *EditFieldMemo = nullptr;
    QListWidget *ListboxVoices = nullptr;
    QListWidget *ListboxHighlightText = nullptr;
    QLabel *StaticTextHighlightText = nullptr;

    // ---- Menu bar (items are named as the menu table names them) ---------------------------
    QMenu *MenuFile = nullptr, *MenuEdit = nullptr, *MenuSpellingDictionary = nullptr, *MenuReading = nullptr,
          *MenuHighlight = nullptr, *HelpMenu = nullptr;
    QAction *MenuNew = nullptr, *MenuOpen = nullptr, *MenuSave = nullptr, *MenuSaveAs = nullptr,
            *MenuPrint = nullptr, *UntitledSeparator3 = nullptr, *MenuSaveToSound = nullptr;
    QAction *MenuUndo = nullptr, *UntitledSeparator5 = nullptr, *EditCut = nullptr, *EditCopy = nullptr,
            *EditPaste = nullptr, *MenuSelectAll = nullptr, *UntitledSeparator1 = nullptr, *MenuBold = nullptr,
            *UntitledSeparator0 = nullptr, *MenuIncFont = nullptr, *MenuDecFont = nullptr,
            *UntitledSeparator4 = nullptr, *MenuColor = nullptr, *UntitledSeparator6 = nullptr,
            *MenuSpellCheck = nullptr;
    QAction *MenuSpellingBr = nullptr, *MenuSpellingUS = nullptr, *MenuSpellingFrench = nullptr,
            *MenuSpellingGerman = nullptr, *MenuSpellingIcelandic = nullptr, *MenuSpellingItalian = nullptr,
            *MenuSpellingSpanish = nullptr;
    QAction *MenuReadStart = nullptr, *MenuReadFromCursor = nullptr,
            *MenuStop = nullptr, *UntitledSeparator = nullptr, *MenuIncreaseSpeed = nullptr,
            *MenuDecreaseSpeed = nullptr;
    QAction *MenuHighlightText = nullptr, *MenuHighlightScroll = nullptr,
            *UntitledSeparator2 = nullptr, *MenuNoHighlight = nullptr;
    QAction *MenuHelp = nullptr, *MenuAbout = nullptr;

    // The menus themselves (MenuFile, ..., the submenu MenuSpellingDictionary) are enabled through
    // their menuAction(). Every menu item, in menu order (separators and submenus included):
    QList<QAction *> menuItems() const;

    // ---- Shell: opening, closing, command enabling, resizing --------------------------------
    void Event_Open();
    bool Event_CancelClose(bool appQuitting);
    void Event_Close();
    void Event_EnableMenuItems();
    // Sets the undo controls from the history: "Undo" and enabled, or "Can't Undo" and disabled.
    void ApplyUndoRule();
    // The text area's font size; `size` is in the design's points (one point a pixel at 1x).
    void SetMemoFontSize(int size);
    void PushButtonQuit_Action();

    // ---- Documents (documents/) -------------------------------------------------------------
    void NewFile();
    void OpenFile();
    void SaveText();
    void SaveAs();
    void EditFieldMemo_Open();
    // Files dropped on the text area, in the order delivered.
    void EditFieldMemo_DropObject(const QList<QUrl> &files);
    // The load sequence of Open (also run by the Open prompt): `path` replaces the text and
    // becomes the bound file. A file that cannot be read is reported and changes nothing; so
    // does a Cancel in the progress window a long read shows.
    void LoadDocument(const QString &path);
    // Writes the text plus one line end to `path` in the document's format (as UTF-8, after
    // saying so, when its encoding cannot hold the text); on failure shows why and answers false,
    // leaving the file on disk as it was.
    bool WriteDocument(const QString &path);
    // The text exactly as the text area holds it, line breaks as line feeds.
    QString DocumentText() const;
    // "Parlavox - " and the bound file's name, or "Parlavox - Untitled.txt"; an encoding other
    // than UTF-8 follows in brackets.
    void SetDocumentTitle(const QString &path);
    // Where the open and save dialogs start: the bound file's folder, else the documents folder.
    QString OpenFolder() const;

    // ---- Editing, undo, font size and bold (editing/) ---------------------------------------
    // Before a key takes effect in the text area; true stops the key there.
    bool EditFieldMemo_KeyDown(QKeyEvent *key);
    void EditFieldMemo_TextChange();
    void UndoText();
    // True when the undo history holds more than its base entry.
    bool HasUndoSnapshots() const;
    // The undo history: snapshots of the text taken before each key press (see UndoHistory).
    UndoHistory Undo;
    // Feeds a change of the text area's document to the history.
    void EditFieldMemo_ContentsChange(int position, int charsRemoved, int charsAdded);
    void BoldText();
    void SliderFontSize_ValueChanged();
    void SliderFontSize_Open();
    void _MenuIncFont_Action();
    void _MenuDecFont_Action();
    void PushButtonCut_Action();
    void PushButtonCopy_Action();
    void PushButtonPasteMemo_Action();
    void PushButtonSelectAll_Action();

    // ---- Reading aloud and highlighting (speech/) -------------------------------------------
    // The synthesizer that speaks; created by the opening sequence, replaced at each start of
    // reading (the old one is stopped first and deleted later), a child of the window.
    MyNSSpeechSynthesizerMBS *sNS = nullptr;
    parlavox::NSVoiceMBS v; // attributes of the voice looked up last (Str)
    // Creates the synthesizer of the opening sequence.
    void CreateSynthesizer();
    void FillVoiceList();
    void ReadFromStart();
    // A message when the synthesizer could not start (no speech data): reading cannot begin.
    void SayWhySpeechCannotStart();
    void ReadFromCursor();
    void StopReading();
    void SliderTalkSpeed_ValueChanged();
    void _MenuIncreaseSpeed_Action();
    void _MenuDecreaseSpeed_Action();
    void _MenuHighlightText_Action();
    void _MenuHighlightScroll_Action();
    void _MenuNoHighlight_Action();
    // Selection length 0 (the insertion point stays at the selection start).
    void CollapseSelection();
    // The same, and the text area editable again: the clearing at the end of a reading.
    void CollapseSelectionAndUnlock();

    // ---- Saving to sound (sound/) -----------------------------------------------------------
    void SaveToSound();

    // ---- Spelling (spelling/) ---------------------------------------------------------------
    void SpellCheck();
    // Opens the dictionary of `Language` and runs a check of the text in the spell-check dialog.
    void LoadSpellingDict();
    // Where the dictionaries are looked for; empty for the program's resources folder.
    QString SpellingDictFolder;
    void _MenuSpellingBr_Action();
    void _MenuSpellingUS_Action();
    void _MenuSpellingFrench_Action();
    void _MenuSpellingGerman_Action();
    void _MenuSpellingIcelandic_Action();
    void _MenuSpellingItalian_Action();
    void _MenuSpellingSpanish_Action();

    // ---- Preferences and colours (prefs/) ---------------------------------------------------
    void LoadPrefs();
    void SavePrefs();
    // Shows the colour window modally (the colour button and Change Colors).
    void ShowColorWindow();
    // Sets the captions of the seven spelling-language items from `Language`: the chosen one
    // ends in " +", the others are plain; US English is marked when `Language` names none of
    // the seven (`Language` itself is left as it is).
    void SetLanguageCaptions();
    // The three colours of the colour window: the form's background, and the text area's text
    // and background. Setting one changes only that colour (not `FColor`).
    QColor windowBackgroundColor() const;
    void setWindowBackgroundColor(const QColor &color);
    QColor memoTextColor() const;
    void setMemoTextColor(const QColor &color);
    QColor memoBackgroundColor() const;
    void setMemoBackgroundColor(const QColor &color);

    // ---- Printing, About and help (printing/) -----------------------------------------------
    void PrintMemo();
    void _MenuHelp_Action();
    void _MenuAbout_Action();

protected:
    void closeEvent(QCloseEvent *event) override;
    void Event_Resizing() override;
    void Event_Resized() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void buildMenuBar();
    void wireControls();
    void wireMenuItems();
    void setFocusOrder();
};
