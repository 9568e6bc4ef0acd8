/*
 * Both ways of loading end in OnCallBackLoadFinish, which copies the loaded bundle's asset table
 * into m_dicAniClips. GetClip answers from that copy alone and never starts a load, so a bundle
 * has to finish loading before its clips can be found.
 */
#include "resources/loaders/ani_loader.h"

#include "core/log/debug_ex.h"

namespace Korvane::Qev::Loader {

using Common::DebugEx;

AniLoader& AniLoader::Instance() {
    static AniLoader s_Instance;
    return s_Instance;
}

Engine::Task<> AniLoader::LoadAniSync(std::string aniName) {
    co_await m_AniAssetLoader.LoadSync(aniName);
    OnCallBackLoadFinish(aniName);
}

void AniLoader::LoadAniASync(const std::string& aniName, Common::Callback<std::string> callBack) {
    // Recording is chained first so that callBack can already call GetClip.
    auto chain = Common::Callback<std::string>::Bind(this, &AniLoader::OnCallBackLoadFinish);
    chain += callBack;
    m_AniAssetLoader.LoadAsync(aniName, std::move(chain));
}

void AniLoader::OnCallBackLoadFinish(std::string strName) {
    // A repeated load calls back again; returning here keeps the first table and avoids the
    // warning AssetPack logs when its table is filled twice.
    if (m_dicAniClips.contains(strName)) return;
    if (AssetTable* table = m_AniAssetLoader.Inner().GetAllAsset(strName)) m_dicAniClips.emplace(strName, *table);
}

Engine::AnimationClip* AniLoader::GetClip(std::string_view strBundleName, std::string_view strAniName) {
    const auto bundle = m_dicAniClips.find(strBundleName);
    if (bundle == m_dicAniClips.end()) return nullptr;
    const auto clip = bundle->second.find(strAniName);
    if (clip == bundle->second.end()) {
        DebugEx::LogError("AniLoader GetClip, Bundle : " + std::string(strBundleName) + " not ContainsKey " +
                          std::string(strAniName));
        return nullptr;
    }
    // An entry that is not an animation clip yields null, without a log line.
    return dynamic_cast<Engine::AnimationClip*>(clip->second.Get());
}

void AniLoader::UnloadAni(std::string_view aniName, const Common::Callback<std::string>& callBack) {
    // While Unload returns false the table stays, so its clips can still be looked up.
    if (!m_AniAssetLoader.Unload(aniName, callBack)) return;
    if (const auto it = m_dicAniClips.find(aniName); it != m_dicAniClips.end()) m_dicAniClips.erase(it);
}

}  // namespace Korvane::Qev::Loader
