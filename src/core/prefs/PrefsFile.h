#pragma once

#include "prefs/PrefsValues.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Where the preferences file lives and how it is read and written. The file is plain UTF-8, one
// value per line, lines ended by CR, LF or CR LF; lines after the ninth are ignored.
namespace parlavox::prefs {

// A line longer than this (in bytes) holds no value the program writes: it cannot be read.
inline constexpr qsizetype kMaxLineBytes = 1024;
// No more than this is read from the file, whatever its size; lines that start beyond it cannot be
// read. Nine lines of the longest readable length fit with room to spare.
inline constexpr qsizetype kReadLimitBytes = 16 * 1024;

// "<per-user configuration folder>/Parlavox": $XDG_CONFIG_HOME, else ~/.config, where ~ is $HOME or,
// without it, the account's home folder.
QString prefsFolderPath();
// "<prefsFolderPath()>/PLVX.prf".
QString prefsFilePath();

// The nine lines found in the first bytes of a file. `wholeFile` tells whether `data` is all of
// the file or only its first kReadLimitBytes. A line cannot be read when it is not UTF-8, holds
// control characters other than a tab, is longer than kMaxLineBytes, or is cut off by the end of
// `data` where the file goes on. A line the file does not have reads as empty text.
PrefsLines splitPrefsLines(QByteArrayView data, bool wholeFile);

// The lines of the file at `path`, reading at most kReadLimitBytes; nothing when the path is not
// a regular file or cannot be opened for reading. `problem`, when given, then says why (a
// clause such as "Permission denied"), or is empty when there is no file at all.
std::optional<PrefsLines> readPrefsLines(const QString &path, QString *problem = nullptr);

// The settings in the file at `path` (see prefsFromLines); nothing when it cannot be read at all.
std::optional<Prefs> readPrefs(const QString &path, QString *problem = nullptr);

// Writes `content` as the whole new content of `path` through a temporary file that replaces the
// old one only once it is completely written, so a crash or a full disk never leaves a truncated
// file. False, with the old file untouched, when anything fails, and when `path` is a link to
// something other than a regular file (its target is left alone).
[[nodiscard]] bool writePrefsFile(const QString &path, const QByteArray &content);

} // namespace parlavox::prefs
