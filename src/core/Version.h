#pragma once

// The program's version, from the project's version in the top CMakeLists.txt (the one place it
// is written), and the names derived from it.
namespace parlavox::version {

inline constexpr int major = PARLAVOX_VERSION_MAJOR;
inline constexpr int minor = PARLAVOX_VERSION_MINOR;
inline constexpr int patch = PARLAVOX_VERSION_PATCH;
// "1.8": what the About and splash windows show.
inline constexpr const char *shortText = PARLAVOX_SHORT_VERSION;
// "1.8.0"
inline constexpr const char *fullText = PARLAVOX_VERSION;
// The user manual's file name in the resources folder, e.g. "Parlavox Manual Mac 1_8.pdf".
inline constexpr const char *manualFileName = PARLAVOX_MANUAL_NAME;

} // namespace parlavox::version
