#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <regex>
#include <sstream>
#include <thread>

#include <QtGlobal>

#include "app/log.h"
#include "app/text_util.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

using talvo::test::LogCapture;

TEST(Logger, ArgumentsAreJoinedAsTextByKind) {
    LogCapture capture;
    plix::Logger("T").log("SetCurrentThreadPriority Error: ", 87);
    plix::Logger("T").log(true, false, static_cast<std::uint8_t>(65), static_cast<std::int16_t>(-3));
    plix::Logger("T").log(std::string("s"), 1.5f, static_cast<std::uint64_t>(18446744073709551615ull),
                          static_cast<std::int64_t>(-9));
    plix::Logger("T").log("Created", "Model");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{
                                   "[T] SetCurrentThreadPriority Error: , 87",
                                   "[T] 1, 0, 65, -3",
                                   "[T] s, 1.500000, 18446744073709551615, -9",
                                   "[T] Created, Model",
                               }));
}

TEST(Logger, HexDumpLogsCountAndBytes) {
    LogCapture capture;
    const unsigned char bytes[] = {0x0A, 0xFF, 0x10};
    plix::Logger("H").hexDump(bytes, sizeof bytes);
    plix::Logger("H").hexDump(bytes, 0);
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"[H] 3, [0A,FF,10]", "[H] 0, []"}));
}

TEST(Logger, NothingIsWrittenWithoutSink) {
    plix::SetLogSink(nullptr);
    testing::internal::CaptureStdout();
    plix::Logger("EventLoop").log("x");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// Far past the budget, from many threads at once: every line keeps its form,
// and every line is written or counted in the line that ends its fold.
TEST(StdoutLogSink, LinesFromManyThreadsKeepTheirForm) {
    plix::SetLogSink(&StdoutLogSink);
    FlushLogSink();
    testing::internal::CaptureStdout();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i) plix::Logger("EventLoop").log("x");
        });
    // Lines of their own (the start-up's brackets) written meanwhile.
    for (int t = 0; t < 2; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i) WriteStdoutLine("Stopping:InitTALVOs:TcpClient");
        });
    for (auto& t : threads) t.join();
    FlushLogSink();
    const std::string out = testing::internal::GetCapturedStdout();
    plix::SetLogSink(nullptr);

    const std::regex logLine(
        R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} \[PLIX\]\[TalvoMain\]\[EventLoop\] x(?: \((\d+) lines? of the same left out before it\))?)");
    const std::regex ownLine(R"(Stopping:InitTALVOs:TcpClient(?: \((\d+) lines? of the same left out before it\))?)");
    std::size_t logLines = 0, ownLines = 0, start = 0;
    for (std::size_t nl; (nl = out.find('\n', start)) != std::string::npos; start = nl + 1) {
        const std::string text = out.substr(start, nl - start);
        std::smatch m;
        if (std::regex_match(text, m, ownLine)) {
            ownLines += 1 + (m[1].matched ? std::stoul(m[1]) : 0);
            continue;
        }
        ASSERT_TRUE(std::regex_match(text, m, logLine)) << text;
        logLines += 1 + (m[1].matched ? std::stoul(m[1]) : 0);
    }
    EXPECT_EQ(logLines, 800u);
    EXPECT_EQ(ownLines, 400u);
    EXPECT_EQ(start, out.size());
}

