#pragma once

#include "Version.h"

#include <QString>

class QWidget;

// The user manual's file name in the resources folder.
inline constexpr const char *ManualFileName = parlavox::version::manualFileName;

// Opens the manual in the desktop's PDF viewer for a program whose executable lies in
// `executableDir`: "<executableDir>/../resources/" and the manual's file name, handed over as one
// local-file URL, never through a shell. When the resources folder is missing, shows "Parlavox
// Manual Not Found". A missing file in an existing folder is left to the viewer to report.
void openManualFrom(const QString &executableDir, QWidget *parent);
