/*
 * Turns scene and template XML into plain node trees, then those trees into live objects. Parser
 * reads a file's text, splices in includes, merges styles into component fields and keeps values
 * as text with their file and line. Builder walks the tree, makes objects and components, converts
 * the text and queues references, which FixUp resolves once everything exists. BuildDocument wraps
 * Builder in an awake batch and destroys the partial result on failure. The SceneFile functions at
 * the end join these steps to package files, loaded assets and the scene registry. Errors travel
 * as a false or null result plus one message in m_strError.
 */
#include "engine/assets/scene_file.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <pugixml.hpp>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/template.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Korvane::Engine {
namespace {

// Counts the files open at once, the outermost included: with 16 on the stack, the next include
// fails.
constexpr int MAX_INCLUDE_DEPTH = 16;
// The document being built has depth 0, and each instance builds its template one deeper. An
// instance met at depth 16 is refused, which ends a template that contains itself.
constexpr int MAX_TEMPLATE_DEPTH = 16;
constexpr std::string_view SCENE_FOLDER = "Scenes";
constexpr std::string_view SCENE_EXTENSION = ".scene";

/// Line numbers of byte offsets in one file's text.
class LineIndex {
public:
    explicit LineIndex(std::string_view text) {
        m_starts.push_back(0);
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') m_starts.push_back(i + 1);
    }
    /// 1-based; offsets past the end count as the last line.
    int LineOf(std::ptrdiff_t offset) const {
        if (offset < 0) return 1;
        const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), std::size_t(offset));
        return int(it - m_starts.begin());
    }

private:
    std::vector<std::size_t> m_starts;
};

/// A style's field values, by component type.
using Style = std::map<std::string, std::vector<std::pair<std::string, std::string>>, std::less<>>;

// One Parser serves a file and everything it includes, so styles and the include stack are shared
// across those files. It works strictly in document order: a style must come before the components
// that use it, wherever either is written.
class Parser {
public:
    // Keeps only a reference to read, so the function must outlive the parser.
    explicit Parser(const SceneFile::ReadFile& read) : m_read(read) {}

    /// Parses one file's element list into out; included files recurse here.
    bool ParseFile(std::string_view text, const std::string& file, std::vector<SceneObjectNode>& out) {
        // Only files still being parsed are on the stack, so including one file twice in a row is
        // allowed, while a loop is not. Names are compared as spelled; a loop written with
        // differing spellings of a path is stopped by the depth limit instead.
        if (std::find(m_stack.begin(), m_stack.end(), file) != m_stack.end()) return Fail(file + ": includes itself");
        if (int(m_stack.size()) >= MAX_INCLUDE_DEPTH) return Fail(file + ": includes nest too deep");
        pugi::xml_document doc;
        const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
        const LineIndex lines(text);
        if (!result) {
            const int line = lines.LineOf(std::min(result.offset, std::ptrdiff_t(text.size()) - 1));
            return Fail(file + ":" + std::to_string(line) + ": malformed XML (" + result.description() + ")");
        }
        const pugi::xml_node root = doc.document_element();
        if (!root) return Fail(file + ": holds no element");
        // Pushed only after the early returns above, so that each push is matched by the pop
        // below, whether or not the elements parse.
        m_stack.push_back(file);
        File f{file, lines};
        bool ok;
        // A file may hold a single object as its root element; any other root is read as a list,
        // and its children are what count.
        if (std::string_view(root.name()) == "object")
            ok = ParseObject(f, root, out);
        else
            ok = ParseList(f, root, out, true);
        m_stack.pop_back();
        return ok;
    }

    std::string m_strError;

private:
    // Position helper for one file. It borrows the name and line index from the running ParseFile
    // call, so nodes that outlast the call copy the name and line instead of keeping this.
    struct File {
        const std::string& m_strName;
        const LineIndex& m_lines;
        std::string At(const pugi::xml_node& node) const {
            return m_strName + ":" + std::to_string(m_lines.LineOf(node.offset_debug()));
        }
        int Line(const pugi::xml_node& node) const { return m_lines.LineOf(node.offset_debug()); }
    };

    // Stores the message and returns false, so callers can write "return Fail(...)". Callers pass
    // the false straight up, which keeps the innermost message.
    bool Fail(std::string text) {
        m_strError = std::move(text);
        return false;
    }

