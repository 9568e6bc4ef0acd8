// The registry of live monsters: spawns them from a mission's position file, from a monster tide and from the
// game-master chat command; drives their frame and physics steps; removes dead ones at the end of the frame step;
// holds a mission's monsters back until the HUD shows the mission; writes the position file. One of the logic
// singletons; its state is class-wide.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/monster/monster_data.h"
#include "core/logic/base_logic.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"
#include "resources/data/mission_data_mgr.h"

namespace Korvane::Engine {
class Template;
}

namespace Korvane::Qev::Logic::Monster {

class Monster;

class MonsterLogic : public BaseLogic {
public:
    static constexpr std::string_view s_MonsterParentName = "Current_Monsters";

    using BaseLogic::BaseLogic;
    static std::unique_ptr<MonsterLogic> CreateLogic(Network::NetMsgObserver& observer);
    void RegistNetMessage() override {}

    static void OnUpdate();
    static void OnFixedUpdate();
    static void DestroyAllData();

    static Engine::Task<> LoadAllMonsterFile(std::int32_t mapId);
    static void CreateMonsterArray(std::int32_t missionId);
    static void ResetMonsterArray();
    static void HandleCmd(const std::string& text);

    /// Spawns one monster; returns it, or null when refused.
    static Monster* AddMonster(const MonsterData* data);
    static Monster* GetMonster(std::int64_t uid);
    static void DestroyMonsterById(std::int64_t uid);
    /// Writes the position file; false when refused or when the write fails.
    static bool SaveMapMonster(const std::string& fileName);

    static void CreateOnceTideMonster();
    static void RunTideCreateMonster(float deltaTime);

    static const std::vector<std::int64_t>& ActiveList() { return s_listMonster; }
    static const std::vector<std::int64_t>& CacheList() { return s_listCacheMonster; }
    static std::size_t MonsterCount() { return s_MonsterDic.size(); }
    static bool IsNeedCache() { return m_IsNeedCache; }
    static std::int32_t TideCount() { return m_TideCount; }
    static bool HasTide() { return m_CurTideInfo.has_value(); }
    static Engine::GameObject* MonsterParent() { return s_TransMonsterParent.Get(); }
    /// Where new monsters come from; the template loader's resident monster template when unset.
    static void SetMonsterTemplate(const Engine::Template* source) { s_MonsterTemplate = source; }

private:
    static Engine::GameObject& ParentObject();

    inline static Engine::Ref<Engine::GameObject> s_TransMonsterParent;
    inline static std::map<std::int64_t, Engine::Ref<Monster>> s_MonsterDic;
    inline static std::vector<std::int64_t> s_listMonster;
    inline static std::vector<std::int64_t> s_listCacheMonster;
    inline static std::vector<std::int64_t> m_listDestoryMonsters;
    inline static std::optional<Data::Mission::MonsterTideInfo> m_CurTideInfo;
    inline static std::optional<Data::Mission::MonsterLibraryInfo> m_CurLibraryInfo;
    inline static float m_TideTimer = 0;
    inline static std::int32_t m_TideCount = 0;
    inline static bool m_IsNeedCache = true;
    inline static const Engine::Template* s_MonsterTemplate = nullptr;
};

}  // namespace Korvane::Qev::Logic::Monster
