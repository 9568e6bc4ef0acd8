/*
 * Builds characters from loaded model bundles and takes them apart again. An attach waits for its
 * bundle, instantiates the template under the asset's own name, hangs it under a bone and, for a
 * body, binds the mesh to the skeleton by bone names. That asset name is both the key in the
 * AssetLoader and what a detach searches for. An attach that fails after loading still holds its
 * reference, so it needs its detach too.
 */
#include "resources/loaders/model_loader.h"

#include "core/common/game_func.h"
#include "core/log/debug_ex.h"
#include "engine/assets/asset_readers.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"

namespace Korvane::Qev::Loader {

using Common::DebugEx;

namespace {

constexpr std::int32_t ERR_NO_MATERIAL_PACK = 3019301;
constexpr std::int32_t ERR_BODY_NO_PACK = 3019302;
constexpr std::int32_t ERR_BODY_NO_MESH = 3019303;
constexpr std::int32_t ERR_BODY_NO_OBJECT = 3019304;
constexpr std::int32_t ERR_EXTRA_NO_OBJECT = 3019306;

/// How an extra's skinned renderers use light probes; model and ammunition extras differ.
enum class ProbeRule : std::uint8_t { Inverted, AsGiven };

// The name set here is what Detach compares children with; under another name the instance would
// stay in the scene. Null when the template yields no instance.
Engine::GameObject* InstantiateNamed(const Engine::Template& source, const std::string& name) {
    Engine::GameObject* instance = source.Instantiate();
    if (instance) instance->SetName(name);
    return instance;
}

/// The common extra attach of both loaders.
Engine::Task<> AttachExtra(AssetLoader& loader, std::string assetName, bool useLightProbes, Common::GameLayer layer,
                           Engine::Transform* bone, ProbeRule rule) {
    // The name is a parameter by value, so the coroutine keeps its own copy across this wait;
    // loader and bone are not copied and must still exist afterwards.
    co_await loader.LoadAssetSync(assetName, AssetBundleExtension(AssetBundleType::FBX), false);
    const auto* source = dynamic_cast<const Engine::Template*>(loader.GetMainAsset(assetName));
    Engine::GameObject* instance = source && bone ? InstantiateNamed(*source, assetName) : nullptr;
    if (!instance) {
        DebugEx::LogError("ModelLoader AttachExtraToBoneSync, renderFX can not be null : " + assetName,
                          ERR_EXTRA_NO_OBJECT);
        co_return;
    }
    Engine::Transform& t = instance->GetTransform();
    // The pose is read before parenting and written back as the local pose, so the template's
    // offset counts from the bone: a template at (0, 0.1, 0) gets exactly that local position,
    // whatever SetParent did to it.
    const Engine::Vec3 worldPosition = t.Position();
    const Engine::Quat localRotation = t.LocalRotation();
    t.SetParent(bone, true);
    t.SetLocalPosition(worldPosition);
    t.SetLocalRotation(localRotation);
    // Models turn probes off when asked to use them (blended otherwise); ammunition uses them as asked.
    const bool probes = rule == ProbeRule::Inverted ? !useLightProbes : useLightProbes;
    for (Engine::SkinnedMeshRenderer* renderer : instance->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true)) {
        renderer->SetUpdateWhenOffscreen(true);
        renderer->SetUseLightProbes(probes);
    }
    Common::GameFunc::SetLayer(*instance, layer, true);
}

// Removes at most one direct child per call, so two parts of one name need two detaches.
void Detach(AssetLoader& loader, std::string_view assetName, Engine::Transform* parentTran) {
    if (parentTran) {
        for (std::size_t i = 0; i < parentTran->ChildCount(); ++i) {
            Engine::GameObject& child = parentTran->Child(i).Owner();
            if (child.Name() != assetName || child.IsDestroying()) continue;
            // Unparenting first takes the child out of parentTran even if its destruction comes
            // later. The loop must then end, since the child list it walks has changed.
            child.GetTransform().SetParent(nullptr, true);
            Engine::GameObject::Destroy(child);
            break;
        }
    }
    // Failed attaches still hold their reference; every detach drops one.
    loader.ReleaseAsset(assetName);
}

}  // namespace

// Splits at line feeds and drops one carriage return before each: "Hips\r\nSpine\n" gives {"Hips",
// "Spine"}. A closing line feed adds no entry, but an empty line inside the text keeps its place,
// because entry 0 is read as the root bone.
std::optional<StringHolder> StringHolder::From(const Engine::Asset* object) {
    const auto* text = dynamic_cast<const Engine::TextAsset*>(object);
    if (!text) return std::nullopt;
    StringHolder holder;
    std::string_view rest = text->Text();
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        holder.content.emplace_back(line);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return holder;
}

// emplace ignores a name already present, so the first transform wins. The table holds plain
// pointers and is valid only while the skeleton exists.
BoneTable BuildBoneTable(Engine::Transform& bone) {
    BoneTable table;
    bone.Owner().VisitDepthFirst(true, [&](const Engine::GameObject& object) {
        table.emplace(object.Name(), const_cast<Engine::Transform*>(&object.GetTransform()));
        return true;
    });
    return table;
}

std::vector<Engine::Transform*> MapBones(const BoneTable& table, const StringHolder& holder) {
    std::vector<Engine::Transform*> bones;
    // Entry 0 is the root bone, which the caller sets separately, so mesh bones start at 1.
    for (std::size_t i = 1; i < holder.content.size(); ++i)
        if (const auto it = table.find(holder.content[i]); it != table.end()) bones.push_back(it->second);
    return bones;
}

ModelLoader& ModelLoader::Instance() {
    static ModelLoader s_Instance;
    return s_Instance;
}

