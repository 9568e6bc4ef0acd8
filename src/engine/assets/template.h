// Parsed scene files held as assets. A Template is a reusable object tree (one root object) that the game
// instantiates as often as it likes; a SceneAsset is a whole scene shipped in a bundle and loadable by name while
// the bundle is loaded. Both are owned by their bundle and find assets in it first.
#pragma once

#include <string>

#include "engine/assets/scene_file.h"
#include "engine/math/math.h"
#include "engine/scene/component_type.h"

namespace Korvane::Engine {

class AssetBundle;

class Template : public Asset {
public:
    explicit Template(SceneDocument document, const AssetBundle* bundle = nullptr);
    const SceneDocument& Document() const { return m_document; }

    /// Creates a copy under parent, placed as in the file, and wakes and enables it at once (unless an awake
    /// batch is open). Null on failure, with Error() telling why.
    GameObject* Instantiate(Transform& parent) const;
    /// The same, at a world position and rotation.
    GameObject* Instantiate(Transform& parent, const Vec3& position, const Quat& rotation) const;
    /// A copy at the root of scene (null: the active scene).
    GameObject* Instantiate(Scene* scene = nullptr) const;
    GameObject* Instantiate(Scene* scene, const Vec3& position, const Quat& rotation) const;
    /// Why the last Instantiate returned null.
    const std::string& Error() const { return m_strError; }

private:
    GameObject* Create(Transform* parent, Scene* scene, const Vec3* position, const Quat* rotation) const;
    SceneDocument m_document;
    ObjectId m_bundle;
    mutable std::string m_strError;
};

/// A scene in a bundle. While it lives, SceneManager can load it by its name.
class SceneAsset : public Asset {
public:
    SceneAsset(std::string name, SceneDocument document, const AssetBundle* bundle = nullptr);
    ~SceneAsset() override;
    const SceneDocument& Document() const { return m_document; }
    bool Build(Scene& scene, std::string& error) const;

private:
    SceneDocument m_document;
    ObjectId m_bundle;
};

}  // namespace Korvane::Engine
