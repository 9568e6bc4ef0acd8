// Checks scene and template XML before it is packed: every component element must be a registered component,
// every attribute one of its fields with a value it accepts, every required field set, and every asset name,
// template and object path must exist. Errors name file, line and object.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace Korvane::Engine {
class Runtime;
}

namespace Korvane::Qev::Pack {

/// What the package will hold, for resolving names: assets by type ("Mesh", "Texture", ...), and plain files.
struct PackageIndex {
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> m_assets;  // type -> names
    std::set<std::string, std::less<>> m_files;                                       // package-relative paths
    /// The texts of the scene folder's include files, by package path: their styles serve the files that
    /// include them.
    std::map<std::string, std::string, std::less<>> m_includeTexts;
    /// The texts of the scene folder's scenes, by package path: a part file's fields may name objects of the
    /// scenes that include it.
    std::map<std::string, std::string, std::less<>> m_sceneTexts;

    void AddAsset(std::string type, std::string name) { m_assets[std::move(type)].insert(std::move(name)); }
    bool HasAsset(std::string_view type, std::string_view name) const;
    bool HasAnyAsset(std::string_view name) const;
};

enum class SceneFileKind : std::uint8_t { Scene, Template, Include };

class SceneChecker {
public:
    /// With allowUnregistered, a component name the engine does not know is reported through warn and its
    /// element skipped, instead of failing the pack.
    SceneChecker(const PackageIndex& index, bool allowUnregistered, std::function<void(const std::string&)> warn);
    ~SceneChecker();

    /// Throws PackError on the first fault.
    void Check(std::string_view fileName, std::string_view text, SceneFileKind kind);

private:
    const PackageIndex& m_index;
    bool m_bAllowUnregistered;
    std::function<void(const std::string&)> m_warn;
    std::unique_ptr<Engine::Runtime> m_ownRuntime;
};

}  // namespace Korvane::Qev::Pack
