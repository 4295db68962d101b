/*
 * Measures one clip and judges the figures by what kind of clip it is. Examine fills a ClipReport
 * from the samples: levels, loudness, silence at the start, and steps that would be heard as
 * clicks. Faults reads that report alone and turns figures over their limits into messages.
 */
#include "ClipReport.h"

#include <algorithm>
#include <cmath>

#include "Jumps.h"
#include "TruePeak.h"

namespace mj::soundcheck {

namespace {

constexpr double AUDIBLE = 0.001;  // -60 dBFS

// Dividing the sample index by the channels gives its frame: index 5 in stereo is frame 2. When no
// sample is loud enough, the search stops at the end and the whole length counts as silence.
double LeadingSilence(const std::vector<float>& samples, int channels, int rate) {
    auto first = std::find_if(samples.begin(), samples.end(), [](float x) { return std::fabs(x) > AUDIBLE; });
    return double((first - samples.begin()) / channels) / rate;
}

double FullScaleShare(const std::vector<float>& samples) {
    if (samples.empty()) return 0;
    auto full =
        std::count_if(samples.begin(), samples.end(), [](float x) { return std::fabs(x) >= FULL_SCALE; });
    return double(full) / double(samples.size());
}

// Looks at each channel by itself and keeps the worst figure, so a click in one channel is not
// hidden by a smooth other one.
void ExamineSteps(const std::vector<float>& samples, int channels, int rate, ClipReport& report) {
    size_t n = size_t(channels), frames = samples.size() / n;
    for (size_t c = 0; c < n && frames > 0; ++c) {
        report.startStep = std::max(report.startStep, double(std::fabs(samples[c])));
        report.endStep = std::max(report.endStep, double(std::fabs(samples[(frames - 1) * n + c])));
        report.seamRatio = std::max(report.seamRatio, SeamJumpRatio(samples, n, c));
        Jump jump = WorstJump(samples, n, c);
        // The ratio and its time change together, so the time belongs to the worst jump: frame
        // 22050 at 44100 Hz is 0.5 s.
        if (jump.ratio > report.worstJumpRatio) {
            report.worstJumpRatio = jump.ratio;
            report.worstJumpSeconds = double(jump.frame) / rate;
        }
    }
}

}  // namespace

ClipReport Examine(const std::vector<float>& samples, int channels, int rate) {
    ClipReport report;
    // The steps below divide by the channel count; without channels the report keeps its starting
    // values, levels at -200 dB.
    if (channels <= 0) return report;
    double peak = 0;
    for (float x : samples) peak = std::max(peak, double(std::fabs(x)));
    report.peakDb = sfx::DecibelsOf(peak);
    report.truePeakDb = sfx::DecibelsOf(sfx::TruePeak(samples, channels));
    report.loudness = sfx::MeasureLoudness(samples, channels, rate);
    report.smallSpeaker = sfx::MeasureSmallSpeakerLoudness(samples, channels, rate);
    report.leadingSilence = LeadingSilence(samples, channels, rate);
    report.fullScaleShare = FullScaleShare(samples);
    ExamineSteps(samples, channels, rate, report);
    return report;
}

std::vector<std::string> Faults(const ClipReport& report, ClipKind kind) {
    std::vector<std::string> faults;
    if (kind == ClipKind::Loop && report.seamRatio > SEAM_RATIO) faults.push_back("click at the loop seam");
    if (kind == ClipKind::OneShot && report.startStep > CLICK_STEP) faults.push_back("click at the start");
    if (kind == ClipKind::OneShot && report.endStep > CLICK_STEP) faults.push_back("click at the end");
    if (report.fullScaleShare > 0) faults.push_back("samples at full scale");
    // Leaves 0.05 dB of room over the ceiling: a true peak of -0.96 dB passes and -0.94 does not.
    // A recording is not held to it, but samples at full scale count against any kind.
    if (kind != ClipKind::Recording && report.truePeakDb > sfx::TRUE_PEAK_CEILING_DB + 0.05)
        faults.push_back("true peak over -1 dBTP");
    return faults;
}

}  // namespace mj::soundcheck
