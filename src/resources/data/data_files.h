// Whole-file reads of the packaged data, and the folders inside the package. The package and writable folders
// themselves are the core's (GameFunc::GetAppDir, GameFunc::GetWritableDir).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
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
    /// Reads the package file `childDir` + `name` + "." + `extension` through the text loader, hands the loader's
    /// own bytes to `parse` and gives the file back. False, without calling `parse`, when the loader has no bytes
    /// for it. A loader without a folder yet is aimed at the application folder.
    static bool ReadPackaged(std::string_view childDir, const std::string& name, std::string_view extension,
                             const std::function<void(std::span<const std::uint8_t>)>& parse);
};

}  // namespace Korvane::Qev::Data
