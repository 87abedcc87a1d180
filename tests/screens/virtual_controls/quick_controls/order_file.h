#pragma once
// The order file "QuickControls" in the working directory, as the tests
// write and read it.

#include <fstream>
#include <iterator>
#include <string>

namespace talvo::test {

inline void WriteOrderFile(const std::string& text) { std::ofstream("QuickControls", std::ios::binary) << text; }

inline std::string ReadOrderFile() {
    std::ifstream in("QuickControls", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace talvo::test
