/*
 * Spawns monsters into one class-wide registry and steps them once they are released. AddMonster
 * enters a uid in s_MonsterDic and in one of two lists: s_listCacheMonster while m_IsNeedCache is
 * true, otherwise s_listMonster, which the frame and physics steps walk. ResetMonsterArray moves
 * the held uids across. Removal is split: DestroyMonsterById queues a uid, and OnUpdate later
 * announces, destroys and forgets it. A tide is a copied pair of records whose waves OnUpdate
 * times. LoadAllMonsterFile comes before CreateMonsterArray, which spawns nothing when a position
 * file has no list.
 */
#include "combat/monster_logic/monster_logic.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "combat/monster_logic/monster.h"
#include "core/common/game_func.h"
#include "core/common/game_value.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "engine/assets/template.h"
#include "engine/platform/time.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/select/player_selector_controller.h"
#include "resources/data/data_files.h"
#include "resources/loaders/stage_loaders.h"

namespace Korvane::Qev::Logic::Monster {
namespace {

using Common::DebugEx;
using Common::MessengerEventDef;
using Common::MessengerMode;
using Data::Mission::MissionDataMgr;

constexpr std::int32_t kCodeNoRecord = 3025904;
constexpr std::int32_t kCodeExistUid = 3025906;
constexpr std::int32_t kCodeDestroyNull = 3025902;
constexpr std::int32_t kCodeDestroyUnknown = 2025903;
constexpr std::int32_t kCodeClearNull = 3025901;
constexpr std::int32_t kCodeSpawnPoint = 1025907;
// The trailing blank is part of the match, so a bare "/mobs spawn" is ignored. The save command
// has none: typed bare it still matches, and SaveMapMonster then refuses the empty name.
constexpr std::string_view kCmdSpawn = "/mobs spawn ";
constexpr std::string_view kCmdSave = "/mobs saveexcel";
constexpr std::string_view kCmdDelAll = "/mobs del all";
constexpr float kSpawnLift = 0.01f;
const Engine::Vec3 kHiddenPos{-100, -100, -100};

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n\v\f");
    return std::string(text.substr(first, last - first + 1));
}

/// The whole text as a decimal int32 (blanks around allowed), else 0.
std::int32_t ParseId(std::string_view text) {
    // Held in a local because from_chars and the end comparison use pointers into it. Requiring
    // ptr == end rejects partly numeric text: " 42 " gives 42, while "42a" stops at the "a" and
    // gives 0. Empty text, a leading "+" and a value beyond int32 such as 3000000000 give 0 too.
    const std::string trimmed = Trim(text);
    std::int32_t value = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto [ptr, ec] = std::from_chars(trimmed.data(), end, value);
    return ec == std::errc{} && ptr == end ? value : 0;
}

// Seven significant digits hide float noise and trailing zeros are dropped: 0.1f prints as "0.1"
// and 3.0f as "3".
std::string Number(float value) { return fmt::format("{:.7g}", value); }

// Has no default case, so a compiler can warn about an enumerator left out; a value outside the
// listed ones falls through to "Unknown".
std::string_view TypeName(Common::MonsterType type) {
    switch (type) {
        case Common::MonsterType::None:
            return "None";
        case Common::MonsterType::Fight:
            return "Fight";
        case Common::MonsterType::Pasture:
            return "Pasture";
        case Common::MonsterType::Thief:
            return "Thief";
        case Common::MonsterType::Robot:
            return "Robot";
        case Common::MonsterType::PassiveFight:
            return "PassiveFight";
        case Common::MonsterType::CopperateFight:
            return "CopperateFight";
        case Common::MonsterType::Fiee:
            return "Fiee";
        case Common::MonsterType::PassiveFiee:
            return "PassiveFiee";
    }
    return "Unknown";
}

// A listener gets the uid alone, so reaching the monster through GetMonster needs the registry
// entry to be present during the broadcast.
void Announce(std::string_view event, std::int64_t uid) {
    Common::Messenger<std::int64_t>::Broadcast(event, uid, MessengerMode::DONT_REQUIRE_LISTENER);
}

// The last step of entering the world, shared by AddMonster and ResetMonsterArray, which both list
// the uid in s_listMonster first. The reset precedes the broadcast, so listeners meet the monster
// after it.
void Release(std::int64_t uid, Monster& monster) {
    monster.OnResetPostion();
    Announce(MessengerEventDef::MONSTER_CREATE, uid);
}

}  // namespace

