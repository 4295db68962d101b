/*
 * Lays out clip figures as fixed-width text. The header's titles and the widths used for a row
 * match by hand, so a column changed in one has to change in the other. A row ends with the faults
 * found for the clip's kind, joined by commas, or "ok" when there are none.
 */
#include "ReportTable.h"

#include <iomanip>

namespace mj::soundcheck {

namespace {

void Column(std::ostream& out, double value, int width = 7) {
    out << std::setw(width) << std::fixed << std::setprecision(1) << value;
}

std::string Joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& f : faults) text += (text.empty() ? "" : ", ") + f;
    return text.empty() ? "ok" : text;
}

}  // namespace

void PrintHeader(std::ostream& out) {
    out << std::left << std::setw(30) << "clip" << std::setw(9) << "role" << std::right
        << " target   peak  tpeak  LUFS-I  LUFS-M  hp300M  loss  lead_ms  start    end  seam  worstJ      at "
           " full%"
           "  dist  verdict\n";
}

void PrintLine(std::ostream& out, const ReportLine& line) {
    const ClipReport& r = line.report;
    out << std::left << std::setw(30) << (line.name + (line.kind == ClipKind::Loop ? " (loop)" : ""))
        << std::setw(9) << (line.role.empty() ? "-" : line.role) << std::right;
    Column(out, line.target);
    // One character wide in all three cases, so the row stays aligned; with the 6 after it, it
    // fills the header's 7 for the peak.
    out << (line.role.empty() ? ' ' : (line.integrated ? 'I' : 'M'));
    Column(out, r.peakDb, 6);
    Column(out, r.truePeakDb);
    Column(out, r.loudness.integrated, 8);
    Column(out, r.loudness.momentaryMax, 8);
    Column(out, r.smallSpeaker.momentaryMax, 8);
    Column(out, r.loudness.momentaryMax - r.smallSpeaker.momentaryMax, 6);
    Column(out, r.leadingSilence * 1000, 9);
    // Fixed notation is still on from Column, and the precision of 3 holds for both steps until
    // the next Column call sets 1 again.
    out << std::setw(7) << std::setprecision(3) << r.startStep << std::setw(7) << r.endStep;
    Column(out, r.seamRatio, 6);
    Column(out, r.worstJumpRatio, 8);
    Column(out, r.worstJumpSeconds, 8);
    out << std::setw(7) << std::setprecision(2) << r.fullScaleShare * 100;
    Column(out, line.distortion, 6);
    out << "  " << Joined(Faults(r, line.kind)) << "\n";
}

}  // namespace mj::soundcheck
