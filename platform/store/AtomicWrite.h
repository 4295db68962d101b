#pragma once

#include <functional>
#include <string>

namespace mj {

// Replaces path with text so that a crash leaves either the old or the new file, never a mix:
// writes tempPath (same folder), syncs it, renames it over path, then syncs the folder.
// beforeReplace runs between the sync and the rename; returning false abandons the write there,
// leaving the temp file behind as a crash would. Returns false on any failure, with errno telling why; never
// throws.
bool WriteAtomically(const std::string& path, const std::string& tempPath, const std::string& text,
                     const std::function<bool()>& beforeReplace = {});

}  // namespace mj
