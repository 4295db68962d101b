#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/Math.h"

namespace mj {

struct Time;

// One trace event: {"t": game seconds, "ev": name, ...fields}.
class TraceRecord {
  public:
    using Value = std::variant<std::string, double, long long, bool, std::vector<double>>;
    explicit TraceRecord(std::string ev) : _ev(std::move(ev)) {}
    TraceRecord& Add(std::string key, std::string value) { return Put(std::move(key), std::move(value)); }
    TraceRecord& Add(std::string key, const char* value) { return Put(std::move(key), std::string(value)); }
    TraceRecord& Add(std::string key, double value) { return Put(std::move(key), value); }
    TraceRecord& Add(std::string key, int value) { return Put(std::move(key), (long long)value); }
    TraceRecord& Add(std::string key, bool value) { return Put(std::move(key), value); }
    TraceRecord& Add(std::string key, Vec2 v) { return Put(std::move(key), std::vector<double>{v.x, v.y}); }
    TraceRecord& Add(std::string key, Vec3 v) {
        return Put(std::move(key), std::vector<double>{v.x, v.y, v.z});
    }
    const std::string& Ev() const { return _ev; }
    const std::vector<std::pair<std::string, Value>>& Fields() const { return _fields; }

  private:
    TraceRecord& Put(std::string key, Value v) {
        _fields.emplace_back(std::move(key), std::move(v));
        return *this;
    }
    std::string _ev;
    std::vector<std::pair<std::string, Value>> _fields;
};

// JSON-lines trace of what the game does, for tests and tools. Without a file it does nothing.
class Trace {
  public:
    explicit Trace(const Time& time) : _time(&time) {}
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Throws std::runtime_error naming the path when the file can not be made: a run asked to
    // record must not run unrecorded.
    void Open(const std::string& path);
    bool IsOpen() const { return _file != nullptr; }
    // Also keeps every line in memory (for tests); null stops that.
    void Capture(std::vector<std::string>* lines) { _capture = lines; }
    void Emit(const TraceRecord& record);
    // The line Emit writes, for tests.
    std::string Format(const TraceRecord& record) const;
    // Why a line could not be written (a full disk), or empty while every one was.
    const std::string& WriteError() const { return _writeError; }
    const std::string& Path() const { return _path; }

  private:
    const Time* _time;
    std::FILE* _file = nullptr;
    std::string _path;
    std::string _writeError;
    std::vector<std::string>* _capture = nullptr;
};

}  // namespace mj
