#pragma once

#include "base/ElasticWindow.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <array>


class QAction;
class QCheckBox;
class QKeyEvent;
class QLabel;
class FindBar;
class MediaPlayerBus;
class QListWidget;
class QMenu;
class QPushButton;
class QSlider;
class MemoField;
class Appearance;
class DocumentSession;
class PrintCommand;
class ReadingSession;
class SoundExportCommand;
class SpellCheckSession;
class WindowAbout;
class WindowSplash;

// The one document window: the form, the menu bar, and the routing of each control and menu
// item to the feature object that does the work (documents, appearance, reading, sound export,
// spell check, printing). Handlers keep the names of their control and event; the commands keep
// their names here as one-line forwarders, so each can be found by name.
class WindowMain : public ElasticWindow
{
    Q_OBJECT
public:
    WindowMain();
    ~WindowMain() override;

    // ---- The feature objects (children of the window) -------------------------------------
    DocumentSession &documents() const { return *m_documents; }
    Appearance &appearance() const { return *m_appearance; }
    ReadingSession &reading() const { return *m_reading; }
    SoundExportCommand &soundExport() const { return *m_soundExport; }
    SpellCheckSession &spellCheck() const { return *m_spellCheck; }
    PrintCommand &printing() const { return *m_printing; }
    // The media player of the desktop's controls and media keys (on the session bus, when any).
    MediaPlayerBus &mediaPlayer() const { return *m_mediaPlayer; }
    // The splash of the opening sequence and the About window (created on first use).
    WindowSplash &splash();
    WindowAbout &about();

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
    QMenu *MenuOpenRecent = nullptr;
    QMenu *MenuFile = nullptr, *MenuEdit = nullptr, *MenuSpellingDictionary = nullptr, *MenuReading = nullptr,
          *MenuHighlight = nullptr, *HelpMenu = nullptr;
    QAction *MenuNew = nullptr, *MenuOpen = nullptr, *MenuSave = nullptr, *MenuSaveAs = nullptr,
            *MenuPrint = nullptr, *UntitledSeparator3 = nullptr, *MenuSaveToSound = nullptr,
            *QuitSeparator = nullptr, *MenuQuit = nullptr;
    QAction *MenuUndo = nullptr, *MenuRedo = nullptr, *UntitledSeparator5 = nullptr, *EditCut = nullptr, *EditCopy = nullptr,
            *EditPaste = nullptr, *MenuSelectAll = nullptr, *UntitledSeparator1 = nullptr, *MenuBold = nullptr,
            *UntitledSeparator0 = nullptr, *MenuIncFont = nullptr, *MenuDecFont = nullptr,
            *MenuDefaultFont = nullptr,
            *UntitledSeparator4 = nullptr, *MenuColor = nullptr, *UntitledSeparator6 = nullptr,
            *MenuSpellCheck = nullptr, *MenuPersonalDictionary = nullptr, *FindSeparator = nullptr, *MenuFind = nullptr,
            *MenuFindNext = nullptr;
    // The Spelling Dictionary items (MenuSpellingBr, MenuSpellingUS, ...), in the order of the
    // languages' list (kSpellingLanguages), which builds and routes them.
    std::array<QAction *, 7> MenuSpellingItems{};
    QAction *MenuReadStart = nullptr, *MenuReadFromCursor = nullptr,
            *MenuStop = nullptr, *UntitledSeparator = nullptr, *MenuIncreaseSpeed = nullptr,
            *MenuDecreaseSpeed = nullptr;
    QAction *MenuReadSelection = nullptr, *MenuPause = nullptr, *MenuPreviousSentence = nullptr,
            *MenuNextSentence = nullptr, *MenuPreviousParagraph = nullptr, *MenuNextParagraph = nullptr;
    QAction *MenuHighlightText = nullptr, *MenuHighlightScroll = nullptr,
            *UntitledSeparator2 = nullptr, *MenuNoHighlight = nullptr, *MenuHighlightSentence = nullptr;
    QAction *MenuHelp = nullptr, *MenuAbout = nullptr;

    // The menus themselves (MenuFile, ..., the submenu MenuSpellingDictionary) are enabled through
    // their menuAction(). Every menu item, in menu order (separators and submenus included):
    QList<QAction *> menuItems() const;

