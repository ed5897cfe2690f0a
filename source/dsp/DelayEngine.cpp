#include "DelayEngine.h"

#include "PanGains.h"

#if defined(__SSE2__)
    #include <emmintrin.h>
#endif

#include <cmath>

namespace
{
// A non-finite sample, from the input or from a loop that overflowed, would otherwise
// circulate for ever and keep the output silent or broken until the plug-in is reloaded;
// it is dropped from the line instead. Finite samples pass untouched.
template <typename SampleType>
SampleType finiteOrSilence (SampleType x) noexcept
{
    return std::isfinite (x) ? x : SampleType (0);
}

// written[i] = delayed[i] x gain + written[i], non-finite results silenced: the feedback
// of a run whose reads are not among its writes, as a loop the compiler vectorises.
template <typename SampleType>
void feedBack (SampleType* __restrict written, const SampleType* __restrict delayed, SampleType gain, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        written[i] = finiteOrSilence (delayed[i] * gain + written[i]);
}

// The filter's exponent inputs: clamp (clamp (lfo, -1, 1) + cutoff, 0, 1) per sample, in
// place over the LFO outputs. Two at a time with SSE2, whose max (lo, v) and min (hi, v)
// pick exactly as the clamps do (NaN included); the compiler keeps the clamps' branches.
inline void exponentInputs (double* __restrict lfoThenExponents, const float* __restrict cutoffs, int count) noexcept
{
    int i = 0;
#if defined(__SSE2__)
    const __m128d minusOne = _mm_set1_pd (-1.0), zero = _mm_setzero_pd(), one = _mm_set1_pd (1.0);
    for (; i + 2 <= count; i += 2)
    {
        const __m128d modulation = _mm_min_pd (one, _mm_max_pd (minusOne, _mm_loadu_pd (lfoThenExponents + i)));
        const __m128d cutoff = _mm_set_pd (static_cast<double> (cutoffs[i + 1]), static_cast<double> (cutoffs[i]));
        _mm_storeu_pd (lfoThenExponents + i, _mm_min_pd (one, _mm_max_pd (zero, _mm_add_pd (modulation, cutoff))));
    }
#endif
    for (; i < count; ++i)
    {
        const double modulation = juce::jlimit (-1.0, 1.0, lfoThenExponents[i]);
        lfoThenExponents[i] = juce::jlimit (0.0, 1.0, modulation + static_cast<double> (cutoffs[i]));
    }
}

// Copies count samples starting at start of a circular line, in at most two runs.
template <typename SampleType>
void copyFromCircular (SampleType* destination, const SampleType* line, int start, int count, int lineLength) noexcept
{
    const int firstRun = std::min (count, lineLength - start);
    juce::FloatVectorOperations::copy (destination, line + start, firstRun);
    if (firstRun < count)
        juce::FloatVectorOperations::copy (destination + firstRun, line, count - firstRun);
}
} // namespace

DelayEngine::DelayEngine()
{
    // Float is what nearly every host uses: its lines are there from the start, so a host
    // that processes before prepareToPlay is served too.
    delayBuffer.setSize (1, maxDelaySamples);
    delayBuffer.clear();
    lockBuffer.setSize (1, maxDelaySamples);
    lockBuffer.clear();

    // Until the host prepares us, hold blocks of up to 2 x 512 samples, so a host that
    // processes before prepareToPlay never meets empty scratch buffers.
    sizeBlockBuffers (2 * 512);
}

void DelayEngine::sizeBlockBuffers (int capacity)
{
    if (readBuffer.getNumSamples() != capacity)
    {
        readBuffer.setSize (1, capacity);
        readBufferDouble.setSize (1, capacity);
        conversion.setSize (2, capacity);
        conversionDouble.setSize (2, capacity);
        panModulation.resize ((size_t) capacity);
        filterModulation.resize ((size_t) capacity);
        for (auto* values : { &mixValues, &panValues, &dryGains, &leftWetGains, &rightWetGains, &filteredWet, &cutoffValues, &filterGains,
                             &filterDampingPlusGains, &filterDenominators })
            values->resize ((size_t) capacity);
        filteredWetDouble.resize ((size_t) capacity);
    }
    readBuffer.clear();
    readBufferDouble.clear();
}

