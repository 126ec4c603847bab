/*
 * Stores the Save to Sound timed-text choice as one word in a file of its own, and reads it back
 * as a format, with None for any failed read or unknown word.
 */
#include "sound/TimedTextChoice.h"

#include "files/RegularFile.h"
#include "prefs/PrefsFile.h"

#include <QDir>
#include <QFile>

using parlavox::SubtitleFormat;

namespace TimedTextChoice {

namespace {
// Far more than the longest word the file holds; a larger file is not ours.
constexpr std::uint64_t MaxBytes = 64;
} // namespace

QString filePath()
{
    return parlavox::prefs::prefsFolderPath() + QStringLiteral("/SoundTimedText.prf");
}

SubtitleFormat remembered()
{
    // At most MaxBytes are read, and any read that is not ok gives None.
    const parlavox::files::FileBytes read = parlavox::files::readRegularFile(QFile::encodeName(filePath()).toStdString(), MaxBytes);
    if (!read.ok())
        return SubtitleFormat::None;
    const QString word = QString::fromUtf8(read.bytes.data(), qsizetype(read.bytes.size())).trimmed();
    return parlavox::subtitleFormatNamed(word).value_or(SubtitleFormat::None);
}

bool remember(SubtitleFormat format)
{
    // The folder is made first so that the very first write can succeed. Only the write's result
    // is returned.
    QDir().mkpath(parlavox::prefs::prefsFolderPath());
    // The stored word is the extension without its first character, and a format whose extension
    // is empty is stored as none.
    QByteArray word = parlavox::subtitleExtension(format).mid(1).toUtf8();
    if (word.isEmpty())
        word = "none";
    return parlavox::prefs::writePrefsFile(filePath(), word + '\n');
}

} // namespace TimedTextChoice