    // ---- Shell: opening, closing, command enabling, resizing --------------------------------
    void Event_Open();
    // The part of the opening sequence that shows nothing: the synthesizer, the voice list, the
    // preferences (written with the defaults on a first start) and the title. Tests and
    // benchmarks prepare their windows with it, as the program does.
    void prepareAsOpened();
    bool Event_CancelClose(bool appQuitting);
    void Event_Close();
    void Event_EnableMenuItems();
    // Sets the undo controls from the history: "Undo" and enabled, or "Can't Undo" and disabled.
    void ApplyUndoRule();
    void PushButtonQuit_Action();

    // ---- Handlers of the form's controls ------------------------------------------------------
    // Before a key takes effect in the text area; true stops the key there.
    bool EditFieldMemo_KeyDown(QKeyEvent *key);
    void EditFieldMemo_TextChange();
    void EditFieldMemo_DropObject(const QList<QUrl> &files);
    void EditFieldMemo_Open();
    void SliderFontSize_Open();
    void SliderFontSize_ValueChanged();
    void SliderTalkSpeed_ValueChanged();
    // The thumb taken and let go: a reading takes the rate chosen by a drag once, at its end.
    void SliderTalkSpeed_Pressed();
    void SliderTalkSpeed_Released();
    void PushButtonCut_Action();
    void PushButtonCopy_Action();
    void PushButtonPasteMemo_Action();
    void PushButtonSelectAll_Action();
    void _MenuIncFont_Action();
    void _MenuDecFont_Action();
    // Back to the default font size (Ctrl+0).
    void MenuDefaultFont_Action();
    void _MenuIncreaseSpeed_Action();
    void _MenuDecreaseSpeed_Action();
    void _MenuHighlightText_Action();
    void _MenuHighlightScroll_Action();
    void _MenuNoHighlight_Action();
    void _MenuHighlightSentence_Action();
    // The handler of each Spelling Dictionary item (_MenuSpellingBr_Action and the others):
    // `language` is the item's index in kSpellingLanguages.
    void _MenuSpelling_Action(int language);
    void _MenuHelp_Action();
    void _MenuAbout_Action();

    // ---- The commands, done by the feature objects --------------------------------------------
    void NewFile();
    void OpenFile();
    void SaveText();
    void SaveAs();
    void LoadDocument(const QString &path);
    QString DocumentText() const;
    void UndoText();
    void RedoText();
    // The find bar (Ctrl+F) and its Find Next (F3, Ctrl+G), which opens the bar when it is closed.
    void FindText();
    void FindNextText();
    FindBar &findBar() const { return *m_findBar; }
    void BoldText();
    void LoadPrefs();
    void SavePrefs();
    void ShowColorWindow();
    void SetMemoFontSize(int size);
    void CreateSynthesizer();
    void FillVoiceList();
    void ReadFromStart();
    void ReadFromCursor();
    void StopReading();
    void ReadSelection();
    void PauseReading();
    void PreviousSentence();
    void NextSentence();
    void PreviousParagraph();
    void NextParagraph();
    void CollapseSelectionAndUnlock();
    void SaveToSound();
    void SpellCheck();
    void PrintMemo();

protected:
    void closeEvent(QCloseEvent *event) override;
    void Event_Resizing() override;
    void Event_Resized() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void buildMenuBar();
    // Fills Open Recent with the documents opened or saved last, as it opens.
    void fillOpenRecent();
    void wireControls();
    void wireMenuItems();
    void setFocusOrder();
    void createFeatures();
    // The application's font, which every window without a font of its own uses.
    void applyBaseFont();
    // After the form is laid out at a new size: no control shows its contents cut.
    void fitScaledControls();
    static constexpr int BoldSquare = 26; // the Bold box's square, design pixels
    static constexpr int BaseFontSize = 18; // pixels at the design size

    FindBar *m_findBar = nullptr;
    DocumentSession *m_documents = nullptr;
    Appearance *m_appearance = nullptr;
    ReadingSession *m_reading = nullptr;
    SoundExportCommand *m_soundExport = nullptr;
    SpellCheckSession *m_spellCheck = nullptr;
    PrintCommand *m_printing = nullptr;
    MediaPlayerBus *m_mediaPlayer = nullptr;
    int m_talkSpeedAtPress = 0; // the rate when the speed slider's thumb was taken
    QPointer<WindowSplash> m_splash;
    QPointer<WindowAbout> m_about;
};