std::unique_ptr<MonsterLogic> MonsterLogic::CreateLogic(Network::NetMsgObserver& observer) {
    ParentObject();
    return std::make_unique<MonsterLogic>(observer);
}

// Creates the parent on first need. CreateLogic calls it early, but AddMonster goes through it as
// well, so a spawn does not depend on CreateLogic having run. The parent is kept across scene
// loads.
Engine::GameObject& MonsterLogic::ParentObject() {
    if (!s_TransMonsterParent) {
        auto& parent = Engine::GameObject::Create(std::string(s_MonsterParentName));
        parent.GetTransform().SetLocalPosition(Engine::Vec3(0));
        Engine::GameObject::DontDestroyOnLoad(parent);
        s_TransMonsterParent = &parent;
    }
    return *s_TransMonsterParent;
}

void MonsterLogic::OnUpdate() {
    // Walks a copy, since a monster's step may spawn or remove others and change s_listMonster.
    // Each uid is looked up afresh, so one that vanished during the walk is logged instead of
    // dereferenced.
    const std::vector<std::int64_t> active = s_listMonster;
    for (const std::int64_t uid : active) {
        Monster* monster = GetMonster(uid);
        if (!monster) {
            DebugEx::LogError("MonsterLogic OnUpdate has appeared unknow monsterId , " + std::to_string(uid));
            continue;
        }
        monster->OnUpdate();
    }
    if (!m_listDestoryMonsters.empty()) {
        // The queue is taken out before it is worked through, so a uid queued by a listener during
        // this loop waits for the next frame. Monsters queued during the steps above are removed
        // in this same frame.
        const std::vector<std::int64_t> queue = std::move(m_listDestoryMonsters);
        m_listDestoryMonsters.clear();
        for (const std::int64_t uid : queue) {
            // A uid queued twice gets here twice: the first pass erases the entry, the second
            // finds nothing and logs the error.
            const auto it = s_MonsterDic.find(uid);
            if (it == s_MonsterDic.end()) {
                DebugEx::LogError("MonsterLogic OnUpdate, s_MonsterDic not ContainsKey " + std::to_string(uid));
            } else {
                // Announced while the entry and the object still exist, so a listener can look the
                // monster up one last time.
                Announce(MessengerEventDef::MONSTER_DELETE, uid);
                if (Monster* monster = it->second.Get()) {
                    monster->DestoryMonster();
                    Engine::GameObject::Destroy(monster->GetGameObject());
                }
                s_MonsterDic.erase(uid);
            }
            // Runs for unknown uids too, so a stale uid in the active list stops being reported on
            // every frame.
            std::erase(s_listMonster, uid);
        }
    }
    RunTideCreateMonster(Engine::Time::DeltaTime());
}

void MonsterLogic::OnFixedUpdate() {
    const std::vector<std::int64_t> active = s_listMonster;
    for (const std::int64_t uid : active) {
        Monster* monster = GetMonster(uid);
        if (!monster) {
            DebugEx::LogError("MonsterLogic OnUpdate has appeared unknow monsterId , " + std::to_string(uid));
            continue;
        }
        monster->OnFixedUpdate();
    }
}

// Clears at once rather than through the queue, and sends no MONSTER_DELETE. An entry whose object
// is gone is logged and dropped with the rest. The parent object and the chosen template stay for
// the next mission.
void MonsterLogic::DestroyAllData() {
    for (const auto& [uid, ref] : s_MonsterDic) {
        Monster* monster = ref.Get();
        if (!monster) {
            DebugEx::LogError("MonsterLogic DestroyAllData, Monster can not be null. ID : " + std::to_string(uid),
                              kCodeClearNull);
            continue;
        }
        monster->DestoryMonster();
        Engine::GameObject::Destroy(monster->GetGameObject());
    }
    s_MonsterDic.clear();
    s_listMonster.clear();
    s_listCacheMonster.clear();
    m_listDestoryMonsters.clear();
    m_CurTideInfo.reset();
    m_CurLibraryInfo.reset();
    m_TideCount = 0;
    m_TideTimer = 0;
    MissionDataMgr::DestroyMonsterByField();
    // Back to holding, so that whatever spawns next waits for ResetMonsterArray.
    m_IsNeedCache = true;
}

