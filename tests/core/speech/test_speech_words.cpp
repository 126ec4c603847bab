// Word events from the real espeak-ng, rendered into memory: their order and their UTF-16 ranges.
#include "speech/EspeakEngine.h"
#include "speech/PcmRenderer.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace parlavox;

namespace {

// Holds what one render reported: the error text, and for each word event, in the order of
// arrival, its UTF-16 start position. samples adds up the length of every audio chunk.
struct Words {
    QString error;
    QStringList texts;           // the text of each word event's range
    std::vector<qsizetype> starts;
    std::vector<int64_t> heardFrom; // each word's first sample
    int64_t samples = 0;
};

// Renders text through the shared EspeakEngine instance with rateWpm set to rate. A rate of 0 is
// passed on unchanged. The audio callback returns true for every chunk.
Words wordsOf(const QString &text, int rate = 0)
{
    Words w;
    SynthesisJob job;
    job.text = text;
    job.rateWpm = rate;
    job.audio = [&](std::span<const int16_t> s) {
        // Only the number of samples is kept and the audio is dropped, so pace and word positions
        // are measured without any playback.
        w.samples += qsizetype(s.size());
        return true;
    };
    job.word = [&](const SpokenWord &word) {
        // position and length index the QString that was rendered, in UTF-16 units, so mid()
        // returns the word as written. An emoji outside the BMP uses two units and must be covered
        // whole.
        w.texts << text.mid(word.position, word.length);
        w.starts.push_back(word.position);
        w.heardFrom.push_back(word.sample);
    };
    // Both callbacks hold references to w and text, so they are valid only while render runs. The
    // string it returns is empty on success.
    w.error = EspeakEngine::instance().render(job);
    return w;
}

struct WordCase {
    const char *name;
    QString text;
    QStringList expected; // every word event's range, in order
};

// Without this, gtest would print a failing parameter as the raw bytes of the struct; this prints
// the case name instead.
void PrintTo(const WordCase &c, std::ostream *os)
{
    *os << c.name;
}

class SpeechWords : public testing::TestWithParam<WordCase> {};

} // namespace

// For each case the render must succeed, the ranges' texts must match the expected words exactly,
// and both the start positions and the first samples must be in order. The last word must also
// start no later than the end of the audio.
TEST_P(SpeechWords, RangesCoverTheWordsInOrder)
{
    const WordCase &c = GetParam();
    const Words w = wordsOf(c.text);
    ASSERT_TRUE(w.error.isEmpty()) << w.error.toStdString();
    // Each word once, whole, in text order, and never heard before the word ahead of it.
    EXPECT_EQ(w.texts.join(u'|').toStdString(), c.expected.join(u'|').toStdString());
    // is_sorted accepts equal neighbours, so two events at the same position pass; only going
    // backwards fails.
    EXPECT_TRUE(std::is_sorted(w.starts.begin(), w.starts.end()));
    EXPECT_TRUE(std::is_sorted(w.heardFrom.begin(), w.heardFrom.end()));
    // The empty case reports no words, and back() on an empty vector is undefined, so the check is
    // skipped.
    if (!w.heardFrom.empty()) {
        EXPECT_LE(w.heardFrom.back(), w.samples);
    }
}

