/*
 * Builds game objects and whole scenes from parsed documents, looking for assets in the owning
 * bundle. The Instantiate overloads all lead to Create, which builds the tree inside an awake
 * batch and accepts exactly one root object. SceneAsset registers a source under its name, and
 * that source calls Build when the scene is loaded. Bundles and scene assets are kept as ids and
 * looked up at each use, so no stored pointer can outlive its object.
 */
#include "engine/assets/template.h"

#include <map>

#include "engine/assets/asset_bundle.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Korvane::Engine {
namespace {

/// Which scene asset owns each scene name it registered, so that a dying asset withdraws only its own source.
std::map<std::string, ObjectId, std::less<>>& SceneOwners() {
    // Never destroyed: bundles still loaded at exit destroy their scene assets after other statics are gone.
    static auto* owners = new std::map<std::string, ObjectId, std::less<>>();
    return *owners;
}

// The cast is unchecked, so pass an id taken from an AssetBundle, as both constructors here do.
const AssetBundle* BundleOf(ObjectId id) { return static_cast<const AssetBundle*>(Object::Find(id)); }

}  // namespace

Template::Template(SceneDocument document, const AssetBundle* bundle)
    : m_document(std::move(document)), m_bundle(bundle ? bundle->Id() : ObjectId{}) {}

GameObject* Template::Instantiate(Transform& parent) const { return Create(&parent, nullptr, nullptr, nullptr); }

GameObject* Template::Instantiate(Transform& parent, const Vec3& position, const Quat& rotation) const {
    return Create(&parent, nullptr, &position, &rotation);
}

GameObject* Template::Instantiate(Scene* scene) const { return Create(nullptr, scene, nullptr, nullptr); }

GameObject* Template::Instantiate(Scene* scene, const Vec3& position, const Quat& rotation) const {
    return Create(nullptr, scene, &position, &rotation);
}

GameObject* Template::Create(Transform* parent, Scene* scene, const Vec3* position, const Quat* rotation) const {
    // Error() describes the latest call, so text from an earlier failure must not remain.
    m_strError.clear();
    Runtime& runtime = Runtime::Current();
    // Placed before anything wakes, so Awake already sees where it stands.
    runtime.BeginAwakeBatch();
    const auto tops =
        SceneFile::BuildUnder(m_document, parent, scene, m_strError, SceneFile::LoadedAssets(BundleOf(m_bundle)));
    GameObject* root = tops.size() == 1 ? tops.front() : nullptr;
    // This must stay before EndAwakeBatch, or Awake would see the placement from the file.
    if (root && position && rotation) root->GetTransform().SetPositionAndRotation(*position, *rotation);
    runtime.EndAwakeBatch();
    if (!root) {
        if (m_strError.empty()) m_strError = m_document.m_strFile + ": a template holds one root object";
        Log::Errorf("Template Instantiate error, '{}': {}", Name(), m_strError);
    }
    return root;
}

SceneAsset::SceneAsset(std::string name, SceneDocument document, const AssetBundle* bundle)
    : m_document(std::move(document)), m_bundle(bundle ? bundle->Id() : ObjectId{}) {
    SetName(name);
    // Without a runtime the asset is a plain holder of its document: no source is registered and
    // no owner is recorded.
    if (!Runtime::Exists()) return;
    const ObjectId self = Id();
    // The lambda captures the id and not this, so a load after the asset is gone reports an error
    // instead of reading freed memory.
    Runtime::Current().Scenes().RegisterSource(name, [self](Scene& scene, std::string& error) {
        const auto* asset = static_cast<const SceneAsset*>(Object::Find(self));
        if (!asset) {
            error = "its bundle was unloaded";
            return false;
        }
        return asset->Build(scene, error);
    });
    // The newest asset of a name becomes its owner. If A and then B register the same name, A's
    // destructor finds no entry with its id and leaves B's source in place. The name is moved
    // here, after its last other use.
    SceneOwners().insert_or_assign(std::move(name), self);
}

SceneAsset::~SceneAsset() {
    auto& owners = SceneOwners();
    for (auto it = owners.begin(); it != owners.end();) {
        if (it->second != Id()) {
            ++it;
            continue;
        }
        // The key is read before the erase below destroys it.
        if (Runtime::Exists()) Runtime::Current().Scenes().UnregisterSource(it->first);
        it = owners.erase(it);
    }
}

bool SceneAsset::Build(Scene& scene, std::string& error) const {
    return SceneFile::Build(m_document, scene, error, SceneFile::LoadedAssets(BundleOf(m_bundle)));
}

}  // namespace Korvane::Engine
