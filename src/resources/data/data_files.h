// Where the game's packaged data and the player's writable data live, and whole-file reads of the package. The
// folders are set once at start-up by whoever knows them (the desktop entry point, or a test).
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
    /// The package folder and the writable folder; each gets a trailing "/" when it lacks one.
    static void SetAppDir(std::string dir);
    static void SetWritableDir(std::string dir);
    static const std::string& AppDir();
    static const std::string& WritableDir();

    /// The whole file at `path`, or nothing when it cannot be opened or read.
    static std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path);
    /// The whole package file at the application folder + `relativePath`.
    static std::optional<std::vector<std::uint8_t>> ReadPackaged(std::string_view relativePath);
};

}  // namespace Korvane::Qev::Data
