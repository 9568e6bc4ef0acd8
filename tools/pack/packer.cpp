/*
 * Reads the content folder's manifest and turns its sources into bundles, which are held in memory
 * by package path and then written out. The work has two passes: Plan notes the objects and
 * registers their names and files in m_index, then the build step makes the bytes, so that a
 * material or scene can refer to an asset from a later bundle. Sources and models are loaded on
 * first use and kept for further use. Tables, maps and block models are handed to their own
 * packers, which get the output folder directly. Write comes last: it leaves identical files alone
 * and removes outputs that an earlier run listed and this one no longer makes.
 */
#include "packer.h"

#include <fmt/format.h>

#include <cctype>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "atlas_builder.h"
#include "block_models.h"
#include "bundle_writer.h"
#include "clip_set.h"
#include "clip_writer.h"
#include "image_builder.h"
#include "json_source.h"
#include "map_recipe.h"
#include "mesh_builder.h"
#include "pack_tables.h"
#include "scene_check.h"
#include "sound_builder.h"

namespace Korvane::Qev::Pack {
namespace fs = std::filesystem;
namespace {

/// Bundle folders and the file extension a bundle there has unless its entry names its asset kind ("kind").
constexpr std::pair<std::string_view, std::string_view> KINDS[] = {
    {"Models", "model"},      {"Effects", "effect"},     {"Sounds", "sound"},       {"Animations", "animation"},
    {"Shaders", "shader"},    {"Scenes", "scene"},       {"Textures", "texture"},   {"Atlas", "atlas"},
    {"Fonts", "font"},        {"Templates", "template"}, {"Materials", "material"}, {"UIs", "template"},
    {"Stages", "stage"},      {"Bones", "template"},     {"Lamp", "template"},      {"Blocks", "template"},
    {"Monsters", "template"}, {"Npcs", "template"},      {"Ammo", "template"},      {"Box", "template"},
    {"Animal", "template"},   {"Material", "material"}};
/// The asset kinds whose lower-cased names are bundle extensions.
constexpr std::string_view ASSET_KINDS[] = {"Texture", "Sound", "Template",  "Material", "Animation",
                                            "Shader",  "FBX",   "SceneFile", "Script",   "ScriptDLL",
                                            "Asset",   "Txt",   "TTF"};
// A material may use these shader names without a shader object in the content; other names have
// to be in the index.
constexpr std::string_view BUILTIN_SHADERS[] = {
    "Standard",        "Unlit/Texture", "Unlit/Color", "Unlit/Transparent", "Particles/Additive",
    "Particles/Alpha", "Sky",           "UI/Default",  "Lines/Colored",     "Korvane/Outline/Colored_Blended"};
constexpr std::string_view BUNDLE_DIR = "Res_Android";
constexpr std::string_view SCENE_DIR = "Scenes";
/// The package-relative paths of every file the last pack wrote, one a line.
constexpr std::string_view PACKED_LIST = ".packed-files";

// The length test must come first: for a shorter string the unsigned subtraction would wrap around
// and substr would throw.
bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// The suffix is compared with the end of a source's file name, and the first match in the table
// sets the object's type and extension. A file that matches nothing becomes "Text" and keeps its
// own extension.
struct SourceKind {
    std::string_view m_suffix;
    std::string_view m_type;
    std::string_view m_extension;
};
// Longer suffixes first: "figure.model.json" is a model, not plain JSON text.
constexpr SourceKind SOURCE_KINDS[] = {
    {".atlas.json", "Texture", ".png"},
    {".clipset.json", "Clip", ".clip"},
    {".model.json", "Mesh", ".mesh"},
    {".motion.json", "Clip", ".clip"},
    {".sound.json", "Sound", ".wav"},
    {".px.json", "Texture", ".png"},
    {".svg", "Texture", ".png"},
    {".png", "Texture", ".png"},
    {".mat.json", "Material", ".mat"},
    {".shader.json", "Shader", ".shader"},
    {".template", "Template", ".template"},
    {".scene", "Scene", ".scene"},
    {".ttf", "Font", ".ttf"},
    {".ttc", "Font", ".ttc"},
};

/// One object of a bundle as the manifest names it, before it is built.
struct PlannedObject {
    // The manifest entry, kept because building still reads options from it, such as "filter",
    // "width" and "vars", and reports errors at it.
    JsonNode m_node;
    std::string m_strName;
    std::string m_strType;
    std::string m_strExtension;
    std::string m_strSource;  // content-relative; empty for primitives
};

// An output bundle. When the manifest uses "names", several of these share one node but have paths
// and object lists of their own.
struct PlannedBundle {
    JsonNode m_node;
    std::string m_strPath;  // package-relative
    std::vector<PlannedObject> m_objects;
};

class Packer {
public:
    explicit Packer(const PackOptions& options) : m_options(options) {}

