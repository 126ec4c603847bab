// The main window's handlers and commands: each hands its work to the feature object that owns
// it, so that every command keeps its name here.

#include "WindowMain.h"

#include "base/MemoField.h"
#include "documents/DocumentSession.h"
#include "editing/EditCommands.h"
#include "editing/FindBar.h"
#include "prefs/Appearance.h"
#include "printing/ManualOpener.h"
#include "printing/PrintCommand.h"
#include "printing/WindowAbout.h"
#include "ResourcePaths.h"
#include "base/Platform.h"
#include "sound/SoundExportCommand.h"
#include "speech/ReadingSession.h"
#include "spelling/SpellCheckSession.h"
#include "prefs/SpellingLanguages.h"

#include <QLineEdit>
#include <QSlider>

// ---- Documents ------------------------------------------------------------------------------
void WindowMain::NewFile() { m_documents->NewFile(); }
void WindowMain::OpenFile() { m_documents->OpenFile(); }
void WindowMain::SaveText() { m_documents->SaveText(); }
void WindowMain::SaveAs() { m_documents->SaveAs(); }
void WindowMain::LoadDocument(const QString &path) { m_documents->LoadDocument(path); }
QString WindowMain::DocumentText() const { return m_documents->DocumentText(); }
void WindowMain::EditFieldMemo_DropObject(const QList<QUrl> &files) { m_documents->EditFieldMemo_DropObject(files); }

// ---- Editing and undo ----------------------------------------------------------------------
bool WindowMain::EditFieldMemo_KeyDown(QKeyEvent *key)
{
    m_documents->EditFieldMemo_KeyDown(key);
    return false; // the key goes on to the text area
}

// The document session marks the text unsaved by itself; the window gives the text area its
// size and colour back and sets the undo controls.
void WindowMain::EditFieldMemo_TextChange()
{
    m_appearance->textChanged();
    ApplyUndoRule();
}

void WindowMain::UndoText() { m_documents->UndoText(); }
void WindowMain::RedoText() { m_documents->RedoText(); }
void WindowMain::FindText() { m_findBar->open(); }

void WindowMain::FindNextText()
{
    if (m_findBar->isHidden() || m_findBar->field()->text().isEmpty())
        m_findBar->open();
    else
        m_findBar->findNext();
}
void WindowMain::PushButtonCut_Action() { edit_commands::cut(*EditFieldMemo); }
void WindowMain::PushButtonCopy_Action() { edit_commands::copy(*EditFieldMemo); }
void WindowMain::PushButtonPasteMemo_Action() { edit_commands::paste(*EditFieldMemo); }
void WindowMain::PushButtonSelectAll_Action() { edit_commands::selectAll(*EditFieldMemo); }

// ---- Appearance and preferences -------------------------------------------------------------
void WindowMain::LoadPrefs() { m_appearance->LoadPrefs(); }
void WindowMain::SavePrefs() { m_appearance->SavePrefs(); }
void WindowMain::BoldText() { m_appearance->BoldText(); }
void WindowMain::ShowColorWindow() { m_appearance->ShowColorWindow(); }
void WindowMain::SetMemoFontSize(int size) { m_appearance->SetMemoFontSize(size); }

void WindowMain::SliderFontSize_ValueChanged()
{
    m_appearance->setFontSize(SliderFontSize->value());
    SavePrefs();
}

void WindowMain::SliderTalkSpeed_ValueChanged()
{
    m_appearance->setTalkSpeed(SliderTalkSpeed->value());
    SavePrefs();
    // A reading goes on at the new rate at once for a key or a click; while the thumb is
    // dragged it waits for the release, as a restart at every step would only stutter.
    if (!SliderTalkSpeed->isSliderDown())
        m_reading->settingsChanged();
}

void WindowMain::SliderTalkSpeed_Pressed()
{
    m_talkSpeedAtPress = SliderTalkSpeed->value();
}

void WindowMain::SliderTalkSpeed_Released()
{
    if (SliderTalkSpeed->value() != m_talkSpeedAtPress)
        m_reading->settingsChanged();
}

// The menu steps keep within the sliders' ranges; at an end they change and save nothing.
void WindowMain::_MenuIncFont_Action()
{
    if (m_appearance->setFontSize(m_appearance->fontSize() + 1))
        SavePrefs();
}

void WindowMain::_MenuDecFont_Action()
{
    if (m_appearance->setFontSize(m_appearance->fontSize() - 1))
        SavePrefs();
}

void WindowMain::MenuDefaultFont_Action()
{
    if (m_appearance->setFontSize(parlavox::prefs::Prefs().fontSize))
        SavePrefs();
}

void WindowMain::_MenuIncreaseSpeed_Action()
{
    if (m_appearance->setTalkSpeed(m_appearance->talkSpeed() + 1)) {
        SavePrefs();
        m_reading->settingsChanged();
    }
}

void WindowMain::_MenuDecreaseSpeed_Action()
{
    if (m_appearance->setTalkSpeed(m_appearance->talkSpeed() - 1)) {
        SavePrefs();
        m_reading->settingsChanged();
    }
}

namespace {
void chooseHighlight(Appearance &appearance, HighlightMode mode)
{
    if (appearance.setHighlightMode(mode))
        appearance.SavePrefs();
}
} // namespace

void WindowMain::_MenuHighlightText_Action() { chooseHighlight(*m_appearance, HighlightMode::Text); }
void WindowMain::_MenuHighlightScroll_Action() { chooseHighlight(*m_appearance, HighlightMode::TextAndScroll); }
void WindowMain::_MenuNoHighlight_Action() { chooseHighlight(*m_appearance, HighlightMode::NoHighlight); }
void WindowMain::_MenuHighlightSentence_Action() { chooseHighlight(*m_appearance, HighlightMode::SentenceAndWord); }

// ---- Reading aloud and sound ------------------------------------------------------------------
void WindowMain::CreateSynthesizer() { m_reading->CreateSynthesizer(); }
void WindowMain::FillVoiceList() { m_reading->FillVoiceList(); }
void WindowMain::ReadFromStart() { m_reading->ReadFromStart(); }
void WindowMain::ReadFromCursor() { m_reading->ReadFromCursor(); }
void WindowMain::StopReading() { m_reading->StopReading(); }
void WindowMain::ReadSelection() { m_reading->ReadSelection(); }
void WindowMain::PauseReading() { m_reading->PauseReading(); }
void WindowMain::PreviousSentence() { m_reading->PreviousSentence(); }
void WindowMain::NextSentence() { m_reading->NextSentence(); }
void WindowMain::PreviousParagraph() { m_reading->PreviousParagraph(); }
void WindowMain::NextParagraph() { m_reading->NextParagraph(); }
void WindowMain::CollapseSelectionAndUnlock() { m_reading->CollapseSelectionAndUnlock(); }
void WindowMain::SaveToSound() { m_soundExport->SaveToSound(); }

// ---- Spelling ---------------------------------------------------------------------------------
void WindowMain::SpellCheck() { m_spellCheck->SpellCheck(); }
void WindowMain::_MenuSpelling_Action(int language)
{
    m_spellCheck->chooseLanguage(QLatin1String(parlavox::prefs::kSpellingLanguages.at(size_t(language)).code));
}

// ---- Printing, About and help -----------------------------------------------------------------
void WindowMain::PrintMemo() { m_printing->PrintMemo(); }
void WindowMain::_MenuHelp_Action() { openManualFrom(parlavox::executableFolder(), this); }
void WindowMain::_MenuAbout_Action() { platform().execDialog(about()); }
