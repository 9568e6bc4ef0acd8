// The visual effects of a held weapon at its shoot point: the muzzle effect of every attack show and the storage
// (charge) effect while a charged weapon is held ready. FireEffectController is the generic part: it loads the
// effects its subclass names through the particle manager, keeps them loaded while they stay the same, and plays
// them at the shoot point on the subclass's layer. PlayerFireEffectController chooses the names from the held
// weapon and plays them on the fire controller's button events. Components of a body's object; the main player
// adds the player's, and the body runs its preload whenever it builds the held item's model.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/common/shared_enums.h"
#include "engine/scene/component_type.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"

namespace Korvane::Engine {
class ParticleSystem;
}

namespace Korvane::Qev::Logic::Player {

class PlayerItem;

class FireEffectController : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<FireEffectController>&) {}

    /// Chooses the names, gives back the effects no longer named and loads the new ones, a frame at a time.
    Engine::Task<> PreLoadEffectSync();
    void PlayFireEffect();
    void PlayStorageEffect();
    void StopStorageEffect();
    /// Gives back every loaded effect; the effects are not ready until the next preload.
    virtual void ReleaseEffect();

    bool IsPreLoadFinish() const { return m_isPreLoadFinish; }
    const std::string& LoadedMuzzleEffect() const { return m_strMuzzleEffectBase; }
    const std::string& LoadedAmmunitionModel() const { return m_strAmmunitionModelBase; }
    const std::string& LoadedStorageEffect() const { return m_strStorageEffectBase; }
    Engine::ParticleSystem* StorageEffect() const;

protected:
    virtual std::string StrMuzzleEffect() const { return {}; }
    virtual std::string StrAmmunitionModel() const { return {}; }
    virtual std::string StrStorageEffect() const { return {}; }
    virtual Engine::Ref<Engine::GameObject> TransShootPoint() const { return {}; }
    virtual Common::GameLayer Layer() const { return Common::GameLayer::Default; }
    virtual void FilterFireEffect() {}
    virtual bool CheckIsNeedPreLoad() { return false; }

private:
    /// Swaps the loaded name for the chosen one; a non-empty new name is loaded to its end.
    Engine::Task<> SwapEffect(std::string& loaded, std::string chosen);
    /// Puts an instance on the layer under the shoot point, with the shoot point's world placement.
    void PlaceAtShootPoint(Engine::GameObject& effect, Engine::GameObject& shootPoint, bool atWorldPlacement) const;

    Engine::Ref<Engine::GameObject> m_TransShootPointBase;
    std::string m_strAmmunitionModelBase;
    std::string m_strMuzzleEffectBase;
    std::string m_strStorageEffectBase;
    Engine::Ref<Engine::ParticleSystem> m_psStorageEffect;
    bool m_isPreLoadFinish = false;
};

class PlayerFireEffectController : public FireEffectController {
public:
    /// The ammunition kind of a stack without one.
    static constexpr std::int32_t kDefaultAmmunitionId = 100001;
    /// The rising-star level from which the rising-star shot effect is used.
    static constexpr std::int32_t kRisingStarEffectLevel = 3;
    /// First-person effects are named with this inserted after the third character: ef_shot, ef_fps_shot.
    static constexpr std::string_view kFirstPersonInfix = "fps_";
    static constexpr std::size_t kFirstPersonInfixAt = 3;

    static void DescribeFields(Engine::FieldList<PlayerFireEffectController>&) {}

    void InitPlayerFireEffectController(std::shared_ptr<PlayerItem> playerItem, bool isThirdView, std::int64_t nRoleId);
    void ReleaseEffect() override;

    /// The first-person name of an effect.
    static std::string FirstPersonEffectName(const std::string& name);

    const std::string& MuzzleEffectName() const { return m_strMuzzleEffect; }
    const std::string& StorageEffectName() const { return m_strStorageEffect; }
    std::int64_t RoleId() const { return m_nRoleId; }
    std::int32_t ItemId() const { return m_nItemID; }
    std::int32_t RisingStarLv() const { return m_RisingStarLv; }
    Common::GameLayer GameLayer() const { return m_GameLayer; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    std::string StrMuzzleEffect() const override { return m_strMuzzleEffect; }
    std::string StrAmmunitionModel() const override { return m_strAmmunitionModel; }
    std::string StrStorageEffect() const override { return m_strStorageEffect; }
    Engine::Ref<Engine::GameObject> TransShootPoint() const override { return m_TransShootPoint; }
    Common::GameLayer Layer() const override { return m_GameLayer; }
    void FilterFireEffect() override;
    bool CheckIsNeedPreLoad() override;

private:
    void OnLeftAttackClickEvent();
    void OnLeftAttackHoldOnEvent();
    void OnLeftAttackHoldOffEvent();
    /// The events are the main player's; another role's component ignores them.
    bool IsOwnersEvent() const;

    std::shared_ptr<PlayerItem> m_RoleItem;
    bool m_isThirdView = false;
    std::string m_strAmmunitionModel;  // always empty for the player
    std::string m_strMuzzleEffect;
    std::string m_strStorageEffect;
    std::int64_t m_nRoleId = 0;
    std::int32_t m_nItemID = 0;  // 0: names chosen for no item
    std::int32_t m_ArmsItemId = 0;
    std::int32_t m_RisingStarLv = 0;
    Engine::Ref<Engine::GameObject> m_TransShootPoint;
    Common::GameLayer m_GameLayer = Common::GameLayer::Player;
    bool m_bListening = false;
};

/// Log codes of the fire effects.
inline constexpr std::int32_t kCodeEffectPreLoadWithoutItem = 3029302;
inline constexpr std::int32_t kCodeEffectPreLoadWithoutRow = 3029303;
inline constexpr std::int32_t kCodeEffectFilterWithoutItem = 3029304;

}  // namespace Korvane::Qev::Logic::Player
