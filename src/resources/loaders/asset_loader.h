// The one mechanism behind every asset-bundle loader of the game. An AssetLoader is bound to one folder of the
// application data; it maps asset names to AssetPacks, counts references per name, keeps some packs resident
// for the whole run, reads each bundle once on one of its pooled task hosts, calls its callers back when the
// bundle is ready and hands out the bundle's main object, its objects by name or the bundle itself. The typed
// loaders own their AssetLoaders; an AssetLoader owns its packs and its host object. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/app/task_host.h"
#include "core/events/callback.h"
#include "engine/assets/asset_bundle.h"

namespace Korvane::Qev::Loader {

/// Asset kinds. The lower-cased member name is a bundle's file extension; the member name itself is the kind
/// keyword of the dependency configuration.
enum class AssetBundleType : std::uint8_t {
    Texture = 0,
    Sound = 1,
    Template = 2,
    Material = 3,
    Animation = 4,
    Shader = 5,
    FBX = 6,
    SceneFile = 7,
    Script = 8,
    ScriptDLL = 9,
    Asset = 10,
    Txt = 11,
    TTF = 12,
    Max = 13,  // the number of kinds; stands for "no kind"
};

/// The member name of a kind ("ScriptDLL"); "Max" for Max and beyond.
std::string_view AssetBundleTypeName(AssetBundleType type);
/// The lower-cased member name: the bundle file extension of the kind.
std::string AssetBundleExtension(AssetBundleType type);

enum class AssetState : std::uint8_t {
    Waitting = 0,     // created, read not started
    DownLoading = 1,  // a remote read; bundles are only read locally, so nothing sets it
    LocalLoading = 2,
    Finish = 3,  // the read ended, successfully or not
    HasRelease = 4,
};

/// Folders of the application data, each ending in "/".
struct AssetBundleDir {
    /// Overrides the bundle root when not empty; nothing sets it.
    inline static std::string bundlePath;
    static std::string BUNDLE_PATH_RES() { return bundlePath.empty() ? "Res_Android/" : bundlePath; }

    inline static const std::string BUNDLE_PATH_UI = BUNDLE_PATH_RES() + "UIs/";
    inline static const std::string BUNDLE_PATH_TEXTURE = BUNDLE_PATH_RES() + "Textures/";
    inline static const std::string BUNDLE_PATH_ATLAS = BUNDLE_PATH_RES() + "Atlas/";
    inline static const std::string BUNDLE_PATH_SHADER = BUNDLE_PATH_RES() + "Shaders/";
    inline static const std::string BUNDLE_PATH_MODEL = BUNDLE_PATH_RES() + "Models/";
    inline static const std::string BUNDLE_PATH_ANIMATION = BUNDLE_PATH_RES() + "Animations/";
    inline static const std::string BUNDLE_PATH_STAGE = BUNDLE_PATH_RES() + "Stages/";
    inline static const std::string BUNDLE_PATH_BONE = BUNDLE_PATH_RES() + "Bones/";
    inline static const std::string BUNDLE_PATH_LAMP = BUNDLE_PATH_RES() + "Lamp/";
    inline static const std::string BUNDLE_PATH_BLOCK = BUNDLE_PATH_RES() + "Blocks/";
    inline static const std::string BUNDLE_PATH_SOUND = BUNDLE_PATH_RES() + "Sounds/";
    inline static const std::string BUNDLE_PATH_EFFECT = BUNDLE_PATH_RES() + "Effects/";
    inline static const std::string BUNDLE_PATH_MONSTER = BUNDLE_PATH_RES() + "Monsters/";
    inline static const std::string BUNDLE_PATH_NPC = BUNDLE_PATH_RES() + "Npcs/";
    inline static const std::string BUNDLE_PATH_AMMO = BUNDLE_PATH_RES() + "Ammo/";
    inline static const std::string BUNDLE_PATH_BOX = BUNDLE_PATH_RES() + "Box/";
    inline static const std::string BUNDLE_PATH_ANIMAL = BUNDLE_PATH_RES() + "Animal/";
    inline static const std::string BUNDLE_PATH_MATERIAL = BUNDLE_PATH_RES() + "Material/";
    /// Computed from the root on every read.
    static std::string BUNDLE_PATH_TEMPLATE() { return BUNDLE_PATH_RES() + "Templates/"; }

