#pragma once
// Google Benchmark set up with the repetitions of all benchmarks interleaved
// by default, so that load on the machine falls on every side of a
// comparison alike; a flag given on the command line wins.

#include <benchmark/benchmark.h>

#include <vector>

// Initialises the library from the command line; false when it holds an
// argument the library does not know (reported already).
inline bool InitializeInterleaved(int argc, char** argv) {
    static std::vector<char*> args;
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.assign(argv, argv + argc);
    args.insert(args.begin() + (args.empty() ? 0 : 1), interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    return !benchmark::ReportUnrecognizedArguments(count, args.data());
}
