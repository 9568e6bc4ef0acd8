// Whole-file reads of the packaged data, and the folders inside the package. The package and writable folders
// themselves are the core's (GameFunc::GetAppDir, GameFunc::GetWritableDir).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::Qev::Data {

/// Folders inside the package and the writable data folder, each ending in "/".
struct AssetBundleDir {
    static constexpr std::string_view BUNDLE_PATH_STATIC_DATA = "Res/StaticData/";
    static constexpr std::string_view BUNDLE_PATH_TERRAIN_DATA = "Res/Terrain/";
    static constexpr std::string_view BUNDLE_PATH_MONSTER_CREATE = "Res/MonsterCreate/";
    static constexpr std::string_view BUNDLE_PATH_CONFIG = "Config/";
};

class DataFiles {
public:
    /// The whole file at `path`, or nothing when it cannot be opened or read.
    static std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path);
    /// The whole package file `childDir` + `name` + "." + `extension`, read through the text loader (loaded,
    /// copied out and given back at once). Nothing when the loader has no bytes for it. A loader without a
    /// folder yet is aimed at the application folder.
    static std::optional<std::vector<std::uint8_t>> ReadPackaged(std::string_view childDir, const std::string& name,
                                                                 std::string_view extension);
};

}  // namespace Korvane::Qev::Data