void ModelLoader::InitModelLoader(const std::string& strBundlePath) {
    m_MaterialAssetLoader.Init(strBundlePath);
    m_FBXAssetLoader.Init(strBundlePath);
}

Engine::Task<> ModelLoader::LoadAllMaterialSync() {
    const std::string name(m_GlobalMaterialName);
    co_await m_MaterialAssetLoader.LoadSync(name, true);
    // A failed read leaves an empty table, which is as good as none.
    const AssetTable* table = m_MaterialAssetLoader.Inner().GetAllAsset(name);
    if (!table || table->empty())
        DebugEx::LogError("ModelLoader LoadAllMaterialSync, no assetpack material_all", ERR_NO_MATERIAL_PACK);
}

// bone and totalBones are used after the wait, so both must outlive the load, not just the call.
// The bundle holds the template as its first object and the bone names as its second.
Engine::Task<> ModelLoader::AttachBodyToBoneSync(std::string assetName, bool useLightProbes, Common::GameLayer layer,
                                                 Engine::Transform* bone, const BoneTable* totalBones) {
    AssetLoader& loader = m_FBXAssetLoader.Inner();
    co_await loader.LoadAssetSync(assetName, m_FBXAssetLoader.Extension(), false);
    Engine::AssetBundle* bundle = loader.GetMainAssetBundle(assetName);
    if (!bundle) {
        DebugEx::LogError("AttachBodyToBone error, assetPack is null," + assetName, ERR_BODY_NO_PACK);
        co_return;
    }
    const std::vector<Engine::Asset*> objects = bundle->AllObjects();
    const auto* source = objects.empty() ? nullptr : dynamic_cast<const Engine::Template*>(objects[0]);
    Engine::GameObject* instance = source && bone ? InstantiateNamed(*source, assetName) : nullptr;
    if (!instance) {
        DebugEx::LogError("ModelLoader AttachBodyToBoneSync, renderFX can not be null. " + assetName,
                          ERR_BODY_NO_OBJECT);
        co_return;
    }
    Engine::Transform& t = instance->GetTransform();
    auto* renderer = instance->GetComponent<Engine::SkinnedMeshRenderer>();
    if (!renderer) {
        // Left loose in the scene, no detach would ever find it; the reference stays held until the detach.
        Engine::GameObject::Destroy(*instance);
        co_return;
    }
    if (!renderer->SharedMesh()) {
        // The instance stays, hidden, under bone, where a detach by name can find and destroy it.
        t.SetParent(bone, true);
        instance->SetActive(false);
        DebugEx::LogError("AttachBodyToBone error, rendererobject sharedMesh is null," + assetName, ERR_BODY_NO_MESH);
        co_return;
    }
    // The template's local pose, scale included, is saved before the parenting and put back after
    // it.
    const Engine::Vec3 localPosition = t.LocalPosition();
    const Engine::Quat localRotation = t.LocalRotation();
    const Engine::Vec3 localScale = t.LocalScale();
    t.SetParent(bone, true);
    t.SetLocalPosition(localPosition);
    t.SetLocalRotation(localRotation);
    t.SetLocalScale(localScale);
    renderer->SetUpdateWhenOffscreen(true);
    renderer->SetUseLightProbes(useLightProbes);
    Common::GameFunc::SetLayer(*instance, layer, true);

    // ownTable must be a named local, since table only refers to it. A passed table spares the
    // walk over the skeleton.
    const BoneTable ownTable = totalBones ? BoneTable{} : BuildBoneTable(*bone);
    const BoneTable& table = totalBones ? *totalBones : ownTable;
    // A bundle with a single object has no bone names; the body then stays attached but its bones
    // are not set.
    const std::optional<StringHolder> holder =
        objects.size() > 1 ? StringHolder::From(objects[1]) : std::optional<StringHolder>{};
    if (!holder) co_return;  // without its bone names the body cannot be bound
    std::vector<Engine::Ref<Engine::GameObject>> bones;
    for (Engine::Transform* found : MapBones(table, *holder)) bones.emplace_back(&found->Owner());
    renderer->SetBones(std::move(bones));
    // MapBones leaves the root out, so it is looked up here; an unknown name leaves the renderer's
    // root bone unset by this call.
    if (!holder->content.empty())
        if (const auto root = table.find(holder->content[0]); root != table.end())
            renderer->SetRootBone(&root->second->Owner());
}

Engine::Task<> ModelLoader::AttachExtraToBoneSync(std::string assetName, bool useLightProbes, Common::GameLayer layer,
                                                  Engine::Transform* bone, Engine::Vec3 /*offsetPos*/,
                                                  Engine::Vec3 /*offsetRot*/) {
    co_await AttachExtra(m_FBXAssetLoader.Inner(), std::move(assetName), useLightProbes, layer, bone,
                         ProbeRule::Inverted);
}

void ModelLoader::DettachBodyFromBone(std::string_view assetName, Engine::Transform* parentTran) {
    Detach(m_FBXAssetLoader.Inner(), assetName, parentTran);
}

AmmoLoader& AmmoLoader::Instance() {
    static AmmoLoader s_Instance;
    return s_Instance;
}

Engine::Task<> AmmoLoader::AttachExtraToBoneSync(std::string assetName, bool useLightProbes, Common::GameLayer layer,
                                                 Engine::Transform* bone, Engine::Vec3 /*offsetPos*/,
                                                 Engine::Vec3 /*offsetRot*/) {
    co_await AttachExtra(m_AmmoAssetLoader.Inner(), std::move(assetName), useLightProbes, layer, bone,
                         ProbeRule::AsGiven);
}

void AmmoLoader::DettachBodyFromBone(std::string_view assetName, Engine::Transform* parentTran) {
    Detach(m_AmmoAssetLoader.Inner(), assetName, parentTran);
}

}  // namespace Korvane::Qev::Loader
