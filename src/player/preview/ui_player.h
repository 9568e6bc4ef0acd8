// The posed role figures of the windows: bodies of the player entity without movement, camera or network role,
// built from the main player's sex, suit and worn equipment. UIPlayer is the bag window's figure, which follows
// equipment changes; UILobbyPlayer the lobby hub's, which also holds a chosen item; UICommonPlayer the cheering,
// winning or losing figure of the level-up pop-up and the mission result. Each is a component of the window's
// figure object and lives as long as it.
#pragma once

#include <string>

#include "engine/animation/animation.h"
#include "engine/math/math.h"
#include "player/entity/player.h"

namespace Korvane::Qev::Logic::Player {

class UIPlayerAniCtrl;
class UILobbyPlayerAniCtrl;
class UICommonPlayerAniCtrl;

class UIPlayer : public Player {
public:
    /// How long a smooth head turn takes, in seconds.
    static constexpr float kHeadTurnSeconds = 0.2f;
    /// The stored turn values are kept within this many degrees either way.
    static constexpr float kBodyTurnLimit = 30;
    static constexpr std::int32_t kCodeNoBone = 3028801;

    static void DescribeFields(Engine::FieldList<UIPlayer>& f);

    Common::GameLayer UIPlayerLayer() const { return m_UIPlayerLayer; }
    void SetUIPlayerLayer(Common::GameLayer layer) { m_UIPlayerLayer = layer; }

    /// Builds the figure at once: bones, layer, clothes, held item and animation bundles, third person.
    void CreateUIBody();
    /// Builds the figure over several frames, each step waiting for the one before.
    Engine::Task<> CreateUIBodySync();
    void CreateAniController() override;
    /// Equipment changes of this figure's role are put on it.
    void OnMsgItemChange(Network::Item::GameMsg_S2C_Item_Change& msg);

    void RotateHeadCurve(const Engine::Vec3& euler, bool smooth);
    void ScrollX(float value) { m_xTempRot = value; }
    void ScrollY(float value) { m_yTempRot = value; }
    /// Clamps the stored turn values and keeps (-y, 0, x) as the pending body angle.
    void RotateBody();
    const Engine::Vec3& PendingEuler() const { return m_tempEuler; }

protected:
    void Awake() override;
    void Update() override {}

    Engine::Ref<Engine::GameObject> m_TweenRotHead;
    Engine::Ref<Engine::GameObject> m_HeadBone;
    Engine::Vec3 m_tempEuler{0, 0, 0};
    float m_yTempRot = 0;
    float m_xTempRot = 0;
    Common::GameLayer m_UIPlayerLayer = Common::GameLayer::UI;
};

class UILobbyPlayer : public UIPlayer {
public:
    static void DescribeFields(Engine::FieldList<UILobbyPlayer>& f);

    void CreateAniController() override;
    /// The body's weapon change, then the take-out clip.
    void ChangeWeapon(bool isThirdView) override;
};

class UICommonPlayer : public Player {
public:
    static void DescribeFields(Engine::FieldList<UICommonPlayer>& f);

    void CreateAniController() override;
    /// The clip the figure holds, started as soon as its bundle is there.
    void PlayAni(const std::string& aniName, Engine::WrapMode wrapMode);
    /// Builds the figure over several frames, with or without the held item, and puts it on its layer.
    Engine::Task<> CreateBody(bool withUsingItem);
    /// Takes the look of another figure, before its body is built: sex and role id, default suit and a copy of
    /// its worn stacks.
    void CopyLookOf(const Player& source);
};

}  // namespace Korvane::Qev::Logic::Player
