/*
 * Checks the text of one scene, include or template file by trying its field values on live engine
 * components. SceneChecker::Check opens an awake batch on the current Runtime and hands the text
 * to a FileCheck, which lives for that one file. FileCheck parses the XML, gathers the object
 * paths that fields may name, then walks the tree in document order, so in scenes and templates a
 * style must come before the components that use it. Asset names are answered from the
 * PackageIndex. The first fault ends the check with a PackError carrying file and line.
 */
#include "scene_check.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component_type.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "json_source.h"

namespace Korvane::Qev::Pack {

// An unknown type gives false just as an unknown name does, so CheckField looks in m_assets itself
// when it has to tell the two apart.
bool PackageIndex::HasAsset(std::string_view type, std::string_view name) const {
    const auto it = m_assets.find(type);
    return it != m_assets.end() && it->second.count(name) > 0;
}

bool PackageIndex::HasAnyAsset(std::string_view name) const {
    return std::any_of(m_assets.begin(), m_assets.end(), [&](const auto& kv) { return kv.second.count(name) > 0; });
}

namespace {

using Engine::ComponentRegistry;
using Engine::ComponentType;

/// As deep as the scene loader follows includes.
constexpr int MAX_INCLUDE_DEPTH = 16;
// Closed list, compared case-sensitively: Object rejects an attribute missing here, so a new
// object attribute has to be added before content can use it.
constexpr std::string_view OBJECT_ATTRIBUTES[] = {"name", "layer", "active", "position", "rotation", "scale", "tag"};
// Differs from the object list by adding "template" and leaving out "tag", so a tag on an instance
// is a fault.
constexpr std::string_view INSTANCE_ATTRIBUTES[] = {"template", "name",     "layer", "active",
                                                    "position", "rotation", "scale"};

/// The package type name of an engine asset class: the class name without namespaces, with the engine's
/// longer class names mapped to the bundle type names.
std::string AssetTypeName(const std::type_info& type) {
    // Status stays 0 only when demangling succeeds; otherwise the raw type name goes through the
    // steps below.
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle returns a malloc'ed buffer, so it is freed here, after name has copied it.
    // Freeing null after a failure does nothing.
    std::free(demangled);
    // Cuts after the last "::", so "Engine::AudioClip" becomes "AudioClip", which the aliases then
    // turn into "Sound".
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    static const std::map<std::string, std::string, std::less<>> aliases{{"Texture2D", "Texture"},
                                                                         {"AnimationClip", "Clip"},
                                                                         {"AudioClip", "Sound"},
                                                                         {"TextAsset", "Text"},
                                                                         {"Template", "Template"}};
    if (const auto it = aliases.find(name); it != aliases.end()) return it->second;
    return name;
}

// The result is a view into the caller's characters, not a copy. The casts matter because
// std::isspace is undefined for negative char values, which UTF-8 bytes can be.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Holds the state of a single check. The text, the index and the warn function are kept by view or
// reference, so they must outlive the object, and Run is meant for one call because paths, styles
// and probes pile up in the members.
class FileCheck {
public:
    FileCheck(std::string_view fileName, std::string_view text, const PackageIndex& index, bool allowUnregistered,
              const std::function<void(const std::string&)>& warn)
        : m_strFile(fileName), m_text(text), m_index(index), m_bAllowUnregistered(allowUnregistered), m_warn(warn) {}

