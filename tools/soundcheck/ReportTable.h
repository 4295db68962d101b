#pragma once

#include <ostream>
#include <string>

#include "ClipReport.h"

namespace mj::soundcheck {

// One clip's figures as a line of the table ReportHeader heads.
struct ReportLine {
    std::string name;
    std::string role;                     // empty when unknown
    double target = 0;                    // LUFS, when there is a role
    bool integrated = false;              // which loudness the target is for
    ClipKind kind = ClipKind::Recording;  // until a recipe says otherwise
    ClipReport report;
    double distortion = 0;  // dB under the signal; 0 when there was no reference
};

void PrintHeader(std::ostream& out);
void PrintLine(std::ostream& out, const ReportLine& line);

}  // namespace mj::soundcheck
