#pragma once

#include "EspeakEngine.h"

namespace parlavox {

// Moves to the front the voice that fits `localeName` (as QLocale::name() gives it, e.g. "de_AT"):
// the voice of that language and region, else of that language in any region, else English
// (America).
// The other voices keep their order.
QList<SpeechVoice> voicesInLocaleOrder(QList<SpeechVoice> voices, const QString &localeName);

} // namespace parlavox