    /// Children of a <scene> (topLevel) or of an <object>: objects, instances, includes, styles, and components.
    bool ParseList(const File& f, const pugi::xml_node& parent, std::vector<SceneObjectNode>& out, bool topLevel,
                   SceneObjectNode* owner = nullptr) {
        for (const pugi::xml_node& node : parent.children()) {
            // Comments and loose text between elements are skipped.
            if (node.type() != pugi::node_element) continue;
            const std::string_view name = node.name();
            if (name == "object" || name == "instance") {
                if (!ParseObject(f, node, out)) return false;
            } else if (name == "include") {
                if (!ParseInclude(f, node, out)) return false;
            } else if (name == "style") {
                // Inside an object, "style", "include", "object" and "instance" are taken before
                // component names, so a component type with one of those names could not be
                // written in a file.
                if (!ParseStyle(f, node)) return false;
            } else if (owner) {
                // With an owner, any remaining element name is taken for a component type. Whether
                // that type exists is checked when building, so parsing does not need the
                // component registry.
                if (!ParseComponent(f, node, *owner)) return false;
            } else {
                return Fail(f.At(node) + ": <" + std::string(name) + "> is not allowed " +
                            (topLevel ? "at the top of a file" : "here"));
            }
        }
        return true;
    }

    // Appends the included file's objects to the list being filled: they become roots when the
    // include is at the top, or children when it is inside an object. Styles the file defines stay
    // usable after it.
    bool ParseInclude(const File& f, const pugi::xml_node& node, std::vector<SceneObjectNode>& out) {
        const std::string path = node.attribute("file").as_string();
        if (path.empty()) return Fail(f.At(node) + ": <include> needs a file");
        std::string error;
        // An empty reader counts as a failed read, so the include is reported as an error at its
        // own line.
        const auto text = m_read ? m_read(path, error) : std::nullopt;
        if (!text) return Fail(f.At(node) + ": cannot include '" + path + "'" + (error.empty() ? "" : ": " + error));
        return ParseFile(*text, path, out);
    }

    bool ParseStyle(const File& f, const pugi::xml_node& node) {
        const std::string name = node.attribute("name").as_string();
        if (name.empty()) return Fail(f.At(node) + ": <style> needs a name");
        Style style;
        for (const pugi::xml_node& c : node.children()) {
            if (c.type() != pugi::node_element) continue;
            // Creates the entry even for an element without attributes, so a component can use the
            // style with no fields from it.
            auto& fields = style[c.name()];
            for (const pugi::xml_attribute& a : c.attributes()) fields.emplace_back(a.name(), a.value());
        }
        // A later style of the same name replaces the whole earlier one and does not merge with
        // it. Components already parsed hold copies of their fields and keep the old values.
        m_styles.insert_or_assign(name, std::move(style));
        return true;
    }