template <typename SampleType>
void DelayEngine::moveLinesTo()
{
    auto to = lines<SampleType>();
    if (to.delay.getNumSamples() == maxDelaySamples)
        return;

    using Other = std::conditional_t<std::is_same_v<SampleType, float>, double, float>;
    auto from = lines<Other>();

    to.delay.setSize (1, maxDelaySamples);
    const auto* source = from.delay.getReadPointer (0);
    auto* destination = to.delay.getWritePointer (0);
    for (int i = 0; i < maxDelaySamples; ++i)
        destination[i] = finiteOrSilence (static_cast<SampleType> (source[i]));

    // The lock captures afresh after every prepare, so its old loop need not move.
    to.lock.setSize (1, maxDelaySamples);
    to.lock.clear();

    from.delay = juce::AudioBuffer<Other>();
    from.lock = juce::AudioBuffer<Other>();
}

void DelayEngine::prepare (double sampleRate, int blockSize, bool doublePrecision)
{
    // Twice the announced block; the cap keeps a block within the line (one wrap at most).
    sizeBlockBuffers (2 * juce::jlimit (1, maxDelaySamples / 2, blockSize));

    if (doublePrecision)
        moveLinesTo<double>();
    else
        moveLinesTo<float>();

    lockCaptureArmed = true;
    filter.setSampleRate (static_cast<float> (sampleRate));
    currentSampleRate = sampleRate;

    for (auto* binding : { params.panLfo, params.filterLfo })
        if (binding != nullptr)
            binding->lfo.prepare (sampleRate);
}

int DelayEngine::computeDelayInSamples (double bpm, double sampleRate, int timeIndex,
                                        int multiplierIndex, int typeIndex) noexcept
{
    const float d = divisionFactors[(size_t) juce::jlimit (0, (int) divisionFactors.size() - 1, timeIndex)];
    const float m = static_cast<float> (juce::jlimit (0, 3, multiplierIndex) + 1);
    const float t = typeFactors[(size_t) juce::jlimit (0, (int) typeFactors.size() - 1, typeIndex)];
    const float q = (d / m) / t;

    const double samples = (30.0 / bpm) / static_cast<double> (q) * sampleRate;

    // Compare before converting: a very slow tempo would overflow the integer.
    if (! (samples < static_cast<double> (maxDelaySamples)))
        return std::isnan (samples) ? 1 : maxDelaySamples;
    if (samples < 1.0)
        return 1;
    return static_cast<int> (samples);
}

template <typename SampleType>
DelayEngine::Lines<SampleType> DelayEngine::lines() noexcept
{
    if constexpr (std::is_same_v<SampleType, float>)
        return { delayBuffer, readBuffer, lockBuffer };
    else
        return { delayBufferDouble, readBufferDouble, lockBufferDouble };
}

template <typename SampleType>
juce::AudioBuffer<SampleType>& DelayEngine::conversionBuffer() noexcept
{
    if constexpr (std::is_same_v<SampleType, float>)
        return conversion;
    else
        return conversionDouble;
}

template <typename SampleType>
SampleType* DelayEngine::filteredWetBlock() noexcept
{
    if constexpr (std::is_same_v<SampleType, float>)
        return filteredWet.data();
    else
        return filteredWetDouble.data();
}