    // Bundles are built fully in memory, so a fault in one of them comes up before the first
    // output file is written.
    PackResult Run() {
        if (!fs::is_directory(m_options.m_contentDir))
            throw PackError(fmt::format("{}: no such content folder", m_options.m_contentDir.string()));
        m_manifest = JsonDoc::Load(m_options.m_contentDir / "bundles.json", "bundles.json");
        const fs::path palettePath = m_options.m_contentDir / "art" / "palette.json";
        // The palette is optional; without the file m_palette stays as default-constructed.
        if (fs::exists(palettePath)) {
            m_paletteDoc = JsonDoc::Load(palettePath, "art/palette.json");
            m_palette = Palette(m_paletteDoc->Root());
        }
        // Must run before the checker is created and before anything is built: the checker takes
        // the index, and BuildMaterial looks up shader and texture names in it.
        Plan();
        m_checker = std::make_unique<SceneChecker>(m_index, m_options.m_bAllowUnregistered, m_options.m_warn);
        PackResult result;
        for (const auto& bundle : m_bundles) {
            std::vector<BundleObject> objects;
            for (const auto& planned : bundle.m_objects) {
                // Atlases and clip sets expand into several objects, so they append to the list
                // themselves; other sources give exactly one.
                if (EndsWith(planned.m_strSource, ".atlas.json"))
                    BuildAtlas(planned, objects);
                else if (EndsWith(planned.m_strSource, ".clipset.json"))
                    BuildClipSet(planned, objects);
                else
                    objects.push_back(Build(planned));
            }
            // An exception from the bundle writer does not say where in the content it belongs, so
            // it is reported again at the bundle's manifest entry.
            try {
                m_outputs[bundle.m_strPath] = WriteBundle(objects);
            } catch (const std::exception& e) {
                bundle.m_node.Fail(e.what());
            }
            result.m_bundles.push_back(bundle.m_strPath);
        }
        PackScenes();
        // Tables, texts and settings go straight to Res/ and Config/, written by their own packer library.
        // Content without tables (a test's small fixture) has none to write.
        if (fs::is_directory(m_options.m_contentDir / "tables"))
            if (std::string error; !Tables::PackTables(m_options.m_contentDir, m_options.m_outDir, error))
                throw PackError(error);
        if (std::string error; !Maps::PackMaps(m_options.m_contentDir, m_options.m_outDir, error))
            throw PackError(error);
        if (std::string error; !Blocks::PackBlockModels(m_options.m_contentDir, m_options.m_outDir, error))
            throw PackError(error);
        Write(result);
        return result;
    }

private:
    std::string ContentName(const fs::path& p) const {
        // generic_string uses forward slashes on each platform, so names in messages and in the
        // index look the same everywhere.
        return fs::relative(p, m_options.m_contentDir).generic_string();
    }

