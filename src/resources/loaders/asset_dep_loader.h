// The dependency configuration: a text file that lists, per asset, the bundles loaded with it by kind and by
// depth (lower depths first). AssetBundleConfig reads, edits and writes one such file; AssetDepLoader keeps the
// configurations it has read for the run and loads or releases an asset's whole list through one AssetLoader per
// loadable kind. UIWndLoader, the window manager's loader, derives from it. Main thread only.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "resources/loaders/typed_loaders.h"

namespace Korvane::Qev::Loader {

/// One bundle listed in a section.
struct DependencyAsset {
    std::string AssetName;
    std::string AssetPath;    // carried, never set or read
    std::string AssetSuffix;  // carried, never set or read
    AssetBundleType AssetType = AssetBundleType::Max;
    std::int32_t Depth = 0;
    bool IsLeaf = false;                  // carried, never set or read
    std::set<std::string> ParentNodeSet;  // carried, never set or read
};

/// Depth -> the entries of that depth in the order added; depths ascend.
using DepthTable = std::map<std::int32_t, std::vector<DependencyAsset>>;

class AssetBundleConfig {
public:
    /// Kinds that a section holds: Texture to TTF.
    static constexpr std::size_t KIND_COUNT = static_cast<std::size_t>(AssetBundleType::Max);
    using Section = std::array<DepthTable, KIND_COUNT>;

    /// Reads and parses fileName + ".txt" from childPath (relative to the text loader's folder).
    void LoadConfig(const std::string& fileName, std::string_view childPath);
    void ParseConfig(std::string_view text);
    /// Writes the whole configuration, replacing path; false when it cannot be written.
    bool SaveConfig(const std::string& strFilePath) const;
    /// The written form.
    std::string ToText() const;

    void AddConfig(const std::string& sectionName, AssetBundleType subType, std::string assetName,
                   std::int32_t assetIndex);
    void ClearSection(std::string_view sectionName);
    const DepthTable* GetConfig(std::string_view sectionName, AssetBundleType subType) const;
    /// All kinds of the section merged by depth, kind by kind in value order; a copy.
    DepthTable GetConfig(std::string_view sectionName) const;
    std::size_t SectionCount() const { return m_ConfigData.size(); }

    /// The kind a keyword begins with: the longest matching kind name; Max when none.
    static AssetBundleType GetSubType(std::string_view curline);
    /// Strips the brackets of a section header; false when the line is not one.
    static bool IsSection(std::string_view curline, std::string& sectionName);

private:
    Section& GetSection(const std::string& sectionName);
    static DepthTable* GetSubData(Section* sectionData, AssetBundleType subType);

    // Sections in the order they were created: the written form keeps it.
    std::vector<std::pair<std::string, Section>> m_ConfigData;
};

class AssetDepLoader {
public:
    virtual ~AssetDepLoader() = default;
    /// Creates the per-kind loaders on strBundlePath and notes the configuration folder.
    void InitAssetDepLoader(const std::string& strBundlePath, const std::string& configDir);
    /// Loads every bundle the section assetName of configName lists, lower depths first.
    Engine::Task<> LoadDepAssetSync(std::string assetName, std::string configName, bool bResident);
    void UnloadDepAsset(std::string_view assetName, std::string_view configName);

    static AssetLoader* KindLoader(AssetBundleType type);
    /// Forgets the cached configurations and the per-kind loaders; tests start clean.
    static void ResetShared();

private:
    inline static std::map<std::string, AssetBundleConfig, std::less<>> s_Configs;
    inline static std::map<AssetBundleType, std::unique_ptr<AssetLoader>> m_DicAssetLoader;
    std::string m_ConfigDir;
};

/// The window manager's loader: window scenes are built into the application and load by their window id.
class UIWndLoader : public AssetDepLoader {
public:
    static UIWndLoader& Instance();
    void InitUIWndLoader(const std::string& strBundlePath, const std::string& configDir);
    /// Makes the window textures resident; the list is empty, so it ends in its first step.
    Engine::Task<> PrepareUISync();
    /// Waits one frame; windows have no bundles of their own.
    Engine::Task<> LoadUIWndSync(std::string wndName, bool bResident);
    /// Loads the window's scene added to the loaded ones; ends at once when there is no such scene.
    Engine::Task<> LoadUIWndLevel(std::string wndName);
    void UnloadUIWnd(std::string_view /*wndName*/) {}

private:
    TypedAssetLoader<TextureAsset> m_UIWndAssetLoader{"UIWndTextureLoader", AssetBundleType::Texture};
    std::vector<std::string> m_ResidentTextures;
};

}  // namespace Korvane::Qev::Loader