template <typename SampleType, typename Math>
void DelayEngine::processConverted (SampleType* const* channels, int numInputChannels, int numOutputChannels,
                                    int numSamples, double bpm) noexcept
{
    using Other = std::conditional_t<std::is_same_v<SampleType, float>, double, float>;
    auto& buffer = conversionBuffer<Other>();
    const int used = std::min (2, std::max (numInputChannels, numOutputChannels));

    Other* converted[2] = { nullptr, nullptr };
    for (int c = 0; c < used; ++c)
    {
        if (channels[c] == nullptr)
            continue;
        converted[c] = buffer.getWritePointer (c);
        for (int i = 0; i < numSamples; ++i)
            converted[c][i] = static_cast<Other> (channels[c][i]);
    }

    process<Other, Math> (converted, numInputChannels, numOutputChannels, numSamples, bpm);

    for (int c = 0; c < std::min (used, numOutputChannels); ++c)
        if (channels[c] != nullptr)
            for (int i = 0; i < numSamples; ++i)
                channels[c][i] = static_cast<SampleType> (converted[c][i]);
}

int DelayEngine::readStart() const noexcept
{
    const int r = writePosition - delayInSamples;
    return r < 0 ? r + maxDelaySamples : r;
}

template <typename SampleType, typename Math>
void DelayEngine::process (SampleType* const* channels, int numInputChannels, int numOutputChannels,
                           int numSamples, double bpm) noexcept
{
    jassert (numSamples > 0 && numSamples <= maxBlockSize());

    if (lines<SampleType>().delay.getNumSamples() == 0)
    {
        processConverted<SampleType, Math> (channels, numInputChannels, numOutputChannels, numSamples, bpm);
        return;
    }

    delayInSamples = computeDelayInSamples (bpm, currentSampleRate, params.delayTime->getIndex(),
                                            params.delayMultiplier->getIndex(), params.delayType->getIndex());

    writeInput (channels, numInputChannels, numSamples);
    const bool wetFromLine = fillReadBuffer<SampleType> (numSamples);

    params.filterLfo->updateFromParameters (bpm, 0.5f);

    const float cutoffTarget = params.cutoff->get() / 100.0f;
    BlockRamps::Multiplicative cutoffRamp (lastCutoff, cutoffTarget, numSamples);
    lastCutoff = cutoffTarget;

    params.panLfo->updateFromParameters (bpm, 1.0f);

    const bool filterOnOutput = params.filterPosition->getIndex() == 1;
    const int filterType = params.filterType->getIndex();
    if (! filterOnOutput && filterType >= 1 && filterType <= 3)
    {
        runFilteredFeedbackLoop<SampleType, Math> (numSamples, filterType, cutoffRamp);
    }
    else
    {
        // Modulation: both LFOs move on every sample whatever the filter does, and neither
        // depends on the audio, so the whole block of both is computed first, side by side.
        qm::Legacy::LFO::renderPair<Math> (params.panLfo->lfo, panModulation.data(), params.filterLfo->lfo,
                                           filterModulation.data(), numSamples);
        runFeedbackLoop<SampleType, Math> (numSamples, ! filterOnOutput, cutoffRamp);
    }

    if (wetFromLine && delayInSamples < numSamples)
        rereadFedBackWet<SampleType> (numSamples);

    runOutputStage<SampleType, Math> (channels, numOutputChannels, numSamples, filterOnOutput, cutoffRamp);

    writePosition = (writePosition + numSamples) % maxDelaySamples;
}

template <typename SampleType>
void DelayEngine::writeInput (SampleType* const* channels, int numInputChannels, int numSamples) noexcept
{
    if (numInputChannels <= 0)
        return;

    auto* line = lines<SampleType>().delay.getWritePointer (0);

    // Stereo is summed as half of each side, so identical sides match a mono input's level.
    auto writeRun = [&] (int lineStart, int inputStart, int count) {
        auto* destination = line + lineStart;
        if (numInputChannels >= 2)
        {
            juce::FloatVectorOperations::copyWithMultiply (destination, channels[0] + inputStart, SampleType (0.5), count);
            juce::FloatVectorOperations::addWithMultiply (destination, channels[1] + inputStart, SampleType (0.5), count);
        }
        else
        {
            juce::FloatVectorOperations::copy (destination, channels[0] + inputStart, count);
        }
    };

    const int firstRun = std::min (numSamples, maxDelaySamples - writePosition);
    writeRun (writePosition, 0, firstRun);
    if (firstRun < numSamples)
        writeRun (0, firstRun, numSamples - firstRun);
}

