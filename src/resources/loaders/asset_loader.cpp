#include "resources/loaders/asset_loader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <vector>

#include "core/log/debug_ex.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"

namespace Korvane::Qev::Loader {

using Common::DebugEx;

namespace {

constexpr std::int32_t ERR_NO_TASK_HOST = 3018503;
constexpr std::int32_t ERR_RELEASE_STILL_USED = 3018506;
constexpr std::int32_t ERR_READ_FAILED = 3018602;
constexpr std::int32_t WARN_TABLE_ALREADY_FILLED = 2018604;
constexpr std::int32_t WARN_TABLE_NO_BUNDLE = 2018605;
constexpr std::int32_t WARN_TABLE_SAME_NAME = 2018606;

constexpr std::string_view FILE_SCHEME = "file://";

/// Every constructed loader. Never destroyed, so that loaders ended after it at exit still find it.
std::set<const AssetLoader*>& LiveLoaders() {
    static auto* loaders = new std::set<const AssetLoader*>();
    return *loaders;
}

constexpr std::array<std::string_view, 14> TYPE_NAMES = {"Texture", "Sound", "Template",  "Material", "Animation",
                                                         "Shader",  "FBX",   "SceneFile", "Script",   "ScriptDLL",
                                                         "Asset",   "Txt",   "TTF",       "Max"};

}  // namespace

std::string_view AssetBundleTypeName(AssetBundleType type) {
    const auto index = std::min<std::size_t>(static_cast<std::size_t>(type), TYPE_NAMES.size() - 1);
    return TYPE_NAMES[index];
}

std::string AssetBundleExtension(AssetBundleType type) {
    std::string text(AssetBundleTypeName(type));
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// ---- AssetPack ----

AssetPack::AssetPack(std::string strAssetName, std::string_view strAssetExtension, bool bResident)
    : m_strAssetFullName(strAssetName + "." + std::string(strAssetExtension)),
      m_strAssetName(std::move(strAssetName)),
      m_IsResident(bResident),
      m_AssetRefer(bResident ? 0 : 1) {}

AssetPack::~AssetPack() = default;

void AssetPack::TakeRead() {
    m_AssetBundle = m_AssetRead->Bundle();
    EndRead();
}

void AssetPack::EndRead() {
    m_AssetState = AssetState::Finish;
    m_AssetRead.reset();
}

bool AssetPack::AssetReady() {
    // Only the read task takes a finished read, so that it alone calls the waiting callers back; a look from
    // outside while the read is under way must not end it early.
    return m_AssetState == AssetState::Finish;
}

Engine::Task<> AssetPack::LoadAsset(std::string assetDir) {
    m_AssetState = AssetState::LocalLoading;
    std::string path = assetDir + m_strAssetFullName;
    if (path.find(FILE_SCHEME) == std::string::npos) path = std::string(FILE_SCHEME) + path;
    m_AssetRead = Engine::AssetBundle::LoadAsync(path);
    // Dropping the request cancels it, so a task stopped before its end abandons the read with it. The first look
    // at the read is on the next frame: a background read that finishes at once must still leave the pack loading
    // when LoadAsset returns, so that nobody is called back from inside the load that asked.
    do {
        co_await Engine::NextFrame{};
        if (!m_AssetRead) co_return;
    } while (!m_AssetRead->IsDone());
    if (!m_AssetRead->Error().empty()) {
        DebugEx::LogError("asset load error: " + path + " -- " + m_AssetRead->Error(), ERR_READ_FAILED);
        EndRead();
    } else {
        TakeRead();
    }
}

void AssetPack::ReleaseAsset(bool unloadFlag) {
    if (m_AssetState != AssetState::Finish) {
        // A read given up on after the engine made its bundle, before this pack took it: the bundle is nobody's,
        // and left loaded it would refuse every later read of the same file.
        if (m_AssetRead && m_AssetRead->IsDone())
            if (Engine::AssetBundle* bundle = m_AssetRead->Bundle()) bundle->Unload(unloadFlag);
        m_AssetRead.reset();
        return;
    }
    m_AssetObject.Reset();
    UnloadAssetBundle(unloadFlag);
    m_Assets.clear();
    m_AssetState = AssetState::HasRelease;
}

void AssetPack::UnloadAssetBundle(bool unloadFlag) {
    if (Engine::AssetBundle* bundle = m_AssetBundle.Get()) bundle->Unload(unloadFlag);
    m_AssetBundle.Reset();
}

void AssetPack::UnlaodAssetObject() {
    // Bundle objects belong to their bundle; the pack only lets go of its handle.
    m_AssetObject.Reset();
}

Engine::Asset* AssetPack::MainObject() {
    if (!m_AssetObject && m_AssetBundle) m_AssetObject = m_AssetBundle->MainObject();
    return m_AssetObject.Get();
}

AssetTable& AssetPack::GetAllAsset() {
    if (!m_Assets.empty())
        DebugEx::LogWarning("AssetPack GetAllAsset some assets have already loaded, check logic if not on purpose." +
                                m_strAssetFullName,
                            WARN_TABLE_ALREADY_FILLED);
    Engine::AssetBundle* bundle = m_AssetBundle.Get();
    if (!bundle) {
        DebugEx::LogWarning(
            "AssetPack GetAllAsset failed, assetbundle is null, check logic if not on purpose." + m_strAssetFullName,
            WARN_TABLE_NO_BUNDLE);
        return m_Assets;
    }
    for (Engine::Asset* object : bundle->AllObjects()) {
        if (!object) continue;
        if (!m_Assets.emplace(object->Name(), object).second)
            DebugEx::LogWarning("AssetPack GetAllAsset same asset has been loaded." + object->Name(),
                                WARN_TABLE_SAME_NAME);
    }
    return m_Assets;
}

Engine::Asset* AssetPack::GetAsset(std::string_view assetName) {
    if (m_Assets.empty()) GetAllAsset();
    const auto it = m_Assets.find(assetName);
    return it == m_Assets.end() ? nullptr : it->second.Get();
}

// ---- AssetLoader ----

AssetLoader::AssetLoader() { LiveLoaders().insert(this); }

AssetLoader::~AssetLoader() {
    LiveLoaders().erase(this);
    // The loader's tasks hold its packs and this loader; they must not outlive it.
    if (!Engine::Runtime::Exists()) return;
    for (auto& [name, pack] : m_AllAssets)
        if (Common::SingleTaskHost* host = pack->m_loadHost.Get()) host->StopAllTasks();
    if (Engine::GameObject* host = m_objLoaderHost.Get()) Engine::GameObject::Destroy(*host);
}

Engine::GameObject& AssetLoader::LoaderRoot() {
    if (Engine::GameObject* root = Engine::GameObject::Find(LOADER_ROOT_NAME)) return *root;
    auto& root = Engine::GameObject::Create(std::string(LOADER_ROOT_NAME));
    Engine::GameObject::DontDestroyOnLoad(root.GetTransform().Root().Owner());
    return root;
}

void AssetLoader::InitLoader(std::string strLoaderName, std::string strBundlePath) {
    m_strAssetDir = std::move(strBundlePath);
    m_objLoaderHost = &Engine::GameObject::Create(std::move(strLoaderName), LoaderRoot().GetTransform());
}

std::shared_ptr<AssetPack> AssetLoader::Find(std::string_view assetName) const {
    const auto it = m_AllAssets.find(assetName);
    return it == m_AllAssets.end() ? nullptr : it->second;
}

void AssetLoader::LoadAsset(const std::string& assetName, std::string_view strAssetExtension, std::string_view childDir,
                            bool bResident, Common::Callback<std::string> callBack) {
    if (auto pack = Find(assetName)) {
        if (!pack->m_IsResident) {
            if (bResident) {
                pack->m_IsResident = true;
                pack->m_AssetRefer = 0;  // earlier references are forgotten
            } else {
                ++pack->m_AssetRefer;
            }
        }
        pack->m_CallBack += callBack;
        if (callBack && pack->AssetReady()) callBack(assetName);
        return;
    }
    auto pack = std::make_shared<AssetPack>(assetName, strAssetExtension, bResident);
    m_AllAssets.emplace(assetName, pack);
    pack->m_CallBack += callBack;
    Common::SingleTaskHost* host = GetAssetLoadHost(assetName);
    if (!host) {
        // Without a host no read can run; the pack ends as a failed read so that nobody waits for ever.
        DebugEx::LogError("AssetLoader LoadAsset, the loader has no task host for " + pack->m_strAssetFullName,
                          ERR_NO_TASK_HOST);
        pack->EndRead();
        const Common::Callback<std::string> chain = pack->m_CallBack;
        chain(assetName);
        return;
    }
    host->StartTask(LoadingAsset(pack, std::string(childDir)));
}

Common::SingleTaskHost* AssetLoader::GetAssetLoadHost(std::string_view assetName) {
    auto pack = Find(assetName);
    if (!pack) return nullptr;
    Common::SingleTaskHost* host = nullptr;
    if (!m_qHostInFree.empty()) {
        host = m_qHostInFree.front().Get();
        m_qHostInFree.pop_front();
    }
    if (!host) {
        Engine::GameObject* object = m_objLoaderHost.Get();
        if (!object || object->IsDestroying()) return nullptr;
        host = &object->AddComponent<Common::SingleTaskHost>();
    }
    pack->m_loadHost = host;
    return host;
}

void AssetLoader::ReleaseDownLoadHost(std::string_view assetName) {
    auto pack = Find(assetName);
    if (!pack) return;
    Common::SingleTaskHost* host = pack->m_loadHost.Get();
    pack->m_loadHost.Reset();
    if (!host) return;
    host->StopAllTasks();
    m_qHostInFree.emplace_back(host);
}

Engine::Task<> AssetLoader::LoadingAsset(std::shared_ptr<AssetPack> pack, std::string childDir) {
    co_await pack->LoadAsset(m_strAssetDir + childDir);
    const std::string name = pack->m_strAssetName;
    // A copy: a callee may load or release names of this loader while the chain runs.
    const Common::Callback<std::string> chain = pack->m_CallBack;
    chain(name);
    // A callee may have released the pack, or released it and loaded the name anew.
    if (Find(name) != pack) co_return;
    if (pack->m_IsResident || pack->m_AssetRefer > 0)
        ReleaseDownLoadHost(name);
    else
        ReleaseAsset(name, {}, false);
}

Engine::Task<> AssetLoader::LoadAssetSync(std::string assetName, std::string strAssetExtension, bool bResident) {
    co_await LoadAssetSync(std::move(assetName), std::move(strAssetExtension), std::string(), bResident);
}

Engine::Task<> AssetLoader::LoadAssetSync(std::string assetName, std::string strAssetExtension, std::string childDir,
                                          bool bResident) {
    LoadAsset(assetName, strAssetExtension, childDir, bResident, {});
    while (!ChechLoadReady(assetName)) co_await Engine::NextFrame{};
}

bool AssetLoader::ChechLoadReady(std::string_view assetName) {
    auto pack = Find(assetName);
    return !pack || pack->AssetReady();
}

bool AssetLoader::ReleaseAsset(std::string_view assetName, const Common::Callback<std::string>& callBack,
                               bool /*isKeepLoading*/) {
    auto pack = Find(assetName);
    if (!pack) return false;
    pack->m_CallBack -= callBack;
    if (pack->m_IsResident) return false;
    if (--pack->m_AssetRefer > 0) return false;
    pack->m_CallBack = {};
    ReleaseDownLoadHost(assetName);
    pack->ReleaseAsset(true);
    m_AllAssets.erase(m_AllAssets.find(assetName));
    return true;
}

void AssetLoader::ReleaseAllAsset() {
    std::vector<std::shared_ptr<AssetPack>> packs;
    for (const auto& [name, pack] : m_AllAssets)
        if (!pack->m_IsResident) packs.push_back(pack);
    for (const auto& pack : packs) {
        ReleaseDownLoadHost(pack->m_strAssetName);
        m_AllAssets.erase(m_AllAssets.find(pack->m_strAssetName));
        --pack->m_AssetRefer;
        pack->ReleaseAsset(true);
        if (pack->m_AssetRefer > 0)
            DebugEx::LogError("AssetLoader ReleaseAllAsset, Release Asset Still Used: " + pack->m_strAssetFullName,
                              ERR_RELEASE_STILL_USED);
    }
}

LiveReferences AssetLoader::AllLiveReferences() {
    LiveReferences out;
    for (const AssetLoader* loader : LiveLoaders())
        for (const auto& [name, pack] : loader->m_AllAssets) {
            // Two loaders on one folder may share a file; it is held as long as either holds it.
            LiveReference& held = out[loader->m_strAssetDir + pack->m_strAssetFullName];
            held.m_nCount += pack->m_AssetRefer;
            held.m_bResident = held.m_bResident || pack->m_IsResident;
        }
    return out;
}

AssetPack* AssetLoader::GetAssetPack(std::string_view assetName) {
    auto pack = Find(assetName);
    return pack && pack->AssetReady() ? pack.get() : nullptr;
}

Engine::Asset* AssetLoader::GetMainAsset(std::string_view assetName) {
    AssetPack* pack = GetAssetPack(assetName);
    return pack ? pack->MainObject() : nullptr;
}

AssetTable* AssetLoader::GetAllAsset(std::string_view assetName) {
    AssetPack* pack = GetAssetPack(assetName);
    return pack ? &pack->GetAllAsset() : nullptr;
}

Engine::AssetBundle* AssetLoader::GetMainAssetBundle(std::string_view assetName) {
    AssetPack* pack = GetAssetPack(assetName);
    return pack ? pack->Bundle() : nullptr;
}

void AssetLoader::UnloadAssetBundle(std::string_view assetName) {
    if (AssetPack* pack = GetAssetPack(assetName)) pack->UnloadAssetBundle(false);
}

}  // namespace Korvane::Qev::Loader
