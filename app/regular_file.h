#pragma once
// Reading the files that the program takes its stores, settings and screens
// from. Only a regular file is read: a folder, a FIFO, a socket or a device
// where a file belongs is refused at once (a FIFO is opened without waiting
// for a writer, which may never come), and a failed read ends the reading
// with its reason instead of an exception.

#include <QIODevice>
#include <QString>
#include <cstdint>
#include <streambuf>
#include <string>

class QFile;

enum class FileRead {
    Ok,          // a regular file, read (or readable)
    Missing,     // nothing at the path
    Unreadable,  // something at the path that cannot be read as a regular file
};

// No limit to the size of the file read.
constexpr std::int64_t kAnySize = -1;
// The most bytes a settings file (INI), a calibration override file or a
// header of model events may hold: many times what any of them holds. One
// larger is damaged (or something else altogether) and is refused at once,
// not read for seconds.
constexpr std::int64_t kMostSettingsFileBytes = std::int64_t{1} << 20;
// The most bytes of a project configuration file.
constexpr std::int64_t kMostProjectFileBytes = std::int64_t{64} << 20;

// Opens `path` for reading: the descriptor (close-on-exec) of a regular
// file, or -1 with the reason (Missing or Unreadable) in `state` and the
// system's text of it ("Is a directory", "Permission denied", "a FIFO, not a
// regular file") in `error`. A regular file larger than `mostBytes` (unless
// kAnySize) is Unreadable, with "too large: <size> bytes, at most <most>
// are read".
int OpenRegularFile(const std::string& path, FileRead* state = nullptr, std::string* error = nullptr,
                    std::int64_t mostBytes = kAnySize);

// Reads the whole regular file at `path` into `content` (emptied first).
FileRead ReadRegularFile(const std::string& path, std::string& content, std::string* error = nullptr,
                         std::int64_t mostBytes = kAnySize);

// Whether `path` can be read as a regular file, for readers that open the
// file themselves (the settings reader, which takes a failed read for the
// end of the file): Ok, Missing or Unreadable with the reason in `error`.
// The file is read through once, its content dropped: for small files.
FileRead CheckRegularFile(const std::string& path, std::string* error = nullptr, std::int64_t mostBytes = kAnySize);
FileRead CheckRegularFile(const QString& path, QString* error, std::int64_t mostBytes = kAnySize);

// Whether nothing is stored at `path`: no file there (a first start, before
// anything was saved) or a regular file holding white space only. A store
// that restores nothing from such a file lost nothing.
bool NothingStoredAt(const std::string& path);

// Opens the file named by `file` as OpenRegularFile does and hands the
// descriptor to it. The file's name is gone from the QFile afterwards (Qt
// keeps none for a descriptor), so messages name `path`.
FileRead OpenRegularQFile(QFile& file, const QString& path, QIODevice::OpenMode mode, QString* error = nullptr,
                          std::int64_t mostBytes = kAnySize);

// Whether a fault of the file at `path` is to be named in a line: true the
// first time the fault `what` (the reason the file cannot be read, what is
// wrong with its content) is met, false while the same fault is met again, so
// that a file read again and again (a store at every show of its screen, a
// settings file at every language change) is named once. A file that reads
// well again (FileReadsWell) has its faults forgotten. A fault met while the
// log has no sink yet is not counted as named. Safe from any thread.
bool NameFileFaultOnce(const std::string& path, const std::string& what);
void FileReadsWell(const std::string& path);

// A read-only stream buffer on a file descriptor, which it owns and closes.
// A failed read ends the input as the end of the file does and is kept: a
// reader tells the two apart with failed().
class FileReadBuffer : public std::streambuf {
public:
    explicit FileReadBuffer(int fd);
    ~FileReadBuffer() override;
    FileReadBuffer(const FileReadBuffer&) = delete;
    FileReadBuffer& operator=(const FileReadBuffer&) = delete;

    bool isOpen() const { return mFd >= 0; }
    bool failed() const { return !mError.empty(); }
    const std::string& error() const { return mError; }

protected:
    int_type underflow() override;

private:
    int mFd;
    std::string mError;
    char mBuffer[16 * 1024];
};