    // Works in three stages: parse and check the root element, collect paths, then validate. The
    // probe object exists only during the last stage.
    void Run(SceneFileKind kind) {
        m_kind = kind;
        const pugi::xml_parse_result parsed = m_doc.load_buffer(m_text.data(), m_text.size());
        if (!parsed) throw PackError(m_strFile, LineAt(std::size_t(parsed.offset)), parsed.description());
        const pugi::xml_node root = m_doc.document_element();
        const std::string_view rootName = root.name();
        if (kind == SceneFileKind::Template) {
            if (rootName != "object") Fail(root, "a template holds one root <object>");
        } else if (rootName != "scene" && rootName != "objects") {
            Fail(root, "a scene file starts with <scene>");
        }
        if (kind == SceneFileKind::Template) {
            // A template's fields may name objects from its root ("root/child") or below it ("child").
            const std::string rootName = root.attribute("name").as_string();
            // For a root "Tank" with a child "Turret", this block adds "Tank" and "Tank/Turret",
            // and the call after it adds plain "Turret".
            m_paths.insert(rootName);
            CollectPaths(root, rootName + "/");
        }
        // Has to finish before the walk below, so that a field may name an object standing later
        // in the file.
        CollectPaths(root, "");
        if (kind == SceneFileKind::Include) CollectIncluderPaths();
        // One game object carries the probe components of the whole file; ProbeOf adds to it on
        // demand.
        m_probe = &Engine::GameObject::Create("pack probe");
        try {
            if (kind == SceneFileKind::Template)
                Object(root, root.attribute("name").as_string());
            else
                Children(root, "");
        } catch (...) {
            // A fault leaves by exception, so the probe is destroyed here as well; otherwise it
            // would stay in the runtime, which outlives this check.
            Engine::Runtime::Current().DestroyImmediate(*m_probe);
            throw;
        }
        Engine::Runtime::Current().DestroyImmediate(*m_probe);
    }

private:
    int LineAt(std::size_t offset) const {
        return int(std::count(m_text.begin(), m_text.begin() + std::ptrdiff_t(std::min(offset, m_text.size())), '\n')) +
               1;
    }
    // offset_debug gives -1 when a node has no known position. As a size_t that is huge, and
    // LineAt clamps it to the last line. The node must come from m_doc, since offsets into an
    // included document would be counted in the wrong text.
    int Line(const pugi::xml_node& node) const { return LineAt(std::size_t(node.offset_debug())); }
    [[noreturn]] void Fail(const pugi::xml_node& node, std::string_view message) const {
        throw PackError(m_strFile, Line(node), message);
    }
    [[noreturn]] void FailIn(const pugi::xml_node& node, std::string_view object, std::string_view message) const {
        throw PackError(m_strFile, Line(node), fmt::format("object '{}': {}", object, message));
    }