    void Plan() {
        const JsonNode root = m_manifest->Root();
        // Holds full package paths, so the same name may appear under two folders or with two
        // extensions but not twice at one path.
        std::set<std::string> paths;
        for (const JsonNode& b : root["bundles"].Items()) {
            const std::string kind = b["kind"].Str();
            const auto known =
                std::find_if(std::begin(KINDS), std::end(KINDS), [&](const auto& k) { return k.first == kind; });
            if (known == std::end(KINDS)) b["kind"].Fail(fmt::format("unknown kind folder '{}'", kind));
            std::string extension(known->second);
            if (b.Has("assetKind")) {
                const std::string assetKind = b["assetKind"].Str();
                if (std::find(std::begin(ASSET_KINDS), std::end(ASSET_KINDS), assetKind) == std::end(ASSET_KINDS))
                    b["assetKind"].Fail(fmt::format("unknown asset kind '{}'", assetKind));
                // "assetKind" replaces the folder's usual extension with its own name in lower
                // case: "SceneFile" gives "scenefile".
                extension.clear();
                for (const char c : assetKind) extension.push_back(static_cast<char>(std::tolower(c)));
            }
            // "names" packs the same objects as several bundles, each leading with its main object under its name.
            const bool several = b.Has("names");
            // A single "name" is treated as a list of one, so both forms go through the same loop.
            const std::vector<JsonNode> names = several ? b["names"].Items() : std::vector<JsonNode>{b["name"]};
            if (names.empty()) b["names"].Fail("names at least one bundle");
            for (const JsonNode& n : names) {
                const std::string name = n.Str();
                // Kind "Models" with the name "pig" gives "Res_Android/Models/pig.model".
                PlannedBundle bundle{b, fmt::format("{}/{}/{}.{}", BUNDLE_DIR, kind, name, extension), {}};
                if (!paths.insert(bundle.m_strPath).second) n.Fail(fmt::format("bundle '{}' is listed twice", name));
                // The objects are planned anew for each name, because the first one is renamed
                // below and must not change in the other bundles.
                for (const JsonNode& o : b["objects"].Items()) bundle.m_objects.push_back(PlanObject(o));
                if (bundle.m_objects.empty()) b["objects"].Fail("a bundle needs at least one object");
                if (several) {
                    // The front object takes the bundle's name, and that name is indexed as well,
                    // since PlanObject registered the one from the manifest. This needs a
                    // non-empty list, which the check above sees to.
                    bundle.m_objects.front().m_strName = name;
                    m_index.AddAsset(bundle.m_objects.front().m_strType, name);
                }
                m_bundles.push_back(std::move(bundle));
            }
        }
        if (root.Has("copy"))
            for (const JsonNode& c : root["copy"].Items()) PlanCopy(c);
        const fs::path scenes = m_options.m_contentDir / "scenes";
        if (fs::is_directory(scenes))
            for (const auto& entry : fs::recursive_directory_iterator(scenes))
                if (entry.is_regular_file()) {
                    // The path a scene file will have in the package: "scenes/town/a.scene" in the
                    // content becomes "Scenes/town/a.scene". PackScenes builds its output keys in
                    // the same way, so the two must stay in step.
                    const std::string path =
                        fmt::format("{}/{}", SCENE_DIR, fs::relative(entry.path(), scenes).generic_string());
                    m_index.m_files.insert(path);
                    // Texts of includes and scenes are collected before any check runs, so a file
                    // can be looked up whatever order the folder is walked in.
                    if (entry.path().extension() == ".xml")
                        m_index.m_includeTexts[path] = ReadText(entry.path(), ContentName(entry.path()));
                    else if (entry.path().extension() == ".scene")
                        m_index.m_sceneTexts[path] = ReadText(entry.path(), ContentName(entry.path()));
                }
    }

