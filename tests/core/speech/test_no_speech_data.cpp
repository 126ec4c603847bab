// Run with ESPEAK_DATA_PATH naming an empty folder, as on a machine without espeak-ng-data.

#include "sound/SoundExporter.h"
#include "speech/NSSpeechSynthesizerMBS.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace parlavox;

// Reading and exporting say which speech data is missing and where it was looked for, not that
// no voice is chosen, and write nothing.
TEST(NoSpeechData, ReadingAndExportingSayWhatIsMissing)
{
    const QString dataPath = qEnvironmentVariable("ESPEAK_DATA_PATH");
    ASSERT_FALSE(dataPath.isEmpty());
    const QString expected = QStringLiteral("no speech data found at \u201C%1\u201D").arg(dataPath);

    EXPECT_TRUE(NSSpeechSynthesizerMBS::loadError().contains(expected)) << NSSpeechSynthesizerMBS::loadError().toStdString();
    NSSpeechSynthesizerMBS synthesizer;
    EXPECT_FALSE(synthesizer.startSpeakingString(QStringLiteral("Hello.")));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("speech.m4a"));
    const SoundExportResult result = exportSpeechToSound({QStringLiteral("Hello."), QString(), path}, {}, {});
    EXPECT_EQ(result.outcome, SoundExportResult::Outcome::Failed);
    EXPECT_TRUE(result.message.contains(expected)) << result.message.toStdString();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}
