// The hit-direction arrows of the HUD: each attacker that hurts the main player gets one arrow round the screen
// centre that points toward it, relative to where the player faces, fades in and out over its lifetime and is
// restarted by the attacker's next hit. Arrows are pooled for the component's lifetime. One lives in the HUD's
// layout; the battle logic reaches it through Instance.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "engine/assets/template.h"
#include "engine/math/math.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "windows/hud/indicators/ui_indicator_instance.h"

namespace Korvane::Qev::Logic::Player {
class MainPlayer;
}

namespace Korvane::Qev::UIStructure {

class UI_DamageFrom_Ctrl : public UIIndicatorInstance<UI_DamageFrom_Ctrl> {
public:
    /// One arrow: a clone of the template with its canvas group, aimed at one attacker.
    class DamageFromItem {
    public:
        /// alpha speed = 2 / lifetime; takes the main player when there is one.
        void InitDamageFromItem(Engine::GameObject& arrow, Engine::CanvasGroup& group, float nTimeLen);
        /// Restarts the arrow toward the target (y ignored): shown, transparent, aimed, playing.
        void PlayDamageFrom(std::int64_t nTargetId, const Engine::Vec3& v3Target);
        /// One frame of fading and aiming; waits while the main player is absent.
        void OnUpdate(float deltaTime);
        /// Points the arrow from the player toward the target, relative to the player's forward.
        void SetAngle();

        bool IsPlaying() const { return m_isPlaying; }
        std::int64_t TargetId() const { return m_nTargetId; }
        float Runtime() const { return m_nRuntime; }
        Engine::GameObject* Arrow() const { return m_transDamageFrom.Get(); }
        Engine::CanvasGroup* Group() const { return m_canvasGroup.Get(); }

    private:
        Engine::Ref<Engine::GameObject> m_transDamageFrom;
        Engine::Ref<Engine::CanvasGroup> m_canvasGroup;
        Engine::Ref<Logic::Player::MainPlayer> m_MainPlayer;
        Engine::Ref<Engine::GameObject> m_transMainPlayer;
        Engine::Vec3 m_v3Target{0, 0, 0};
        float m_nRuntime = 0;
        float m_nTimeLen = 0;
        float m_nAlphaSpeed = 0;
        bool m_isPlaying = false;
        Engine::Vec3 m_v3Temp{0, 0, 0};
        std::int64_t m_nTargetId = 0;
    };

    /// Shows or restarts the arrow of this attacker toward its position's horizontal place.
    void ShowDamageFrom(std::int64_t nTargetId, const Engine::Vec3& v3WorldPos);
    /// A free arrow, or a new clone of the template; null when the clone has no canvas group.
    DamageFromItem* GetDamageFromNode();
    void FreeDamageFromNode(DamageFromItem* item);
    /// Destroys every arrow object, free and active.
    void ReleaseDamageFrom();

    /// The angle in degrees that turns an arrow pointing up toward `to`, seen from `from`: 360 straight ahead,
    /// 90 on the left, 180 behind, 270 on the right.
    static float Angle360(const Engine::Vec3& from, const Engine::Vec3& to);

    /// The active arrow of an attacker, or null.
    const DamageFromItem* ActiveArrow(std::int64_t nTargetId) const;
    std::size_t ActiveCount() const { return m_DictDamageFrom.size(); }
    std::size_t FreeCount() const { return m_queueDamageFrom.size(); }

    static void DescribeFields(Engine::FieldList<UI_DamageFrom_Ctrl>& f);

    Engine::Ref<Engine::Template> m_preDamageFrom;
    float m_nTimeLen = 1;  // seconds an arrow lives
    Engine::Ref<Engine::GameObject> m_transParent;

protected:
    void Update() override;

private:
    std::vector<std::unique_ptr<DamageFromItem>> m_items;  // every arrow made, owner of the items
    std::deque<DamageFromItem*> m_queueDamageFrom;
    std::map<std::int64_t, DamageFromItem*> m_DictDamageFrom;
    std::vector<std::int64_t> m_listTempRemove;
};

}  // namespace Korvane::Qev::UIStructure
