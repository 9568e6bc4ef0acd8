/*
 * Text is parsed into sections, each holding one depth table per bundle kind, and ToText writes
 * the same form back. AssetDepLoader looks up a section by asset name, merges its kinds by depth
 * and passes each entry to the AssetLoader of its kind. Configurations and kind loaders are
 * static, so every AssetDepLoader object, UIWndLoader included, shares them, and
 * InitAssetDepLoader has to run before any load. Loading takes references that UnloadDepAsset
 * gives back through the same cached configuration.
 */
#include "resources/loaders/asset_dep_loader.h"

#include <charconv>

#include "core/log/debug_ex.h"
#include "engine/platform/files.h"
#include "engine/scene/runtime.h"
#include "resources/loaders/text_loader.h"

namespace Korvane::Qev::Loader {

using Common::DebugEx;

namespace {

constexpr std::int32_t ERR_CONFIG_NOT_READ = 3018201;
constexpr std::int32_t ERR_CONFIG_BAD_ITEM = 3018202;
constexpr std::int32_t WARN_CONFIG_BAD_DEPTH = 2018203;
constexpr std::int32_t ERR_LOAD_NO_KIND_LOADER = 3018402;
constexpr std::int32_t ERR_UNLOAD_NO_KIND_LOADER = 3018403;
/// Kinds the dependency loader has loaders for: Texture to SceneFile.
constexpr std::uint8_t LOADABLE_KINDS = 8;

// The carriage return is included so that files with Windows line ends parse the same way.
constexpr std::string_view TRIM_CHARS = " \r\n\t";
// LoadConfig strips this before parsing, because with it in front the first header would not begin
// with '['.
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr std::string_view LINE_END = "\n";

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(TRIM_CHARS);
    // Blank text has to leave here, since substr throws when given npos as its start.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(TRIM_CHARS) - first + 1);
}

/// Every piece between separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // Splitting "0=a,1=b," at ',' gives "0=a", "1=b" and an empty last piece, which is why
        // ParseConfig skips empty pieces. The pieces are views into text and must not outlive it.
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

}  // namespace

bool AssetBundleConfig::IsSection(std::string_view curline, std::string& sectionName) {
    // The size test comes first because front and back are undefined on an empty line. "[]" passes
    // and names a section with an empty name.
    if (curline.size() < 2 || curline.front() != '[' || curline.back() != ']') return false;
    sectionName = std::string(curline.substr(1, curline.size() - 2));
    return true;
}

AssetBundleType AssetBundleConfig::GetSubType(std::string_view curline) {
    // "ScriptDLL" also begins with "Script": the longest name that matches wins.
    AssetBundleType found = AssetBundleType::Max;
    std::size_t length = 0;
    for (std::uint8_t i = 0; i < KIND_COUNT; ++i) {
        const auto type = static_cast<AssetBundleType>(i);
        const std::string_view name = AssetBundleTypeName(type);
        // For "ScriptDLL", Script matches first with length 6, then ScriptDLL replaces it with
        // length 9. Only the beginning has to match, and case counts.
        if (curline.starts_with(name) && name.size() > length) {
            found = type;
            length = name.size();
        }
    }
    return found;
}

// Finds the section or appends an empty one. Appending may move the vector's elements, so a
// reference returned earlier must not be used after a new section is created.
AssetBundleConfig::Section& AssetBundleConfig::GetSection(const std::string& sectionName) {
    for (auto& [name, section] : m_ConfigData)
        if (name == sectionName) return section;
    return m_ConfigData.emplace_back(sectionName, Section{}).second;
}

DepthTable* AssetBundleConfig::GetSubData(Section* sectionData, AssetBundleType subType) {
    // A null section and the kind Max both give null, which lets ParseConfig drop entries before
    // the first header and unknown keywords with one test.
    if (!sectionData || static_cast<std::size_t>(subType) >= KIND_COUNT) return nullptr;
    return &(*sectionData)[static_cast<std::size_t>(subType)];
}

// Parsed entries are added to those already held; nothing is cleared first.
void AssetBundleConfig::LoadConfig(const std::string& fileName, std::string_view childPath) {
    TextLoader& texts = TextLoader::Instance();
    texts.LoadText(fileName, AssetBundleExtension(AssetBundleType::Txt), childPath);
    if (const Engine::Bytes* buffer = texts.GetBuffer(fileName)) {
        // This is a view of the text loader's buffer, not a copy, so UnloadText may only follow
        // once ParseConfig has copied the names out.
        std::string_view text(reinterpret_cast<const char*>(buffer->data()), buffer->size());
        if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());
        ParseConfig(text);
    } else {
        DebugEx::LogError("UI config file load failed, file buffer can not be null. ", ERR_CONFIG_NOT_READ);
    }
    texts.UnloadText(fileName);
}

