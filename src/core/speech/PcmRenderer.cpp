/*
 * Turns a render request and its callbacks into a SynthesisJob for the one EspeakEngine instance,
 * and turns the engine's error string into a Result. The sample rate and the load problem come
 * from that same instance.
 */
#include "PcmRenderer.h"

#include "EspeakEngine.h"

namespace parlavox {

Result renderSpeechToPcm(const PcmRenderRequest &request, const PcmRenderCallbacks &callbacks)
{
    SynthesisJob job;
    job.text = request.text;
    job.voiceIdentifier = request.voiceIdentifier;
    job.rateWpm = request.rateWpm;
    job.audio = callbacks.audio;
    // The word hook is set only when someone listens to words or progress. It captures the
    // callbacks by reference, which holds because render() runs within this call.
    if (callbacks.progress || callbacks.word)
        job.word = [&callbacks](const SpokenWord &word) {
            if (callbacks.word)
                callbacks.word(PcmWord{word.position, word.length, word.sample});
            if (callbacks.progress)
                callbacks.progress(word.position);
        };
    const QString error = EspeakEngine::instance().render(job);
    return error.isEmpty() ? Result() : Result::failure(error);
}

int speechSampleRate()
{
    return EspeakEngine::instance().sampleRate();
}

QString speechLoadProblem()
{
    return EspeakEngine::instance().loadProblem();
}

} // namespace parlavox