    // Settles an object's name, type and extension and puts the name in the index without building
    // anything. It opens a source just for clip sets and atlases, whose contents add names of
    // their own.
    PlannedObject PlanObject(const JsonNode& o) {
        if (o.Has("primitive")) {
            const std::string name = o.StrOr("name", o["primitive"].Str());
            m_index.AddAsset("Mesh", name);
            // The empty source is how Build recognises a primitive later.
            return {o, name, "Mesh", ".mesh", ""};
        }
        const std::string source = o["source"].Str();
        if (!fs::is_regular_file(m_options.m_contentDir / source))
            o["source"].Fail(fmt::format("no file '{}' in the content", source));
        const std::string file = fs::path(source).filename().string();
        std::string type = "Text", extension = fs::path(source).extension().string();
        // The first match wins, which is why the table's order matters.
        for (const auto& k : SOURCE_KINDS)
            if (EndsWith(file, k.m_suffix)) {
                type = k.m_type, extension = k.m_extension;
                break;
            }
        // An explicit "type" changes the type but not the extension. Build looks at the suffix of
        // models, motions and sounds before it looks at the type.
        if (o.Has("type")) type = o["type"].Str();
        // The name ends at the first dot, not the last: "pig.model.json" becomes "pig".
        const std::string name = o.StrOr("name", file.substr(0, file.find('.')));
        m_index.AddAsset(type, name);
        // The manifest lists just the set, so its clips are registered here under the names
        // BuildClipSet will give them. Both calls must pass the same motions and variables, or the
        // index would promise clips that are not in the bundle.
        if (EndsWith(file, ".clipset.json"))
            for (const ClipSetClip& clip : ExpandClipSet(Doc(source).Root(), Motions(source), ClipVarsOf(o)))
                m_index.AddAsset("Clip", clip.m_strName);
        // Sprites are likewise known only from the atlas source; SpriteName serves both passes so
        // that the names agree.
        if (EndsWith(file, ".atlas.json"))
            for (const JsonNode& sprite : Doc(source).Root()["sprites"].Items())
                m_index.AddAsset("Sprite", SpriteName(sprite));
        return {o, name, type, extension, source};
    }

    // Notes the files and their targets without reading them. With "to" set to "Config", a file
    // "sub/a.txt" below the source folder gets the target "Config/sub/a.txt".
    void PlanCopy(const JsonNode& c) {
        const std::string from = c["from"].Str(), to = c["to"].Str();
        const fs::path dir = m_options.m_contentDir / from;
        if (!fs::is_directory(dir)) c["from"].Fail(fmt::format("no folder '{}' in the content", from));
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file()) files.push_back(entry.path());
        // Directory iteration has no fixed order; sorting makes runs repeatable.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            const std::string target = fmt::format("{}/{}", to, fs::relative(f, dir).generic_string());
            m_index.m_files.insert(target);
            m_copies.emplace_back(f, target);
        }
    }

    std::vector<std::uint8_t> ReadBytes(const std::string& source) const {
        const std::string text = ReadText(m_options.m_contentDir / source, source);
        return {text.begin(), text.end()};
    }

    // Parses a source once and keeps it by its content-relative path. The reference stays valid
    // while more sources load, because map entries do not move and the document sits behind its
    // own pointer.
    const JsonDoc& Doc(const std::string& source) {
        auto& doc = m_docs[source];
        if (!doc) doc = JsonDoc::Load(m_options.m_contentDir / source, source);
        return *doc;
    }

    // Built on first use and then shared between the mesh object and the motions that animate it.
    // A "skeleton" is followed one step: the named file's own "bones" list is taken, even if that
    // file names a skeleton too.
    const BoxModel& Model(const std::string& source) {
        auto& model = m_models[source];
        if (model) return *model;
        const JsonNode root = Doc(source).Root();
        std::optional<JsonNode> bones;
        if (root.Has("skeleton")) {
            const std::string skeleton = root["skeleton"].Str();
            if (!fs::is_regular_file(m_options.m_contentDir / skeleton))
                root["skeleton"].Fail(fmt::format("no file '{}' in the content", skeleton));
            bones = Doc(skeleton).Root()["bones"];
        }
        model = std::make_unique<BoxModel>(BuildBoxModel(root, m_palette, bones));
        return *model;
    }

    /// The model a motion or clip set animates, checked to exist.
    const BoxModel& AnimatedModel(const JsonNode& root) {
        // A clip is built against a model, which need not be an object of the same bundle; it is
        // loaded through the cache if nothing has asked for it yet.
        const JsonNode modelNode = root["model"];
        const std::string model = modelNode.Str();
        if (!fs::is_regular_file(m_options.m_contentDir / model))
            modelNode.Fail(fmt::format("no file '{}' in the content", model));
        return Model(model);
    }

