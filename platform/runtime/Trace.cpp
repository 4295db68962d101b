/*
 * Writes each event as one JSON line to an open file, a capture list, or both. Emit formats the
 * record once for the two and remembers the first write failure instead of throwing it, while Open
 * throws at once.
 */
#include "Trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/Time.h"

namespace mj {

Trace::~Trace() {
    if (_file) std::fclose(_file);
}

void Trace::Open(const std::string& path) {
    if (_file) std::fclose(_file);
    _file = std::fopen(path.c_str(), "w");
    _path = path;
    _writeError.clear();
    if (!_file)
        throw std::runtime_error(path + ": can not open the trace file (" + std::strerror(errno) + ")");
}

std::string Trace::Format(const TraceRecord& record) const {
    nlohmann::ordered_json j;
    // Game time rounded to the millisecond keeps lines short and stable.
    j["t"] = std::round(_time->time * 1000.0) / 1000.0;
    j["ev"] = record.Ev();
    for (const auto& field : record.Fields())
        std::visit([&j, &key = field.first](auto& v) { j[key] = v; }, field.second);
    return j.dump();
}

void Trace::Emit(const TraceRecord& record) {
    if (!_file && !_capture) return;
    std::string line = Format(record);
    if (_capture) _capture->push_back(line);
    if (!_file) return;
    line.push_back('\n');
    // Cleared so that an errno left by earlier calls is not taken for the cause. Flushing each
    // line brings a failure up here rather than at close.
    errno = 0;
    bool written = std::fwrite(line.data(), 1, line.size(), _file) == line.size() && std::fflush(_file) == 0;
    if (!written && _writeError.empty()) _writeError = errno ? std::strerror(errno) : "a short write";
}

}  // namespace mj
