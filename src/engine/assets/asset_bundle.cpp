/*
 * Turns zip bundles into live assets in two stages. A worker thread reads and decodes the entries
 * into the request, then a poll on the main thread creates the assets from them and lists the
 * finished bundle. The stages meet at m_bRead: once the worker sets it, the request belongs to the
 * main thread. The bundle list, adopted assets, probes, requests and operations share one state
 * without a lock, so the worker has to stay away from it. Objects leave a bundle by being
 * destroyed or by moving to the adopted list, which a later operation sweeps against the usage
 * probes.
 */
#include "engine/assets/asset_bundle.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/platform/log.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {
namespace {

/// Share of a load's progress taken by reading and decoding; creating takes the rest.
constexpr float READ_SHARE = 0.9f;

/// Assets that others build on are created first, so a material finds its textures and a template its meshes.
constexpr std::array CREATION_ORDER = {
    std::string_view("Texture"),  std::string_view("Shader"), std::string_view("Font"), std::string_view("Mesh"),
    std::string_view("Clip"),     std::string_view("Sound"),  std::string_view("Text"), std::string_view("Material"),
    std::string_view("Template"), std::string_view("Scene")};

// The rank is the position in CREATION_ORDER: "Texture" gives 0, "Material" 7, "Scene" 9. A type
// not in the list gives 10, the end position, and so is created last.
std::size_t CreationRank(std::string_view type) {
    const auto it = std::find(CREATION_ORDER.begin(), CREATION_ORDER.end(), type);
    return std::size_t(it - CREATION_ORDER.begin());
}

// There is no mutex here, so this is for the main thread. Operations are held by shared pointer
// and complete even if the caller drops theirs. Requests are held weakly, so a load that everyone
// has let go of is not kept alive by this list.
struct AssetState {
    std::vector<std::unique_ptr<AssetBundle>> m_bundles;
    std::vector<std::unique_ptr<Asset>> m_adopted;
    std::vector<std::pair<const void*, Resources::UsageProbe>> m_probes;
    std::vector<std::shared_ptr<AssetOperation>> m_operations;
    std::vector<std::weak_ptr<AssetBundleRequest>> m_requests;
    bool m_bReadsFinishByNextFrame = false;
};

AssetState& State() {
    // The object registry must outlive the assets kept here, so it is made first (and destroyed last).
    static const std::size_t touch = Object::LiveCount();
    (void)touch;
    static AssetState state;
    return state;
}

// zip_discard closes the archive without writing anything back, which suits one opened read-only.
struct ZipDeleter {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileDeleter {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Returns the entry's uncompressed bytes. On failure the error text is worded to follow "bundle
// '...': ", which Read puts before it. An entry of size 0 is a success with empty bytes, as the
// loop below then has nothing to do.
std::optional<Bytes> ReadEntry(zip_t* archive, const std::string& name, std::string& error) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // zip_stat marks in valid which fields it filled in, so the size may be used only after its
    // bit is checked.
    if (zip_stat(archive, name.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        error = "it has no entry '" + name + "'";
        return std::nullopt;
    }
    std::unique_ptr<zip_file_t, ZipFileDeleter> file(zip_fopen(archive, name.c_str(), 0));
    if (!file) {
        error = "cannot open its entry '" + name + "': " + zip_strerror(archive);
        return std::nullopt;
    }
    Bytes data(static_cast<std::size_t>(stat.size));
    std::size_t got = 0;
    // One zip_fread may deliver less than asked for, so it repeats until the size is reached. A
    // return of 0 before that means the data ended early, and a negative one is a read error.
    while (got < data.size()) {
        const zip_int64_t n = zip_fread(file.get(), data.data() + got, data.size() - got);
        if (n <= 0) {
            error = "its entry '" + name + "' is cut off or damaged";
            return std::nullopt;
        }
        got += std::size_t(n);
    }
    return data;
}

// A JSON string is taken without its quotes, where dump() would keep them. Other values become
// their JSON text, so true gives "true" and 3 gives "3".
std::string SettingText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

/// Advances bundle loads nobody polls, and runs asset operations at the end of the frame.
class AssetSystem : public EngineSystem {
public:
    // The weak pointers are locked into a separate list first. Finishing a load runs asset
    // creation code, and the copy keeps the loop valid should that code start another load and
    // grow m_requests.
    void OnInput() override {
        auto& requests = State().m_requests;
        std::vector<std::shared_ptr<AssetBundleRequest>> live;
        for (auto& w : requests)
            if (auto r = w.lock()) live.push_back(std::move(r));
        std::erase_if(requests, [](const auto& w) { return w.expired(); });
        for (auto& r : live) {
            if (State().m_bReadsFinishByNextFrame)
                r->Wait();
            else
                r->Advance();
        }
    }
    void OnLateFrame() override { RunOperations(); }
    /// Destroys every adopted asset no probe reports in use, and completes the waiting operations.
    static void RunOperations() {
        // The probes run only when an operation is waiting, so adopted assets pile up until
        // someone asks for a sweep.
        auto& state = State();
        if (state.m_operations.empty()) return;
        std::vector<std::shared_ptr<AssetOperation>> due;
        // Taking the list out first means an operation requested during the sweep lands in the
        // emptied list and waits for a later run, and does not disturb this loop.
        due.swap(state.m_operations);
        std::vector<ObjectId> inUse;
        for (auto& [owner, probe] : state.m_probes) Runtime::Guard("Resources usage probe", [&] { probe(inUse); });
        // Packs both parts of an id into one number for the set: index 3 with generation 2 gives
        // 0x300000002. The generation has to be part of it, or an old id would keep alive a newer
        // asset that reuses its index.
        const auto key = [](ObjectId id) { return (std::uint64_t(id.m_nIndex) << 32) | id.m_nGeneration; };
        std::set<std::uint64_t> used;
        for (const ObjectId id : inUse) used.insert(key(id));
        const std::size_t before = state.m_adopted.size();
        std::erase_if(state.m_adopted, [&](const std::unique_ptr<Asset>& a) { return !used.contains(key(a->Id())); });
        for (auto& op : due) {
            // Operations that waited together share one sweep and report the same count: 10
            // adopted before and 7 after gives 3 for each.
            op->m_nReleased = before - state.m_adopted.size();
            op->m_bDone = true;
        }
    }
    void OnShutdown() override { State().m_requests.clear(); }
};

// The result is a view into m_settings or the fallback itself, so it is good only as long as
// whichever of them it came from.
std::string_view AssetEntry::Setting(std::string_view key, std::string_view fallback) const {
    const auto it = m_settings.find(key);
    return it == m_settings.end() ? fallback : std::string_view(it->second);
}

// The bundle under construction is not in the loaded list until Finish ends, so it is passed
// explicitly. Without that, a material could not find a texture from its own bundle.
Object* AssetReadContext::Find(const std::type_info& type, std::string_view name) const {
    return Resources::Find(type, name, m_bundle);
}

// ---- AssetBundle

AssetBundle::~AssetBundle() = default;

// The built-in readers are registered before the worker starts, because Read looks them up. The
// check here covers bundles that have finished loading; Finish repeats it for two loads of one
// file that run side by side.
std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAsync(std::string_view path) {
    AssetReaders::RegisterBuiltIn();
    std::shared_ptr<AssetBundleRequest> request(new AssetBundleRequest(Paths::Resolve(path)));
    for (const auto& b : State().m_bundles) {
        if (b->Path() == request->m_strPath) {
            request->m_strError = "bundle '" + request->m_strPath + "' is already loaded";
            request->m_bRead = true;
            request->m_bDone = true;
            return request;
        }
    }
    // The worker gets a plain pointer and does not keep the request alive. That holds because
    // m_worker is the request's last member and so is destroyed first: its destructor joins the
    // thread while the fields Read writes still exist. Letting go of a request early therefore
    // blocks until its read ends.
    AssetBundleRequest* target = request.get();
    request->m_worker = std::jthread([target] { target->Read(); });
    State().m_requests.push_back(request);
    if (Runtime::Exists()) Runtime::Current().System<AssetSystem>();
    return request;
}

// Wait leaves the request done, so Error and Bundle are final here. The request goes away on
// return, but the bundle list owns the bundle. On success a given error string is overwritten with
// an empty one.
AssetBundle* AssetBundle::Load(std::string_view path, std::string* error) {
    auto request = LoadAsync(path);
    request->Wait();
    if (error) *error = request->Error();
    return request->Bundle();
}

std::vector<AssetBundle*> AssetBundle::Loaded() {
    std::vector<AssetBundle*> out;
    for (const auto& b : State().m_bundles) out.push_back(b.get());
    return out;
}

// The loop ends because Unload takes the bundle off the list. Newest go first.
void AssetBundle::UnloadAll(bool unloadAllObjects) {
    while (!State().m_bundles.empty()) State().m_bundles.back()->Unload(unloadAllObjects);
}

// This compares the object's exact type, so a base class other than Asset does not match objects
// derived from it, whereas Load<T> accepts them.
Asset* AssetBundle::Find(const std::type_info& type, std::string_view name) const {
    for (const auto& o : m_objects)
        if (o->Name() == name && (type == typeid(Asset) || typeid(*o) == type)) return o.get();
    return nullptr;
}

bool AssetBundle::Contains(std::string_view name) const {
    return std::any_of(m_objects.begin(), m_objects.end(), [&](const auto& o) { return o->Name() == name; });
}

void AssetBundle::Unload(bool unloadAllObjects) {
    auto& state = State();
    if (unloadAllObjects) {
        // Destroy in reverse creation order, so nothing outlives what it was made from.
        while (!m_objects.empty()) m_objects.pop_back();
    } else {
        // Only the owning pointers move. The assets keep their addresses and ids, so existing
        // references still work.
        for (auto& o : m_objects) state.m_adopted.push_back(std::move(o));
        m_objects.clear();
    }
    const auto it =
        std::find_if(state.m_bundles.begin(), state.m_bundles.end(), [this](const auto& b) { return b.get() == this; });
    if (it == state.m_bundles.end()) return;
    // Ownership moves to a local before the slot is erased, so the bundle is destroyed at the
    // closing brace, after the list is whole again. No member may be used after that.
    std::unique_ptr<AssetBundle> self = std::move(*it);
    state.m_bundles.erase(it);
}

// ---- AssetBundleRequest

AssetBundleRequest::~AssetBundleRequest() = default;

// Runs on the worker and touches the request's own fields and the reader table, which has its own
// lock. Errors are stored here and logged by Finish on the main thread.
void AssetBundleRequest::Read() {
    auto fail = [this](std::string why) {
        m_strError = "bundle '" + m_strPath + "': " + why;
        m_entries.clear();
        // The release store pairs with the acquire load in Advance and makes the entries and the
        // error visible to the main thread. It has to be the last write to the request.
        m_bRead.store(true, std::memory_order_release);
    };
    int code = 0;
    std::unique_ptr<zip_t, ZipDeleter> archive(zip_open(m_strPath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        // The text is copied into a string before zip_error_fini, which may free what
        // zip_error_strerror returned.
        const std::string why = code == ZIP_ER_NOENT ? std::string("no such file") : zip_error_strerror(&error);
        zip_error_fini(&error);
        return fail("cannot be opened (" + why + ")");
    }
    std::string error;
    const auto manifest = ReadEntry(archive.get(), std::string(AssetBundle::MANIFEST), error);
    if (!manifest) return fail(error);
    // The final false turns exceptions off, so malformed JSON comes back as a discarded value,
    // tested next.
    const auto doc = nlohmann::json::parse(manifest->begin(), manifest->end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        return fail(std::string(AssetBundle::MANIFEST) + " is not a JSON object with an \"objects\" list");
    const auto& objects = doc["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto& o = objects[i];
        // A missing key, a value that is not a string and an object that is not a JSON object all
        // give an empty string, so one check below covers them.
        const auto text = [&](const char* key) {
            return o.is_object() && o.contains(key) && o[key].is_string() ? o[key].get<std::string>() : std::string();
        };
        AssetEntry entry;
        entry.m_strName = text("name");
        entry.m_strType = text("type");
        entry.m_strFile = text("file");
        if (entry.m_strName.empty() || entry.m_strType.empty() || entry.m_strFile.empty())
            return fail(std::string(AssetBundle::MANIFEST) + " object " + std::to_string(i) +
                        " needs a name, a type and a file");
        for (auto it = o.begin(); it != o.end(); ++it)
            if (it.key() != "name" && it.key() != "type" && it.key() != "file")
                entry.m_settings.emplace(it.key(), SettingText(it.value()));
        // Names the source in messages: file "panel.json" in "/data/ui.zip" becomes
        // "ui.zip/panel.json".
        entry.m_strWhere = std::filesystem::path(m_strPath).filename().string() + "/" + entry.m_strFile;
        const auto reader = AssetReaders::Find(entry.m_strType);
        if (!reader)
            return fail("object '" + entry.m_strName + "' has type '" + entry.m_strType + "', which no reader reads");
        auto data = ReadEntry(archive.get(), entry.m_strFile, error);
        if (!data) return fail(error);
        entry.m_data = std::move(*data);
        // Decoding is optional. A reader without it does its whole work in m_create, on the main
        // thread.
        if (reader->m_decode && !reader->m_decode(entry, error))
            return fail("object '" + entry.m_strName + "' (" + entry.m_strType + "): " + error);
        m_entries.push_back(std::move(entry));
        // With 4 objects this steps through 0.225, 0.45, 0.675 and 0.9. An empty list never gets
        // here, so there is no division by zero.
        m_fReadProgress.store(READ_SHARE * float(i + 1) / float(objects.size()));
    }
    m_bRead.store(true, std::memory_order_release);
}

// Does nothing while the read is under way, so polling does not block on the disk. Once m_bRead is
// set the worker is about to end and the join is short.
void AssetBundleRequest::Advance() {
    if (m_bDone || !m_bRead.load(std::memory_order_acquire)) return;
    if (m_worker.joinable()) m_worker.join();
    Finish();
}

void AssetBundleRequest::Finish() {
    // Set before any asset is created, so a poll made from creation code returns early in Advance
    // and does not enter Finish again.
    m_bDone = true;
    if (!m_strError.empty()) {
        Log::Errorf("AssetBundle load error, {}.", m_strError);
        return;
    }
    auto& bundles = State().m_bundles;
    for (const auto& b : bundles) {
        if (b->Path() == m_strPath) {
            // Two loads of one file raced; the first to finish wins.
            m_strError = "bundle '" + m_strPath + "' is already loaded";
            return;
        }
    }
    std::unique_ptr<AssetBundle> bundle(new AssetBundle(m_strPath));
    std::vector<std::size_t> order(m_entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indexes, leaving m_entries in file order. Being stable, it keeps file order within a
    // type: Material, Texture, Material gives the order 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return CreationRank(m_entries[a].m_strType) < CreationRank(m_entries[b].m_strType);
    });
    // Created assets are listed as they come, so that later ones find them; the list is put in file order after.
    AssetReadContext context{bundle.get()};
    for (const std::size_t i : order) {
        AssetEntry& entry = m_entries[i];
        std::string error;
        std::unique_ptr<Asset> asset;
        const auto reader = AssetReaders::Find(entry.m_strType);
        try {
            if (reader) asset = reader->m_create(entry, context, error);
        } catch (const std::exception& e) {
            error = e.what();
        }
        // One failed asset fails the whole bundle. The local bundle is destroyed on return with
        // the assets made so far, and m_bundle stays null.
        if (!asset) {
            m_strError = "bundle '" + m_strPath + "': object '" + entry.m_strName + "' (" + entry.m_strType +
                         "): " + (error.empty() ? "could not be read" : error);
            Log::Errorf("AssetBundle load error, {}.", m_strError);
            m_entries.clear();
            return;
        }
        // The name has to be set before the next asset is created, since later ones look this one
        // up by it.
        asset->SetName(entry.m_strName);
        bundle->m_objects.push_back(std::move(asset));
    }
    // Back to bundle.json order.
    std::vector<std::unique_ptr<Asset>> ordered(m_entries.size());
    // Undoes the sort. With order 1, 0, 2 the first asset created goes to slot 1, the second to
    // slot 0 and the third to slot 2.
    for (std::size_t k = 0; k < order.size(); ++k) ordered[order[k]] = std::move(bundle->m_objects[k]);
    bundle->m_objects = std::move(ordered);
    m_entries.clear();
    m_bundle = bundle.get();
    // From here on lookups across loaded bundles can see it, so they never meet a half-built one.
    bundles.push_back(std::move(bundle));
}

bool AssetBundleRequest::IsDone() {
    Advance();
    return m_bDone;
}

// The poll that finds the read complete also creates the assets, so the value goes from at most
// 0.9 straight to 1.
float AssetBundleRequest::Progress() {
    Advance();
    return m_bDone ? 1.0f : m_fReadProgress.load();
}

// Until the load is done m_strError may still be written by the worker, so an empty string stands
// in for it.
const std::string& AssetBundleRequest::Error() {
    static const std::string none;
    Advance();
    return m_bDone ? m_strError : none;
}

AssetBundle* AssetBundleRequest::Bundle() {
    Advance();
    return m_bundle.Get();
}

// After the join m_bRead is certain to be set, so Advance goes on to Finish. A second call finds
// no thread to join and changes nothing.
void AssetBundleRequest::Wait() {
    if (m_worker.joinable()) m_worker.join();
    Advance();
}

void AssetBundle::SetReadsFinishByNextFrame(bool on) { State().m_bReadsFinishByNextFrame = on; }

// ---- Resources

void Resources::Adopt(std::unique_ptr<Asset> asset) {
    // The sweep dereferences each adopted asset, so null must not get into the list.
    if (asset) State().m_adopted.push_back(std::move(asset));
}

std::size_t Resources::AdoptedCount() { return State().m_adopted.size(); }

void Resources::AddUsageProbe(const void* owner, UsageProbe probe) {
    State().m_probes.emplace_back(owner, std::move(probe));
}

// Removes all probes registered under owner. The pointer is just compared, not followed.
void Resources::RemoveUsageProbe(const void* owner) {
    std::erase_if(State().m_probes, [owner](const auto& p) { return p.first == owner; });
}

std::shared_ptr<AssetOperation> Resources::UnloadUnusedAssetsAsync() {
    auto op = std::make_shared<AssetOperation>();
    // The operation is queued before the branch because RunOperations returns at once on an empty
    // list and completes only what is in it.
    State().m_operations.push_back(op);
    if (Runtime::Exists())
        Runtime::Current().System<AssetSystem>();
    else
        AssetSystem::RunOperations();  // tools without a frame loop get it done at once
    return op;
}

// The given bundle is searched even if it is not listed yet, then skipped in the loop. The rest
// follow from oldest to newest, and adopted assets are not searched.
Object* Resources::Find(const std::type_info& type, std::string_view name, const AssetBundle* first) {
    if (first)
        if (Asset* a = first->Find(type, name)) return a;
    for (const auto& b : State().m_bundles)
        if (b.get() != first)
            if (Asset* a = b->Find(type, name)) return a;
    return nullptr;
}

}  // namespace Korvane::Engine