// The line "Texture:0=a,1=b,;Sound:0=c,;" under "[Hero]" puts a at depth 0 and b at depth 1 of
// Hero's Texture table, and c at depth 0 of its Sound table.
void AssetBundleConfig::ParseConfig(std::string_view text) {
    Section* current = nullptr;
    for (const std::string_view rawLine : Split(text, '\n')) {
        const std::string_view line = Trim(rawLine);
        if (std::string sectionName; IsSection(line, sectionName)) {
            // The pointer stays valid because sections are created only here, where it is
            // replaced. A repeated header continues the earlier section.
            current = &GetSection(sectionName);
            continue;
        }
        for (const std::string_view part : Split(line, ';')) {
            if (part.empty()) continue;
            const std::vector<std::string_view> halves = Split(part, ':');
            if (halves.size() != 2) continue;
            DepthTable* table = GetSubData(current, GetSubType(halves[0]));
            if (!table) continue;
            const AssetBundleType type = GetSubType(halves[0]);
            for (const std::string_view item : Split(halves[1], ',')) {
                if (item.empty()) continue;
                const std::vector<std::string_view> pieces = Split(item, '=');
                // An item such as "0=a=b" splits into three pieces; it is logged and skipped, and
                // the rest of the list is still read.
                if (pieces.size() != 2) {
                    DebugEx::LogError("Load assetBundle error," + std::string(part), ERR_CONFIG_BAD_ITEM);
                    continue;
                }
                const std::string_view depthText = Trim(pieces[0]);
                const std::string name(Trim(pieces[1]));
                std::int32_t depth = 0;
                const auto [end, ec] = std::from_chars(depthText.data(), depthText.data() + depthText.size(), depth);
                // The end check catches text such as "3x", where from_chars succeeds with 3 but
                // stops at the x.
                if (ec != std::errc{} || end != depthText.data() + depthText.size() || depthText.empty()) {
                    DebugEx::LogWarning("Load uiconfig filed warning, Invailde asset index," + name,
                                        WARN_CONFIG_BAD_DEPTH);
                    // The entry is kept at depth 0; without this reset "3x" would leave it at
                    // depth 3.
                    depth = 0;
                }
                DependencyAsset entry;
                entry.AssetName = name;
                entry.AssetType = type;
                entry.Depth = depth;
                (*table)[depth].push_back(std::move(entry));
            }
        }
    }
}

// The trailing ',' and ';' and the leading tab are harmless on reading, as ParseConfig trims lines
// and skips empty pieces. Names must not contain ',', ';', ':', '=' or a line end, because nothing
// is escaped.
std::string AssetBundleConfig::ToText() const {
    std::string out(BYTE_ORDER_MARK);
    for (const auto& [name, section] : m_ConfigData) {
        out += "[" + name + "]";
        out += LINE_END;
        out += "\t";
        for (std::size_t kind = 0; kind < KIND_COUNT; ++kind) {
            const DepthTable& table = section[kind];
            if (table.empty()) continue;
            out += std::string(AssetBundleTypeName(static_cast<AssetBundleType>(kind))) + ":";
            for (const auto& [depth, entries] : table)
                for (const DependencyAsset& entry : entries) out += std::to_string(depth) + "=" + entry.AssetName + ",";
            out += ";";
        }
        out += LINE_END;
    }
    return out;
}

bool AssetBundleConfig::SaveConfig(const std::string& strFilePath) const {
    // The temporary string lives until the whole expression ends, so the view stays valid during
    // the write.
    return Engine::Files::WriteAtomic(strFilePath, std::string_view(ToText()));
}

void AssetBundleConfig::AddConfig(const std::string& sectionName, AssetBundleType subType, std::string assetName,
                                  std::int32_t assetIndex) {
    // Testing before GetSection keeps an unsupported kind from creating an empty section, and
    // guarantees that GetSubData below does not return null.
    if (static_cast<std::size_t>(subType) >= KIND_COUNT) return;
    DependencyAsset entry;
    entry.AssetName = std::move(assetName);
    entry.AssetType = subType;
    entry.Depth = assetIndex;
    (*GetSubData(&GetSection(sectionName), subType))[assetIndex].push_back(std::move(entry));
}

void AssetBundleConfig::ClearSection(std::string_view sectionName) {
    std::erase_if(m_ConfigData, [&](const auto& section) { return section.first == sectionName; });
}

// Null means an unknown section or kind; a known section without entries of that kind gives an
// empty table. The pointer leads into m_ConfigData, so adding or clearing sections can invalidate
// it.
const DepthTable* AssetBundleConfig::GetConfig(std::string_view sectionName, AssetBundleType subType) const {
    if (static_cast<std::size_t>(subType) >= KIND_COUNT) return nullptr;
    for (const auto& [name, section] : m_ConfigData)
        if (name == sectionName) return &section[static_cast<std::size_t>(subType)];
    return nullptr;
}

DepthTable AssetBundleConfig::GetConfig(std::string_view sectionName) const {
    DepthTable merged;
    for (const auto& [name, section] : m_ConfigData) {
        if (name != sectionName) continue;
        for (const DepthTable& table : section)
            for (const auto& [depth, entries] : table) {
                // With Texture {0: a, 1: b} and Sound {0: c} the result is {0: a, c; 1: b}. An
                // unknown section leaves the table empty.
                auto& list = merged[depth];
                list.insert(list.end(), entries.begin(), entries.end());
            }
    }
    return merged;
}

