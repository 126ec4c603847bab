#pragma once

#include "EspeakEngine.h"

namespace parlavox {

// The voices sorted by their names (trimmed) as the language of `localeName` sorts them (as
// QLocale::name() gives it, e.g. "de_AT"), with the voice that fits the locale moved to the
// front: the voice of that language and region, else of that language in any region, else
// English (America).
QList<SpeechVoice> voicesInLocaleOrder(QList<SpeechVoice> voices, const QString &localeName);

} // namespace parlavox
