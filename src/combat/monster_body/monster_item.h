// A monster's visible body: loads the body model its row names, attaches it under the bone root at the row's size,
// finds the model's marker points (the shoot point, the numbered close-attack lines, the name point), keeps the
// renderers for the selection rim light, and drives the attention tip and the health bar above the head.
// CloseAttackPos is one close-attack line of the body: a start and an end point and the distance between them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "combat/monster/monster_enums.h"
#include "combat/monster_body/monster_hp_bar.h"
#include "combat/monster_body/monster_usable_object.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "engine/scene/game_object.h"
#include "player/entity/player_bone.h"
#include "resources/data/monster_data_mgr.h"

namespace Korvane::Engine {
class Animator;
class Shader;
class SkinnedMeshRenderer;
}  // namespace Korvane::Engine

namespace Korvane::Qev::Logic::Monster {

class CloseAttackPos {
public:
    Engine::GameObject* StartPos() const { return m_StartPos.Get(); }
    void SetStartPos(Engine::GameObject* value) { m_StartPos = value; }
    Engine::GameObject* EndPos() const { return m_EndPos.Get(); }
    void SetEndPos(Engine::GameObject* value) { m_EndPos = value; }
    /// World units between the two points, as measured when the body was built.
    float AttackDistance() const { return m_AttackDistance; }
    void SetAttackDistance(float value) { m_AttackDistance = value; }

private:
    Engine::Ref<Engine::GameObject> m_StartPos;
    Engine::Ref<Engine::GameObject> m_EndPos;
    float m_AttackDistance = 0;
};

class MonsterItem : public Engine::Component {
public:
    static constexpr const char* kShootPointName = "shootpoint";
    static constexpr const char* kNamePointName = "namepoint";
    static constexpr const char* kClosePointName = "ClosePoint";
    /// Height of the bar and tip node above the name point.
    static constexpr float kNameNodeLift = 0.5f;

    static void DescribeFields(Engine::FieldList<MonsterItem>& f);

    /// Keeps the hit proxy; without a row logs and stops; else keeps the row, the selection shader and the
    /// create type.
    void InitMonsterItem(const Data::Monster::MonsterInfo* info, MonsterUsableObject* usable,
                         Common::MonsterCreateType createType);
    /// Loads, attaches and measures the body, one step a frame; ends with solid colliders and the tip applied.
    Engine::Task<> CreateMonsterBodySync();
    /// Every frame: hides a tip whose animation has played out, then steps the bar.
    void OnUpdate();
    void SetAttentionTip(bool isShow);
    void SetHPBarMax(float value);
    void SetHPBarValue(float value, bool isHurtByMainPlayer);
    void SetGoHome();
    void HideBarOnDeath();
    /// Puts the selection shader on every renderer's material, or gives each back its own.
    void SetSelectRimLight(bool isSelected);
    /// Stops the bar's timers and gives the body model back.
    void ReleaseMonsterBody();

    /// The hit proxy's size (zero without one).
    Engine::Vec3 Size() const;
    bool IsBodyCreated() const { return m_isBodyCreated; }
    void SetIsBodyCreated(bool value) { m_isBodyCreated = value; }
    Common::MonsterCreateType MonsterCreateType() const { return m_MonsterCreateType; }
    const std::map<std::uint8_t, CloseAttackPos>& GetCloseAttackPos() const { return m_CloseAttackPos; }
    Engine::GameObject* TransShootPoint() const { return m_transShootPoint.Get(); }
    Player::PlayerBone* MonsterBone() const { return m_MonsterBone.Get(); }

    // Read by the monster, the controller and the tests.
    MonsterHPBar* HPBar() const { return m_HPBar.Get(); }
    Engine::GameObject* MonsterObject() const { return m_MonsterObject.Get(); }
    Engine::GameObject* AttentionTipObj() const { return m_attentionTipObj.Get(); }
    Engine::GameObject* TopUiNode() const { return m_topUiNode.Get(); }
    const std::optional<std::string>& StrModel() const { return m_strModel; }
    bool IsSelected() const { return m_isSelected; }
    const std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>>& ModelRenders() const { return m_ModelRenders; }
    MonsterUsableObject* UsableObject() const { return m_MonsterUsableObject.Get(); }

private:
    void InitShootPoint();
    void InitNamePos();
    void InitMeshShader();

    Engine::Ref<Engine::GameObject> m_transBoneRoot;
    Engine::Ref<Engine::GameObject> m_topUiNode;
    Engine::Ref<Engine::GameObject> m_attentionTipObj;
    Engine::Ref<Engine::Animator> m_tipAnimator;
    Engine::Ref<MonsterHPBar> m_HPBar;
    std::optional<Data::Monster::MonsterInfo> m_MonsterInfo;
    Common::MonsterCreateType m_MonsterCreateType = Common::MonsterCreateType::None;
    std::optional<std::string> m_strModel;
    Engine::Ref<Engine::GameObject> m_MonsterObject;
    Engine::Ref<Player::PlayerBone> m_MonsterBone;
    bool m_isBodyCreated = false;
    Engine::Ref<Engine::GameObject> m_transShootPoint;
    std::map<std::uint8_t, CloseAttackPos> m_CloseAttackPos;
    Engine::Ref<MonsterUsableObject> m_MonsterUsableObject;
    bool m_IsTipsShow = false;
    std::vector<Engine::Ref<Engine::Shader>> m_NormalShas;
    std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>> m_ModelRenders;
    bool m_isSelected = false;
    Engine::Ref<Engine::Shader> m_selectShader;
};

}  // namespace Korvane::Qev::Logic::Monster