    // The variables come from the manifest object, not from the clip set's source, so one clip set
    // file can be packed several times with different values. They have to be strings.
    static ClipVars ClipVarsOf(const JsonNode& o) {
        ClipVars vars;
        if (o.Has("vars"))
            for (const auto& [key, value] : o["vars"].Members()) vars.emplace_back(key, value.Str());
        return vars;
    }

    /// A clip set's motions: its own, or those of the motion file it names.
    JsonNode Motions(const std::string& source) {
        // "motions" holds either the motions themselves or a string with the path of the file that
        // has them. The redirection works once: what the second file holds is returned as it is.
        const JsonNode motions = Doc(source).Root()["motions"];
        if (!motions.Value().is_string()) return motions;
        const std::string file = motions.Str();
        if (!fs::is_regular_file(m_options.m_contentDir / file))
            motions.Fail(fmt::format("no file '{}' in the content", file));
        return Doc(file).Root()["motions"];
    }

    /// Every clip a clip set names, each a Clip object of its own.
    void BuildClipSet(const PlannedObject& p, std::vector<BundleObject>& objects) {
        const JsonNode root = Doc(p.m_strSource).Root();
        const BoxModel& model = AnimatedModel(root);
        for (const ClipSetClip& c : ExpandClipSet(root, Motions(p.m_strSource), ClipVarsOf(p.m_node))) {
            ClipData clip = BuildMotion(c.m_motion, model);
            // A "wrap" on the clip's entry overrides the one that came with the motion, so one
            // motion can serve clips that wrap differently.
            if (c.m_entry.Has("wrap")) clip.m_wrap = ParseWrap(c.m_entry["wrap"]);
            objects.push_back({c.m_strName, "Clip", ".clip", WriteClip(clip), nlohmann::json::object()});
        }
    }

    // Picks a builder by the source's suffix first and by the planned type where suffixes share
    // one, as with textures. What matches no branch is packed byte for byte. Atlases and clip sets
    // do not come here, as Run sends them elsewhere.
    BundleObject Build(const PlannedObject& p) {
        BundleObject out{p.m_strName, p.m_strType, p.m_strExtension, {}, nlohmann::json::object()};
        const std::string& src = p.m_strSource;
        if (src.empty()) {
            out.m_bytes = WriteMesh(BuildPrimitive(p.m_node));
        } else if (EndsWith(src, ".model.json")) {
            out.m_bytes = WriteMesh(Model(src).m_mesh);
        } else if (EndsWith(src, ".motion.json")) {
            const JsonNode root = Doc(src).Root();
            out.m_bytes = WriteClip(BuildMotion(root, AnimatedModel(root)));
        } else if (EndsWith(src, ".sound.json")) {
            out.m_bytes = WriteWav(BuildSound(Doc(src).Root()));
        } else if (p.m_strType == "Texture") {
            BuildTexture(p, out);
        } else if (EndsWith(src, ".mat.json")) {
            out.m_bytes = BuildMaterial(Doc(src).Root());
        } else if (EndsWith(src, ".shader.json")) {
            const JsonNode root = Doc(src).Root();
            // Read just to make sure the three keys exist and are strings; the results are dropped
            // and the source file itself is packed.
            for (const char* key : {"name", "vertex", "fragment"}) root[key].Str();
            out.m_bytes = ReadBytes(src);
        } else if (p.m_strType == "Template" || p.m_strType == "Scene") {
            out.m_bytes = ReadBytes(src);
            // The checker needs text, so the bytes are copied into a string; what gets packed is
            // the source unchanged.
            const std::string text(out.m_bytes.begin(), out.m_bytes.end());
            m_checker->Check(src, text, p.m_strType == "Template" ? SceneFileKind::Template : SceneFileKind::Scene);
        } else {
            out.m_bytes = ReadBytes(src);
        }
        return out;
    }