template <typename SampleType>
bool DelayEngine::fillReadBuffer (int numSamples) noexcept
{
    auto* read = lines<SampleType>().read.getWritePointer (0);
    const auto* line = lines<SampleType>().delay.getReadPointer (0);
    const int lockChoice = params.feedbackBufferLock->getIndex();

    if (lockChoice <= 0 || lockChoice >= (int) lockFactors.size())
    {
        copyFromCircular (read, line, readStart(), numSamples, maxDelaySamples);
        lockCaptureArmed = true;
        return true;
    }

    const auto lockLength = static_cast<int> (static_cast<float> (delayInSamples) * lockFactors[(size_t) lockChoice]);
    auto* lock = lines<SampleType>().lock.getWritePointer (0);

    if (lockCaptureArmed)
    {
        if (lockLength > 0)
            copyFromCircular (lock, line, readStart(), lockLength, maxDelaySamples);
        lockPosition = 0;
        lockCaptureArmed = false;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        read[i] = lock[lockPosition];
        lockPosition = lockPosition + 1 < lockLength ? lockPosition + 1 : 0;
    }
    return false;
}

template <typename SampleType>
void DelayEngine::rereadFedBackWet (int numSamples) noexcept
{
    // The wet sample i reads the line at w - delay + i. From i = delay on, that is a sample
    // of this very block, which the feedback loop has since written with its repeats (the
    // loop itself reads it back exactly). Reading those again after the loop gives every
    // sample the wet signal a host with blocks no longer than the delay would hear, so the
    // sound does not depend on the host's buffer size.
    auto* read = lines<SampleType>().read.getWritePointer (0);
    const auto* line = lines<SampleType>().delay.getReadPointer (0);
    copyFromCircular (read + delayInSamples, line, writePosition, numSamples - delayInSamples, maxDelaySamples);
}

template <typename SampleType>
SampleType DelayEngine::limitSample (SampleType x) noexcept
{
    // In the float path the thresholds are floats: exactly 0.975f passes untouched.
    constexpr auto threshold = static_cast<SampleType> (0.975);

    if (std::abs (x) > SampleType (1))
    {
        limiterActive.store (true);
        return x > SampleType (0) ? SampleType (1) : SampleType (-1);
    }
    if (x > threshold)
    {
        limiterActive.store (true);
        return x - static_cast<SampleType> (std::exp (200.0 * static_cast<double> (x) - 205.3));
    }
    if (x < -threshold)
    {
        limiterActive.store (true);
        return x + static_cast<SampleType> (std::exp (-200.0 * static_cast<double> (x) - 205.3));
    }
    return x;
}

template <typename SampleType>
inline void DelayEngine::storeFeedback (SampleType* line, SampleType x, bool limiterOn, int& w, int& r) noexcept
{
    if (limiterOn)
        x = limitSample (x);
    line[w] = finiteOrSilence (x);
    if (++w == maxDelaySamples)
        w = 0;
    if (++r == maxDelaySamples)
        r = 0;
}

