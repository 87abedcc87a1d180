#pragma once
// Process-wide logging: a Logger names its lines with a tag, joins a message
// and its values with ", " and hands the line to the one log sink.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

namespace plix {

namespace detail {

inline void appendLogArg(std::string& out, const char* s) { out += s ? s : "(null)"; }
inline void appendLogArg(std::string& out, char* s) { appendLogArg(out, static_cast<const char*>(s)); }
inline void appendLogArg(std::string& out, const std::string& s) { out += s; }
void appendLogArg(std::string& out, bool v);
void appendLogArg(std::string& out, float v);
void appendLogArg(std::string& out, double v);
void appendLogArg(std::string& out, long long v);
void appendLogArg(std::string& out, unsigned long long v);
inline void appendLogArg(std::string& out, char c) { out += c; }

// Every other integer (8-bit ones included) is written as a decimal number;
// enumerations as their underlying number; objects with a c_str() as text.
template <typename T>
void appendLogArg(std::string& out, const T& v) {
    if constexpr (std::is_enum_v<T>) {
        appendLogArg(out, static_cast<long long>(static_cast<std::underlying_type_t<T>>(v)));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        appendLogArg(out, static_cast<long long>(v));
    } else if constexpr (std::is_integral_v<T>) {
        appendLogArg(out, static_cast<unsigned long long>(v));
    } else {
        appendLogArg(out, v.c_str());
    }
}

}  // namespace detail

class Logger {
public:
    explicit Logger(std::string tag) : mTag(std::move(tag)) {}

    template <typename First, typename... Rest>
    void log(const First& first, const Rest&... rest) const {
        std::string text;
        detail::appendLogArg(text, first);
        ((text += ", ", detail::appendLogArg(text, rest)), ...);
        write(text);
    }

    // Logs the byte count and the bytes as "[0A,FF,10]".
    void hexDump(const void* data, std::size_t size) const;

    // Builds "[tag] text" and hands it to the sink; dropped when no sink is set.
    void write(const std::string& text) const;

    const std::string& tag() const { return mTag; }

private:
    std::string mTag;
};

using LogSinkFunction = std::function<void(const char*)>;

// Installs the process-wide sink, replacing the previous one.
void SetLogSink(LogSinkFunction sink);

// The application name that StdoutLogSink writes ("TalvoMain" once start-up set it).
void SetLogApplicationName(const std::string& name);

// Sends the lines of Qt's message log (the readers' warnings about the
// project's files, Qt's own) to the log, tagged "Qt", a warning's and a
// critical line's text led by "Warning: " and "Critical: ", each line of a
// text of several lines on its own; a fatal message still ends the process.
void LogQtMessages();

}  // namespace plix

// The process-wide sink; empty until SetLogSink fills it.
plix::LogSinkFunction LogSink();

// Local time as "%F %T"; empty when the local time is not available.
std::string LogTimestamp();

// The sink the start-up installs: timestamp, " [PLIX][", the application name,
// "]", the line and a newline, on standard output (app/log_output.h: lines of
// all threads in the order they were logged, each within a short delay, and
// folded by kind past the budget of lines a second).
void StdoutLogSink(const char* line);

// Writes what the sink holds, folded lines included (at exit and for the
// paths that end the process at once).
void FlushLogSink();

// Writes one line of its own (the text and a newline) to standard output,
// between the sink's lines and under the same budget.
void WriteStdoutLine(const std::string& text);

// The same for a start-up's bracket line ("Starting:..."), which scripts and
// people wait for: past the budget it keeps a line of its own.
void WriteStdoutBracketLine(const std::string& text);
