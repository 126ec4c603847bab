/*
 * Tests renderSpeechToPcm through a helper that collects every audio chunk and progress report,
 * and that can stop rendering by returning false from the audio callback. The cases check audible
 * output with ordered progress, an early stop, an unknown voice and empty text.
 */
#include "speech/PcmRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace parlavox;

namespace {

struct Rendered {
    QString error;
    std::vector<int16_t> samples;
    std::vector<qsizetype> progress;
};

// A negative stopAfterSamples never stops; otherwise the callback returns false once the collected
// count reaches it.
Rendered render(const PcmRenderRequest &request, qsizetype stopAfterSamples = -1)
{
    Rendered r;
    PcmRenderCallbacks callbacks;
    callbacks.audio = [&](std::span<const int16_t> chunk) {
        r.samples.insert(r.samples.end(), chunk.begin(), chunk.end());
        return stopAfterSamples < 0 || qsizetype(r.samples.size()) < stopAfterSamples;
    };
    callbacks.progress = [&](qsizetype done) { r.progress.push_back(done); };
    r.error = renderSpeechToPcm(request, callbacks).message();
    return r;
}

int peak(const std::vector<int16_t> &samples)
{
    int p = 0;
    for (int16_t s : samples)
        p = std::max(p, std::abs(int(s)));
    return p;
}

} // namespace

TEST(PcmRenderer, RendersAudibleSpeechWithGrowingProgress)
{
    const QString text = QStringLiteral("Reading aloud helps many people follow a text.");
    const Rendered r = render({text, {}, 0});
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    ASSERT_GT(speechSampleRate(), 0);
    // More than half a second of audio for a sentence of eight words.
    EXPECT_GT(r.samples.size(), size_t(speechSampleRate()) / 2); // more than half a second
    EXPECT_GT(peak(r.samples), 1000);
    ASSERT_GE(r.progress.size(), 5u);
    EXPECT_EQ(r.progress.front(), 0);
    EXPECT_TRUE(std::is_sorted(r.progress.begin(), r.progress.end()));
    // The last progress value is the start of the last word, "text", not the length of the text.
    EXPECT_EQ(r.progress.back(), text.indexOf(u"text"));
}

TEST(PcmRenderer, StopsWhenTheAudioCallbackSaysSo)
{
    const QString text = QStringLiteral("One two three four five six seven eight nine ten eleven twelve.");
    const Rendered whole = render({text, {}, 0});
    const Rendered cut = render({text, {}, 0}, speechSampleRate() / 2);
    EXPECT_TRUE(cut.error.isEmpty());
    // Asking to stop at half a second must leave under half the whole rendering, so the renderer
    // stopped soon after the callback said so.
    EXPECT_LT(cut.samples.size(), whole.samples.size() / 2);
}

TEST(PcmRenderer, UnknownVoiceIsAMessageAndNoAudio)
{
    const Rendered r = render({QStringLiteral("Hello"), QStringLiteral("no/such-voice"), 0});
    EXPECT_TRUE(r.error.contains(u"no/such-voice")) << r.error.toStdString();
    EXPECT_TRUE(r.samples.empty());
}

TEST(PcmRenderer, EmptyTextRendersNothingAndSucceeds)
{
    const Rendered r = render({QString(), {}, 0});
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_TRUE(r.progress.empty());
}