// The lambda turns each case's name into the instance's name suffix. In ZeroCharacterInside the
// view has an explicit length of 16, that is 6 for "before", 1 for the NUL and 9 for "after end",
// so the NUL stays inside the QString.
INSTANTIATE_TEST_SUITE_P(
    Texts, SpeechWords,
    testing::Values(
        // espeak-ng reports "on the" and "at once" as one word each: both words are given.
        WordCase{"Ascii", QStringLiteral("The cat sat on the mat."), {"The", "cat", "sat", "on", "the", "mat"}},
        WordCase{"GroupedWords", QStringLiteral("It is at once the end of it."),
                 {"It", "is", "at", "once", "the", "end", "of", "it"}},
        // A number or a date is spoken as several words, each reported inside it.
        WordCase{"NumberBeforeAWord", QStringLiteral("42 and more"), {"42", "and", "more"}},
        WordCase{"DecimalWithComma", QStringLiteral("Pi is 3.14159, nearly."), {"Pi", "is", "3.14159", "nearly"}},
        WordCase{"Date", QStringLiteral("On 2024-05-01 we met."), {"On", "2024-05-01", "we", "met"}},
        WordCase{"JoinedEmoji", QStringLiteral("A family 👨‍👩‍👧 came."), {"A", "family", "👨‍👩‍👧", "came"}},
        WordCase{"LongWord", QStringLiteral("pneumonoultramicroscopicsilicovolcanoconiosiss is long"),
                 {"pneumonoultramicroscopicsilicovolcanoconiosiss", "is", "long"}},
        WordCase{"GroupAtTheEnd", QStringLiteral("Come at once"), {"Come", "at", "once"}},
        WordCase{"PunctuationAlone", QStringLiteral("Yes - and no."), {"Yes", "and", "no"}},
        WordCase{"Accented", QStringLiteral("Café crème déjà vu"), {"Café", "crème", "déjà", "vu"}},
        WordCase{"EmojiOutsideTheBmp", QStringLiteral("Smile 😀 then wave 👋 goodbye"),
                 {"Smile", "😀", "then", "wave", "👋", "goodbye"}},
        WordCase{"CrLfLineEnds", QStringLiteral("First line\r\nsecond line\r\nthird"),
                 {"First", "line", "second", "line", "third"}},
        WordCase{"ZeroCharacterInside", QStringView(u"before\0after end", 16).toString(), {"before", "after", "end"}},
        WordCase{"Empty", QString(), {}}),
    [](const testing::TestParamInfo<WordCase> &info) { return info.param.name; });

TEST(SpeechWordsLong, PositionsHoldAcrossPiecesOfALongText)
{
    // Long enough to be spoken in several pieces; the emoji shift code points against UTF-16 units.
    const QStringList vocabulary = {QStringLiteral("apple"), QStringLiteral("river"), QStringLiteral("garden"),
                                    QStringLiteral("😀"), QStringLiteral("window")};
    QString text;
    // i % 5 picks the vocabulary entry, so "😀" is every fifth word, and i % 40 == 39 puts ".\n"
    // after words 39, 79, and so on. The loop stops as soon as the size reaches 9000, and the last
    // piece can run past that.
    for (int i = 0; text.size() < 9000; ++i)
        text += vocabulary[i % vocabulary.size()] + (i % 40 == 39 ? QStringLiteral(".\n") : QStringLiteral(" "));
    text += QStringLiteral("finale");
    const Words w = wordsOf(text, 400);
    ASSERT_TRUE(w.error.isEmpty());
    // Five words and their separators take 29 units, so about 9000 / 29 × 5 ≈ 1550 words are
    // spoken. More than 1000 is therefore a loose lower bound.
    ASSERT_GT(w.texts.size(), 1000);
    EXPECT_EQ(w.texts.last(), u"finale");
    // This covers every range except the last. contains() needs an exact match, so a range shifted
    // by even one unit, such as half an emoji, fails.
    for (const QString &word : w.texts.first(w.texts.size() - 1))
        ASSERT_TRUE(vocabulary.contains(word)) << word.toStdString();
}

namespace {

// Speaks a fixed 40-word passage at the given rate and turns the pace into words per minute: word
// events × 60 × speechSampleRate() / total samples. Pauses count in the total. For example, 40
// events in audio 30 s long give 40 × 60 / 30 = 80.
double wordsPerMinute(int rate)
{
    const QString text = QStringLiteral(
        "The quick brown fox jumps over the lazy dog while the children read their books aloud in "
        "the quiet library near the river. Every morning the baker opens his shop and sells fresh "
        "bread to the people of the town.");
    const Words w = wordsOf(text, rate);
    return w.texts.size() * 60.0 * speechSampleRate() / double(w.samples);
}

} // namespace

TEST(SpeechRates, BelowEspeaksMinimumTheWordsPerMinuteFollowTheRate)
{
    // Each rate must be measured within 15% of itself; for example, 60 accepts anything from 51 to
    // 69.
    for (int rate : {50, 60, 70, 79}) {
        const double wpm = wordsPerMinute(rate);
        EXPECT_NEAR(wpm, rate, rate * 0.15) << "rate " << rate;
    }
}

TEST(SpeechRates, EveryStepOfTheRateIsDistinct)
{
    double previous = 0;
    // The list includes the close neighbours 50 and 51, and 78, 79 and 80. previous starts at 0,
    // so the first rate only needs a positive pace, and each later rate must measure strictly
    // faster.
    for (int rate : {50, 51, 65, 78, 79, 80, 120, 150, 250, 400}) {
        const double wpm = wordsPerMinute(rate);
        EXPECT_GT(wpm, previous) << "rate " << rate;
        previous = wpm;
    }
}
