/*
 * Turns one voice description into mono samples. A plain voice follows its envelope to the end of
 * its release; a whole-loop voice is first retuned by SnappedToLoop, stays at level 1 and fills
 * the loop. VoiceSource makes the raw samples one at a time, then the voice's filters run over the
 * finished buffer, each on the result of the one before.
 */
#include "VoiceRenderer.h"

#include <cmath>
#include <numbers>

namespace mj::sfx {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr size_t FILTER_UPDATE_FRAMES = 16;

// Rounds a rate to a whole number of cycles in the given frames, at least one: 5.3 Hz over half a
// second is 2.65 cycles, so 3 cycles and 6 Hz. A rate of zero or less passes unchanged, which
// keeps a vibrato or tremolo that is off from being turned on.
double WholeCycles(double rate, double sampleRate, size_t frames) {
    if (rate <= 0) return rate;
    double seconds = double(frames) / sampleRate;
    return std::fmax(1.0, std::round(rate * seconds)) / seconds;
}

VoiceDesc SnappedToLoop(VoiceDesc voice, double sampleRate, size_t frames) {
    // The base frequency must be rounded before the partials, whose new ratios are taken against
    // it. In a loop of one second 100.4 Hz becomes 100, and a partial at ratio 1.503 goes from
    // 150.3 to 150 Hz, a ratio of 1.5.
    voice.freq = WholeCycles(voice.freq, sampleRate, frames);
    voice.vibratoRate = WholeCycles(voice.vibratoRate, sampleRate, frames);
    voice.tremoloRate = WholeCycles(voice.tremoloRate, sampleRate, frames);
    for (PartialDesc& partial : voice.partials) {
        partial.ratio = WholeCycles(voice.freq * partial.ratio, sampleRate, frames) / voice.freq;
        // A fading partial would be quieter at the loop's end than at its start; 0 turns the fade
        // off in VoiceSource::Next.
        partial.decay = 0;
    }
    voice.pitch = PitchCurve();
    return voice;
}

// Holds the description by reference, so that must outlive it. Oscillator 0 is the base tone and
// oscillator i + 1 belongs to partial i.
class VoiceSource {
  public:
    VoiceSource(const VoiceDesc& voice, double sampleRate) : _voice(voice), _rate(sampleRate) {
        _oscillators.emplace_back(voice.wave, voice.seed);
        for (size_t i = 0; i < voice.partials.size(); ++i) {
            _oscillators.emplace_back(voice.wave, voice.seed + uint32_t(i + 1) * 101u);
        }
        // The share of the frequency that the vibrato adds at its top: a depth of 12 semitones
        // gives 1, a doubling.
        _vibrato = std::pow(2.0, voice.vibratoDepth / 12.0) - 1.0;
    }

    float Next(double t) {
        double freq = _voice.freq * std::pow(2.0, _voice.pitch.Semitones(t) / 12.0);
        // Vibrato is linear in frequency so that whole vibrato cycles add no net phase.
        if (_voice.vibratoRate > 0) freq *= 1.0 + _vibrato * std::sin(TWO_PI * _voice.vibratoRate * t);
        double x = _oscillators[0].Next(freq, _rate);
        for (size_t i = 0; i < _voice.partials.size(); ++i) {
            const PartialDesc& p = _voice.partials[i];
            double fade = p.decay > 0 ? std::exp(-t / p.decay) : 1.0;
            x += p.gain * fade * _oscillators[i + 1].Next(freq * p.ratio, _rate);
        }
        // Dividing by tanh(drive) keeps an input of 1 at 1 while quieter input is lifted: with
        // drive 2, 0.5 comes out near 0.79.
        if (_voice.drive > 0) x = std::tanh(x * _voice.drive) / std::tanh(_voice.drive);
        if (_voice.tremoloRate > 0) {
            // The factor starts at 1 and dips to 1 - tremoloDepth halfway through a cycle.
            x *= 1.0 - _voice.tremoloDepth * 0.5 * (1.0 - std::cos(TWO_PI * _voice.tremoloRate * t));
        }
        return float(x * _voice.gain);
    }

  private:
    const VoiceDesc& _voice;
    double _rate;
    std::vector<Oscillator> _oscillators;
    double _vibrato = 0;
};

// Sweeps by equal ratios in equal times: from 200 to 800 Hz the halfway point is 400. After the
// duration the cutoff stays at the target, so the release is filtered there.
double CutoffAt(const FilterDesc& filter, double t, double duration) {
    if (filter.to <= 0 || duration <= 0) return filter.freq;
    return filter.freq * std::pow(filter.to / filter.freq, std::fmin(t / duration, 1.0));
}

void Filter(std::vector<float>& samples, const FilterDesc& desc, double duration, double sampleRate,
            bool aroundLoop) {
    Biquad filter;
    filter.Set(desc.type, desc.freq, desc.q, sampleRate);
    if (aroundLoop) {
        // One pass to settle the filter as if the loop had been playing already.
        for (float x : samples) filter.Process(x);
    }
    for (size_t i = 0; i < samples.size(); ++i) {
        // Around a loop the cutoff stays at desc.freq, since a sweep would not meet its own start
        // at the seam.
        if (!aroundLoop && i % FILTER_UPDATE_FRAMES == 0) {
            filter.Set(desc.type, CutoffAt(desc, double(i) / sampleRate, duration), desc.q, sampleRate);
        }
        samples[i] = filter.Process(samples[i]);
    }
}

}  // namespace

std::vector<float> RenderVoice(const VoiceDesc& desc, double sampleRate, size_t loopFrames) {
    bool whole = desc.wholeLoop && loopFrames > 0;
    VoiceDesc voice = whole ? SnappedToLoop(desc, sampleRate, loopFrames) : desc;
    // The extra frame puts the last sample at or past the end of the release: 0.75 s at 44100 Hz
    // gives 33076 frames, the last at 0.75 s.
    size_t frames =
        whole ? loopFrames : size_t(std::ceil((voice.duration + voice.envelope.release) * sampleRate)) + 1;
    std::vector<float> samples(frames);
    VoiceSource source(voice, sampleRate);
    for (size_t i = 0; i < frames; ++i) {
        double t = double(i) / sampleRate;
        double level = whole ? 1.0 : voice.envelope.Level(t, voice.duration);
        samples[i] = float(source.Next(t) * level);
    }
    for (const FilterDesc& filter : voice.filters) Filter(samples, filter, voice.duration, sampleRate, whole);
    return samples;
}

}  // namespace mj::sfx