Engine::Task<> MonsterLogic::LoadAllMonsterFile(std::int32_t mapId) {
    const std::vector<std::int32_t>* missions = MissionDataMgr::GetMissionsByMapId(mapId);
    if (!missions) co_return;
    // Copied because the loop suspends at co_await, and the manager's own list may change before
    // it resumes. The mission row is fetched anew on each pass for the same reason.
    const std::vector<std::int32_t> ids = *missions;
    for (const std::int32_t id : ids) {
        const Data::Mission::MissionInfo* row = MissionDataMgr::GetMissionInfoById(id);
        if (!row) {
            DebugEx::LogWarning("MonsterLogic LoadAllMonsterFile getMissionInfoById is null, " + std::to_string(id));
            continue;
        }
        if (!row->MissionMonsterFile.empty()) co_await MissionDataMgr::LoadMonsterPosFileSync(row->MissionMonsterFile);
    }
}

void MonsterLogic::CreateMonsterArray(std::int32_t missionId) {
    // Set before the first AddMonster below, which reads it to choose the list. It stays set even
    // if the mission turns out to be unknown.
    m_IsNeedCache = true;
    const Data::Mission::MissionInfo* row = MissionDataMgr::GetMissionInfoById(missionId);
    if (!row) {
        DebugEx::LogWarning("MonsterLogic CreateMonsterArray getMissionInfoById is null, " + std::to_string(missionId));
        return;
    }
    // A position file takes precedence: a mission naming both a file and a tide never starts the
    // tide, even when the file has no list.
    if (!row->MissionMonsterFile.empty()) {
        const std::vector<Data::Mission::MonsterPosInfo>* list =
            MissionDataMgr::GetMonsterPosList(row->MissionMonsterFile);
        if (!list) return;
        const std::vector<Data::Mission::MonsterPosInfo> records = *list;
        for (const auto& record : records) {
            const MonsterData data(record.ID, record.Pos, Common::MonsterCreateType::File);
            AddMonster(&data);
        }
        return;
    }
    if (row->MonsterTideId <= 0) return;
    const Data::Mission::MonsterTideInfo* tide = MissionDataMgr::GetMonsterTideById(row->MonsterTideId);
    const Data::Mission::MonsterLibraryInfo* library = MissionDataMgr::GetMonsterLibraryByTideId(row->MonsterTideId);
    if (!tide || !library || library->MonsterIds.empty()) {
        DebugEx::LogWarning("MonsterLogic CreateMonsterArray, the monster tide or its library is missing, tide id = " +
                            std::to_string(row->MonsterTideId));
        return;
    }
    // Copies, so the running tide does not rely on the data manager's rows staying in place. The
    // first wave spawns right away and is held back like a file's monsters.
    m_CurTideInfo = *tide;
    m_CurLibraryInfo = *library;
    m_TideCount = 0;
    CreateOnceTideMonster();
}

void MonsterLogic::ResetMonsterArray() {
    // Cleared before the loop, so a monster spawned by a MONSTER_CREATE listener goes straight to
    // the active list. The held list is moved out for the same reason: nothing can change it
    // during the walk.
    m_IsNeedCache = false;
    const std::vector<std::int64_t> held = std::move(s_listCacheMonster);
    s_listCacheMonster.clear();
    for (const std::int64_t uid : held) {
        s_listMonster.push_back(uid);
        if (Monster* monster = GetMonster(uid)) Release(uid, *monster);
    }
}

// Spawns one wave, picking a random library id for each monster, with repeats possible; all share
// the tide's single position. A refused monster is not retried, and the wave still counts.
void MonsterLogic::CreateOnceTideMonster() {
    if (!m_CurTideInfo || !m_CurLibraryInfo) return;
    const std::vector<std::int32_t>& ids = m_CurLibraryInfo->MonsterIds;
    Engine::Random& rng = Engine::Runtime::Current().Rng();
    for (std::int32_t i = 0; i < m_CurTideInfo->MonsterCount; ++i) {
        const std::int32_t index = rng.Range(0, static_cast<std::int32_t>(ids.size()));
        const MonsterData data(ids[static_cast<std::size_t>(index)], m_CurTideInfo->WorldPos,
                               Common::MonsterCreateType::Tide);
        AddMonster(&data);
    }
    ++m_TideCount;
    m_TideTimer = 0;
    // Compared after the increment, so the wave spawned by CreateMonsterArray counts. With a
    // RefreshCount of 3, that wave makes the count 1, two timed waves bring it to 3, and the tide
    // ends. A RefreshCount of 0 never matches, so waves go on until DestroyAllData or another
    // tide. The reset must follow the loop, because ids refers into m_CurLibraryInfo.
    if (m_TideCount == static_cast<std::int32_t>(m_CurTideInfo->RefreshCount)) {
        m_CurTideInfo.reset();
        m_CurLibraryInfo.reset();
        m_TideCount = 0;
    }
}

