// The main window's preferences: loading them at start, saving them after every change, and
// the colour window.

#include "prefs/WindowColor.h"
#include "shell/MemoField.h"
#include "shell/Platform.h"
#include "shell/WindowMain.h"

#include "prefs/LanguageCaptions.h"
#include "prefs/PrefsFile.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QSlider>

using namespace parlavox::prefs;

namespace {

const QString UnableToSave = QStringLiteral("Unable To Save Preferences");

QColor colorOf(std::uint32_t rgb)
{
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

std::uint32_t rgbOf(const QColor &color)
{
    return color.rgb() & 0xFFFFFFu;
}

QString selectedText(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

// What the file should say now: the settings live in the controls and fields themselves.
Prefs snapshotOf(const WindowMain &w)
{
    Prefs prefs;
    prefs.fontSize = w.SliderFontSize->value();
    prefs.talkSpeed = w.SliderTalkSpeed->value();
    prefs.voice = selectedText(w.ListboxVoices);
    prefs.bold = w.CheckBoxBold->isChecked();
    prefs.windowColor = rgbOf(w.windowBackgroundColor());
    prefs.textColor = rgbOf(w.memoTextColor());
    prefs.textBackColor = rgbOf(w.memoBackgroundColor());
    prefs.language = w.Language;
    prefs.highlightMode = selectedText(w.ListboxHighlightText);
    return prefs;
}

void applyFontSize(WindowMain &w, int size)
{
    if (!w.SliderFontSize || !w.StaticTextFontSize)
        return;
    w.SliderFontSize->setValue(size); // the slider keeps it within its range
    w.SetMemoFontSize(w.SliderFontSize->value());
    w.StaticTextFontSize->setText(QString::number(w.SliderFontSize->value()));
}

void applyTalkSpeed(WindowMain &w, int speed)
{
    if (!w.SliderTalkSpeed || !w.StaticTextSpeekingSpeedNumber)
        return;
    w.SliderTalkSpeed->setValue(speed);
    w.StaticTextSpeekingSpeedNumber->setText(QString::number(w.SliderTalkSpeed->value()));
}

void applyVoice(WindowMain &w, const QString &name)
{
    if (!w.ListboxVoices)
        return;
    QStringList rows;
    for (int row = 0; row < w.ListboxVoices->count(); ++row)
        rows << w.ListboxVoices->item(row)->text();
    const int row = matchingVoiceRow(rows, name);
    if (row >= 0)
        w.ListboxVoices->setCurrentRow(row);
}

void applyBold(WindowMain &w, bool bold)
{
    // BoldText does nothing while starting up, so every element of the bold state is set here.
    w.CheckBoxBold->setChecked(bold);
    QFont font = w.EditFieldMemo->font();
    font.setBold(bold);
    w.EditFieldMemo->setFont(font);
    w.MenuBold->setText(bold ? QStringLiteral("UnBold") : QStringLiteral("Bold"));
    w.Bold = bold;
}

void applyColors(WindowMain &w, const Prefs &prefs)
{
    w.setWindowBackgroundColor(colorOf(prefs.windowColor));
    w.setMemoTextColor(colorOf(prefs.textColor));
    w.FColor = w.memoTextColor();
    w.setMemoBackgroundColor(colorOf(prefs.textBackColor));
}

} // namespace

void WindowMain::LoadPrefs()
{
    QDir().mkpath(prefsFolderPath());
    const QString path = prefsFilePath();

    if (QFileInfo::exists(path)) {
        // A file that cannot be opened skips the font size, rate and voice (they keep their
        // values); every later setting then takes its default.
        QString problem;
        const std::optional<Prefs> read = readPrefs(path, &problem);
        if (!read)
            platform().showMessage(this, QStringLiteral("The settings in \u201C%1\u201D cannot be read: %2. The "
                                                        "defaults are used instead.")
                                             .arg(QDir::toNativeSeparators(path), problem));
        const Prefs prefs = read.value_or(Prefs());
        if (read) {
            applyFontSize(*this, prefs.fontSize);
            applyTalkSpeed(*this, prefs.talkSpeed);
            applyVoice(*this, prefs.voice);
        }
        applyBold(*this, prefs.bold);
        applyColors(*this, prefs);
        Language = prefs.language;
        SetLanguageCaptions();
        ListboxHighlightText->setCurrentRow(highlightRow(prefs.highlightMode));
        update();
        return;
    }

    // First start, or the file was removed: write the defaults and apply them.
    if (!writePrefsFile(path, defaultPrefsFileContent()))
        platform().showMessage(this, UnableToSave);
    const Prefs defaults;
    applyFontSize(*this, defaults.fontSize);
    applyTalkSpeed(*this, defaults.talkSpeed);
    // The text area's weight and the Bold item keep what they have at this point.
    CheckBoxBold->setChecked(false);
    Bold = false;
    Language = defaults.language;
    SetLanguageCaptions();
    setWindowBackgroundColor(colorOf(defaults.windowColor));
    setMemoTextColor(colorOf(defaults.textColor));
    setMemoBackgroundColor(colorOf(defaults.textBackColor));
    applyVoice(*this, defaults.voice);
    ListboxHighlightText->setCurrentRow(kHighlightFallbackRow);
}

void WindowMain::SavePrefs()
{
    if (StartingUp)
        return;
    // The file is only ever replaced, never created here: a file removed while the program runs
    // comes back with the defaults at the next start.
    const QString path = prefsFilePath();
    if (!QFileInfo::exists(path) || !writePrefsFile(path, prefsFileContent(snapshotOf(*this))))
        platform().showMessage(this, UnableToSave);
}

void WindowMain::SetLanguageCaptions()
{
    const QList<QAction *> items{MenuSpellingFrench, MenuSpellingGerman, MenuSpellingIcelandic,
                                 MenuSpellingItalian, MenuSpellingSpanish, MenuSpellingUS, MenuSpellingBr};
    const int chosen = spellingLanguageIndex(Language);
    for (int i = 0; i < int(items.size()); ++i)
        items[i]->setText(spellingLanguageCaption(i, i == chosen));
}

void WindowMain::ShowColorWindow()
{
    WindowColor &window = WindowColor::instance();
    window.move(frameGeometry().center() - window.rect().center());
    platform().execDialog(window);
}

QColor WindowMain::windowBackgroundColor() const
{
    return form()->palette().color(QPalette::Window);
}

void WindowMain::setWindowBackgroundColor(const QColor &color)
{
    QPalette palette = form()->palette();
    palette.setColor(QPalette::Window, color);
    form()->setPalette(palette);
    form()->setAutoFillBackground(true);
}

QColor WindowMain::memoTextColor() const
{
    return EditFieldMemo->palette().color(QPalette::Text);
}

void WindowMain::setMemoTextColor(const QColor &color)
{
    QPalette palette = EditFieldMemo->palette();
    palette.setColor(QPalette::Text, color);
    EditFieldMemo->setPalette(palette);
}

QColor WindowMain::memoBackgroundColor() const
{
    return EditFieldMemo->palette().color(QPalette::Base);
}

void WindowMain::setMemoBackgroundColor(const QColor &color)
{
    QPalette palette = EditFieldMemo->palette();
    palette.setColor(QPalette::Base, color);
    EditFieldMemo->setPalette(palette);
}
