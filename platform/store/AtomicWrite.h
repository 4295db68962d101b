#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace mj {

// Replaces path with text so that a crash leaves either the old or the new file, never a mix:
// writes tempPath (same folder), syncs it, renames it over path, then syncs the folder.
// beforeReplace runs between the sync and the rename; returning false abandons the write there,
// leaving the temp file behind as a crash would. Returns false on any failure, with errno telling why; never
// throws.
bool WriteAtomically(const std::string& path, const std::string& tempPath, const std::string& text,
                     const std::function<bool()>& beforeReplace = {});

// Makes folder and its missing parents, syncing each parent that gains one, so that a file saved
// into a new folder is not lost with the folder on power loss. False, with error telling why, when
// no folder can be there (a plain file in its place or above it, no permission, no space).
bool MakeFolderDurably(const std::filesystem::path& folder, std::error_code& error);

}  // namespace mj