// Spawns at most one wave per call, and the timer restarts from 0, dropping any overshoot: with an
// offset of 5, reaching 5.2 spawns a wave and the next needs a full 5 more. It runs during the
// hold as well, and waves due then join the held list.
void MonsterLogic::RunTideCreateMonster(float deltaTime) {
    if (!m_CurTideInfo || !m_CurLibraryInfo) return;
    m_TideTimer += deltaTime;
    if (m_TideTimer >= m_CurTideInfo->RefreshOffset) CreateOnceTideMonster();
}

// Checks the record, row, uid, template and type before instantiating, so those refusals leave no
// object behind.
Monster* MonsterLogic::AddMonster(const MonsterData* data) {
    if (!data) {
        DebugEx::LogError("MonsterLogic AddMonster, MonsterMsgData can not be null.", kCodeNoRecord);
        return nullptr;
    }
    const Data::Monster::MonsterInfo* row = data->MstStaticInfo();
    if (!row) {
        DebugEx::LogError("MonsterLogic AddMonster, no monster row for id " + std::to_string(data->MonsterID()));
        return nullptr;
    }
    if (s_MonsterDic.contains(data->UID())) {
        DebugEx::LogError("MonsterLogic AddMonster, s_MonsterDic can not use exist UID " + std::to_string(data->UID()),
                          kCodeExistUid);
        return nullptr;
    }
    const Engine::Template* source =
        s_MonsterTemplate ? s_MonsterTemplate
                          : Loader::TemplateLoader::Instance().GetTemplate(Common::GameValue::TEMPLATE_MONSTER_PERSON);
    if (!source) {
        DebugEx::LogError("MonsterLogic AddMonster, missing template " +
                          std::string(Common::GameValue::TEMPLATE_MONSTER_PERSON));
        return nullptr;
    }
    Monster* monster = nullptr;
    // Only gates the type; the second switch picks the component. A new type needs a case in both:
    // missing here it is refused, missing there it becomes a FightMonster.
    switch (row->MonsterTypeId) {
        case Common::MonsterType::CopperateFight:
        case Common::MonsterType::PassiveFight:
        case Common::MonsterType::Fight:
            break;
        default:
            DebugEx::LogError("MonsterLogic AddMonster, unknow monster type,type= " +
                              std::string(TypeName(row->MonsterTypeId)));
            return nullptr;
    }
    Engine::GameObject* object = source->Instantiate(ParentObject().GetTransform());
    if (!object) {
        DebugEx::LogError("MonsterLogic AddMonster, missing template " +
                          std::string(Common::GameValue::TEMPLATE_MONSTER_PERSON));
        return nullptr;
    }
    object->SetName("Mst_" + std::to_string(data->UID()) + "_" + std::to_string(data->MonsterID()));
    object->GetTransform().SetLocalScale(Engine::Vec3(1));
    // Parked far off while the component is added and initialised, so a held monster does not
    // first appear at the template's place.
    object->GetTransform().SetPosition(kHiddenPos);
    Common::GameFunc::SetLayer(*object, Common::GameLayer::Monster, true);
    switch (row->MonsterTypeId) {
        case Common::MonsterType::CopperateFight:
            monster = &object->AddComponent<CopperateFightMonster>();
            break;
        case Common::MonsterType::PassiveFight:
            monster = &object->AddComponent<PassiveFightMonster>();
            break;
        default:
            monster = &object->AddComponent<FightMonster>();
            break;
    }
    monster->InitMonster(*data);
    const std::int64_t uid = data->UID();
    // Registered before Release, so a MONSTER_CREATE listener can already find the uid.
    s_MonsterDic.emplace(uid, monster);
    if (m_IsNeedCache) {
        s_listCacheMonster.push_back(uid);
        return monster;
    }
    s_listMonster.push_back(uid);
    Release(uid, *monster);
    return monster;
}

// Null means either an unknown uid or an entry whose object is gone, so callers have to check.
Monster* MonsterLogic::GetMonster(std::int64_t uid) {
    const auto it = s_MonsterDic.find(uid);
    return it == s_MonsterDic.end() ? nullptr : it->second.Get();
}

