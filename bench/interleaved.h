#pragma once
// Google Benchmark set up with the repetitions of all benchmarks interleaved
// by default, so that load on the machine falls on every side of a
// comparison alike; a flag given on the command line wins (the library takes
// the last of a flag given twice).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>
#include <vector>

// The console options of a reporter of our own: colours only on a terminal,
// as the library's own reporter does with its default flags.
inline benchmark::ConsoleReporter::OutputOptions ColourOptions() {
    return isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults : benchmark::ConsoleReporter::OO_Tabular;
}

// Initialises the library from the command line, with `repetitions` as the
// default number of repetitions; false when it holds an argument the library
// does not know (reported already).
inline bool InitializeInterleaved(int argc, char** argv, int repetitions = 5) {
    static std::vector<char*> args;
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static std::string repeat;
    repeat = "--benchmark_repetitions=" + std::to_string(repetitions);
    args.assign(argv, argv + argc);
    const auto at = args.begin() + (args.empty() ? 0 : 1);
    args.insert(at, {interleave, repeat.data()});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    return !benchmark::ReportUnrecognizedArguments(count, args.data());
}

// The whole main of a benchmark program that collects its runs with a
// reporter of type `Collector` and prints its own table from it at the end.
template <typename Collector, typename PrintTable>
int RunInterleavedWithTable(int argc, char** argv, PrintTable printTable) {
    if (!InitializeInterleaved(argc, argv)) return 1;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    printTable(collector);
    benchmark::Shutdown();
    return 0;
}