    inline static const std::string BUNDLE_PATH_FONT = BUNDLE_PATH_RES() + "Fonts/";
    inline static const std::string BUNDLE_PATH_ANIMATION_CONTROLLER = BUNDLE_PATH_ANIMATION + "Controllers/";
    inline static const std::string BUNDLE_PATH_BUILDING = BUNDLE_PATH_RES() + "Building/";
    inline static const std::string BUNDLE_PATH_DIALOGUE = BUNDLE_PATH_RES() + "Dialogue/";
    inline static const std::string BUNDLE_PATH_CLOUD_All = BUNDLE_PATH_RES() + "Clouds/AllClouds";
    inline static const std::string BUNDLE_PATH_TRAJECTOR = BUNDLE_PATH_RES() + "Trajector/";

    static constexpr std::string_view BUNDLE_PATH_STATIC_DATA = "Res/StaticData/";
    static constexpr std::string_view BUNDLE_PATH_TERRAIN_DATA = "Res/Terrain/";
    static constexpr std::string_view BUNDLE_PATH_CONFIG = "Config/";
    static constexpr std::string_view BUNDLE_PATH_TEMP = "Cache/Terrain/";
    static constexpr std::string_view BUNDLE_PATH_MONSTER_CREATE = "Res/MonsterCreate/";
    static constexpr std::string_view BUNDLE_PATH_PHOTO = "Photo/";
};

/// Objects of one bundle by object name.
using AssetTable = std::map<std::string, Engine::Ref<Engine::Asset>, std::less<>>;

/// One bundle with its state and reference count; owned by its loader's map.
class AssetPack {
public:
    AssetPack(std::string strAssetName, std::string_view strAssetExtension, bool bResident);
    ~AssetPack();
    AssetPack(const AssetPack&) = delete;
    AssetPack& operator=(const AssetPack&) = delete;

    AssetState State() const { return m_AssetState; }
    void SetState(AssetState state) { m_AssetState = state; }
    /// Completes a successful read that has ended; true once the state is Finish.
    bool AssetReady();
    /// The read task: reads assetDir + full name and ends when the read has ended.
    Engine::Task<> LoadAsset(std::string assetDir);
    void ReleaseAsset(bool unloadFlag);
    void UnloadAssetBundle(bool unloadFlag);
    void UnlaodAssetObject();
    /// Every object of the bundle by name, filled on the first call; the same table on every call.
    AssetTable& GetAllAsset();
    Engine::Asset* GetAsset(std::string_view assetName);
    Engine::Asset* MainObject();
    Engine::AssetBundle* Bundle() const { return m_AssetBundle.Get(); }

    const std::string& FullName() const { return m_strAssetFullName; }
    const std::string& Name() const { return m_strAssetName; }
    bool IsResident() const { return m_IsResident; }
    std::int32_t ReferCount() const { return m_AssetRefer; }

private:
    friend class AssetLoader;
    void TakeRead();
    void EndRead();

