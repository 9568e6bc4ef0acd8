// Writes small bundles for the world tests: a zip holding bundle.json and the files it names.
#pragma once

#include <zip.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace Korvane::Qev::Tests {

inline void WriteTestBundle(const std::filesystem::path& path, const std::string& manifest,
                            const std::vector<std::pair<std::string, std::string>>& files) {
    std::filesystem::create_directories(path.parent_path());
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    auto add = [&](const std::string& file, const std::string& data) {
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        ASSERT_GE(zip_file_add(archive, file.c_str(), source, ZIP_FL_OVERWRITE), 0);
    };
    add("bundle.json", manifest);
    for (const auto& [file, data] : files) add(file, data);
    ASSERT_EQ(zip_close(archive), 0);
}

/// A template bundle whose main object is the template `xml`.
inline void WriteTemplateBundle(const std::filesystem::path& path, const std::string& name, const std::string& xml) {
    WriteTestBundle(path, R"({"objects": [{"name": ")" + name + R"(", "type": "Template", "file": "main.template"}]})",
                    {{"main.template", xml}});
}

}  // namespace Korvane::Qev::Tests
