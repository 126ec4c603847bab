#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

// The nine settings the program keeps from one run to the next, and how each one is written as
// one line of the preferences file and read back from it.
namespace parlavox::prefs {

inline constexpr int kLineCount = 9;

// The rows of the highlight list, in row order; the stored value is the row's text. Files
// written before the fourth row existed name one of the first three.
inline constexpr std::array<const char *, 4> kHighlightModes{"Highlight Text", "Highlight Text & Scroll",
                                                             "No Highlight Text", "Highlight Sentence & Word"};
// The row selected when the stored text names none of the rows.
inline constexpr int kHighlightFallbackRow = 1;

// One snapshot of the settings. Default-constructed, it holds what a first start applies.
struct Prefs {
    int fontSize = 25;             // points; the font-size slider keeps it within 10..350
    int talkSpeed = 150;           // the rate slider's value; the slider keeps it within 50..400
    QString voice = QStringLiteral("Alex"); // display name of the voice
    bool bold = false;
    std::uint32_t windowColor = 0xE6E6E6;   // 0xRRGGBB, the main window's background
    std::uint32_t textColor = 0x000000;     // 0xRRGGBB, the text
    std::uint32_t textBackColor = 0xFFFFFF; // 0xRRGGBB, the text area's background
    // The spelling-language code as stored: a value naming no known language is kept as it is,
    // so that it is written back unchanged.
    QString language = QStringLiteral("US");
    QString highlightMode = QString::fromLatin1(kHighlightModes[kHighlightFallbackRow]);

    friend bool operator==(const Prefs &, const Prefs &) = default;
};

// The text of each of the nine lines, or nothing for a line that could not be read (see
// PrefsFile.h). A line the file does not have at all is empty text, not nothing.
using PrefsLines = std::array<std::optional<QString>, kLineCount>;

// The leading decimal number of `text` truncated toward zero ("30.9" gives 30, "-2.5" gives -2),
// after any blanks; 0 when the text does not start with a number. Saturates far beyond any
// slider's range instead of overflowing.
int numberValue(QStringView text);

// A colour line "&h" followed by hexadecimal digits, as one number whose lowest 24 bits are
// RRGGBB: "&hE6E6E6" and "&h00E6E6E6" (with an alpha byte in front) are the same colour. The
// "&h" is read in either case; blanks around the value are allowed. Nothing for any other text.
std::optional<std::uint32_t> colorValue(QStringView text);

// "&h" and six upper-case digits RRGGBB, the form of the default file.
QString colorText(std::uint32_t rgb);

// "True" in any letter case.
bool isTrue(QStringView text);

// The row of the highlight list for a stored text (in any letter case); the fallback row for
// any other text.
int highlightRow(QStringView text);

// The row whose text equals `name` (in any letter case), the last one when several do; the first
// row when none does; -1 when there are no rows.
int matchingVoiceRow(const QStringList &rows, QStringView name);

// The settings a file's lines give. A line that could not be read takes its default; a line that
// reads but holds something else follows the reading rules above (letters for the font size give
// 0, which the slider raises to its minimum; a colour not in the "&h" form takes its default).
Prefs prefsFromLines(const PrefsLines &lines);

// The nine lines `SavePrefs` writes, each ended by a line feed. A value holding a line break
// has it replaced by a blank, since it would shift every later line.
QByteArray prefsFileContent(const Prefs &prefs);

// The ten lines of the file a first start writes. The tenth line is read by no one.
QByteArray defaultPrefsFileContent();

} // namespace parlavox::prefs