    /// Every object path of the file, for the Ref fields, with the objects its includes put in place; an instance's
    /// own children are unknown here.
    void CollectPaths(const pugi::xml_node& parent, const std::string& prefix, int depth = 0) {
        for (const pugi::xml_node& child : parent.children()) {
            const std::string_view tag = child.name();
            if (tag == "include") {
                const auto text = m_index.m_includeTexts.find(child.attribute("file").as_string());
                // Depth grows per include, not per nested object, so a file that includes itself
                // stops being followed after 16 levels. An include without text in the index just
                // adds no paths; Children reports a file the package lacks.
                if (text == m_index.m_includeTexts.end() || depth >= MAX_INCLUDE_DEPTH) continue;
                // The recursive call below may append to m_includes while doc is still in use. A
                // deque keeps references to its elements valid through emplace_back, which a
                // vector would not.
                pugi::xml_document& doc = m_includes.emplace_back();
                // A broken file is reported by its own check.
                if (doc.load_buffer(text->second.data(), text->second.size()))
                    CollectPaths(doc.document_element(), prefix, depth + 1);
                // The included objects were added under the current prefix, as if they stood in
                // place of the <include> element.
                continue;
            }
            if (tag != "object" && tag != "instance") continue;
            const std::string path = prefix + child.attribute("name").as_string();
            m_paths.insert(path);
            // Remembered separately because PathExists accepts whatever lies below an instance.
            if (tag == "instance") m_instancePaths.insert(path);
            CollectPaths(child, path + "/", depth);
        }
    }
    /// A part file lies under an object of each scene that includes it: the objects of those scenes (this
    /// file's own among them, in place) are paths its fields may name.
    void CollectIncluderPaths() {
        const std::string file = std::filesystem::path(m_strFile).filename().string();
        // For a file "hud.xml" this is /hud.xml" with the closing quote. The slash keeps
        // "bighud.xml" from matching, and the quote ties the match to the end of an attribute
        // value.
        const std::string needle = "/" + file + "\"";
        for (const auto* texts : {&m_index.m_sceneTexts, &m_index.m_includeTexts})
            for (const auto& [name, text] : *texts) {
                if (text.find(needle) == std::string::npos) continue;
                // Set as soon as an includer is found, which switches off the lenient rule in
                // PathExists for files nobody includes.
                m_bIncluded = true;
                pugi::xml_document& doc = m_includes.emplace_back();
                // The includer's paths start at its own top. If it includes this file under
                // "Canvas" and this file holds "Panel", the walk adds "Canvas/Panel". Depth starts
                // at 1, leaving one level less of further includes to follow.
                if (doc.load_buffer(text.data(), text.size())) CollectPaths(doc.document_element(), "", 1);
            }
    }
    /// Whether the path starts at one of the file's own top objects.
    bool IsOwnRoot(std::string_view path) const { return m_paths.count(path.substr(0, path.find('/'))) > 0; }
    // Tries the exact path first, then the looser rules for include files, and last the paths
    // below instances. In an include file holding "Panel/Title", the path "Canvas/Panel/Title" is
    // found once "Canvas/" is dropped.
    bool PathExists(std::string_view path) const {
        if (m_paths.count(path)) return true;
        // A part file is included under an object of another scene, so its paths start with that scene's objects:
        // the rest of the path must name an object of this file.
        if (m_kind == SceneFileKind::Include)
            for (std::size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', slash + 1))
                if (m_paths.count(path.substr(slash + 1))) return true;
        // A part file no scene includes yet cannot know its includer's objects: a path that leaves the file
        // passes, one that comes back into it must name one of its objects.
        if (m_kind == SceneFileKind::Include && !m_bIncluded && !IsOwnRoot(path)) {
            // With "Panel" as an own top object, "Canvas" and "Canvas/Score" pass because they
            // stay outside this file. "Canvas/Panel/Missing" comes back into it, so it goes on to
            // the instance rule instead of passing here.
            const std::size_t slash = path.find('/');
            if (slash == std::string_view::npos || !IsOwnRoot(path.substr(slash + 1))) return true;
        }
        // With an instance "Enemy1", "Enemy1/Gun" is accepted unseen. The slash test keeps
        // "Enemy10" from matching, and the size test keeps the index inside the path.
        return std::any_of(m_instancePaths.begin(), m_instancePaths.end(), [&](const std::string& p) {
            return path.size() > p.size() && path.substr(0, p.size()) == p && path[p.size()] == '/';
        });
    }

    // Handles the structural elements and recurses through Object, which calls back here for its
    // own children. An empty prefix marks the top level, where a component has no object to belong
    // to.
    void Children(const pugi::xml_node& parent, const std::string& prefix) {
        for (const pugi::xml_node& child : parent.children()) {
            if (child.type() != pugi::node_element) continue;
            const std::string_view tag = child.name();
            if (tag == "object") {
                Object(child, prefix + child.attribute("name").as_string());
            } else if (tag == "instance") {
                Instance(child, prefix);
            } else if (tag == "include") {
                const std::string file = child.attribute("file").as_string();
                if (file.empty()) Fail(child, "an <include> needs a file");
                if (!m_index.m_files.count(file)) Fail(child, fmt::format("no file '{}' in the package", file));
                IncludeStyles(file);
            } else if (tag == "style") {
                Style(child);
            } else if (prefix.empty()) {
                Fail(child, fmt::format("<{}> cannot stand outside an object", tag));
            }  // else a component, checked by Object
        }
    }

    /// The styles an included file declares at its top, as the scene loader keeps them for the includer.
    void IncludeStyles(const std::string& file) {
        // The caller has already confirmed that the package has the file; without text in the
        // index there are no styles to take.
        const auto text = m_index.m_includeTexts.find(file);
        if (text == m_index.m_includeTexts.end()) return;
        pugi::xml_document& doc = m_includes.emplace_back();
        if (!doc.load_buffer(text->second.data(), text->second.size())) return;  // its own check reports it
        // Their fields were checked with their own file; here only their names and components are taken.
        for (const pugi::xml_node& style : doc.document_element().children()) {
            if (std::string_view(style.name()) != "style") continue;
            for (const pugi::xml_node& c : style.children())
                if (c.type() == pugi::node_element) m_styles[style.attribute("name").as_string()][c.name()] = c;
        }
    }

    // Checks a style's fields as strictly as an object's, but asks for no required fields, because
    // a style may supply only some of them and the component using it the rest.
    void Style(const pugi::xml_node& style) {
        const std::string name = style.attribute("name").as_string();
        if (name.empty()) Fail(style, "a <style> needs a name");
        for (const pugi::xml_node& c : style.children()) {
            if (c.type() != pugi::node_element) continue;
            const ComponentType* type = FindType(c, "style '" + name + "'");
            if (!type) continue;
            for (const pugi::xml_attribute& a : c.attributes()) CheckField(c, "style '" + name + "'", *type, a);
            // Stores a node handle, not a copy. Styles are kept per component name, so one style
            // can serve several component types, and a later entry for the same pair replaces the
            // earlier one.
            m_styles[name][c.name()] = c;
        }
    }

    // Returns null only when unregistered components are allowed, so callers must skip the element
    // then. Otherwise an unknown name throws.
    const ComponentType* FindType(const pugi::xml_node& element, std::string_view owner) {
        const ComponentType* type = ComponentRegistry::Find(element.name());
        if (type) return type;
        const std::string message = fmt::format("no component named '{}'", element.name());
        if (!m_bAllowUnregistered) FailIn(element, owner, message);
        if (m_warn)
            m_warn(fmt::format("{}:{}: object '{}': {} (not checked)", m_strFile, Line(element), owner, message));
        return nullptr;
    }

    // Shared by objects and instances. The attributes are optional, but one that is present must
    // be well formed; the parsed numbers are thrown away.
    void Placement(const pugi::xml_node& node, const std::string& path) {
        for (const char* key : {"position", "rotation", "scale"}) {
            const pugi::xml_attribute a = node.attribute(key);
            float f[3];
            if (a && !Engine::Detail::ParseFloats(a.value(), f, 3))
                FailIn(node, path, fmt::format("'{}' must be three numbers", key));
        }
        if (const pugi::xml_attribute a = node.attribute("active")) {
            const std::string_view v = a.value();
            if (v != "true" && v != "false") FailIn(node, path, "'active' must be true or false");
        }
        if (const pugi::xml_attribute a = node.attribute("layer")) {
            const std::string_view v = a.value();
            int layer = -1;
            const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), layer);
            // Text counts as a number only if it is used up completely: "3" is numeric, while "3d"
            // is taken as a layer name.
            const bool numeric = ec == std::errc{} && ptr == v.data() + v.size();
            // "-1" and an empty value fail here. Layer names pass without being looked up.
            if ((numeric && (layer < 0 || layer >= Engine::Layers::COUNT)) || v.empty())
                FailIn(node, path, "'layer' must be a layer name or 0 to 31");
        }
    }