// Standard output into a pipe, as a script reading the program has it: a
// line logged with nothing after it arrives by itself, not once some buffer
// is full or the program ends.
TEST(StdoutLogSink, ALineReachesAPipeWithNothingAfterIt) {
    plix::SetLogSink(&StdoutLogSink);
    FlushLogSink();
    std::fflush(stdout);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const int saved = ::dup(1);
    ASSERT_GE(saved, 0);
    ASSERT_EQ(::dup2(ends[1], 1), 1);
    plix::Logger("RtosHandler").log("handleHardKeys", "Back", 1);
    std::string arrived;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (arrived.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd readable{ends[0], POLLIN, 0};
        if (::poll(&readable, 1, 50) <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(ends[0], buffer, sizeof buffer);
        if (n > 0) arrived.append(buffer, static_cast<std::size_t>(n));
    }
    ::dup2(saved, 1);
    for (int fd : {saved, ends[0], ends[1]}) ::close(fd);
    plix::SetLogSink(nullptr);
    EXPECT_NE(arrived.find("[PLIX][TalvoMain][RtosHandler] handleHardKeys, Back, 1\n"), std::string::npos) << arrived;
}

TEST(TextUtil, ParseInt) {
    const std::pair<const char*, int> cases[] = {
        {"  -42x", -42}, {"\t5", 0}, {"-", 0}, {"+5", 0}, {"12ab", 12}, {"", 0}, {nullptr, 0},
        {"4294967297", 1},  // wraps in 32 bits
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseInt(text), expected) << (text ? text : "null");
}

// A number the user typed is held to the int range instead of wrapping.
TEST(TextUtil, ParseIntSaturated) {
    const std::pair<const char*, int> cases[] = {
        {"-7abc", -7},           {"  12 Garage", 12},        {"\t5", 0},
        {"-", 0},                {"", 0},                     {nullptr, 0},
        {"2147483647", INT_MAX}, {"2147483648", INT_MAX},     {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN}, {"-2147483649", INT_MIN},   {"-99999999999999999999999", INT_MIN},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseIntSaturated(text), expected) << (text ? text : "null");
}

// The standard conversion's reading, reported instead of thrown: a text
// without a leading number, or one beyond the int range, is a failure that
// leaves the value as it was.
TEST(TextUtil, TryStringToIntReportsWhatStoiWouldThrow) {
    struct Case {
        const char* text;
        bool read;
        int value;
    };
    const Case cases[] = {
        {"21281", true, 21281},      {"  \t-7)", true, -7},        {"+12x", true, 12},
        {"2147483647", true, INT_MAX}, {"-2147483648", true, INT_MIN}, {"2147483648", false, 0},
        {"", false, 0},              {"x1", false, 0},             {"+", false, 0},
        {"+-1", false, 0},           {"-", false, 0},              {" ", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int value = 0;
        EXPECT_EQ(TryStringToInt(c.text, value), c.read);
        EXPECT_EQ(value, c.value);
    }
}

// A stored number is taken within its store's range or refused, never
// wrapped or cut; a text from outside is cut short for a log line.
TEST(TextUtil, StoredNumbersAreTakenWithinTheirRangeOnly) {
    struct Case {
        const char* text;
        bool read;
        std::int64_t value;
        bool whole;  // as TryWholeStoredNumber reads it
    };
    const std::int64_t lowest = INT32_MIN;
    const std::int64_t highest = UINT32_MAX;
    const Case cases[] = {
        {"5", true, 5, true},
        {"  42abc", true, 42, false},
        {"42abc", true, 42, false},
        {"+5", true, 5, false},
        {"05", true, 5, false},
        {"4294967295", true, 4294967295, true},
        {"-2147483648", true, INT32_MIN, true},
        {"4294967296", false, 0, false},
        {"-2147483649", false, 0, false},
        {"99999999999", false, 0, false},  // 32-bit wrapping would give 1215752191
        {"99999999999999999999999", false, 0, false},
        {"junk", false, 0, false},
        {"", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::int64_t value = 0;
        EXPECT_EQ(TryStoredNumber(c.text, lowest, highest, value), c.read);
        EXPECT_EQ(value, c.value);
        std::int64_t whole = 0;
        EXPECT_EQ(TryWholeStoredNumber(c.text, lowest, highest, whole), c.whole);
        EXPECT_EQ(whole, c.whole ? c.value : 0);
    }
    EXPECT_EQ(ShownInLog("99999999999"), "99999999999");
    EXPECT_EQ(ShownInLog(std::string(1000000, '9')), std::string(32, '9') + "... (1000000 bytes)");
}

// Qt's message log reaches the log: each line of a message on its own,
// tagged, warnings and critical lines marked as such.
TEST(Logger, QtMessagesReachTheLog) {
    LogCapture capture;
    plix::LogQtMessages();
    qWarning("project/config/UserInputs.ini: cannot be read (Is a directory); it counts as empty");
    qInfo("Configuration Summary\nDisplay Sets 1");
    qCritical("UrlParser, Failed to open file as read only");
    qInstallMessageHandler(nullptr);
    EXPECT_EQ(capture.lines(),
              (std::vector<std::string>{
                  "[Qt] Warning: project/config/UserInputs.ini: cannot be read (Is a directory); it counts as empty",
                  "[Qt] Configuration Summary", "[Qt] Display Sets 1",
                  "[Qt] Critical: UrlParser, Failed to open file as read only"}));
}

// Replacement goes on behind each inserted value, so a value holding the
// placeholder is kept as it is; nothing is read as a format.
TEST(TextUtil, StringReplaceAllContinuesBehindEachValue) {
    struct Case {
        const char* text;
        const char* placeholder;
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"%1$s and %1$s", "%1$s", "x", "x and x"},
        {"[%1$s]", "%1$s", "%1$s%1$s", "[%1$s%1$s]"},
        {"%1$s%1$s", "%1$s", "", ""},
        {"no placeholder %d %s", "%1$s", "x", "no placeholder %d %s"},
        {"%1$", "%1$s", "x", "%1$"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"text", "", "x", "text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        StringReplaceAll(text, c.placeholder, c.value);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(TextUtil, CStringCompareOrdersByLengthFirst) {
    struct Case { const char* a; const char* b; int expected; };
    const Case cases[] = {
        {"z", "aa", -1}, {"aa", "z", 1}, {"ab", "aa", 1}, {"aa", "ab", -1}, {"ab", "ab", 0},
        {nullptr, "", -1}, {"", nullptr, 1}, {nullptr, nullptr, 0}, {"", "", 0}, {"\xff", "a", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CStringCompare(c.a, c.b), c.expected) << (c.a ? c.a : "null") << " vs " << (c.b ? c.b : "null");
}

TEST(TextUtil, CStringCopyCutsAndNeverReadsPastTheSource) {
    char field[4] = {'x', 'x', 'x', 'x'};
    CStringCopy(field, "abcde", sizeof field);
    EXPECT_STREQ(field, "abc");
    // A source shorter than the field: only its own bytes are read.
    char* shortSource = new char[2]{'q', '\0'};
    char wide[16];
    CStringCopy(wide, shortSource, sizeof wide);
    delete[] shortSource;
    EXPECT_STREQ(wide, "q");
    CStringCopy(wide, nullptr, sizeof wide);
    EXPECT_STREQ(wide, "");
}

TEST(TextUtil, NumberTextFormatsAsSigned) {
    EXPECT_STREQ(plix::CString<13>(4294967295u).c_str(), "-1");
    EXPECT_STREQ(plix::CString<13>(2147483648u).c_str(), "-2147483648");
    EXPECT_STREQ(plix::CString<13>(42u).c_str(), "42");
    EXPECT_STREQ(plix::CString<3>("abcdef").c_str(), "abc");
}

TEST(TextUtil, Utf16LengthCountsAsTheKeyboardDoes) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t units;
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"ASCII", "Garage 2", 8},
        {"two-byte", "\xC3\xA9t\xC3\xA9", 3},
        {"three-byte", "\xE2\x82\xAC", 1},
        {"four-byte: a pair", "\xF0\x9F\x9A\x97", 2},
        {"stray continuation bytes", "\x80\xBF", 2},
        {"cut sequence", "\xE2\x82", 2},
        {"overlong form", "\xC0\xAF", 2},
        {"encoded surrogate", "\xED\xA0\x80", 3},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf16Length(c.text), c.units);
    }
}

// A file stream's buffer throws on a read error (a folder opened as a file
// reads "Is a directory"): the reading ends, the stream marked bad.
TEST(TextUtil, ReadLineCappedEndsAtAReadErrorOfTheBuffer) {
    talvo::test::ScopedTempDir dir;
    std::filesystem::create_directory("folder");
    std::ifstream in("folder", std::ios::binary);
    ASSERT_TRUE(in.is_open());
    std::string line = "old";
    EXPECT_FALSE(ReadLineCapped(in, line, 8));
    EXPECT_TRUE(in.bad());
    EXPECT_EQ(line, "");
    EXPECT_FALSE(ReadLineCapped(in, line, 8));
}

TEST(TextUtil, ReadLineCappedHoldsNoMoreThanItKeeps) {
    std::istringstream in("short\n" + std::string(100000, 'x') + "\n\nlast");
    std::string line;
    bool cut = true;
    ASSERT_TRUE(ReadLineCapped(in, line, 8, &cut));
    EXPECT_EQ(line, "short");
    EXPECT_FALSE(cut);
    ASSERT_TRUE(ReadLineCapped(in, line, 8, &cut));
    EXPECT_EQ(line, "xxxxxxxx");
    EXPECT_TRUE(cut);
    EXPECT_LE(line.capacity(), 64u);
    ASSERT_TRUE(ReadLineCapped(in, line, 8, &cut));
    EXPECT_EQ(line, "");
    EXPECT_FALSE(cut);
    ASSERT_TRUE(ReadLineCapped(in, line, 8, &cut));  // no line break at the end
    EXPECT_EQ(line, "last");
    EXPECT_FALSE(ReadLineCapped(in, line, 8, &cut));
    EXPECT_FALSE(ReadLineCapped(in, line, 8, &cut));
}
