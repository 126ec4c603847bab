#include "VoiceOrder.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace parlavox {

namespace {

qsizetype indexOfLanguage(const QList<SpeechVoice> &voices, const QString &language)
{
    for (qsizetype i = 0; i < voices.size(); ++i) {
        if (voices[i].language.compare(language, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The voice of a language spoken in another region than the user's: the plain language ("de"),
// else its home region ("fr-fr"), else any region of it ("pt-br").
qsizetype indexOfLanguageAnyRegion(const QList<SpeechVoice> &voices, const QString &language)
{
    for (const QString &candidate : {language, language + u'-' + language}) {
        if (const qsizetype i = indexOfLanguage(voices, candidate); i >= 0)
            return i;
    }
    for (qsizetype i = 0; i < voices.size(); ++i) {
        if (voices[i].language.startsWith(language + u'-', Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

} // namespace

QList<SpeechVoice> voicesInLocaleOrder(QList<SpeechVoice> voices, const QString &localeName)
{
    QString full = localeName.section(u'.', 0, 0).section(u'@', 0, 0); // "de_AT.UTF-8" -> "de_AT"
    full.replace(u'_', u'-');
    const QString language = full.section(u'-', 0, 0);

    // By name as the user's language sorts (accents and case where a reader expects them).
    for (SpeechVoice &v : voices)
        v.name = v.name.trimmed();
    QCollator collator{QLocale(full.isEmpty() ? QStringLiteral("C") : full)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(voices.begin(), voices.end(),
                     [&](const SpeechVoice &a, const SpeechVoice &b) { return collator.compare(a.name, b.name) < 0; });

    qsizetype first = indexOfLanguage(voices, full);
    if (first < 0 && language.size() >= 2)
        first = indexOfLanguageAnyRegion(voices, language);
    if (first < 0)
        first = indexOfLanguage(voices, QStringLiteral("en-us"));
    if (first > 0)
        voices.move(first, 0);
    return voices;
}

} // namespace parlavox
