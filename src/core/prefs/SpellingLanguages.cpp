/*
 * Looks up the seven spelling languages by code, ignoring letter case, and builds their menu
 * captions.
 */
#include "prefs/SpellingLanguages.h"

namespace parlavox::prefs {

int findSpellingLanguage(QStringView code)
{
    for (int i = 0; i < int(kSpellingLanguages.size()); ++i)
        if (code.compare(QLatin1String(kSpellingLanguages[i].code), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int spellingLanguageIndex(QStringView code)
{
    const int index = findSpellingLanguage(code);
    return index < 0 ? kUsEnglish : index;
}

QString spellingLanguageCaption(int index, bool chosen)
{
    // at() throws std::out_of_range for an index outside 0..6, such as -1 from
    // findSpellingLanguage.
    const QString caption = QString::fromLatin1(kSpellingLanguages.at(size_t(index)).caption);
    return chosen ? caption + QStringLiteral(" +") : caption;
}

} // namespace parlavox::prefs