    void Instance(const pugi::xml_node& node, const std::string& prefix) {
        const std::string path = prefix + node.attribute("name").as_string();
        for (const pugi::xml_attribute& a : node.attributes())
            if (std::find(std::begin(INSTANCE_ATTRIBUTES), std::end(INSTANCE_ATTRIBUTES), a.name()) ==
                std::end(INSTANCE_ATTRIBUTES))
                FailIn(node, path, fmt::format("an instance has no attribute '{}'", a.name()));
        const std::string templ = node.attribute("template").as_string();
        if (templ.empty()) FailIn(node, path, "an instance needs a template");
        // Only the template's existence is checked here; its contents are the business of its own
        // file's check.
        if (!m_index.HasAsset("Template", templ)) FailIn(node, path, fmt::format("no template named '{}'", templ));
        Placement(node, path);
    }

    // The path is the prefix plus this object's name, and it appears in the messages of the
    // components below. Components are checked first, nested objects afterwards.
    void Object(const pugi::xml_node& node, const std::string& path) {
        if (std::string_view(node.attribute("name").as_string()).empty()) Fail(node, "an object needs a name");
        for (const pugi::xml_attribute& a : node.attributes())
            if (std::find(std::begin(OBJECT_ATTRIBUTES), std::end(OBJECT_ATTRIBUTES), a.name()) ==
                std::end(OBJECT_ATTRIBUTES))
                FailIn(node, path, fmt::format("an object has no attribute '{}'", a.name()));
        Placement(node, path);
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            const std::string_view tag = child.name();
            // These tags must match the ones Children handles. A structural tag added only there
            // would be taken for a component here and rejected as unknown.
            if (tag == "object" || tag == "instance" || tag == "include" || tag == "style") continue;
            Component(child, path);
        }
        // Runs after the components, so a <style> inside this object is not yet known to the
        // object's own components, only to what is checked later.
        Children(node, path + "/");
    }