    // Builds the field list from a copy of the style's values, then lays the element's own
    // attributes over it. A style with size=2 color=red and an element with color=blue speed=1
    // give size=2, color=blue, speed=1. Field names and values stay unchecked until AddComponent.
    bool ParseComponent(const File& f, const pugi::xml_node& node, SceneObjectNode& owner) {
        SceneComponentNode item;
        item.m_strType = node.name();
        item.m_nLine = f.Line(node);
        if (const pugi::xml_attribute styleName = node.attribute("style")) {
            const auto style = m_styles.find(std::string_view(styleName.value()));
            if (style == m_styles.end())
                return Fail(f.At(node) + ": object '" + std::string(owner.Name()) + "': no style named '" +
                            styleName.value() + "'");
            // A style may cover several component types; naming one that has no entry for this
            // type is an error, so a mistaken style does not pass unnoticed.
            const auto fields = style->second.find(item.m_strType);
            if (fields == style->second.end())
                return Fail(f.At(node) + ": object '" + std::string(owner.Name()) + "': style '" + styleName.value() +
                            "' has nothing for " + item.m_strType);
            item.m_fields = fields->second;
        }
        for (const pugi::xml_attribute& a : node.attributes()) {
            const std::string_view key = a.name();
            // Here "style" selects a style and is never passed on as a field.
            if (key == "style") continue;
            const auto same = std::find_if(item.m_fields.begin(), item.m_fields.end(),
                                           [&](const auto& kv) { return kv.first == key; });
            // Overwriting in place keeps one value per key and leaves the style's order, which is
            // also the order in which the fields are set.
            if (same != item.m_fields.end())
                same->second = a.value();
            else
                item.m_fields.emplace_back(std::string(key), a.value());
        }
        if (node.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; }))
            return Fail(f.At(node) + ": object '" + std::string(owner.Name()) + "': " + item.m_strType +
                        " holds elements; components take only attributes");
        owner.m_components.push_back(std::move(item));
        return true;
    }

    // Reads an <object> or <instance> and, through ParseList, its whole subtree. The node joins
    // out only when all of it has parsed.
    bool ParseObject(const File& f, const pugi::xml_node& node, std::vector<SceneObjectNode>& out) {
        SceneObjectNode item;
        item.m_strFile = f.m_strName;
        item.m_nLine = f.Line(node);
        const bool instance = std::string_view(node.name()) == "instance";
        for (const pugi::xml_attribute& a : node.attributes()) {
            const std::string_view key = a.name();
            // Attributes are kept as optional text: an absent one must stay distinguishable from a
            // given one, because an instance overrides only what is written on it. Unknown keys
            // are errors, so misspellings surface.
            std::optional<std::string>* slot = key == "name"       ? &item.m_name
                                               : key == "layer"    ? &item.m_layer
                                               : key == "active"   ? &item.m_active
                                               : key == "position" ? &item.m_position
                                               : key == "rotation" ? &item.m_rotation
                                               : key == "scale"    ? &item.m_scale
                                                                   : nullptr;
            if (slot) {
                *slot = a.value();
            } else if (instance && key == "template") {
                item.m_strTemplate = a.value();
            } else {
                return Fail(f.At(node) + ": <" + node.name() + "> has no attribute '" + std::string(key) + "'");
            }
        }
        if (instance && item.m_strTemplate.empty()) return Fail(f.At(node) + ": <instance> needs a template");
        // CreateObject dereferences the name of a plain object without checking, and relies on
        // this rule. An instance may leave it out and keep its template root's name.
        if (!instance && !item.m_name) return Fail(f.At(node) + ": <object> needs a name");
        if (!ParseList(f, node, item.m_children, false, &item)) return false;
        out.push_back(std::move(item));
        return true;
    }

    const SceneFile::ReadFile& m_read;
    // Shared by all files of one parse; nothing is removed when a file ends.
    std::map<std::string, Style, std::less<>> m_styles;
    // Names of the files being parsed, outermost first.
    std::vector<std::string> m_stack;
};

/// Turns documents into objects. One builder serves a whole build, nested templates included, so that every
/// reference is fixed up once all objects exist.
class Builder {
public:
    // Keeps a reference to find, so the function must outlive the builder. The contexts also
    // capture this builder's address, so it must stay where it is until FixUp has run.
    explicit Builder(const SceneFile::FindAsset& find) : m_find(find) {}

    /// Creates document's top objects (under parent, or at the root of scene).
    bool Create(const SceneDocument& document, Transform* parent, Scene* scene, std::vector<GameObject*>& tops,
                const SceneFile::FindAsset& find, int depth) {
        // Every document built, each template instance included, gets its own context and name
        // list. References inside a template therefore look only among that instance's objects,
        // even when the scene holds several copies.
        FieldContext& context = NewContext(find);
        // The index is taken before the list is added on the next statement, so it names exactly
        // that new list. Swapping the two would point the lookup one past it.
        context.m_findObject = [this, index = m_names.size()](std::string_view path) -> GameObject* {
            return FindPath(m_names[index], path);
        };
        m_names.emplace_back();
        const std::size_t index = m_names.size() - 1;
        for (const SceneObjectNode& item : document.m_roots) {
            GameObject* made = CreateObject(item, parent, scene, context, depth);
            if (!made) return false;
            tops.push_back(made);
            // The name is copied now, before the caller can rename an instance. Paths inside a
            // template thus still work with the root's original name after the instance gets
            // another.
            m_names[index].emplace_back(made->Name(), made);
        }
        return true;
    }

    /// Runs every reference fixup; false at the first that fails.
    bool FixUp() {
        // Must run after the outermost Create returns, since a reference may point to an object
        // later in the file, and name lists gain a root only when its subtree is done.
        for (FieldContext& context : m_contexts)
            for (auto& fix : context.m_fixups) {
                std::string error;
                if (!fix(error)) return Fail(error);
            }
        return true;
    }

    std::string m_strError;

private:
    FieldContext& NewContext(const SceneFile::FindAsset& find) {
        FieldContext& context = m_contexts.emplace_back();
        context.m_findAsset = find;
        return context;
    }

