// Loaders that hand out an asset by a name inside the bundle rather than the bundle's main object: AniLoader
// keeps, per loaded animation bundle, a table of its clips by name; MaterialLoader gives the material that bears
// its bundle's name. Class-wide singletons owning their AssetLoaders. Main thread only.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/animation/animation_clip.h"
#include "resources/loaders/typed_loaders.h"

namespace Korvane::Qev::Loader {

class AniLoader {
public:
    static AniLoader& Instance();
    void InitAniLoader(std::string strBundlePath) { m_AniAssetLoader.Init(std::move(strBundlePath)); }
    /// Waiting load, then the clip table is recorded.
    Engine::Task<> LoadAniSync(std::string aniName);
    /// Calling-back load; the clip table is recorded before callBack runs.
    void LoadAniASync(const std::string& aniName, Common::Callback<std::string> callBack);
    /// Records the clip table of a ready bundle once.
    void OnCallBackLoadFinish(std::string strName);
    /// A clip of a loaded bundle; none while the bundle is not loaded.
    Engine::AnimationClip* GetClip(std::string_view strBundleName, std::string_view strAniName);
    void UnloadAni(std::string_view aniName) { UnloadAni(aniName, {}); }
    void UnloadAni(std::string_view aniName, const Common::Callback<std::string>& callBack);
    bool HasClipTable(std::string_view aniName) const { return m_dicAniClips.contains(aniName); }
    AssetLoader& Inner() { return m_AniAssetLoader.Inner(); }

private:
    TypedAssetLoader<Engine::Asset> m_AniAssetLoader{"AniLoader", AssetBundleType::Animation};
    std::map<std::string, AssetTable, std::less<>> m_dicAniClips;
};

class MaterialLoader {
public:
    static MaterialLoader& Instance();
    void InitMaterialLoader(std::string strBundlePath) { m_MaterialAssetLoader.Init(std::move(strBundlePath)); }
    Engine::Task<> LoadMaterialSync(std::string materialName) {
        return m_MaterialAssetLoader.LoadSync(std::move(materialName));
    }
    void LoadMaterialaAsync(const std::string& materialName, Common::Callback<std::string> callBack) {
        m_MaterialAssetLoader.LoadAsync(materialName, std::move(callBack));
    }
    /// The object named materialName inside the bundle of that name.
    MaterialAsset* GetMaterial(std::string_view materialName);
    void UnloadMaterial(std::string_view materialName) { m_MaterialAssetLoader.Unload(materialName); }
    void UnloadMaterial(std::string_view materialName, const Common::Callback<std::string>& callBack) {
        m_MaterialAssetLoader.Unload(materialName, callBack);
    }
    AssetLoader& Inner() { return m_MaterialAssetLoader.Inner(); }

private:
    TypedAssetLoader<MaterialAsset> m_MaterialAssetLoader{"MaterialLoader", AssetBundleType::Material};
};

}  // namespace Korvane::Qev::Loader