// Only queues the uid, which lets a monster be removed from inside its own step. Until OnUpdate
// works through the queue, GetMonster still returns it and MonsterCount still includes it.
void MonsterLogic::DestroyMonsterById(std::int64_t uid) {
    const auto it = s_MonsterDic.find(uid);
    if (it == s_MonsterDic.end()) {
        DebugEx::LogWarning("MonsterLogic DestroyMonsterById, the monster id is not exist" + std::to_string(uid),
                            kCodeDestroyUnknown);
        return;
    }
    if (!it->second) {
        DebugEx::LogError("MonsterLogic DestroyMonsterById, Monster can not be null. ID : " + std::to_string(uid),
                          kCodeDestroyNull);
        return;
    }
    m_listDestoryMonsters.push_back(uid);
}

void MonsterLogic::HandleCmd(const std::string& text) {
    Player::MainPlayer* player = Player::PlayerLogic::GetMainPlayer();
    if (!player) return;
    if (text.find(kCmdSpawn) != std::string::npos) {
        Player::PlayerSelectorController* selector = player->SelectorCtrl().Get();
        if (!selector || !selector->CurUsable()) return;
        const Engine::RaycastHit& hit = selector->CurHit();
        // Lifted slightly along the surface normal, so the spawn point does not lie exactly in the
        // surface that was hit.
        const Engine::Vec3 point = hit.m_v3Point + hit.m_v3Normal * kSpawnLift;
        // The argument is cut at the command's length from the start of the text: "/mobs spawn
        // 1001" loses 12 characters and leaves "1001". Text that is no number becomes id 0, and
        // AddMonster decides by the table row. The point is logged whether or not the spawn
        // succeeds.
        const std::int32_t id = ParseId(text.size() > kCmdSpawn.size() ? text.substr(kCmdSpawn.size()) : "");
        const MonsterData data(id, point, Common::MonsterCreateType::None);
        AddMonster(&data);
        DebugEx::Log("WorldPostion of the block = " + Number(point.x) + " " + Number(point.y) + " " + Number(point.z),
                     kCodeSpawnPoint);
    } else if (text.find(kCmdSave) != std::string::npos) {
        SaveMapMonster(Trim(text.size() > kCmdSave.size() ? text.substr(kCmdSave.size()) : ""));
    } else if (text.find(kCmdDelAll) != std::string::npos) {
        DestroyAllData();
    }
}

bool MonsterLogic::SaveMapMonster(const std::string& fileName) {
    // The name comes from chat: it must name a file inside the position folder and nothing else.
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName.find('\\') != std::string::npos ||
        fileName.find("..") != std::string::npos) {
        DebugEx::LogError("MonsterLogic SaveMapMonster, refused file name \"" + fileName + "\"");
        return false;
    }
    // With no monsters, an earlier file of that name is left untouched.
    if (s_MonsterDic.empty()) return false;
    std::string line;
    // Builds one line of id:x:y:z records joined by "&", in ascending uid order, held monsters
    // included. Monster 1001 at (1.5, 0, -2) and 1002 at (3, 0, 4) give
    // "1001:1.5:0:-2&1002:3:0:4".
    for (const auto& [uid, ref] : s_MonsterDic) {
        const Monster* monster = ref.Get();
        if (!monster || !monster->GetMonsterAttr()) continue;
        const Engine::Vec3 pos = monster->MonsterPos();
        if (!line.empty()) line += '&';
        line += std::to_string(monster->GetMonsterAttr()->MonsterId()) + ":" + Number(pos.x) + ":" + Number(pos.y) +
                ":" + Number(pos.z);
    }
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::path(Common::GameFunc::GetAppDir() + std::string(Data::AssetBundleDir::BUNDLE_PATH_MONSTER_CREATE));
    const fs::path target = dir / (fileName + ".txt");
    // Written beside the target and renamed over it at the end, so a failed write leaves the
    // earlier file whole.
    const fs::path temp = dir / (fileName + ".txt.tmp");
    std::error_code ec;
    // The error is not checked here: if the folder is missing, opening the stream fails and is
    // reported below.
    fs::create_directories(dir, ec);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << line << '\n';
        // Closed before the test because buffered text may reach the disk only now; the one check
        // then covers opening, writing and flushing.
        out.close();
        if (!out) {
            DebugEx::LogError("MonsterLogic SaveMapMonster, cannot write " + temp.string());
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        // The message is built before the clean-up, since remove overwrites ec.
        DebugEx::LogError("MonsterLogic SaveMapMonster, cannot replace " + target.string() + ": " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace Korvane::Qev::Logic::Monster