    // Collects the field names set by the style and by the element itself, then compares them with
    // the type's required fields.
    void Component(const pugi::xml_node& element, const std::string& path) {
        const ComponentType* type = FindType(element, path);
        if (!type) return;
        std::set<std::string, std::less<>> given;
        bool styledByIncluder = false;
        if (const pugi::xml_attribute style = element.attribute("style")) {
            const auto it = m_styles.find(style.value());
            // A part file takes the styles of the scene that includes it, whose load reports a missing one.
            styledByIncluder = it == m_styles.end() && m_kind == SceneFileKind::Include;
        }
        if (const pugi::xml_attribute style = element.attribute("style"); style && !styledByIncluder) {
            const auto it = m_styles.find(style.value());
            if (it == m_styles.end()) FailIn(element, path, fmt::format("no style named '{}'", style.value()));
            const auto look = it->second.find(element.name());
            if (look == it->second.end())
                FailIn(element, path, fmt::format("style '{}' has no {}", style.value(), element.name()));
            // Only the names are needed, as the values were checked with the style. A required
            // field "font" given by the style need not be repeated on the element.
            for (const pugi::xml_attribute& a : look->second.attributes()) given.insert(a.name());
        }
        for (const pugi::xml_attribute& a : element.attributes()) {
            // "style" picks a style and is not a field, so CheckField would reject it.
            if (std::string_view(a.name()) == "style") continue;
            CheckField(element, path, *type, a);
            given.insert(a.name());
        }
        // When the style is left to the includer, its fields are unknown, so a missing required
        // field cannot be told from one the style will supply.
        for (const auto& field : type->m_fields)
            if (field.m_need == Engine::Need::Required && !given.count(field.m_strName) && !styledByIncluder)
                FailIn(element, path, fmt::format("{} needs the field '{}'", type->m_strName, field.m_strName));
    }

    /// Sets the value on a throwaway component: its parser decides whether the text fits the field, and asset
    /// and object lookups are answered from the package index and the file's own paths.
    void CheckField(const pugi::xml_node& element, std::string_view owner, const ComponentType& type,
                    const pugi::xml_attribute& attribute) {
        const ComponentType::Field* field = type.FindField(attribute.name());
        if (!field) FailIn(element, owner, fmt::format("{} has no field '{}'", type.m_strName, attribute.name()));
        // The probe is shared by type, so it still holds values set by earlier elements.
        Engine::Component* probe = ProbeOf(type, element, owner);
        std::string assetType;
        bool askedAsset = false;
        std::vector<std::string> paths;
        Engine::FieldContext ctx;
        // Answers null but records which asset type was wanted; the names are judged after the
        // setter has returned.
        ctx.m_findAsset = [&](const std::type_info& t, std::string_view) -> Engine::Object* {
            askedAsset = true;
            assetType = AssetTypeName(t);
            return nullptr;
        };
        // Records the path and answers null, since no real scene exists here. PathExists decides
        // once the setter and the fixups are done.
        ctx.m_findObject = [&](std::string_view p) -> Engine::GameObject* {
            paths.emplace_back(p);
            return nullptr;
        };
        std::string error;
        bool ok = false;
        try {
            ok = field->m_set(*probe, attribute.value(), ctx, error);
            std::string ignored;
            // Fixups may do the object lookups, so they run to fill paths. Their messages are
            // dropped because each lookup gets null here even when the path is right.
            for (auto& fixup : ctx.m_fixups) fixup(ignored);
        } catch (const std::exception& e) {
            // If the setter throws, ok is still false, so the exception's text becomes the reason
            // reported below.
            error = e.what();
        }
        // Does not return, because FailIn throws; the code after each call relies on that.
        const auto fail = [&](std::string_view why) {
            FailIn(element, owner, fmt::format("{} field '{}': {}", type.m_strName, attribute.name(), why));
        };
        if (askedAsset) {
            // A list stops at its first unresolved name, so every name of it is checked here.
            for (const auto part : Engine::Detail::SplitList(attribute.value())) {
                const std::string_view name = Trim(part);
                if (name.empty()) continue;
                // An asset class the package has no type for (a base class) matches a name of any type.
                const bool typed = m_index.m_assets.count(assetType) > 0;
                const bool known = typed ? m_index.HasAsset(assetType, name) : m_index.HasAnyAsset(name);
                if (!known) fail(fmt::format("no {} named '{}'", typed ? assetType : std::string("asset"), name));
            }
            // The setter's own result is passed over for asset fields, because it was given null
            // even for names that exist.
            return;
        }
        if (!ok) fail(error);
        for (const auto& p : paths)
            if (!PathExists(p)) fail(fmt::format("no object at path '{}'", p));
    }