    // Takes the sprite's own "name", or else its file name up to the first dot:
    // "icons/heart.px.json" gives "heart".
    static std::string SpriteName(const JsonNode& sprite) {
        const std::string file = fs::path(sprite["source"].Str()).filename().string();
        return sprite.StrOr("name", file.substr(0, file.find('.')));
    }

    /// An atlas's page as a texture named after the atlas, then one sprite entry per drawing.
    void BuildAtlas(const PlannedObject& p, std::vector<BundleObject>& objects) {
        // Draws each sprite, lets PackAtlas place them on one page, and describes the placed
        // sprites as JSON that refers to the page by the atlas object's name.
        const JsonNode root = Doc(p.m_strSource).Root();
        std::vector<AtlasSprite> sprites;
        for (const JsonNode& s : root["sprites"].Items()) {
            const std::string src = s["source"].Str();
            if (!fs::is_regular_file(m_options.m_contentDir / src))
                s["source"].Fail(fmt::format("no file '{}' in the content", src));
            AtlasSprite sprite;
            sprite.m_strName = SpriteName(s);
            if (EndsWith(src, ".px.json"))
                sprite.m_image = BuildPixelArt(Doc(src).Root(), m_palette);
            else if (EndsWith(src, ".svg"))
                sprite.m_image = RasterizeSvg(ReadText(m_options.m_contentDir / src, src), src, s.IntOr("width", 0),
                                              s.IntOr("height", 0));
            else
                s["source"].Fail("atlas sprites are SVG drawings or pixel art");
            if (s.Has("border")) {
                const auto b = s["border"].Floats(4);
                for (int i = 0; i < 4; ++i) {
                    // Whole pixels are stored, so 2.9 becomes 2, while the range check looks at
                    // the value as given.
                    sprite.m_border[std::size_t(i)] = int(b[std::size_t(i)]);
                    // Values 0 and 2 are measured across the width, 1 and 3 across the height. On
                    // a sprite of 16 x 8 the first and third may go up to 16, the others up to 8.
                    const int across = i % 2 == 0 ? sprite.m_image.m_nWidth : sprite.m_image.m_nHeight;
                    if (b[std::size_t(i)] < 0 || b[std::size_t(i)] > float(across))
                        s["border"].Fail("a border lies between 0 and the sprite's size");
                }
            }
            sprites.push_back(std::move(sprite));
        }
        Atlas atlas;
        try {
            // The sprites are moved into the packer, so from here on only atlas.m_sprites may be
            // used.
            atlas = PackAtlas(std::move(sprites), root.IntOr("padding", 2));
        } catch (const std::exception& e) {
            root["sprites"].Fail(e.what());
        }
        BundleObject page{p.m_strName, "Texture", ".png", EncodePng(atlas.m_page), nlohmann::json::object()};
        page.m_extra["filter"] = root.StrOr("filter", "bilinear");
        // Fixed for atlas pages, so a "wrap" in the atlas source is not read. Clamping keeps
        // filtering at the page's edge from taking in pixels of the opposite edge.
        page.m_extra["wrap"] = "clamp";
        objects.push_back(std::move(page));
        for (const AtlasSprite& sprite : atlas.m_sprites) {
            const std::string json = SpriteJson(p.m_strName, sprite);
            objects.push_back(
                {sprite.m_strName, "Sprite", ".sprite", {json.begin(), json.end()}, nlohmann::json::object()});
        }
    }