    // Resolves a path whose first part names a top object of one document: "Door/Handle" looks for
    // "Door" and then asks its transform for "Handle". Without a slash the top object itself is
    // the result.
    static GameObject* FindPath(const std::vector<std::pair<std::string, GameObject*>>& tops, std::string_view path) {
        const std::size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (const auto& [name, object] : tops) {
            if (name != first) continue;
            if (slash == std::string_view::npos) return object;
            // When several top objects share the name, a failed search below one moves on to the
            // next, so the first full match wins.
            if (Transform* t = object->GetTransform().Find(path.substr(slash + 1))) return &t->Owner();
        }
        return nullptr;
    }

    bool Fail(std::string text) {
        m_strError = std::move(text);
        return false;
    }

    static std::string Where(const SceneObjectNode& item) {
        return item.m_strFile + ":" + std::to_string(item.m_nLine) + ": object '" + std::string(item.Name()) + "'";
    }

    // Makes the object, applies its placement, then its components, then its children, depth
    // first. For an instance the template's object is complete before any of this, so the item's
    // values land on top, and its components and children are added to those the template made.
    // Null means the message is set; BuildDocument removes the pieces.
    GameObject* CreateObject(const SceneObjectNode& item, Transform* parent, Scene* scene, FieldContext& context,
                             int depth) {
        GameObject* object = nullptr;
        if (!item.m_strTemplate.empty()) {
            object = CreateInstance(item, parent, scene, depth);
            if (!object) return nullptr;
        } else {
            object = parent ? &GameObject::Create(*item.m_name, *parent) : &GameObject::Create(*item.m_name, scene);
        }
        // Matters for instances, whose object still carries the name from the template.
        if (item.m_name) object->SetName(*item.m_name);
        if (!ApplyPlacement(item, *object, context)) return nullptr;
        for (const SceneComponentNode& component : item.m_components)
            if (!AddComponent(item, component, *object, context)) return nullptr;
        for (const SceneObjectNode& child : item.m_children)
            if (!CreateObject(child, &object->GetTransform(), scene, context, depth)) return nullptr;
        return object;
    }

    // Builds the template's document through Create at depth + 1, under the same parent, and
    // returns its single root for the caller to override.
    GameObject* CreateInstance(const SceneObjectNode& item, Transform* parent, Scene* scene, int depth) {
        if (depth >= MAX_TEMPLATE_DEPTH) {
            Fail(Where(item) + ": templates nest too deep (a template may instantiate itself)");
            return nullptr;
        }
        // A missing finder, an unknown name and an asset of another type all end as a null source
        // and share one error.
        Object* found = m_find ? m_find(typeid(Template), item.m_strTemplate) : nullptr;
        const auto* source = dynamic_cast<const Template*>(found);
        if (!source) {
            Fail(Where(item) + ": no template named '" + item.m_strTemplate + "' is loaded");
            return nullptr;
        }
        // A template's own names and assets resolve within it.
        std::vector<GameObject*> tops;
        if (!Create(source->Document(), parent, scene, tops, m_find, depth + 1)) return nullptr;
        // Checked here as well as in Parse, which applies the rule only when told the text is a
        // template. The objects already made are left for BuildDocument to destroy.
        if (tops.size() != 1) {
            Fail(Where(item) + ": template '" + item.m_strTemplate + "' does not hold one root object");
            return nullptr;
        }
        return tops.front();
    }

