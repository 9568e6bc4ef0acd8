// The typed asset loaders. Game code never talks to AssetLoader directly: each kind of asset has a class-wide
// loader that owns an AssetLoader on one folder, fixes the kind (and so the bundle extension), and offers a
// waiting load, a calling-back load, an unload (with or without a callback to withdraw) and a getter typed as
// the kind. TypedAssetLoader is that family once; each loader names its operations and lists only what is its
// own. Every load takes one reference of the name and must be paired with one unload. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/assets/template.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "resources/loaders/typed_asset_loader.h"

namespace Korvane::Qev::Loader {

using TextureAsset = Engine::Texture2D;
using MaterialAsset = Engine::Material;
using ShaderAsset = Engine::Shader;

// Forwards each asset request to a TypedAssetLoader member, which is built with a label and an
// AssetBundleType; the folder is not known then and arrives later through the Init method. From
// there a name travels through a load, is looked up with the getter while it is held, and is given
// back with the unload of the same class. Reference state sits in those members, so a name loaded
// through one class is fetched and unloaded through that class. BlockLoader spreads one folder
// over three members, and two classes are AssetLoaders themselves besides holding one. The methods
// add no checks of their own, so what happens to an unknown name is decided in TypedAssetLoader.
class EffectLoader {
public:
    static EffectLoader& Instance();
    void InitEffectLoader(std::string strBundlePath) { m_EffectAssetLoader.Init(std::move(strBundlePath)); }
    // Sync means that the caller waits on the returned Task, not that the asset is there when this
    // call returns. The name is taken by value and moved on, so the caller's string may go away
    // while the Task is pending.
    Engine::Task<> LoadEffectSync(std::string effectName) {
        return m_EffectAssetLoader.LoadSync(std::move(effectName));
    }
    // The callback is moved into the inner loader, so a caller that may want to withdraw it later
    // has to keep an equal one for UnloadEffect.
    void LoadEffectAsync(const std::string& strEffectName, Common::Callback<std::string> callBack) {
        m_EffectAssetLoader.LoadAsync(strEffectName, std::move(callBack));
    }
    void UnloadEffect(std::string_view effectName) { m_EffectAssetLoader.Unload(effectName); }
    // Gives back the reference of a callback load and names the callback to withdraw. It is passed
    // by const reference because it serves only to pick out the one handed to LoadEffectAsync.
    void UnloadEffect(std::string_view effectName, const Common::Callback<std::string>& callBack) {
        m_EffectAssetLoader.Unload(effectName, callBack);
    }
    // Looking an asset up is not a load and takes no reference, so the caller's own load has to
    // stay unpaired for as long as it uses the pointer.
    Engine::Template* GetEffect(std::string_view effectName) { return m_EffectAssetLoader.Get(effectName); }
    // Gives direct access to the untyped loader behind this class. Loads and unloads made through
    // it work on the same AssetLoader as the methods above, so they have to be paired with those
    // too.
    AssetLoader& Inner() { return m_EffectAssetLoader.Inner(); }

private:
    // The template argument sets what the getter returns and the AssetBundleType sets which kind
    // of bundle is asked for; the two have to agree when either one is changed.
    TypedAssetLoader<Engine::Template> m_EffectAssetLoader{"EffectLoader", AssetBundleType::Template};
};

// Has the same asset type and bundle kind as EffectLoader, but a member and a folder path of its
// own, so equal names in the two classes are separate loads.
class AtlasLoader {
public:
    static AtlasLoader& Instance();
    void InitAtlasLoader(std::string strBundlePath) { m_AtlasAssetLoader.Init(std::move(strBundlePath)); }
    Engine::Task<> LoadAtlasSync(std::string atlasName) { return m_AtlasAssetLoader.LoadSync(std::move(atlasName)); }
    void LoadAtlasAsync(const std::string& atlasName, Common::Callback<std::string> callBack) {
        m_AtlasAssetLoader.LoadAsync(atlasName, std::move(callBack));
    }
    void UnloadAtlas(std::string_view atlasName) { m_AtlasAssetLoader.Unload(atlasName); }
    void UnloadAtlas(std::string_view atlasName, const Common::Callback<std::string>& callBack) {
        m_AtlasAssetLoader.Unload(atlasName, callBack);
    }
    /// The atlas object template; a main object of another kind gives none. The UI layer's UIAtlas::Find makes
    /// the live atlas off it.
    Engine::Template* GetAtlas(std::string_view atlasName) { return m_AtlasAssetLoader.Get(atlasName); }
    AssetLoader& Inner() { return m_AtlasAssetLoader.Inner(); }

private:
    TypedAssetLoader<Engine::Template> m_AtlasAssetLoader{"AtlasLoader", AssetBundleType::Template};
};

/// Block textures, materials and models, all in the block folder; waiting loads only.
class BlockLoader {
public:
    static BlockLoader& Instance();
    // The path is copied into all three loaders, which is why it comes by const reference: moving
    // it into the first would leave the other two without a usable path.
    void InitBlockLoader(const std::string& strBundlePath) {
        m_BlockTextureLoader.Init(strBundlePath);
        m_BlockMaterialLoader.Init(strBundlePath);
        m_BlockModelLoader.Init(strBundlePath);
    }
    // The method chosen decides the kind, so a texture, a material and a model may share one name.
    // Each of them is then a load of its own and needs the unload of its own kind; UnloadTexture
    // does not give back a LoadMaterialSync.
    Engine::Task<> LoadTextureSync(std::string name) { return m_BlockTextureLoader.LoadSync(std::move(name)); }
    void UnloadTexture(std::string_view name) { m_BlockTextureLoader.Unload(name); }
    TextureAsset* GetTexture(std::string_view name) { return m_BlockTextureLoader.Get(name); }
    Engine::Task<> LoadMaterialSync(std::string name) { return m_BlockMaterialLoader.LoadSync(std::move(name)); }
    void UnloadMaterial(std::string_view name) { m_BlockMaterialLoader.Unload(name); }
    MaterialAsset* GetMaterial(std::string_view name) { return m_BlockMaterialLoader.Get(name); }
    Engine::Task<> LoadModelSync(std::string name) { return m_BlockModelLoader.LoadSync(std::move(name)); }
    void UnloadModel(std::string_view name) { m_BlockModelLoader.Unload(name); }
    Engine::Template* GetModel(std::string_view name) { return m_BlockModelLoader.Get(name); }

private:
    // The three loaders are given the same folder and differ in asset type and bundle kind, which
    // keeps equal names apart.
    TypedAssetLoader<TextureAsset> m_BlockTextureLoader{"BlockTextureLoader", AssetBundleType::Texture};
    TypedAssetLoader<MaterialAsset> m_BlockMaterialLoader{"BlockMaterialLoader", AssetBundleType::Material};
    TypedAssetLoader<Engine::Template> m_BlockModelLoader{"BlockModelLoader", AssetBundleType::Template};
};

// Offers the waiting load only, so there is no callback to withdraw and a single unload is enough.
class BoneLoader {
public:
    static BoneLoader& Instance();
    void InitBoneLoader(std::string strBundlePath) { m_BoneAssetLoader.Init(std::move(strBundlePath)); }
    Engine::Task<> LoadBoneSync(std::string name) { return m_BoneAssetLoader.LoadSync(std::move(name)); }
    void UnloadBone(std::string_view name) { m_BoneAssetLoader.Unload(name); }
    Engine::Template* GetBone(std::string_view name) { return m_BoneAssetLoader.Get(name); }

private:
    TypedAssetLoader<Engine::Template> m_BoneAssetLoader{"BoneLoader", AssetBundleType::Template};
};

class BoxLoader {
public:
    static BoxLoader& Instance();
    void InitBoxLoader(std::string strBundlePath) { m_BoxAssetLoader.Init(std::move(strBundlePath)); }
    Engine::Task<> LoadBoxSync(std::string name) { return m_BoxAssetLoader.LoadSync(std::move(name)); }
    void LoadBoxAsync(const std::string& name, Common::Callback<std::string> callBack) {
        m_BoxAssetLoader.LoadAsync(name, std::move(callBack));
    }
    void UnloadBox(std::string_view name) { m_BoxAssetLoader.Unload(name); }
    // Pairs with LoadBoxAsync when the requester goes away before its callback has come; the other
    // overload pairs with a load whose callback needs no withdrawing.
    void UnloadBox(std::string_view name, const Common::Callback<std::string>& callBack) {
        m_BoxAssetLoader.Unload(name, callBack);
    }
    Engine::Template* GetBox(std::string_view name) { return m_BoxAssetLoader.Get(name); }

private:
    // Here the bundle kind is FBX while the getter still returns a Template, unlike the other
    // Template loaders of this namespace. Changing the kind to match them would ask for a
    // different bundle.
    TypedAssetLoader<Engine::Template> m_BoxAssetLoader{"BoxLoader", AssetBundleType::FBX};
};

/// Lamp templates. An AssetLoader itself, whose own state stays unused: all work goes through the inner loader.
class LampLoader : public AssetLoader {
public:
    static LampLoader& Instance();
    void InitLampLoader(std::string strBundlePath) { m_LampLoader.Init(std::move(strBundlePath)); }
    Engine::Task<> LoadLampSync(std::string name) { return m_LampLoader.LoadSync(std::move(name)); }
    // Takes one name and one reference a call in spite of the plural; its counterpart with a
    // callback is UnloadLamps, while UnloadLamp pairs with LoadLampSync.
    void LoadLampsAsync(const std::string& name, Common::Callback<std::string> callBack) {
        m_LampLoader.LoadAsync(name, std::move(callBack));
    }
    void UnloadLamp(std::string_view name) { m_LampLoader.Unload(name); }
    void UnloadLamps(std::string_view name, const Common::Callback<std::string>& callBack) {
        m_LampLoader.Unload(name, callBack);
    }
    Engine::Template* GetLamp(std::string_view name) { return m_LampLoader.Get(name); }

private:
    // This member is a different object from the AssetLoader base of the class. A call made
    // through an inherited method would not see the names loaded through the Lamp methods.
    TypedAssetLoader<Engine::Template> m_LampLoader{"LampLoader", AssetBundleType::Template};
};

/// Monster body templates. An AssetLoader itself, whose own state stays unused: all work goes through the
/// inner loader.
class MonsterLoader : public AssetLoader {
public:
    static MonsterLoader& Instance();
    void InitMonsterLoader(std::string strBundlePath) { m_MonsterLoader.Init(std::move(strBundlePath)); }
    Engine::Task<> LoadMonsterSync(std::string name) { return m_MonsterLoader.LoadSync(std::move(name)); }
    void UnloadMonster(std::string_view name) { m_MonsterLoader.Unload(name); }
    Engine::Template* GetMonster(std::string_view name) { return m_MonsterLoader.Get(name); }

private:
    // As in LampLoader, this member and not the base class holds the loaded monsters, so new
    // operations have to go through it.
    TypedAssetLoader<Engine::Template> m_MonsterLoader{"MonsterLoader", AssetBundleType::Template};
};

// Its getter yields an AudioClip out of bundles of the Sound kind; loading and unloading follow
// the same pairing as in the Template loaders.
class MusicLoader {
public:
    static MusicLoader& Instance();
    void InitMusicLoader(std::string strBundlePath) { m_MusicAssetLoader.Init(std::move(strBundlePath)); }
    Engine::Task<> LoadMusicSync(std::string name) { return m_MusicAssetLoader.LoadSync(std::move(name)); }
    void LoadMusicAsync(const std::string& name, Common::Callback<std::string> callBack) {
        m_MusicAssetLoader.LoadAsync(name, std::move(callBack));
    }
    void UnloadMusic(std::string_view name) { m_MusicAssetLoader.Unload(name); }
    void UnloadMusic(std::string_view name, const Common::Callback<std::string>& callBack) {
        m_MusicAssetLoader.Unload(name, callBack);
    }
    Engine::AudioClip* GetMusic(std::string_view name) { return m_MusicAssetLoader.Get(name); }

private:
    TypedAssetLoader<Engine::AudioClip> m_MusicAssetLoader{"MusicLoader", AssetBundleType::Sound};
};

// Each callback load hands its callback the string type that the unload overload expects as well,
// so one Callback object can serve for both the request and its withdrawal.
class NPCLoader {
public:
    static NPCLoader& Instance();
    void InitNPCLoader(std::string strBundlePath) { m_NPCAssetLoader.Init(std::move(strBundlePath)); }
    Engine::Task<> LoadNPCSync(std::string name) { return m_NPCAssetLoader.LoadSync(std::move(name)); }
    void LoadNPCAsync(const std::string& name, Common::Callback<std::string> callBack) {
        m_NPCAssetLoader.LoadAsync(name, std::move(callBack));
    }
    void UnloadNPC(std::string_view name) { m_NPCAssetLoader.Unload(name); }
    void UnloadNPC(std::string_view name, const Common::Callback<std::string>& callBack) {
        m_NPCAssetLoader.Unload(name, callBack);
    }
    Engine::Template* GetNPC(std::string_view name) { return m_NPCAssetLoader.Get(name); }

private:
    TypedAssetLoader<Engine::Template> m_NPCAssetLoader{"NPCLoader", AssetBundleType::Template};
};

/// Textures; both loads pass their resident flag on (resident textures are never released).
class TextureLoader {
public:
    static TextureLoader& Instance();
    void InitTextureLoader(std::string strBundlePath) { m_TextureAssetLoader.Init(std::move(strBundlePath)); }
    // The resident flag has no default here, so each caller has to decide at the load whether the
    // texture may ever be released.
    Engine::Task<> LoadTextureSync(std::string name, bool bResident) {
        return m_TextureAssetLoader.LoadSync(std::move(name), bResident);
    }
    void LoadTextureAsync(const std::string& name, bool bResident, Common::Callback<std::string> callBack) {
        // The flag changes place on the way: it stands before the callback in this method and
        // after it in the inner LoadAsync.
        m_TextureAssetLoader.LoadAsync(name, std::move(callBack), bResident);
    }
    // The name alone identifies the texture; the resident flag given at the load is not repeated
    // here.
    void UnloadTexture(std::string_view name) { m_TextureAssetLoader.Unload(name); }
    void UnloadTexture(std::string_view name, const Common::Callback<std::string>& callBack) {
        m_TextureAssetLoader.Unload(name, callBack);
    }
    // Finds textures loaded through this class. BlockLoader has a GetTexture as well, but it asks
    // its own loader, so a block texture has to be fetched and unloaded there.
    TextureAsset* GetTexture(std::string_view name) { return m_TextureAssetLoader.Get(name); }
    AssetLoader& Inner() { return m_TextureAssetLoader.Inner(); }

private:
    TypedAssetLoader<TextureAsset> m_TextureAssetLoader{"TextureLoader", AssetBundleType::Texture};
};

// Follows the full pattern of both loads and both unloads, without access to the inner loader.
class AnimalLoader {
public:
    static AnimalLoader& Instance();
    void InitAnimalLoader(std::string strBundlePath) { m_AnimalAssetLoader.Init(std::move(strBundlePath)); }
    Engine::Task<> LoadAnimalSync(std::string name) { return m_AnimalAssetLoader.LoadSync(std::move(name)); }
    void LoadAnimalAsync(const std::string& name, Common::Callback<std::string> callBack) {
        m_AnimalAssetLoader.LoadAsync(name, std::move(callBack));
    }
    void UnloadAnimal(std::string_view name) { m_AnimalAssetLoader.Unload(name); }
    void UnloadAnimal(std::string_view name, const Common::Callback<std::string>& callBack) {
        m_AnimalAssetLoader.Unload(name, callBack);
    }
    Engine::Template* GetAnimal(std::string_view name) { return m_AnimalAssetLoader.Get(name); }

private:
    TypedAssetLoader<Engine::Template> m_AnimalAssetLoader{"AnimalLoader", AssetBundleType::Template};
};

}  // namespace Korvane::Qev::Loader
