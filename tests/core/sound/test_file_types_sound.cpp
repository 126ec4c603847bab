/*
 * Tests how a typed save-dialog name gets its sound file extension, and that the dialog filter and
 * the two type lookups agree with FileTypesSound's list of types. Each NameCase looks up the
 * chosen type by extension, then checks what withExtension makes of the typed name. The filter
 * test walks members() and checks each type against the filter string and against typeOfPath.
 */
#include "sound/FileTypesSound.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char *name;
    const char *typed;    // what the person typed in the save dialog
    QString chosen;       // the type chosen in its list
    const char *expected; // the file that is written
};
// Lets gtest print a failing case by its short name instead of dumping the struct's bytes.
void PrintTo(const NameCase &c, std::ostream *os) { *os << c.name; }

class NameWithoutExtension : public testing::TestWithParam<NameCase>
{};

} // namespace

TEST_P(NameWithoutExtension, TakesTheChosenTypesExtension)
{
    const NameCase c = GetParam();
    const FileTypesSound::FileType *chosen = FileTypesSound::typeOfExtension(c.chosen);
    ASSERT_NE(chosen, nullptr);
    // The cases show that the chosen extension may be written with or without a dot and in any
    // case. A name already ending in any sound type's extension is kept as typed, and a name that
    // is only ".wav" still gets an extension.
    EXPECT_EQ(FileTypesSound::withExtension(QString::fromUtf8(c.typed), *chosen), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameWithoutExtension,
    testing::Values(NameCase{"bare", "/home/a/Untitled", "mp3", "/home/a/Untitled.mp3"},
                    NameCase{"dot_in_the_folder", "/home/a.b/talk", ".opus", "/home/a.b/talk.opus"},
                    NameCase{"other_extension_kept_as_part_of_the_name", "notes.v2", "FLAC", "notes.v2.flac"},
                    NameCase{"own_extension_kept", "talk.ogg", "wav", "talk.ogg"},
                    NameCase{"other_sound_type_kept", "talk.M4A", "mp3", "talk.M4A"},
                    NameCase{"only_an_extension_is_a_name", "/tmp/.wav", "wav", "/tmp/.wav.wav"}),
    [](const testing::TestParamInfo<NameCase> &info) { return std::string(info.param.name); });

TEST(FileTypesSound, EveryTypeIsListedOnceInTheDialogFilter)
{
    const QStringList filters = FileTypesSound::dialogFilter().split(QStringLiteral(";;"));
    // Twelve entries are expected after splitting on ";;", which is Qt's separator between
    // filters.
    ASSERT_EQ(filters.size(), 12);
    for (const FileTypesSound::FileType &t : FileTypesSound::members()) {
        EXPECT_EQ(filters.filter(QStringLiteral("(*%1)").arg(t.extension)).size(), 1) << t.extension.toStdString();
        // Upper-casing the extension checks that typeOfPath matches extensions without regard to
        // case.
        EXPECT_EQ(FileTypesSound::typeOfPath(QStringLiteral("x") + t.extension.toUpper()), FileTypesSound::typeOfExtension(t.extension));
    }
    EXPECT_EQ(FileTypesSound::typeOfPath(QStringLiteral("talk.txt")), nullptr);
    EXPECT_EQ(FileTypesSound::typeOfExtension(QStringLiteral("wma")), nullptr);
}