    bool ApplyPlacement(const SceneObjectNode& item, GameObject& object, FieldContext& context) {
        std::string error;
        if (item.m_layer) {
            int layer = -1;
            const std::string& text = *item.m_layer;
            // A layer may be a number or a name. Only text that is a number to its last character
            // counts as one: "3" is layer 3, while "3D" stops at the D and is looked up as a name.
            // The range check below covers both ways.
            const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), layer);
            if (ec != std::errc{} || ptr != text.data() + text.size()) layer = Layers::NameToLayer(text);
            if (layer < 0 || layer >= Layers::COUNT) return Fail(Where(item) + ": no layer '" + text + "'");
            object.SetLayer(layer);
        }
        Transform& t = object.GetTransform();
        Vec3 v{};
        // Each value is set only when given, so an instance keeps its template's for the rest. All
        // three are local to the parent.
        if (item.m_position) {
            if (!FieldParser<Vec3>::Parse(*item.m_position, v, context, error))
                return Fail(Where(item) + ": position: " + error);
            t.SetLocalPosition(v);
        }
        if (item.m_rotation) {
            if (!FieldParser<Vec3>::Parse(*item.m_rotation, v, context, error))
                return Fail(Where(item) + ": rotation: " + error);
            t.SetLocalEulerAngles(v);
        }
        if (item.m_scale) {
            if (!FieldParser<Vec3>::Parse(*item.m_scale, v, context, error))
                return Fail(Where(item) + ": scale: " + error);
            t.SetLocalScale(v);
        }
        if (item.m_active) {
            bool active = true;
            if (!FieldParser<bool>::Parse(*item.m_active, active, context, error))
                return Fail(Where(item) + ": active: " + error);
            object.SetActive(active);
        }
        return true;
    }

    // Checks the type, the field names and the required fields before creating the component, then
    // sets the values in file order. Each component element makes a new component, on an instance
    // too.
    bool AddComponent(const SceneObjectNode& item, const SceneComponentNode& component, GameObject& object,
                      FieldContext& context) {
        const std::string where =
            item.m_strFile + ":" + std::to_string(component.m_nLine) + ": object '" + std::string(item.Name()) + "': ";
        const ComponentType* type = ComponentRegistry::Find(component.m_strType);
        if (!type) return Fail(where + "no component named " + component.m_strType);
        for (const auto& [name, value] : component.m_fields)
            if (!type->FindField(name)) return Fail(where + type->m_strName + " has no field '" + name + "'");
        for (const ComponentType::Field& field : type->m_fields) {
            // Values from a style count as given, because the parser has already merged them in.
            // Only presence is tested here; the setter judges the text.
            const bool given = std::any_of(component.m_fields.begin(), component.m_fields.end(),
                                           [&](const auto& kv) { return kv.first == field.m_strName; });
            if (field.m_need == Need::Required && !given)
                return Fail(where + type->m_strName + " needs field '" + field.m_strName + "'");
        }
        Component& c = object.AddComponent(type->m_create());
        for (const auto& [name, value] : component.m_fields) {
            // Setting a field may queue fixups. Remembering the count first singles out the new
            // ones: if it grows from 3 to 5, only entries 3 and 4 get this field's prefix, and
            // earlier ones are not prefixed twice.
            const std::size_t firstFixup = context.m_fixups.size();
            std::string error;
            if (!type->FindField(name)->m_set(c, value, context, error))
                return Fail(where + type->m_strName + "." + name + ": " + error);
            // A reference is resolved later; its error must still say where it came from.
            for (std::size_t i = firstFixup; i < context.m_fixups.size(); ++i) {
                // The old fixup is moved into the capture before the new function is assigned over
                // its slot. The prefix is stored by value because the strings here are gone when
                // FixUp runs.
                context.m_fixups[i] = [fix = std::move(context.m_fixups[i]),
                                       prefix = where + type->m_strName + "." + name + ": "](std::string& err) {
                    if (fix(err)) return true;
                    err = prefix + err;
                    return false;
                };
            }
        }
        return true;
    }

    const SceneFile::FindAsset& m_find;
    std::deque<FieldContext> m_contexts;  // fixups point into their context, so contexts never move
    // One list per document built, in order of creation, holding its top objects by name; each
    // context finds its list by index.
    std::deque<std::vector<std::pair<std::string, GameObject*>>> m_names;
};

/// Builds document into the scene or under parent inside an awake batch; destroys what it made on failure.
std::vector<GameObject*> BuildDocument(const SceneDocument& document, Transform* parent, Scene* scene,
                                       std::string& error, const SceneFile::FindAsset& find) {
    // Without a scene, the parent's scene is used, or the active one when there is no parent
    // either.
    Runtime& runtime = Runtime::Current();
    if (!scene) scene = parent ? &parent->Owner().GetScene() : &runtime.Scenes().Active();
    // New objects are appended, so whatever a failed build made sits after these counts.
    const std::size_t rootsBefore = scene->RootCount();
    const std::size_t childrenBefore = parent ? parent->ChildCount() : 0;
    std::vector<GameObject*> tops;
    runtime.BeginAwakeBatch();
    Builder builder(find);
    bool ok = false;
    // Exceptions derived from std::exception become an ordinary failure, so the clean-up and the
    // end of the batch still run.
    try {
        ok = builder.Create(document, parent, scene, tops, find, 0) && builder.FixUp();
    } catch (const std::exception& e) {
        builder.m_strError = document.m_strFile + ": " + e.what();
        ok = false;
    }
    if (!ok) {
        error = builder.m_strError;
        // These pointers are about to dangle, and an empty result is what tells the caller of
        // failure.
        tops.clear();
        // Removes from the end back to the old count: with 3 children before and 5 now, indexes 4
        // and 3 go. This relies on DestroyImmediate shrinking the list at once and on nothing else
        // adding to it during the build.
        if (parent)
            while (parent->ChildCount() > childrenBefore)
                runtime.DestroyImmediate(parent->Child(parent->ChildCount() - 1).Owner());
        while (scene->RootCount() > rootsBefore) runtime.DestroyImmediate(scene->Root(scene->RootCount() - 1));
    }
    // Closed only after fix-up or clean-up, so that references are set, or the failed objects are
    // gone, when the batch ends.
    runtime.EndAwakeBatch();
    return tops;
}

}  // namespace

