// Characters are put together at run time: a skeleton, skinned body parts bound to its bones by name, and rigid
// extras (weapons, held items, ammunition) hung from one bone. ModelLoader loads model bundles, keeps the shared
// material bundle for the whole run, and attaches and detaches parts; AmmoLoader does the same for ammunition
// models. Both are class-wide singletons that own their AssetLoaders. Main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/shared_enums.h"
#include "engine/math/math.h"
#include "resources/loaders/typed_loaders.h"

namespace Korvane::Qev::Loader {

/// The bone names of a body part, kept in its bundle as a text object (second object), one name a line:
/// the root bone, then the bones of the skinned mesh in the mesh's order.
struct StringHolder {
    std::vector<std::string> content;

    /// The holder in a bundle object; none when the object is not a text.
    static std::optional<StringHolder> From(const Engine::Asset* object);
};

/// Bone name -> transform, the first transform of each name.
using BoneTable = std::map<std::string, Engine::Transform*, std::less<>>;

/// Every transform under bone, bone itself and inactive ones included, in depth-first order.
BoneTable BuildBoneTable(Engine::Transform& bone);
/// The mesh bones of holder found in table, in order; names the table lacks are skipped.
std::vector<Engine::Transform*> MapBones(const BoneTable& table, const StringHolder& holder);

class ModelLoader {
public:
    static constexpr std::string_view m_GlobalMaterialName = "material_all";

    static ModelLoader& Instance();
    void InitModelLoader(const std::string& strBundlePath);
    /// Loads the shared material bundle, resident.
    Engine::Task<> LoadAllMaterialSync();

    Engine::Task<> LoadModelSync(std::string strModelName) {
        return m_FBXAssetLoader.LoadSync(std::move(strModelName));
    }
    void LoadModelAsync(const std::string& strModelName, Common::Callback<std::string> callBack) {
        m_FBXAssetLoader.LoadAsync(strModelName, std::move(callBack));
    }
    void UnloadModel(std::string_view strModelName) { m_FBXAssetLoader.Unload(strModelName); }
    void UnloadModel(std::string_view strModelName, const Common::Callback<std::string>& callBack) {
        m_FBXAssetLoader.Unload(strModelName, callBack);
    }
    Engine::Template* GetModel(std::string_view strModelName) { return m_FBXAssetLoader.Get(strModelName); }

    /// Loads a body part and binds it under bone to the skeleton's bones (table none: built from bone).
    Engine::Task<> AttachBodyToBoneSync(std::string assetName, bool useLightProbes, Common::GameLayer layer,
                                        Engine::Transform* bone, const BoneTable* totalBones);
    /// Loads an extra and hangs an instance named like it under bone. The offsets are not applied.
    Engine::Task<> AttachExtraToBoneSync(std::string assetName, bool useLightProbes, Common::GameLayer layer,
                                         Engine::Transform* bone, Engine::Vec3 offsetPos, Engine::Vec3 offsetRot);
    /// Destroys the child of parentTran named assetName, if any, and drops one reference in every case.
    void DettachBodyFromBone(std::string_view assetName, Engine::Transform* parentTran);

    AssetLoader& MaterialInner() { return m_MaterialAssetLoader.Inner(); }
    AssetLoader& ModelInner() { return m_FBXAssetLoader.Inner(); }

private:
    TypedAssetLoader<MaterialAsset> m_MaterialAssetLoader{"MaterialLoader", AssetBundleType::Material};
    TypedAssetLoader<Engine::Template> m_FBXAssetLoader{"FBXLoader", AssetBundleType::FBX};
};

class AmmoLoader {
public:
    static AmmoLoader& Instance();
    /// The ammunition loader's init bears this name.
    void InitBoxLoader(std::string strBundlePath) { m_AmmoAssetLoader.Init(std::move(strBundlePath)); }
    Engine::Task<> LoadAmmoSync(std::string name) { return m_AmmoAssetLoader.LoadSync(std::move(name)); }
    void LoadAmmoAsync(const std::string& name, Common::Callback<std::string> callBack) {
        m_AmmoAssetLoader.LoadAsync(name, std::move(callBack));
    }
    void UnloadAmmo(std::string_view name) { m_AmmoAssetLoader.Unload(name); }
    void UnloadAmmo(std::string_view name, const Common::Callback<std::string>& callBack) {
        m_AmmoAssetLoader.Unload(name, callBack);
    }
    Engine::Template* GetAmmo(std::string_view name) { return m_AmmoAssetLoader.Get(name); }

    Engine::Task<> AttachExtraToBoneSync(std::string assetName, bool useLightProbes, Common::GameLayer layer,
                                         Engine::Transform* bone, Engine::Vec3 offsetPos, Engine::Vec3 offsetRot);
    void DettachBodyFromBone(std::string_view assetName, Engine::Transform* parentTran);
    AssetLoader& Inner() { return m_AmmoAssetLoader.Inner(); }

private:
    TypedAssetLoader<Engine::Template> m_AmmoAssetLoader{"AmmoLoader", AssetBundleType::FBX};
};

}  // namespace Korvane::Qev::Loader
