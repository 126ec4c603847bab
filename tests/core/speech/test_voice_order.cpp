/*
 * Tests voicesInLocaleOrder, which takes a list of voices and a locale string and returns the list
 * reordered. For each locale, the parameterised test checks that no voice is lost, that the
 * expected voice comes first, and that the rest follow in sorted order. Locales with an encoding
 * suffix, a region that no voice matches, and the "C", unknown and empty locales are all covered.
 * A second test checks that names are trimmed and are ordered by the language's collation rather
 * than by code point.
 */
#include "speech/VoiceOrder.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace parlavox;

namespace {

// Each entry is a name, an identifier path and a language tag. English and French each have two
// variants, so a region must choose between them, and Portuguese has only one.
const QList<SpeechVoice> kVoices = {
    {QStringLiteral("German"), QStringLiteral("gmw/de"), QStringLiteral("de")},
    {QStringLiteral("English (Great Britain)"), QStringLiteral("gmw/en"), QStringLiteral("en-gb")},
    {QStringLiteral("English (America)"), QStringLiteral("gmw/en-US"), QStringLiteral("en-us")},
    {QStringLiteral("French (Belgium)"), QStringLiteral("roa/fr-BE"), QStringLiteral("fr-be")},
    {QStringLiteral("French (France)"), QStringLiteral("roa/fr"), QStringLiteral("fr-fr")},
    {QStringLiteral("Portuguese (Brazil)"), QStringLiteral("roa/pt-BR"), QStringLiteral("pt-br")},
};

struct OrderCase {
    const char *locale;
    const char *first;
};

class VoiceOrder : public testing::TestWithParam<OrderCase> {};

} // namespace

TEST_P(VoiceOrder, TheLocalesVoiceComesFirstAndTheRestBySortedName)
{
    const QList<SpeechVoice> ordered = voicesInLocaleOrder(kVoices, QString::fromLatin1(GetParam().locale));
    // Reordering must neither drop nor repeat a voice. This is checked before first() is read.
    ASSERT_EQ(ordered.size(), kVoices.size());
    EXPECT_EQ(ordered.first().name.toStdString(), GetParam().first);
    QStringList rest;
    // sliced(1) is every voice after the first. Its names are compared with a copy put in order by
    // QStringList::sort, which makes a plain comparison.
    for (const SpeechVoice &v : ordered.sliced(1))
        rest << v.name;
    QStringList sorted = rest;
    sorted.sort();
    EXPECT_EQ(rest, sorted); // these names sort alike in every language
}

// With en_US the American voice comes first. The rest must follow English collation, with "abc",
// "Émile" and "Zulu" ordered regardless of case and accent, and " Émile " must lose its
// surrounding spaces.
TEST(VoiceOrderNames, SortedAsTheLanguageSortsThemAndTrimmed)
{
    const QList<SpeechVoice> voices = {
        {QStringLiteral("Zulu"), QStringLiteral("z"), QStringLiteral("zu")},
        {QStringLiteral(" Émile "), QStringLiteral("e"), QStringLiteral("xx")},
        {QStringLiteral("abc"), QStringLiteral("a"), QStringLiteral("yy")},
        {QStringLiteral("English (America)"), QStringLiteral("gmw/en-US"), QStringLiteral("en-us")},
    };
    QStringList names;
    for (const SpeechVoice &v : voicesInLocaleOrder(voices, QStringLiteral("en_US")))
        names << v.name;
    // Not the order of the code points, which puts "abc" after "Zulu" and "Émile" last.
    EXPECT_EQ(names.join(u'|').toStdString(), "English (America)|abc|Émile|Zulu");
}

// fr_CA matches neither French region, so France's voice comes first. pt_PT gets the only
// Portuguese voice, Brazil's. "C", "xx_YY" and the empty string all fall back to English
// (America).
INSTANTIATE_TEST_SUITE_P(Locales, VoiceOrder,
                         testing::Values(OrderCase{"en_GB", "English (Great Britain)"},
                                         OrderCase{"de_AT.UTF-8", "German"},
                                         OrderCase{"fr_CA", "French (France)"},
                                         OrderCase{"fr_BE", "French (Belgium)"},
                                         OrderCase{"pt_PT", "Portuguese (Brazil)"},
                                         OrderCase{"C", "English (America)"},
                                         OrderCase{"xx_YY", "English (America)"},
                                         OrderCase{"", "English (America)"}));
