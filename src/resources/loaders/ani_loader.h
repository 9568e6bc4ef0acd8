// Animation bundles hold many clips; AniLoader keeps, per loaded bundle, a table of its clips by name, recorded
// once the bundle is ready and forgotten when it is released. A class-wide singleton owning its AssetLoader. Main
// thread only.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/animation/animation_clip.h"
#include "resources/loaders/typed_asset_loader.h"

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

}  // namespace Korvane::Qev::Loader
