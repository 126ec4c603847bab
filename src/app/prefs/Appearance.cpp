/*
 * Keeps the program's live settings and the main window's controls in step, and reads and writes
 * them through the preferences file. The constructor seeds the live copy from what the controls
 * show, and LoadPrefs then applies the file or the defaults through the same setters the rest of
 * the program uses. Each setter writes the live copy first and then repaints its controls with
 * their signals blocked; selectRow is the one path by which a list row and its setting move
 * together. The colour window is created lazily over the main window and calls back into the
 * colour setters.
 */
#include "prefs/Appearance.h"

#include "prefs/SpellingLanguages.h"
#include "prefs/PrefsFile.h"
#include "prefs/WindowColor.h"
#include "base/Platform.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>

using namespace parlavox::prefs;

namespace {

// The one message shown for every failed save, whatever the cause.
const QString UnableToSave = QStringLiteral("Unable To Save Preferences");

// The file keeps colours as 24-bit RGB; the alpha byte is forced to opaque, so 0x336699 becomes
// the QRgb 0xFF336699.
QColor colorOf(std::uint32_t rgb)
{
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

// The inverse of colorOf: alpha is dropped, so comparing two colours compares only their red,
// green and blue.
std::uint32_t rgbOf(const QColor &color)
{
    return color.rgb() & 0xFFFFFFu;
}

// Empty text when nothing is selected; with several selected, the first one counts.
QString selectedText(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void setPaletteColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    // The widget's palette is copied, changed and set back, so the other roles keep their colours.
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

// The relative luminance of an sRGB colour, 0 (black) to 1 (white), as contrast ratios use it.
double luminanceOf(const QColor &color)
{
    // Undoes the sRGB gamma: small channel values are linear, the rest follow the 2.4 power curve.
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

// Black or white, whichever stands out more against `background` (the larger contrast ratio).
QColor readableOn(const QColor &background)
{
    // For mid grey (0.5 per channel) l is about 0.214, giving 5.28 against black and 3.98 against
    // white, so black is chosen; a tie also goes to black.
    const double l = luminanceOf(background);
    const double againstBlack = (l + 0.05) / 0.05;
    const double againstWhite = 1.05 / (l + 0.05);
    return againstBlack >= againstWhite ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace

// Views are copied as plain pointers; this object never owns or deletes the controls.
Appearance::Appearance(const Views &views, QObject *parent) : QObject(parent), m_views(views)
{
    // The live copy starts as the controls are built.
    m_settings.fontSize = m_views.fontSize->value();
    // The voice and highlight texts stay empty when their lists have nothing selected at this
    // point.
    m_settings.talkSpeed = m_views.talkSpeed->value();
    m_settings.voice = selectedText(m_views.voices);
    m_settings.bold = m_views.bold->isChecked();
    // The colours come from the palettes through the same readers used for checking, so the live
    // copy matches what is on screen.
    m_settings.windowColor = rgbOf(windowBackgroundColor());
    m_settings.textColor = rgbOf(memoTextColor());
    m_settings.textBackColor = rgbOf(memoBackgroundColor());
    // The language starts empty, which applyLanguageCaptions shows as US English.
    m_settings.language.clear();
    m_settings.highlightMode = selectedText(m_views.highlight);
}

Appearance::~Appearance() = default;

void Appearance::LoadPrefs()
{
    // The folder is made first so that either branch can write the file.
    QDir().mkpath(prefsFolderPath());
    const QString path = prefsFilePath();

    if (QFileInfo::exists(path)) {
        // A file that cannot be opened skips the font size, rate and voice (they keep their
        // values); every later setting then takes its default.
        QString problem;
        const std::optional<Prefs> read = readPrefs(path, &problem);
        if (!read)
            platform().showMessage(m_views.window,
                                   QStringLiteral("The settings in \u201C%1\u201D cannot be read: %2. The "
                                                  "defaults are used instead.")
                                       .arg(QDir::toNativeSeparators(path), problem));
        // On a failed read, Prefs() supplies the defaults for every setting from bold onwards.
        const Prefs prefs = read.value_or(Prefs());
        if (read) {
            setFontSize(prefs.fontSize);
            setTalkSpeed(prefs.talkSpeed);
            setVoice(prefs.voice);
        }
        // The answers of the setters are ignored here, and nothing is saved while loading.
        setBold(prefs.bold);
        setWindowColor(colorOf(prefs.windowColor));
        setTextColor(colorOf(prefs.textColor));
        setTextBackColor(colorOf(prefs.textBackColor));
        setLanguage(prefs.language);
        // highlightRow turns the stored text back into a list row; selectRow then copies that
        // row's caption into the live copy.
        selectRow(m_views.highlight, highlightRow(prefs.highlightMode));
        m_views.window->update();
        return;
    }

    // First start, or the file was removed: write the defaults and apply them.
    if (!writePrefsFile(path, defaultPrefsFileContent()))
        platform().showMessage(m_views.window, UnableToSave);
    // A default-constructed Prefs holds the same defaults as the file just written.
    const Prefs defaults;
    setFontSize(defaults.fontSize);
    setTalkSpeed(defaults.talkSpeed);
    // Only the check box: the text area's weight and the Bold item (still in its design caption,
    // with its mnemonic) keep what they have, which at a first start is plain text already.
    m_settings.bold = false;
    {
        // Blocked so the box's own toggle handler does not run and save or repaint the text.
        const QSignalBlocker blocker(m_views.bold);
        m_views.bold->setChecked(false);
    }
    setLanguage(defaults.language);
    setWindowColor(colorOf(defaults.windowColor));
    setTextColor(colorOf(defaults.textColor));
    setTextBackColor(colorOf(defaults.textBackColor));
    setVoice(defaults.voice);
    // The fallback row is used rather than a lookup, since the defaults hold no highlight text to
    // match.
    selectRow(m_views.highlight, kHighlightFallbackRow);
}

void Appearance::SavePrefs()
{
    const QString path = prefsFilePath();
    // When the file is missing the write is not even attempted; the one message covers both cases.
    if (!QFileInfo::exists(path) || !writePrefsFile(path, prefsFileContent(m_settings)))
        platform().showMessage(m_views.window, UnableToSave);
}

bool Appearance::setFontSize(int size)
{
    const int before = m_settings.fontSize;
    {
        const QSignalBlocker blocker(m_views.fontSize);
        // The value is set with the slider's signals blocked, so its change handler does not fire
        // again.
        m_views.fontSize->setValue(size); // the slider keeps it within its range
    }
    // Read back from the slider, so a size outside its range is clamped and the answer compares
    // the clamped value with the old one.
    m_settings.fontSize = m_views.fontSize->value();
    SetMemoFontSize(m_settings.fontSize);
    m_views.fontSizeNumber->setText(QString::number(m_settings.fontSize));
    return m_settings.fontSize != before;
}

void Appearance::SetMemoFontSize(int size)
{
    QFont font = m_views.text->font();
    // Compares the pixel size; an equal size leaves the font untouched, so no new font is set on
    // the text area.
    if (font.pixelSize() == size)
        return;
    font.setPixelSize(size);
    m_views.text->setFont(font);
}

bool Appearance::setBold(bool bold)
{
    // Worked out before the assignment; the font, box and caption are still set even when nothing
    // changed.
    const bool changed = bold != m_settings.bold;
    m_settings.bold = bold;
    QFont font = m_views.text->font();
    font.setBold(bold);
    m_views.text->setFont(font);
    {
        const QSignalBlocker blocker(m_views.bold);
        m_views.bold->setChecked(bold);
    }
    // The ampersand gives the menu item its mnemonic letter in both captions.
    m_views.boldItem->setText(bold ? QStringLiteral("Un&Bold") : QStringLiteral("&Bold"));
    return changed;
}

void Appearance::BoldText()
{
    // Toggles from the live copy, not from the check box, and saves whatever the outcome.
    setBold(!m_settings.bold);
    SavePrefs();
}

bool Appearance::setTalkSpeed(int speed)
{
    const int before = m_settings.talkSpeed;
    {
        const QSignalBlocker blocker(m_views.talkSpeed);
        m_views.talkSpeed->setValue(speed); // the slider keeps it within 50..400
    }
    m_settings.talkSpeed = m_views.talkSpeed->value();
    m_views.talkSpeedNumber->setText(QString::number(m_settings.talkSpeed));
    return m_settings.talkSpeed != before;
}

int Appearance::voiceRow() const
{
    const QList<QListWidgetItem *> selected = m_views.voices->selectedItems();
    // The row of the first selected item, so it agrees with the voice text that selectedText
    // reports.
    return selected.isEmpty() ? -1 : m_views.voices->row(selected.first());
}

void Appearance::setVoiceNames(const QStringList &names)
{
    // Blocked for the whole call, so adding rows runs no selection handler; the names are appended
    // after any rows already present.
    const QSignalBlocker blocker(m_views.voices);
    m_views.voices->addItems(names);
}

bool Appearance::setVoice(const QString &name)
{
    QStringList rows;
    for (int row = 0; row < m_views.voices->count(); ++row)
        rows << m_views.voices->item(row)->text();
    // matchingVoiceRow decides which installed voice stands for the name; a negative row means
    // none fits.
    const int row = matchingVoiceRow(rows, name);
    if (row < 0)
        return false; // no voice installed: the choice stays as it is
    const QString before = m_settings.voice;
    // selectRow stores the chosen row's full caption as the voice, so the setting may differ from
    // `name`.
    selectRow(m_views.voices, row);
    return m_settings.voice != before;
}

HighlightMode Appearance::highlightMode() const
{
    // No row chosen shows no highlight.
    const QString mode = m_settings.highlightMode;
    // Only entries 0, 1 and 3 are named; entry 2, an empty selection and any unknown text all give
    // NoHighlight.
    if (mode == QLatin1String(kHighlightModes[0]))
        return HighlightMode::Text;
    if (mode == QLatin1String(kHighlightModes[1]))
        return HighlightMode::TextAndScroll;
    if (mode == QLatin1String(kHighlightModes[3]))
        return HighlightMode::SentenceAndWord;
    return HighlightMode::NoHighlight;
}

bool Appearance::setHighlightMode(HighlightMode mode)
{
    const QString before = m_settings.highlightMode;
    // The enum's value is the list row, so the enum order must match the rows of the highlight
    // list.
    selectRow(m_views.highlight, int(mode));
    return m_settings.highlightMode != before;
}

void Appearance::selectRow(QListWidget *list, int row)
{
    {
        const QSignalBlocker blocker(list);
        // Held back so that a selection made from code does not reach voiceListChanged or
        // highlightListChanged and save.
        list->setCurrentRow(row);
    }
    // The list shows the selection at once, although its signals were held back.
    list->viewport()->update();
    // Any list other than the voice list is taken to be the highlight list.
    if (list == m_views.voices)
        m_settings.voice = selectedText(list);
    else
        m_settings.highlightMode = selectedText(list);
}

void Appearance::voiceListChanged()
{
    // Unlike the setters, these run for the person's own choices, so they save at once.
    m_settings.voice = selectedText(m_views.voices);
    SavePrefs();
}

void Appearance::highlightListChanged()
{
    m_settings.highlightMode = selectedText(m_views.highlight);
    SavePrefs();
}

bool Appearance::setLanguage(const QString &code)
{
    const bool changed = code != m_settings.language;
    // Stored even if no language matches it, so an unknown code is written back to the file as
    // read.
    m_settings.language = code;
    applyLanguageCaptions();
    return changed;
}

void Appearance::applyLanguageCaptions()
{
    // The chosen item's caption ends in " +"; US English is marked when the code names none.
    const int chosen = spellingLanguageIndex(m_settings.language);
    // Every item is rewritten, so the mark moves off the previously chosen language in one pass.
    for (int i = 0; i < int(m_views.languageItems.size()); ++i)
        m_views.languageItems[i]->setText(spellingLanguageCaption(i, i == chosen));
}

QColor Appearance::FColor() const
{
    // Comes from the live copy, not from the text area's palette, which can drift from it.
    return colorOf(m_settings.textColor);
}

bool Appearance::setWindowColor(const QColor &color)
{
    const bool changed = rgbOf(color) != m_settings.windowColor;
    m_settings.windowColor = rgbOf(color);
    setPaletteColor(m_views.form, QPalette::Window, color);
    // Without auto-fill the form would not paint its Window role, and the colour would not show.
    m_views.form->setAutoFillBackground(true);
    // The captions on the form (labels, numbers, the Bold box) stay readable on any window colour.
    const QColor caption = readableOn(color);
    QList<QWidget *> captions;
    // Only labels directly on the form are recoloured; labels nested inside other widgets keep
    // their colours.
    for (QLabel *label : m_views.form->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        captions << label;
    captions << m_views.bold;
    for (QWidget *widget : std::as_const(captions)) {
        // Both roles are set, since labels draw with WindowText and the check box's caption can
        // use Text.
        setPaletteColor(widget, QPalette::WindowText, caption);
        setPaletteColor(widget, QPalette::Text, caption);
    }
    return changed;
}

bool Appearance::setTextColor(const QColor &color)
{
    const bool changed = rgbOf(color) != m_settings.textColor;
    m_settings.textColor = rgbOf(color);
    // The palette is kept in step too, because memoTextColor and memoBackgroundColor read it back.
    setPaletteColor(m_views.text, QPalette::Text, color);
    paintTextColors();
    return changed;
}

bool Appearance::setTextBackColor(const QColor &color)
{
    const bool changed = rgbOf(color) != m_settings.textBackColor;
    m_settings.textBackColor = rgbOf(color);
    setPaletteColor(m_views.text, QPalette::Base, color);
    paintTextColors();
    return changed;
}

// Both colours are taken from the live copy, so either setter repaints the pair together.
void Appearance::paintTextColors()
{
    // The form's style sheet decides how its children are painted, over their palettes; the
    // text area is given its own rule so that the chosen colours are the ones on the screen.
    m_views.text->setStyleSheet(QStringLiteral("QPlainTextEdit { color: %1; background-color: %2; }")
                                    .arg(colorOf(m_settings.textColor).name(), colorOf(m_settings.textBackColor).name()));
}

void Appearance::setDefaultColors()
{
    // Nothing is saved here; the colour window's OK button saves.
    const Prefs defaults;
    setWindowColor(colorOf(defaults.windowColor));
    setTextColor(colorOf(defaults.textColor));
    setTextBackColor(colorOf(defaults.textBackColor));
}

QColor Appearance::windowBackgroundColor() const
{
    // These three read the palettes, not the live copy, so they show what the controls actually
    // hold.
    return m_views.form->palette().color(QPalette::Window);
}

QColor Appearance::memoTextColor() const
{
    return m_views.text->palette().color(QPalette::Text);
}

QColor Appearance::memoBackgroundColor() const
{
    return m_views.text->palette().color(QPalette::Base);
}

void Appearance::textChanged()
{
    // Brings the size back to the setting after any temporary size, such as the one printing sets.
    SetMemoFontSize(m_settings.fontSize);
    if (memoTextColor() != FColor())
        setPaletteColor(m_views.text, QPalette::Text, FColor());
}

WindowColor &Appearance::colorWindow()
{
    // The QPointer turns null if the window is destroyed, so a new one is made on the next call;
    // the main window is its parent.
    if (!m_colorWindow)
        m_colorWindow = new WindowColor(*this, m_views.window);
    return *m_colorWindow;
}

void Appearance::ShowColorWindow()
{
    WindowColor &window = colorWindow();
    // Centres the colour window over the main window's frame.
    window.move(m_views.window->frameGeometry().center() - window.rect().center());
    platform().execDialog(window);
}
