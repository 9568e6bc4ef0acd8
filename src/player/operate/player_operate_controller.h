// Plays one hand action on a body's upper half and puts the hand back to rest when the clip is nearly over: a
// readied weapon goes to stand-by, anything else to idle. A component of the body; its owner steps it each frame.
#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "player/common/player_enums.h"

namespace Korvane::Qev::Logic::Player {

namespace Movement {
class PersonController;
}
using Movement::PersonController;
namespace Ani {
class AniController;
}
using Ani::AniController;

class PlayerOperateController : public Engine::Component {
public:
    /// How long before the clip's end the hand returns to rest.
    static constexpr float kReturnEarly = 0.3f;

    static void DescribeFields(Engine::FieldList<PlayerOperateController>& f);

    void SetAniCtrl(AniController* aniCtrl) { m_AniCtrl = aniCtrl; }
    void SetMoveCtrl(Engine::Ref<PersonController> moveCtrl) { m_MoveCtrl = moveCtrl; }

    /// Starts `status` from the beginning of its clip. Nothing happens without an animation controller.
    void PlayOperateAni(Common::PlayerOperateStatus status);
    /// One frame of the owner's update.
    void OnUpdate();

    /// Starts timing `status` against an upper-body clip of `clipLength` seconds (none: no clip is playing).
    void StartTimer(Common::PlayerOperateStatus status, std::optional<float> clipLength);
    /// Counts `deltaTime` seconds off the action and, when it runs out, puts the hand to rest.
    void Advance(float deltaTime);
    /// The status the hand rests in after `status`.
    static Common::PlayerOperateStatus RestStatus(Common::PlayerOperateStatus status);

    Common::PlayerOperateStatus OperateStatus() const { return m_OperateStatus; }
    float TimeLeft() const { return m_nTimeCount; }
    bool IsPlaying() const { return m_isPlaying; }

private:
    Engine::Ref<PersonController> m_MoveCtrl;  // set with the body's template
    AniController* m_AniCtrl = nullptr;
    Common::PlayerOperateStatus m_OperateStatus = Common::PlayerOperateStatus::Idle;
    float m_nTimeCount = 0;
    bool m_isPlaying = false;
};

}  // namespace Korvane::Qev::Logic::Player