template <typename SampleType, typename Math>
void DelayEngine::runFeedbackLoop (int numSamples, bool filterInLoop, BlockRamps::Multiplicative& cutoffRamp) noexcept
{
    auto* line = lines<SampleType>().delay.getWritePointer (0);
    const auto gain = static_cast<SampleType> (params.feedback->get() / 100.0f);
    const bool limiterOn = params.feedbackLimiter->get();

    int w = writePosition;
    int r = readStart();

    // Without the filter in the loop (and with the read not wrapping onto this block's
    // writes), a run of at most the delay's length reads no sample written in that run: each
    // run is then a plain vector multiply-add, with the same per-sample arithmetic, and a
    // later run reads what the earlier ones wrote. A delay of a block or more is one run.
    if (! filterInLoop && delayInSamples <= maxDelaySamples - numSamples)
    {
        for (int done = 0; done < numSamples;)
        {
            const int run = std::min ({ numSamples - done, delayInSamples, maxDelaySamples - w, maxDelaySamples - r });
            if (limiterOn)
                for (int i = 0; i < run; ++i)
                    line[w + i] = finiteOrSilence (limitSample (line[r + i] * gain + line[w + i]));
            else
                feedBack (line + w, line + r, gain, run);

            done += run;
            w = (w + run) % maxDelaySamples;
            r = (r + run) % maxDelaySamples;
        }
        return;
    }

    // The modulation and the filter's coefficients do not depend on the audio: they are
    // all computed first, so the serial loop below holds only the filter's state update.
    const auto coefficients = filterCoefficients();
    if (filterInLoop)
        computeFilterCoefficients<Math> (numSamples, cutoffRamp);

    // r trails w by the delay, so once i reaches the delay the loop reads what it wrote
    // earlier in this block: the recursion is exact for any delay of one sample or more.
    auto filterState = filter.state();
    const bool filtering = filterInLoop && filter.active;
    const bool roundingOnly = filterInLoop && ! filter.active; // "None" passes the sample as float
    const int response = filter.response;
    for (int i = 0; i < numSamples; ++i)
    {
        SampleType x = line[r] * gain + line[w];

        if (filtering)
            x = static_cast<SampleType> (
                StateVariableFilter::processSample (static_cast<float> (x), coefficients.at (i, response), filterState));
        else if (roundingOnly)
            x = static_cast<SampleType> (static_cast<float> (x));

        storeFeedback (line, x, limiterOn, w, r);
    }
    filter.setState (filterState);
}

template <typename SampleType, typename Math>
void DelayEngine::runFilteredFeedbackLoop (int numSamples, int filterTypeIndex,
                                           BlockRamps::Multiplicative& cutoffRamp) noexcept
{
    // Three serial chains meet here: the filter's state update and the two LFO glides. Each
    // is a chain of dependent operations per sample, independent of the others, so one loop
    // runs them side by side: the filter on this chunk's samples, the pan LFO on the same
    // samples and the filter LFO on the next chunk's, whose coefficients are computed (as
    // vector loops) before that chunk is filtered. Every value is computed exactly as in
    // separate passes; only the order of independent work differs.
    constexpr int chunk = 64;

    auto* line = lines<SampleType>().delay.getWritePointer (0);
    const auto gain = static_cast<SampleType> (params.feedback->get() / 100.0f);
    const bool limiterOn = params.feedbackLimiter->get();
    const float resonance = params.resonance->get();
    int w = writePosition;
    int r = readStart();

    qm::Legacy::LFOStepper<Math> panStepper (params.panLfo->lfo), filterStepper (params.filterLfo->lfo);
    double* __restrict panValues = panModulation.data();
    double* __restrict exponents = filterModulation.data();
    const auto coefficients = filterCoefficients();

    // The response, and the rate and Q terms every coefficient uses; the cutoff is set for
    // the block's last sample at the end.
    filter.setParameters<Math> (filterTypeIndex - 1, filter.cutoff, resonance);
    filter.updateRateAndQTerms();

    // The first chunk's filter LFO and coefficients.
    const int firstCount = std::min (chunk, numSamples);
    for (int i = 0; i < firstCount; ++i)
    {
        exponents[i] = filterStepper.output();
        filterStepper.advance();
    }
    computeCoefficientsOf<Math> (0, firstCount, cutoffRamp);

    auto filterState = filter.state();
    const int response = filter.response;
    for (int start = 0; start < numSamples; start += chunk)
    {
        const int count = std::min (chunk, numSamples - start);
        const int next = start + count;
        const int nextCount = std::min (chunk, numSamples - next);

        for (int i = 0; i < count; ++i)
        {
            SampleType x = line[r] * gain + line[w];
            x = static_cast<SampleType> (StateVariableFilter::processSample (
                static_cast<float> (x), coefficients.at (start + i, response), filterState));
            storeFeedback (line, x, limiterOn, w, r);

            panValues[start + i] = panStepper.output();
            panStepper.advance();
            if (i < nextCount)
            {
                exponents[next + i] = filterStepper.output();
                filterStepper.advance();
            }
        }

        if (nextCount > 0)
            computeCoefficientsOf<Math> (next, nextCount, cutoffRamp);
    }
    filter.setState (filterState);
    panStepper.storeBack();
    filterStepper.storeBack();

    // The filter as setting it for the block's last sample leaves it.
    filter.setParameters<Math> (filterTypeIndex - 1, Math::cutoffHz (exponents[numSamples - 1]), resonance);
    filter.updateRateAndQTerms();
    lastExponentInput = exponents[numSamples - 1];
    lastCutoffHz = filter.cutoff;
}

