#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

#include <nlohmann/json.hpp>

#include "animphys_load_context.h"

namespace mj::fuzz {

// The readers these functions register, as the engine gathers them.
ComponentReaders ReadersOf(std::initializer_list<void (*)(ComponentReaders&)> registers);

// The fuzzer's bytes as one component's JSON object, of its own "type" when that names one of the
// readers, else of the fallback type; nothing for text the scene loader refuses before any reader
// sees it (not JSON, not an object, nested past its limit).
std::optional<nlohmann::json> ComponentJson(const uint8_t* data, size_t size, const ComponentReaders& readers,
                                            const char* fallbackType);

// Reads the component as the scene loader does; false when the reader refused the data by name (a
// ContentError, or a json error the loader turns into one). Any other exception is a fault.
bool ReadLikeTheLoader(const ComponentReaders& readers, Node& node, const nlohmann::json& data,
                       test_support::FakeLoadContext& ctx);

// Whether a node and everything under it sits at finite places, turns and sizes.
bool FiniteTransforms(const Node& node);

}  // namespace mj::fuzz
