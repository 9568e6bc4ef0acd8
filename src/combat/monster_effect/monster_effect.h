// The particle effects of a monster's skills at the body's shoot point: a muzzle effect when the strike comes, and
// a charge and a blast effect when the attack starts. MonsterEffect is the effect set of one skill: it names its
// three effects from the skill and its ammunition, loads them through the particle manager, and plays each one on
// a pooled instance that it takes at the first play and keeps for every replay, so the instance never goes back
// to the pool behind its back; only the set's release (or the charge effect's stop) hands it back.
// MonsterEffectController, a component of the monster object, holds the sets of the monster's normal attack and
// of its other skills and plays them by skill id.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/monster_body/monster_item.h"
#include "core/common/shared_enums.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"
#include "resources/data/monster_data_mgr.h"

namespace Korvane::Engine {
class ParticleSystem;
}

namespace Korvane::Qev::Logic::Monster {

class MonsterEffect {
public:
    static constexpr std::int32_t kCodeNoSkillRow = 3029304;

    /// Keeps the row (none leaves the set without effects), and the body's shoot point and close-attack lines.
    MonsterEffect(const Data::Monster::MonsterSkillInfo* skill, const MonsterItem* item);
    virtual ~MonsterEffect() = default;
    MonsterEffect(const MonsterEffect&) = delete;
    MonsterEffect& operator=(const MonsterEffect&) = delete;

    /// The row's skill id, 0 without a row.
    std::int32_t SkillId() const { return m_SkillInfo ? m_SkillInfo->SkillID : 0; }
    /// Names the muzzle and blast effects from the row and the charge effect from the ammunition's row.
    void FilterFireEffect();
    /// Names and loads the three effects, one load step a frame; a loaded set ends at once.
    Engine::Task<> PreLoadEffectSync();
    void PlayFireEffect();
    void PlayStorageEffect();
    void PlayBoomEffect();
    /// Hands the charge instance back to the pool.
    void StopStorageEffect();
    /// Hands every held instance back, gives back every load and forgets the names and the body's points.
    virtual void ReleaseEffect();

    bool IsPreLoadFinish() const { return m_isPreLoadFinish; }
    const std::string& StrMuzzleEffect() const { return m_strMuzzleEffect; }
    const std::string& StrStorageEffect() const { return m_strStorageEffect; }
    const std::string& StrBoomEffect() const { return m_strBoomEffect; }
    Engine::ParticleSystem* MuzzleEffect() const;
    Engine::ParticleSystem* StorageEffect() const;
    Engine::ParticleSystem* BoomEffect() const;
    Engine::GameObject* TransShootPoint() const { return m_TransShootPoint.Get(); }
    const std::map<std::uint8_t, CloseAttackPos>& GetCloseAttackPos() const { return m_CloseAttackPos; }
    Common::GameLayer Layer() const { return m_GameLayer; }

private:
    /// One effect of the set: its name, whether this set holds a load of it, and the instance it keeps.
    struct Slot {
        std::string* m_name;
        bool* m_loaded;
        Engine::Ref<Engine::ParticleSystem>* m_held;
    };
    /// Takes the instance at the first play (null when there is none), then restarts it.
    void Play(const Slot& slot, bool logMissing);
    void GiveBack(const Slot& slot);
    Slot Muzzle() { return {&m_strMuzzleEffect, &m_isMuzzleLoaded, &m_psMuzzleEffect}; }
    Slot Storage() { return {&m_strStorageEffect, &m_isStorageLoaded, &m_psStorageEffect}; }
    Slot Boom() { return {&m_strBoomEffect, &m_isBoomLoaded, &m_psBoomEffect}; }

    std::optional<Data::Monster::MonsterSkillInfo> m_SkillInfo;
    Engine::Ref<Engine::GameObject> m_TransShootPoint;
    std::map<std::uint8_t, CloseAttackPos> m_CloseAttackPos;
    std::string m_strMuzzleEffect;
    std::string m_strStorageEffect;
    std::string m_strBoomEffect;
    Engine::Ref<Engine::ParticleSystem> m_psStorageEffect;
    Engine::Ref<Engine::ParticleSystem> m_psMuzzleEffect;
    Engine::Ref<Engine::ParticleSystem> m_psBoomEffect;
    Common::GameLayer m_GameLayer = Common::GameLayer::Monster;
    bool m_isPreLoadFinish = false;
    // A load is given back only by the set that took it, even when the set goes before its preload ended.
    bool m_isMuzzleLoaded = false;
    bool m_isStorageLoaded = false;
    bool m_isBoomLoaded = false;
};

class MonsterEffectController : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<MonsterEffectController>&) {}

    /// Releases the old sets, then makes one for the normal attack and one per row of the list, in order (an
    /// empty list keeps the listed sets as they were).
    void InitMonsterFireEffectController(const MonsterItem* item, const Data::Monster::MonsterSkillInfo* normal,
                                         const std::vector<const Data::Monster::MonsterSkillInfo*>& skills);
    /// Loads the normal set, then every listed set in order, each to its end.
    Engine::Task<> PreLoadEffectSync();
    /// The normal set when its id matches, else the first listed set with the id, else null.
    MonsterEffect* GetSkillEffectById(std::int32_t skillId) const;
    void PlayFireEffect(std::int32_t skillId);
    void PlayStorageEffect(std::int32_t skillId);
    void PlayBoomEffect(std::int32_t skillId);
    void ReleaseEffect();

    MonsterEffect* NormalSkill() const { return m_NormalSkill.get(); }
    const std::optional<std::vector<std::unique_ptr<MonsterEffect>>>& SkillList() const { return m_SkillList; }

protected:
    void OnDestroy() override { ReleaseEffect(); }

private:
    std::unique_ptr<MonsterEffect> m_NormalSkill;
    std::optional<std::vector<std::unique_ptr<MonsterEffect>>> m_SkillList;
};

}  // namespace Korvane::Qev::Logic::Monster
