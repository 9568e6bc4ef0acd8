// The window that ends a dungeon visit: a success or failure title, the role in a winner or loser pose, the four
// score parts with their total, the field's best total and a new-record mark. Opened by the mission logic with
// the auto-open flag true, or by the quest tracker with false to look at a success again. After a success with
// the flag it moves on, at the end of a 30 s countdown or on a tap, to the award box; after a failure it offers
// the advert retry once a visit, and otherwise reports the failure and returns to the lobby city.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component_type.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "net/messages/item_messages.h"
#include "ui/core/ui_event_listener.h"
#include "ui/core/ui_wnd.h"

namespace Korvane::Qev::Logic::Player {
class UICommonPlayer;
}
namespace Korvane::Qev::UIStructure::Grid {
class UINumText;
}

namespace Korvane::Qev::UIStructure {

class MissionAward;

/// The role's figure in the result window, built from the main player's sex, suit and worn equipment.
class UI_Mission_RoleCtrl : public Engine::Component {
public:
    /// The name of the figure's object under the parent.
    static constexpr std::string_view kRoleObjectName = "Player_Role";
    /// The pose clips are this followed by "winner" or "loser".
    static constexpr std::string_view kPoseClipPrefix = "a_tps_boy_ground_stand_";

    /// Builds the figure, one step a frame; the parent stays hidden meanwhile.
    Engine::Task<> CreateRoleSync();
    /// The winner or loser pose, looped.
    void SetPos(bool isSuc);
    void DestroyRole();

    Logic::Player::UICommonPlayer* Role() const;
    Engine::GameObject* RoleParent() const { return m_RoleParent.Get(); }

    static void DescribeFields(Engine::FieldList<UI_Mission_RoleCtrl>& f);

private:
    Engine::Ref<Engine::GameObject> m_RoleParent;
    Engine::Ref<Logic::Player::UICommonPlayer> m_Role;
};

class UI_Mission_Result_Wnd : public UIWnd {
public:
    /// Seconds the countdown runs.
    static constexpr float kCloseTime = 30;
    static constexpr std::string_view kCloseTimeSucTip = "UI_MissionResult_CloseTime_Suc";
    static constexpr std::string_view kCloseTimeFailTip = "UI_MissionResult_CloseTime_Fail";

    Engine::Task<> OnShowWnd(UIWndInfo wndInfo) override;
    void OnHideWnd() override;

    void ShowFirst(bool bShow);
    void ShowSecond(bool bShow);
    void RefreshCore();
    void StartCloseTimer();
    /// The countdown's end, also a tap on the close area: the box, the way out or closing.
    void OnEndTimer();
    /// Leaves the dungeon: a failure is reported first (once a showing), then back to the lobby city.
    void QuitMap();
    void OnPlayAdvBtnClick();
    /// The award box's leave action.
    void OnLeaveClickEvent();
    void EnterWorldMap();
    void OnCloseBlockClick(PointerEventData& data);

    bool IsResultSuc() const { return m_IsResultSuc; }
    bool IsAutoOpen() const { return m_isAutoOpen; }
    float Timer() const { return m_nTimer; }
    bool HasQuit() const { return m_bQuitted; }
    MissionAward* SecondObj() const { return m_SecondObj.Get(); }

    static void DescribeFields(Engine::FieldList<UI_Mission_Result_Wnd>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    /// Records the dungeon entrance as the window to open after the return to the lobby city.
    static void RecordCopyEntrance();

    // Set in the scene.
    Engine::Ref<Engine::GameObject> m_SucTittle;
    Engine::Ref<Engine::GameObject> m_FailTittle;
    Engine::Ref<Engine::Text> m_CloseTimerSuc;
    Engine::Ref<Engine::Text> m_CloseTimerFail;
    Engine::Ref<Engine::GameObject> m_CloseTimeSucObj;
    Engine::Ref<Engine::Button> m_QuitBtn;
    Engine::Ref<Engine::Button> m_PlayAdvBtn;
    Engine::Ref<Engine::GameObject> m_NewRecodeTip;
    Engine::Ref<Engine::Text> m_DmageCore;
    Engine::Ref<Engine::Text> m_HitCore;
    Engine::Ref<Engine::Text> m_HpCore;
    Engine::Ref<Engine::Text> m_TimeCore;
    Engine::Ref<Grid::UINumText> m_TotalCore;
    Engine::Ref<Engine::Text> m_RecodeCore;
    Engine::Ref<UI_Mission_RoleCtrl> m_RoleCtrl;
    Engine::Ref<Engine::GameObject> m_CloseBlock;
    std::vector<Engine::Ref<Engine::GameObject>> m_FirstObjs;
    Engine::Ref<MissionAward> m_SecondObj;

    // Run time.
    bool m_IsResultSuc = false;
    bool m_isAutoOpen = false;
    Engine::Ref<Engine::Text> m_CurTimer;
    std::string m_strCurTimerTxt;
    std::vector<std::optional<std::string>> m_strTimePram;
    float m_nTimer = 0;       // seconds left
    bool m_bQuitted = false;  // this showing has left for the lobby city
};

}  // namespace Korvane::Qev::UIStructure
