#include "app/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "app/log.h"

namespace {

const char* KindText(mode_t mode) {
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    if (S_ISFIFO(mode)) return "a FIFO, not a regular file";
    if (S_ISSOCK(mode)) return "a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a regular file";
    return "not a regular file";
}

FileRead Fail(FileRead state, const std::string& why, FileRead* stateOut, std::string* error) {
    if (stateOut) *stateOut = state;
    if (error) *error = why;
    return state;
}

}  // namespace

int OpenRegularFile(const std::string& path, FileRead* state, std::string* error, std::int64_t mostBytes) {
    // Without waiting: a FIFO with no writer would keep the open for good.
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int failure = errno;
        Fail(failure == ENOENT || failure == ENOTDIR ? FileRead::Missing : FileRead::Unreadable,
             std::strerror(failure), state, error);
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int failure = errno;
        ::close(fd);
        Fail(FileRead::Unreadable, std::strerror(failure), state, error);
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        Fail(FileRead::Unreadable, KindText(status.st_mode), state, error);
        return -1;
    }
    if (mostBytes >= 0 && status.st_size > mostBytes) {
        ::close(fd);
        Fail(FileRead::Unreadable,
             "too large: " + std::to_string(status.st_size) + " bytes, at most " + std::to_string(mostBytes) +
                 " are read",
             state, error);
        return -1;
    }
    // A regular file never blocks; the flag goes so that the reads are plain.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (state) *state = FileRead::Ok;
    return fd;
}

namespace {

// Reads the open file to its end, adding it to `content` (when given),
// and closes it. A failed read is Unreadable, with its reason.
FileRead ReadToEnd(int fd, std::string* content, std::string* error) {
    char buffer[16 * 1024];
    FileRead state = FileRead::Ok;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            if (content) content->append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got == 0) break;
        if (errno == EINTR) continue;
        state = Fail(FileRead::Unreadable, std::strerror(errno), nullptr, error);
        break;
    }
    ::close(fd);
    return state;
}

}  // namespace

FileRead ReadRegularFile(const std::string& path, std::string& content, std::string* error, std::int64_t mostBytes) {
    content.clear();
    FileRead state = FileRead::Ok;
    const int fd = OpenRegularFile(path, &state, error, mostBytes);
    if (fd < 0) return state;
    state = ReadToEnd(fd, &content, error);
    if (state != FileRead::Ok) content.clear();
    return state;
}

FileRead CheckRegularFile(const std::string& path, std::string* error, std::int64_t mostBytes) {
    FileRead state = FileRead::Ok;
    const int fd = OpenRegularFile(path, &state, error, mostBytes);
    if (fd < 0) return state;
    // Read through: a reader that opens the file itself may take a failed
    // read for its end.
    return ReadToEnd(fd, nullptr, error);
}

bool NothingStoredAt(const std::string& path) {
    std::string content;
    switch (ReadRegularFile(path, content)) {
    case FileRead::Missing:
        return true;
    case FileRead::Ok:
        return content.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
    case FileRead::Unreadable:
        break;
    }
    return false;
}

FileRead CheckRegularFile(const QString& path, QString* error, std::int64_t mostBytes) {
    std::string why;
    const FileRead state = CheckRegularFile(QFile::encodeName(path).toStdString(), &why, mostBytes);
    if (error) *error = QString::fromLocal8Bit(why.c_str());
    return state;
}

FileRead OpenRegularQFile(QFile& file, const QString& path, QIODevice::OpenMode mode, QString* error,
                          std::int64_t mostBytes) {
    std::string why;
    FileRead state = FileRead::Ok;
    const int fd = OpenRegularFile(QFile::encodeName(path).toStdString(), &state, &why, mostBytes);
    if (fd < 0) {
        if (error) *error = QString::fromLocal8Bit(why.c_str());
        return state;
    }
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (error) *error = file.errorString();
        return FileRead::Unreadable;
    }
    return FileRead::Ok;
}

namespace {

struct NamedFaults {
    std::mutex mutex;
    std::map<std::string, std::set<std::string>> byPath;
    std::size_t count = 0;
};

// Never destroyed: readers on other threads may still name faults at exit.
NamedFaults& Named() {
    static auto* named = new NamedFaults();
    return *named;
}

// Faults kept at most: past them every fault is named (paths come from the
// program and its project, so this is never reached in a run).
constexpr std::size_t kMostNamedFaults = 4096;

}  // namespace

bool NameFileFaultOnce(const std::string& path, const std::string& what) {
    // Before the log has its sink (process-wide stores restored during static
    // initialisation) a line goes nowhere: the fault is named at the next read.
    if (!LogSink()) return true;
    NamedFaults& named = Named();
    std::lock_guard<std::mutex> lock(named.mutex);
    if (named.count >= kMostNamedFaults) return true;
    if (!named.byPath[path].insert(what).second) return false;
    ++named.count;
    return true;
}

void FileReadsWell(const std::string& path) {
    NamedFaults& named = Named();
    std::lock_guard<std::mutex> lock(named.mutex);
    const auto found = named.byPath.find(path);
    if (found == named.byPath.end()) return;
    named.count -= found->second.size();
    named.byPath.erase(found);
}

FileReadBuffer::FileReadBuffer(int fd) : mFd(fd) { setg(mBuffer, mBuffer, mBuffer); }

FileReadBuffer::~FileReadBuffer() {
    if (mFd >= 0) ::close(mFd);
}

FileReadBuffer::int_type FileReadBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (mFd < 0 || failed()) return traits_type::eof();
    for (;;) {
        const ssize_t got = ::read(mFd, mBuffer, sizeof mBuffer);
        if (got > 0) {
            setg(mBuffer, mBuffer, mBuffer + got);
            return traits_type::to_int_type(*gptr());
        }
        if (got == 0) return traits_type::eof();
        if (errno == EINTR) continue;
        mError = std::strerror(errno);
        return traits_type::eof();
    }
}
