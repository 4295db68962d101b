#include "AtomicWrite.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace mj {

namespace {

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

bool WriteSynced(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable. Some file systems (and the browser's) cannot open or sync a
// folder; the data is already safe by then, so that is not a failure.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Removes a temp file that will not be used, keeping errno for the caller's message.
void Discard(const std::string& tempPath) {
    int error = errno;
    ::unlink(tempPath.c_str());
    errno = error;
}

}  // namespace

bool WriteAtomically(const std::string& path, const std::string& tempPath, const std::string& text,
                     const std::function<bool()>& beforeReplace) {
    if (!WriteSynced(tempPath, text)) {
        Discard(tempPath);
        return false;
    }
    if (beforeReplace && !beforeReplace()) return false;
    if (std::rename(tempPath.c_str(), path.c_str()) != 0) {
        Discard(tempPath);
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

bool MakeFolderDurably(const std::filesystem::path& folder, std::error_code& error) {
    namespace fs = std::filesystem;
    fs::file_status status = fs::status(folder, error);
    if (fs::is_directory(status)) return !error;
    if (fs::exists(status)) {
        error = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    fs::path parent = folder.parent_path();
    if (!parent.empty() && parent != folder && !MakeFolderDurably(parent, error)) return false;
    if (!fs::create_directory(folder, error) && error) return false;
    SyncFolder(parent.empty() ? "." : parent.string());
    return true;
}

}  // namespace mj