template <typename Math>
void DelayEngine::computeCoefficientsOf (int start, int count, BlockRamps::Multiplicative& cutoffRamp) noexcept
{
    double* exponents = filterModulation.data() + start;
    float* cutoffs = cutoffValues.data() + start;
    const auto all = filterCoefficients();
    const StateVariableFilter::CoefficientArrays these { all.g + start, all.dampingPlusG + start, all.denominator + start };

    cutoffRamp.fill (cutoffs, count);
    exponentInputs (exponents, cutoffs, count);
    Math::cutoffHzBlock (exponents, cutoffs, count);
    filter.coefficientsFor<Math> (cutoffs, these, count);
}

namespace
{
// One output channel: dry x its gain + wet x its gain, in place; a straight loop the
// compiler vectorises.
template <typename SampleType>
void mixChannel (SampleType* __restrict channel, const float* __restrict dryGain, const float* __restrict wetGain,
                 const SampleType* __restrict wet, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        channel[i] = channel[i] * static_cast<SampleType> (dryGain[i]) + static_cast<SampleType> (wetGain[i]) * wet[i];
}
} // namespace

template <typename SampleType, typename Math>
void DelayEngine::runOutputStage (SampleType* const* channels, int numOutputChannels, int numSamples,
                                  bool filterOnOutput, BlockRamps::Multiplicative& cutoffRamp) noexcept
{
    const float mixTarget = params.mixAmount->get() / 100.0f;
    BlockRamps::Linear mixRamp (lastMix, mixTarget, numSamples);
    lastMix = mixTarget;

    const float panTarget = params.pan->get() / 100.0f;
    BlockRamps::Linear panRamp (lastPan, panTarget, numSamples);
    lastPan = panTarget;

    const SampleType* wet = lines<SampleType>().read.getReadPointer (0);
    auto* left = numOutputChannels > 0 ? channels[0] : nullptr;
    auto* right = numOutputChannels > 1 ? channels[1] : nullptr;

    // Filter: a serial pass over the wet block when it runs here. "None" after the loop
    // passes the wet signal, rounded to float as the filter's input would be.
    const int filterType = params.filterType->getIndex();
    if (filterOnOutput)
    {
        SampleType* __restrict filtered = filteredWetBlock<SampleType>();
        const double* filterModulationValues = filterModulation.data();
        if (filterType >= 1 && filterType <= 3)
        {
            auto filterState = filter.state();
            for (int i = 0; i < numSamples; ++i)
            {
                updateFilter<Math> (cutoffRamp.next(), filterModulationValues[i]);
                filtered[i] = static_cast<float> (
                    StateVariableFilter::processSample (static_cast<float> (wet[i]), filter.coefficients(), filterState));
            }
            filter.setState (filterState);
            wet = filtered;
        }
        else
        {
            filter.active = false;
            if constexpr (! std::is_same_v<SampleType, float>)
            {
                for (int i = 0; i < numSamples; ++i)
                    filtered[i] = static_cast<float> (wet[i]);
                wet = filtered;
            }
        }
    }

    if (left == nullptr)
        return;

    // Gains: the ramps, the pan LFO and the pan law, per sample into arrays.
    float* __restrict mix = mixValues.data();
    float* __restrict panPositions = panValues.data();
    mixRamp.fill (mix, numSamples);
    panRamp.fill (panPositions, numSamples);

    const float* dry = dryGains.data();
    const float* leftWet = leftWetGains.data();
    const float* rightWet = rightWetGains.data();
    PanGains::compute (mix, panPositions, panModulation.data(), { dryGains.data(), leftWetGains.data(), rightWetGains.data() },
                       numSamples);

    // Mix: dry x (1 - m) + wet x gain, per channel. Each channel's dry input is read just
    // before it is overwritten, so the two channels may even share one buffer.
    if (right == nullptr || right == left)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const SampleType dryLeft = left[i];
            const SampleType dryRight = right != nullptr ? right[i] : SampleType (0);
            left[i] = dryLeft * static_cast<SampleType> (dry[i]) + static_cast<SampleType> (leftWet[i]) * wet[i];
            if (right != nullptr)
                right[i] = dryRight * static_cast<SampleType> (dry[i]) + static_cast<SampleType> (rightWet[i]) * wet[i];
        }
        return;
    }

    mixChannel (left, dry, leftWet, wet, numSamples);
    mixChannel (right, dry, rightWet, wet, numSamples);
}

