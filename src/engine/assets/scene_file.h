// Scene and template files: XML lists of objects, their components and field values (docs/FORMATS.md). Parsing
// reads a file with its includes and shared styles into a SceneDocument, plain data that any thread may make.
// Building turns a document into objects on the main thread, at the root of a scene or under a parent, inside an
// awake batch so that every object exists before the first Awake, and fixes up object references at the end.
// Errors name the file, line and object; a failed build leaves nothing behind.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/component_type.h"

namespace Korvane::Engine {

class Scene;
class Transform;
class GameObject;
class AssetBundle;

struct SceneComponentNode {
    std::string m_strType;
    int m_nLine = 0;
    /// Field values by name, in file order, a style's first.
    std::vector<std::pair<std::string, std::string>> m_fields;
};

/// An <object>, or an <instance> of a template (then m_strTemplate is set and the rest overrides its root).
struct SceneObjectNode {
    std::string m_strFile;
    int m_nLine = 0;
    std::string m_strTemplate;
    std::optional<std::string> m_name;
    std::optional<std::string> m_layer;
    std::optional<std::string> m_active;
    std::optional<std::string> m_position;
    std::optional<std::string> m_rotation;
    std::optional<std::string> m_scale;
    std::vector<SceneComponentNode> m_components;
    std::vector<SceneObjectNode> m_children;

    std::string_view Name() const { return m_name ? std::string_view(*m_name) : std::string_view(m_strTemplate); }
};

struct SceneDocument {
    std::string m_strFile;
    std::vector<SceneObjectNode> m_roots;
};

class SceneFile {
public:
    /// Reads an included file by its path from the package root.
    using ReadFile = std::function<std::optional<std::string>(std::string_view path, std::string& error)>;
    /// Finds an asset (a template, a mesh for a field) by type and name.
    using FindAsset = std::function<Object*(const std::type_info& type, std::string_view name)>;

    /// Reads from the application folder.
    static ReadFile PackageReader();
    /// Among loaded bundles, first among first's objects.
    static FindAsset LoadedAssets(const AssetBundle* first = nullptr);

    /// Parses text named file (for errors). A template must hold exactly one root object.
    static std::optional<SceneDocument> Parse(std::string_view text, std::string file, std::string& error,
                                              const ReadFile& read = PackageReader(), bool isTemplate = false);
    /// Reads and parses a file of the package.
    static std::optional<SceneDocument> Load(std::string_view packagePath, std::string& error, bool isTemplate = false);

    /// Builds the document's objects at the root of scene.
    static bool Build(const SceneDocument& document, Scene& scene, std::string& error,
                      const FindAsset& find = LoadedAssets());
    /// Builds the document's objects under parent (or at the root of scene when parent is null); returns the
    /// created top objects, empty with an error on failure.
    static std::vector<GameObject*> BuildUnder(const SceneDocument& document, Transform* parent, Scene* scene,
                                               std::string& error, const FindAsset& find = LoadedAssets());

    /// Makes the package scene file at packagePath loadable by name; it is read when loaded.
    static void RegisterPackageScene(std::string name, std::string packagePath);
    /// Registers every Scenes/<name>.scene of the package by name; returns how many.
    static std::size_t RegisterPackageScenes();
};

}  // namespace Korvane::Engine