    Engine::Component* ProbeOf(const ComponentType& type, const pugi::xml_node& element, std::string_view owner) {
        // One probe per component type is enough for a file, however many elements use it.
        if (const auto it = m_probes.find(type.m_strName); it != m_probes.end()) return it->second;
        try {
            Engine::Component& c = m_probe->AddComponent(type.m_create());
            m_probes[type.m_strName] = &c;
            return &c;
        } catch (const std::exception& e) {
            // A type whose creation or attachment throws is reported at the first element that
            // needs it.
            FailIn(element, owner, fmt::format("{} cannot be created: {}", type.m_strName, e.what()));
        }
    }

    std::string m_strFile;
    // A view of the caller's text, kept after parsing so that node offsets can be turned into line
    // numbers.
    std::string_view m_text;
    const PackageIndex& m_index;
    bool m_bAllowUnregistered;
    const std::function<void(const std::string&)>& m_warn;
    pugi::xml_document m_doc;
    // Full slash-separated paths without a leading slash. The std::less<> comparator allows
    // lookups by string_view without building a string.
    std::set<std::string, std::less<>> m_paths;
    std::set<std::string, std::less<>> m_instancePaths;
    // Style name, then component name, to the element holding the fields. The nodes point into
    // m_doc or m_includes, so those documents have to live as long as the lookups.
    std::map<std::string, std::map<std::string, pugi::xml_node, std::less<>>, std::less<>> m_styles;
    bool m_bIncluded = false;                   // a scene of the package includes this part file
    std::deque<pugi::xml_document> m_includes;  // keeps the included styles' nodes alive
    SceneFileKind m_kind = SceneFileKind::Scene;
    Engine::GameObject* m_probe = nullptr;
    // Borrowed pointers to components attached to m_probe, valid only until Run destroys it.
    std::map<std::string, Engine::Component*, std::less<>> m_probes;
};

}  // namespace

SceneChecker::SceneChecker(const PackageIndex& index, bool allowUnregistered,
                           std::function<void(const std::string&)> warn)
    : m_index(index), m_bAllowUnregistered(allowUnregistered), m_warn(std::move(warn)) {
    // Check needs a current Runtime. An existing one is shared; otherwise this checker owns a new
    // one for as long as it lives.
    if (!Engine::Runtime::Exists()) m_ownRuntime = std::make_unique<Engine::Runtime>();
}

// Defined here, where runtime.h makes Engine::Runtime a complete type, as deleting m_ownRuntime
// requires.
SceneChecker::~SceneChecker() = default;

// Returns normally only if no fault was found. The awake batch covers exactly one file.
void SceneChecker::Check(std::string_view fileName, std::string_view text, SceneFileKind kind) {
    // Probe components are created inside an awake batch and destroyed before it closes, so none of them wakes.
    Engine::Runtime& runtime = Engine::Runtime::Current();
    runtime.BeginAwakeBatch();
    try {
        FileCheck(fileName, text, m_index, m_bAllowUnregistered, m_warn).Run(kind);
    } catch (...) {
        // The batch must be closed on the failing path too, or the runtime would be left with an
        // open batch when the error reaches the caller.
        runtime.EndAwakeBatch();
        throw;
    }
    runtime.EndAwakeBatch();
}

}  // namespace Korvane::Qev::Pack
