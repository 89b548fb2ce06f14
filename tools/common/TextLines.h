#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tools {

// The lines of a word or block list: line ends of either kind, blank lines and # comments left out.
inline std::vector<std::string> ListLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

}  // namespace tools
