/*
 * Formats values as text, builds "[tag] text" lines and hands them to one replaceable sink shared
 * by the threads. A line logged before SetLogSink() has run is dropped. Once LogQtMessages() has
 * run, Qt's non-fatal messages take the same path through a Logger. The functions at the end
 * bypass the sink and go straight to the process's output object, which StdoutLogSink() feeds too.
 */
#include "app/log.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>

#include "app/log_output.h"

namespace {

struct SinkState {
    std::mutex mutex;
    std::shared_ptr<const plix::LogSinkFunction> sink;  // replaced whole, read under the mutex
};

// Never destroyed: threads that are still running at exit may log.
SinkState& state() {
    // Made on first use, so a static object of another file can log before main() starts.
    static SinkState* s = new SinkState();
    return *s;
}

std::shared_ptr<const plix::LogSinkFunction> currentSink() {
    SinkState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.sink;
}

}  // namespace

namespace plix {
namespace detail {

void appendLogArg(std::string& out, bool v) { out += v ? "1" : "0"; }

void appendLogArg(std::string& out, float v) {
    // The longest finite float takes 47 characters here: a sign, 39 digits, the point and 6
    // decimals.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%f", static_cast<double>(v));
    out += buf;
}

void appendLogArg(std::string& out, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%f", v);
    out += buf;
}

void appendLogArg(std::string& out, long long v) { out += std::to_string(v); }
void appendLogArg(std::string& out, unsigned long long v) { out += std::to_string(v); }

}  // namespace detail

void Logger::hexDump(const void* data, std::size_t size) const {
    static const char digits[] = "0123456789ABCDEF";
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::string text = "[";
    for (std::size_t i = 0; i < size; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
        text += ',';
    }
    // The loop leaves a comma at the end, which becomes the bracket: "[0A,FF," turns into
    // "[0A,FF]". Without bytes there is no comma to replace, and the text is "[]".
    if (size > 0)
        text.back() = ']';
    else
        text += ']';
    log(static_cast<std::uint64_t>(size), text);
}

void Logger::write(const std::string& text) const {
    // The sink is called without the mutex held, so it may itself log or replace the sink without
    // a deadlock. This shared pointer keeps it alive until the call returns.
    auto sink = currentSink();
    // SetLogSink() given an empty function still stores a non-null pointer, and calling that
    // function would throw.
    if (!sink || !*sink) return;
    std::string line;
    line.reserve(mTag.size() + text.size() + 3);
    line += '[';
    line += mTag;
    line += "] ";
    line += text;
    (*sink)(line.c_str());
}

void SetLogSink(LogSinkFunction sink) {
    auto next = std::make_shared<const LogSinkFunction>(std::move(sink));
    SinkState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sink = std::move(next);
}

void SetLogApplicationName(const std::string& name) { ProcessLogOutput().setApplicationName(name); }

namespace {

QtMessageHandler gQtHandlerBefore = nullptr;

void LogQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt ends the process after the handler: the one before says why.
        if (gQtHandlerBefore != nullptr) {
            gQtHandlerBefore(type, context, text);
        } else {
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        }
        return;
    }
    const std::string lead = type == QtWarningMsg ? "Warning: " : type == QtCriticalMsg ? "Critical: " : "";
    const Logger log("Qt");
    // Each line gets the lead again, so a warning "a\nb" logs "Warning: a" and "Warning: b"; an
    // empty text logs nothing.
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) log.write(lead + line.toStdString());
}

}  // namespace

void LogQtMessages() {
    const QtMessageHandler before = qInstallMessageHandler(&LogQtMessage);
    // A second call gets this handler back as the previous one; storing it would make a fatal
    // message call itself without end.
    if (before != &LogQtMessage) gQtHandlerBefore = before;
}

}  // namespace plix

plix::LogSinkFunction LogSink() {
    auto sink = currentSink();
    return sink ? *sink : plix::LogSinkFunction();
}

std::string LogTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return std::string();
    char buf[26];
    // A four-digit year needs 19 characters and the terminator; strftime() returns 0 when the text
    // does not fit, and the buffer is then unspecified.
    if (std::strftime(buf, sizeof buf, "%F %T", &local) == 0) return std::string();
    return buf;
}

void StdoutLogSink(const char* line) { plix::ProcessLogOutput().stamped(line); }

void WriteStdoutLine(const std::string& text) { plix::ProcessLogOutput().plain(text); }

void WriteStdoutBracketLine(const std::string& text) { plix::ProcessLogOutput().bracket(text); }

void FlushLogSink() { plix::ProcessLogOutput().flush(); }