    void BuildTexture(const PlannedObject& p, BundleObject& out) {
        const std::string& src = p.m_strSource;
        const bool pixelArt = EndsWith(src, ".px.json");
        // Pixel art defaults to point filtering, which keeps its pixels sharp; other images
        // default to bilinear.
        const std::string filter = p.m_node.StrOr("filter", pixelArt ? "point" : "bilinear");
        const std::string wrap = p.m_node.StrOr("wrap", "repeat");
        if (filter != "point" && filter != "bilinear") p.m_node["filter"].Fail("must be point or bilinear");
        if (wrap != "repeat" && wrap != "clamp") p.m_node["wrap"].Fail("must be repeat or clamp");
        // Filter and wrap travel beside the image as extra data and do not alter its pixels.
        out.m_extra["filter"] = filter;
        out.m_extra["wrap"] = wrap;
        if (pixelArt) {
            out.m_bytes = EncodePng(BuildPixelArt(Doc(src).Root(), m_palette));
        } else if (EndsWith(src, ".svg")) {
            const std::string text = ReadText(m_options.m_contentDir / src, src);
            out.m_bytes = EncodePng(RasterizeSvg(text, src, p.m_node.IntOr("width", 0), p.m_node.IntOr("height", 0)));
        } else {
            // A finished PNG goes in as it is, without being decoded and encoded again.
            out.m_bytes = ReadBytes(src);
        }
    }

    std::vector<std::uint8_t> BuildMaterial(const JsonNode& root) {
        // The ordered variant keeps keys in the order they are set below, so "shader" comes first
        // in the text whatever the source's order.
        nlohmann::ordered_json mat;
        const JsonNode shader = root["shader"];
        const std::string shaderName = shader.Str();
        // Checked against the index, not against what has been built, so a material may come
        // before its shader in the manifest. Textures are checked the same way below.
        if (std::find(std::begin(BUILTIN_SHADERS), std::end(BUILTIN_SHADERS), shaderName) ==
                std::end(BUILTIN_SHADERS) &&
            !m_index.HasAsset("Shader", shaderName))
            shader.Fail(fmt::format("no shader named '{}'", shaderName));
        mat["shader"] = shaderName;
        if (root.Has("color")) {
            const JsonNode c = root["color"];
            // A string is a palette colour whose bytes are scaled to the range 0 to 1, so 255
            // becomes 1 and 51 becomes 0.2. Anything else must be four numbers, which are taken as
            // they stand.
            if (c.Value().is_string()) {
                const auto rgba = m_palette.Rgba(c);
                mat["color"] = {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f};
            } else {
                mat["color"] = c.Floats(4);
            }
        }
        if (root.Has("textures")) {
            mat["textures"] = nlohmann::ordered_json::object();
            for (const auto& [slot, node] : root["textures"].Members()) {
                const std::string texture = node.Str();
                if (!m_index.HasAsset("Texture", texture)) node.Fail(fmt::format("no texture named '{}'", texture));
                mat["textures"][slot] = texture;
            }
        }
        if (root.Has("vectors")) {
            mat["vectors"] = nlohmann::ordered_json::object();
            for (const auto& [key, node] : root["vectors"].Members()) mat["vectors"][key] = node.Floats(4);
        }
        if (root.Has("floats")) {
            mat["floats"] = nlohmann::ordered_json::object();
            for (const auto& [key, node] : root["floats"].Members()) mat["floats"][key] = node.Num();
        }
        if (root.Has("renderQueue")) mat["renderQueue"] = root["renderQueue"].Int();
        const std::string text = mat.dump(2) + "\n";
        return {text.begin(), text.end()};
    }

