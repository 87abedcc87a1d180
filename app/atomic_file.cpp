#include "app/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Writes all bytes, retrying after interruptions and short writes.
bool WriteAll(int fd, const std::string& content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Makes the rename durable; a folder that cannot be synced is not an error
// of the write itself.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

AtomicWriteResult WriteFileAtomically(const std::string& path, const std::string& content, std::string* error) {
    // mkostemp opens with O_CREAT | O_EXCL: a name that exists (a link
    // included) is never opened, another name is tried.
    std::vector<char> name(path.begin(), path.end());
    const char suffix[] = ".tmp.XXXXXX";
    name.insert(name.end(), suffix, suffix + sizeof suffix);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return AtomicWriteResult::CannotCreate;
    }
    const std::string tempName(name.data());
    // Marks the file live: a store being loaded meanwhile leaves it alone.
    // The lock goes with the descriptor, also when the writer is killed.
    ::flock(fd, LOCK_EX | LOCK_NB);
    bool ok = ::fchmod(fd, 0644) == 0;
    int failure = ok ? 0 : errno;
    if (ok && !WriteAll(fd, content)) {
        ok = false;
        failure = errno;
    }
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        failure = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && std::rename(tempName.c_str(), path.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        std::remove(tempName.c_str());
        if (error) *error = std::strerror(failure);
        return AtomicWriteResult::WriteFailed;
    }
    SyncFolder(FolderOf(path));
    return AtomicWriteResult::Written;
}

int RemoveStaleTempFiles(const std::string& path, std::chrono::seconds age) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = FolderOf(path);
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp.";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    const auto now = std::chrono::system_clock::now();
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // Exactly the six characters that mkostemp puts after the prefix.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string full = folder + "/" + name;
        const int fd = ::open(full.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st {};
        const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        const auto changed = std::chrono::system_clock::time_point(std::chrono::seconds(st.st_mtime));
        // A writer that is alive holds its lock; a killed one's is gone.
        if (regular && now - changed > age && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(full.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}