SceneFile::ReadFile SceneFile::PackageReader() {
    // Relative paths resolve against the application folder.
    return [](std::string_view path, std::string& error) { return Files::ReadText(path, &error); };
}

SceneFile::FindAsset SceneFile::LoadedAssets(const AssetBundle* first) {
    // Captures the bundle's id and looks it up on each call, so the returned function holds no
    // pointer that could outlive the bundle.
    const ObjectId bundle = first ? first->Id() : ObjectId{};
    return [bundle](const std::type_info& type, std::string_view name) {
        return Resources::Find(type, name, static_cast<AssetBundle*>(Object::Find(bundle)));
    };
}

std::optional<SceneDocument> SceneFile::Parse(std::string_view text, std::string file, std::string& error,
                                              const ReadFile& read, bool isTemplate) {
    Parser parser(read);
    SceneDocument document;
    document.m_strFile = file;
    // The name serves errors and also the include loop check, so it should be spelled as an
    // <include> would spell it.
    if (!parser.ParseFile(text, file, document.m_roots)) {
        error = parser.m_strError;
        return std::nullopt;
    }
    // Counted after includes are expanded, so two includes of one object each make two roots and
    // are refused.
    if (isTemplate && document.m_roots.size() != 1) {
        error = file + ": a template holds one root object, not " + std::to_string(document.m_roots.size());
        return std::nullopt;
    }
    return document;
}

std::optional<SceneDocument> SceneFile::Load(std::string_view packagePath, std::string& error, bool isTemplate) {
    // Opened through the application path, but parsed under the package path, which is the form
    // includes use.
    const auto text = Files::ReadText(Paths::AppPath(packagePath), &error);
    if (!text) return std::nullopt;
    return Parse(*text, std::string(packagePath), error, PackageReader(), isTemplate);
}

bool SceneFile::Build(const SceneDocument& document, Scene& scene, std::string& error, const FindAsset& find) {
    // Success is read from the message, so text left by an earlier call must go first, and each
    // failure must leave a non-empty one.
    error.clear();
    BuildDocument(document, nullptr, &scene, error, find);
    return error.empty();
}

std::vector<GameObject*> SceneFile::BuildUnder(const SceneDocument& document, Transform* parent, Scene* scene,
                                               std::string& error, const FindAsset& find) {
    // A document without objects also returns an empty list, so the error text is what tells
    // failure apart.
    error.clear();
    return BuildDocument(document, parent, scene, error, find);
}

void SceneFile::RegisterPackageScene(std::string name, std::string packagePath) {
    // Only the path is captured. The file is read and parsed anew at each load, so its errors
    // appear then and not at registration.
    Runtime::Current().Scenes().RegisterSource(std::move(name), [packagePath](Scene& scene, std::string& error) {
        const auto document = Load(packagePath, error);
        return document && Build(*document, scene, error);
    });
}

// Looks only at the folder itself, not at subfolders. "Scenes/Level1.scene" is registered as
// "Level1"; the extension must match exactly, case included.
std::size_t SceneFile::RegisterPackageScenes() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::path(Paths::AppDir()) / SCENE_FOLDER;
    std::size_t count = 0;
    // Error codes replace exceptions: a package without the folder sets ec, the loop is skipped
    // and the result is 0.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != SCENE_EXTENSION || !it->is_regular_file(ec)) continue;
        RegisterPackageScene(p.stem().string(), (fs::path(SCENE_FOLDER) / p.filename()).string());
        ++count;
    }
    return count;
}

}  // namespace Korvane::Engine
