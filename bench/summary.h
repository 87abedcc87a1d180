#pragma once
// Figures kept across the repetitions of the benchmarks of one program and
// printed at its end as median, smallest and largest, so that every figure
// comes with its spread.

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench_summary {

struct Figure {
    std::string unit;
    std::vector<double> samples;
};

// Rows in the order they were first added.
inline std::vector<std::pair<std::string, Figure>>& Figures() {
    static std::vector<std::pair<std::string, Figure>> figures;
    return figures;
}

inline void Add(const std::string& name, const std::string& unit, double value) {
    auto& figures = Figures();
    auto it = std::find_if(figures.begin(), figures.end(), [&](const auto& f) { return f.first == name; });
    if (it == figures.end()) {
        figures.push_back({name, Figure{unit, {}}});
        it = figures.end() - 1;
    }
    it->second.samples.push_back(value);
}

inline double MedianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

// Largest minus smallest.
inline double SpreadOf(const std::vector<double>& v) {
    if (v.empty()) return 0;
    const auto [low, high] = std::minmax_element(v.begin(), v.end());
    return *high - *low;
}

inline void Print(const char* title) {
    if (Figures().empty()) return;
    std::printf("\n%s\n", title);
    std::printf("%-50s %10s %10s %10s %3s  %s\n", "", "median", "min", "max", "n", "unit");
    for (const auto& [name, figure] : Figures()) {
        const auto [low, high] = std::minmax_element(figure.samples.begin(), figure.samples.end());
        std::printf("%-50s %10.2f %10.2f %10.2f %3zu  %s\n", name.c_str(), MedianOf(figure.samples), *low, *high,
                    figure.samples.size(), figure.unit.c_str());
    }
}

}  // namespace bench_summary