template <typename Math>
void DelayEngine::computeFilterCoefficients (int numSamples, BlockRamps::Multiplicative& cutoffRamp) noexcept
{
    // Restrict: the stores into the block arrays never touch the LFO's or the filter's
    // members, so those stay in registers through the loops.
    const int type = params.filterType->getIndex();

    if (type < 1 || type > 3)
    {
        // "None": the filter passes.
        filter.active = false;
        return;
    }

    // The exponent input of every sample, over the filter LFO's output in place.
    double* __restrict exponents = filterModulation.data();
    float* __restrict cutoffs = cutoffValues.data();
    cutoffRamp.fill (cutoffs, numSamples);
    exponentInputs (exponents, cutoffs, numSamples);

    // Coefficients: independent per sample, the same arithmetic as setParameters.
    filter.setParameters<Math> (type - 1, Math::cutoffHz (exponents[numSamples - 1]), params.resonance->get());
    filter.updateRateAndQTerms();
    Math::cutoffHzBlock (exponents, cutoffs, numSamples);
    filter.coefficientsFor<Math> (cutoffs, filterCoefficients(), numSamples);

    lastExponentInput = exponents[numSamples - 1];
    lastCutoffHz = filter.cutoff;
}

template <typename Math>
void DelayEngine::setFilterFrom (int filterTypeIndex, float c, double lfoOutput) noexcept
{
    const double modulation = juce::jlimit (-1.0, 1.0, lfoOutput);
    const double exponentInput = juce::jlimit (0.0, 1.0, modulation + static_cast<double> (c));

    if (exponentInput != lastExponentInput)
    {
        lastExponentInput = exponentInput;
        lastCutoffHz = Math::cutoffHz (exponentInput);
    }

    filter.setParameters<Math> (filterTypeIndex - 1, lastCutoffHz, params.resonance->get());
}

template void DelayEngine::process<float, FastMath> (float* const*, int, int, int, double) noexcept;
template void DelayEngine::process<double, FastMath> (double* const*, int, int, int, double) noexcept;
template void DelayEngine::process<float, ExactMath> (float* const*, int, int, int, double) noexcept;
template void DelayEngine::process<double, ExactMath> (double* const*, int, int, int, double) noexcept;
template float DelayEngine::limitSample<float> (float) noexcept;
template double DelayEngine::limitSample<double> (double) noexcept;