    void PackScenes() {
        const fs::path scenes = m_options.m_contentDir / "scenes";
        if (!fs::is_directory(scenes)) return;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(scenes))
            if (entry.is_regular_file()) files.push_back(entry.path());
        // Sorted so that the files are checked in the same order on each run.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            const std::string name = ContentName(f);
            const std::string text = ReadText(f, name);
            // Files with other extensions are packed too, but without a check.
            if (f.extension() == ".scene")
                m_checker->Check(name, text, SceneFileKind::Scene);
            else if (f.extension() == ".xml")
                m_checker->Check(name, text, SceneFileKind::Include);
            m_outputs[fmt::format("{}/{}", SCENE_DIR, fs::relative(f, scenes).generic_string())] = {text.begin(),
                                                                                                    text.end()};
        }
        for (const auto& [from, to] : m_copies) {
            const std::string text = ReadText(from, ContentName(from));
            m_outputs[to] = {text.begin(), text.end()};
        }
    }

    // Brings the output folder in line with m_outputs and counts what was written, left alone and
    // removed.
    void Write(PackResult& result) {
        const fs::path& out = m_options.m_outDir;
        std::error_code ec;
        for (const auto& [rel, bytes] : m_outputs) {
            const fs::path path = out / rel;
            // The size is compared first, so a file of a different length is not read at all.
            // Files with equal bytes are not touched and keep their modification time.
            if (fs::is_regular_file(path) && fs::file_size(path) == bytes.size()) {
                const std::string old = ReadText(path, path.string());
                // char may be signed, so the old text's characters are converted before they are
                // compared with the unsigned bytes.
                if (std::equal(old.begin(), old.end(), bytes.begin(), bytes.end(),
                               [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; })) {
                    ++result.m_nUnchanged;
                    continue;
                }
            }
            // The error code is not looked at here: if the folder could not be made, the stream
            // below fails to open and the check after it throws.
            fs::create_directories(path.parent_path(), ec);
            // Written beside the target and renamed, so a reader never sees half a file.
            const fs::path temp = path.string() + ".tmp";
            {
                // The surrounding block closes the stream before the rename, which Windows would
                // refuse while the file is open.
                std::ofstream file(temp, std::ios::binary | std::ios::trunc);
                file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
                if (!file) throw PackError(fmt::format("{}: cannot be written", path.string()));
            }
            fs::rename(temp, path, ec);
            if (ec) throw PackError(fmt::format("{}: cannot be written ({})", path.string(), ec.message()));
            ++result.m_nWritten;
        }
        // A removed source takes its output with it. Only files an earlier pack listed as its own are removed,
        // so files that other packers write into the same folders stay.
        const fs::path listPath = out / PACKED_LIST;
        // The old list must be read before it is replaced further down. On a first run there is
        // none, and nothing is removed.
        if (fs::is_regular_file(listPath)) {
            std::istringstream previous(ReadText(listPath, listPath.string()));
            for (std::string rel; std::getline(previous, rel);)
                if (!rel.empty() && !m_outputs.count(rel) && rel.find("..") == std::string::npos)
                    result.m_nRemoved += fs::remove(out / rel, ec) ? 1 : 0;
        }
        std::string list;
        // The map is sorted by path, so the same outputs give the same text. Files from the table,
        // map and block model packers are not in m_outputs and so are not listed through them.
        for (const auto& [rel, bytes] : m_outputs) list += rel + "\n";
        // Rewritten only on a difference, so a run that changes nothing leaves the list's time
        // alone as well.
        if (!fs::is_regular_file(listPath) || ReadText(listPath, listPath.string()) != list) {
            std::ofstream(listPath, std::ios::binary | std::ios::trunc) << list;
        }
    }

    // A reference to the caller's options, not a copy, so they must outlive the packer.
    const PackOptions& m_options;
    std::unique_ptr<JsonDoc> m_manifest;
    std::unique_ptr<JsonDoc> m_paletteDoc;
    Palette m_palette;
    // Names and package files known to this run, filled by Plan and looked up afterwards.
    PackageIndex m_index;
    std::vector<PlannedBundle> m_bundles;
    // Source file first, then its package path.
    std::vector<std::pair<fs::path, std::string>> m_copies;
    std::map<std::string, std::unique_ptr<JsonDoc>> m_docs;
    std::map<std::string, std::unique_ptr<BoxModel>> m_models;
    // Null until Plan has finished, so nothing may be checked during planning.
    std::unique_ptr<SceneChecker> m_checker;
    // Finished files by package-relative path. Assigning to a path that is already there replaces
    // its bytes.
    std::map<std::string, std::vector<std::uint8_t>> m_outputs;
};

}  // namespace

// A packer serves a single run: its index, bundles and outputs are not cleared afterwards, so each
// call makes a new one.
PackResult PackContent(const PackOptions& options) { return Packer(options).Run(); }

}  // namespace Korvane::Qev::Pack