    Engine::Ref<Common::SingleTaskHost> m_loadHost;
    Common::Callback<std::string> m_CallBack;
    AssetState m_AssetState = AssetState::Waitting;
    std::string m_strAssetFullName;
    std::string m_strAssetName;
    bool m_IsResident = false;
    std::int32_t m_AssetRefer = 0;
    std::shared_ptr<Engine::AssetBundleRequest> m_AssetRead;
    Engine::Ref<Engine::Asset> m_AssetObject;
    Engine::Ref<Engine::AssetBundle> m_AssetBundle;
    AssetTable m_Assets;
};

/// One pack held by a loader: how many hold it, or that it stays for the run.
struct LiveReference {
    std::int32_t m_nCount = 0;
    bool m_bResident = false;
    bool operator==(const LiveReference&) const = default;
};

/// Every pack of every live loader by its folder and file name ("Res_Android/Effects/fx.template"), in name order.
using LiveReferences = std::map<std::string, LiveReference, std::less<>>;

/// Reference-counted bundle loading on one folder.
class AssetLoader {
public:
    /// Name of the persistent object under which every loader keeps its host object.
    static constexpr std::string_view LOADER_ROOT_NAME = "LoaderTaskGroup";

    AssetLoader();
    virtual ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    /// Finds or creates the loaders' persistent root object.
    static Engine::GameObject& LoaderRoot();

    void InitLoader(std::string strLoaderName, std::string strBundlePath);
    /// Takes one reference (or makes the pack resident) and starts the read when the name is new.
    void LoadAsset(const std::string& assetName, std::string_view strAssetExtension, std::string_view childDir,
                   bool bResident, Common::Callback<std::string> callBack);
    void LoadAssetAsync(const std::string& assetName, std::string_view strAssetExtension, bool bResident,
                        Common::Callback<std::string> callBack) {
        LoadAsset(assetName, strAssetExtension, {}, bResident, std::move(callBack));
    }
    void LoadAssetAsync(const std::string& assetName, std::string_view strAssetExtension, std::string_view childDir,
                        bool bResident, Common::Callback<std::string> callBack) {
        LoadAsset(assetName, strAssetExtension, childDir, bResident, std::move(callBack));
    }
    /// Takes one reference and ends when the pack is ready (at once when it already is).
    Engine::Task<> LoadAssetSync(std::string assetName, std::string strAssetExtension, bool bResident);
    Engine::Task<> LoadAssetSync(std::string assetName, std::string strAssetExtension, std::string childDir,
                                 bool bResident);
    /// True when the pack is ready or the loader has no pack of that name.
    bool ChechLoadReady(std::string_view assetName);
    /// Drops one reference and withdraws callBack; true only when this call released the pack.
    bool ReleaseAsset(std::string_view assetName, const Common::Callback<std::string>& callBack = {},
                      bool isKeepLoading = false);
    void ReleaseAllAsset();

    Engine::Asset* GetMainAsset(std::string_view assetName);
    AssetTable* GetAllAsset(std::string_view assetName);
    Engine::AssetBundle* GetMainAssetBundle(std::string_view assetName);
    AssetPack* GetAssetPack(std::string_view assetName);
    /// Frees the bundle file of a ready pack, keeping the objects loaded from it.
    void UnloadAssetBundle(std::string_view assetName);

    const std::string& AssetDir() const { return m_strAssetDir; }
    Engine::GameObject* LoaderHost() const { return m_objLoaderHost.Get(); }
    std::size_t PackCount() const { return m_AllAssets.size(); }
    std::size_t FreeHostCount() const { return m_qHostInFree.size(); }
    /// The packs all loaders hold now: what a player's trip through the game should give back.
    static LiveReferences AllLiveReferences();

private:
    std::shared_ptr<AssetPack> Find(std::string_view assetName) const;
    Common::SingleTaskHost* GetAssetLoadHost(std::string_view assetName);
    void ReleaseDownLoadHost(std::string_view assetName);
    Engine::Task<> LoadingAsset(std::shared_ptr<AssetPack> pack, std::string childDir);

    std::string m_strAssetDir;
    std::map<std::string, std::shared_ptr<AssetPack>, std::less<>> m_AllAssets;
    Engine::Ref<Engine::GameObject> m_objLoaderHost;
    std::deque<Engine::Ref<Common::SingleTaskHost>> m_qHostInFree;
};

}  // namespace Korvane::Qev::Loader
