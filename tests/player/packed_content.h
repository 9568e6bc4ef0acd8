// The sample game's content for the player tests: its tables as JSON documents, and the whole content packed into a
// scratch package that the game's loaders read.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "packer.h"

namespace Korvane::Qev::Tests {

/// A table of the sample content, such as "item.json".
inline nlohmann::json ContentTable(const char* file) {
    std::ifstream in(std::string(QEV_CONTENT_DIR) + "/tables/" + file);
    return nlohmann::json::parse(in);
}

/// Packs the sample content into a scratch folder named after tag and this process; the caller removes it.
inline std::filesystem::path PackSampleContent(const std::string& tag) {
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("qev_" + tag + "_package_" + std::to_string(::getpid()));
    Pack::PackOptions options;
    options.m_contentDir = QEV_CONTENT_DIR;
    options.m_outDir = out;
    options.m_bAllowUnregistered = true;
    Pack::PackContent(options);
    return out;
}

}  // namespace Korvane::Qev::Tests