// ---- AssetDepLoader ----

void AssetDepLoader::InitAssetDepLoader(const std::string& strBundlePath, const std::string& configDir) {
    for (std::uint8_t i = 0; i < LOADABLE_KINDS; ++i) {
        const auto type = static_cast<AssetBundleType>(i);
        auto loader = std::make_unique<AssetLoader>();
        loader->InitLoader("AD_" + std::string(AssetBundleTypeName(type)), strBundlePath);
        // Initialising again replaces the loader shared by all objects; the old one's destructor
        // stops its running loads.
        m_DicAssetLoader[type] = std::move(loader);
    }
    // The parts are joined without a separator, so one of them has to supply the slash.
    m_ConfigDir = strBundlePath + configDir;
}

// Gives null before initialisation and for kinds after SceneFile, which have no loader here.
AssetLoader* AssetDepLoader::KindLoader(AssetBundleType type) {
    const auto it = m_DicAssetLoader.find(type);
    return it == m_DicAssetLoader.end() ? nullptr : it->second.get();
}

void AssetDepLoader::ResetShared() {
    s_Configs.clear();
    m_DicAssetLoader.clear();
}

Engine::Task<> AssetDepLoader::LoadDepAssetSync(std::string assetName, std::string configName, bool bResident) {
    auto it = s_Configs.find(configName);
    if (it == s_Configs.end()) {
        // The configuration folder already begins with the application folder, which the text loader adds too.
        std::string_view childPath = m_ConfigDir;
        const std::string& appDir = TextLoader::Instance().BundlePath();
        // With the folder "app/" and the configuration folder "app/cfg/", four characters go and
        // "cfg/" remains.
        if (!appDir.empty() && childPath.starts_with(appDir)) childPath.remove_prefix(appDir.size());
        AssetBundleConfig config;
        config.LoadConfig(configName, childPath);
        // The result is cached by name alone, even when the file could not be read, so later calls
        // do not read it again until ResetShared.
        it = s_Configs.emplace(configName, std::move(config)).first;
    }
    // A copy, because this task waits across frames and the cache may be cleared meanwhile.
    const DepthTable merged = it->second.GetConfig(assetName);
    for (const auto& [depth, entries] : merged) {
        for (const DependencyAsset& entry : entries) {
            if (AssetLoader* loader = KindLoader(entry.AssetType)) {
                // Entries load one after another, so a depth starts only when the lower ones have
                // ended. A failed read also counts as ended and does not stop the rest.
                co_await loader->LoadAssetSync(entry.AssetName, AssetBundleExtension(entry.AssetType), bResident);
            } else {
                DebugEx::LogError("AssetDepLoader LoadDepAssetSync, m_DicAssetLoader not ContainsKey " +
                                      std::string(AssetBundleTypeName(entry.AssetType)),
                                  ERR_LOAD_NO_KIND_LOADER);
            }
        }
    }
}

// Gives back one reference per entry, so each call should match one LoadDepAssetSync. Bundles made
// resident stay loaded, since ReleaseAsset leaves them alone.
void AssetDepLoader::UnloadDepAsset(std::string_view assetName, std::string_view configName) {
    const auto it = s_Configs.find(configName);
    // A configuration that was never read has loaded nothing, so it is not read just to release.
    if (it == s_Configs.end()) return;
    for (const auto& [depth, entries] : it->second.GetConfig(assetName)) {
        for (const DependencyAsset& entry : entries) {
            if (AssetLoader* loader = KindLoader(entry.AssetType))
                loader->ReleaseAsset(entry.AssetName);
            else
                DebugEx::LogError("AssetDepLoader LoadDepAssetSync, m_DicAssetLoader not ContainsKey " +
                                      std::string(AssetBundleTypeName(entry.AssetType)),
                                  ERR_UNLOAD_NO_KIND_LOADER);
        }
    }
}

// ---- UIWndLoader ----

UIWndLoader& UIWndLoader::Instance() {
    static UIWndLoader s_Instance;
    return s_Instance;
}

void UIWndLoader::InitUIWndLoader(const std::string& strBundlePath, const std::string& configDir) {
    m_UIWndAssetLoader.Init(strBundlePath);
    InitAssetDepLoader(strBundlePath, configDir);
}

Engine::Task<> UIWndLoader::PrepareUISync() {
    // The loop's iterators live across each wait, so the list must not change until the task ends.
    for (const std::string& name : m_ResidentTextures) co_await m_UIWndAssetLoader.LoadSync(name, true);
}

Engine::Task<> UIWndLoader::LoadUIWndSync(std::string /*wndName*/, bool /*bResident*/) { co_await Engine::NextFrame{}; }

Engine::Task<> UIWndLoader::LoadUIWndLevel(std::string wndName) {
    // Additive mode keeps the scenes already open, and a null operation skips the wait below.
    const auto load = Engine::Runtime::Current().Scenes().LoadAsync(wndName, Engine::LoadSceneMode::Additive);
    while (load && !load->IsDone()) co_await Engine::NextFrame{};
}

}  // namespace Korvane::Qev::Loader
