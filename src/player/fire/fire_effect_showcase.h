// Puts the fire effects on screen for the fixture scene that shows them: a held weapon's muzzle effect played at
// its shoot point at a steady rate, and the storage effect of a charge held on. It names the effects the scene
// gives it and leaves loading, placing and pooling to the fire effect controller. Nothing in the game places it.
#pragma once

#include <string>

#include "player/fire/fire_effect_controller.h"

namespace Korvane::Qev::Logic::Player {

class FireEffectShowcase : public FireEffectController {
public:
    static void DescribeFields(Engine::FieldList<FireEffectShowcase>& f) {
        f.Add("m_strMuzzleEffect", &FireEffectShowcase::m_strMuzzleEffect)
            .Add("m_strStorageEffect", &FireEffectShowcase::m_strStorageEffect)
            .Add("m_ShootPoint", &FireEffectShowcase::m_ShootPoint, Engine::Need::Required)
            .Add("m_fInterval", &FireEffectShowcase::m_fInterval);
    }

    std::string m_strMuzzleEffect;
    std::string m_strStorageEffect;
    Engine::Ref<Engine::GameObject> m_ShootPoint;
    /// Seconds between two shots.
    float m_fInterval = 0.25f;

protected:
    void Start() override;
    std::string StrMuzzleEffect() const override { return m_strMuzzleEffect; }
    std::string StrStorageEffect() const override { return m_strStorageEffect; }
    Engine::Ref<Engine::GameObject> TransShootPoint() const override { return m_ShootPoint; }
    Common::GameLayer Layer() const override { return Common::GameLayer::Player; }
    bool CheckIsNeedPreLoad() override { return true; }

private:
    Engine::Task<> Show();
};

}  // namespace Korvane::Qev::Logic::Player
