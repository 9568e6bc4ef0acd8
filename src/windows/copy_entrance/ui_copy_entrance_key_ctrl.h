// The dungeon-key counter: how many keys the role holds and, on a tap, a tip that tells when the next key comes
// and when the role will be full again. The dungeon entrance and the lobby each carry one; the hosting window
// steps it every frame. The key count itself lives in the main player's attributes, kept by the player logic.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/common/date_convert.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/text.h"
#include "net/messages/gamecopy_messages.h"
#include "net/net_msg_map.h"
#include "ui/core/ui_event_listener.h"

namespace Korvane::Qev::Logic::Player {
class PlayerAttr;
}

namespace Korvane::Qev::UIStructure {

class UI_CopyEntrance_KeyCtrl : public Network::NetBehaviour {
public:
    static constexpr std::string_view KEY_NUM_TIP = "GameCopy_Key_Num";
    static constexpr std::string_view KEY_TIPS_TIP = "GameCopy_Key_Tips";

    /// Shows the count and keeps the main player's attributes.
    void InitKey();
    /// One frame of the open tip: its countdown and its two times.
    void OnUpdate();
    /// The count text from the main player's key count.
    void RefreshKeyNum();
    void OnKeyAreaClick(PointerEventData& data);

    /// The tip's text: the time to the next key (stamp in seconds since 1970, 0 for none) and the time until
    /// keyCount reaches the limit, both as HH:mm:ss with the hours wrapping at 24.
    static std::string KeyTipsText(std::int32_t keyCount, std::int64_t nextTimeSpan, Common::DateTime now);

    bool IsHasTips() const { return m_IsHasTips; }
    float CurTime() const { return m_nCurTime; }

    static void DescribeFields(Engine::FieldList<UI_CopyEntrance_KeyCtrl>& f);

protected:
    void Awake() override;

private:
    void OnMsgChangeKey(Network::GameCopy::GameMsg_S2C_GameCopy_ChangeKey& msg);
    void OnMsgRefreshKey(Network::GameCopy::GameMsg_S2C_GameCopy_RefreshKey& msg);
    void HideTips();

    // Set in the scene.
    Engine::Ref<Engine::GameObject> m_KeyArea;
    Engine::Ref<Engine::Text> m_KeyCountText;
    Engine::Ref<Engine::GameObject> m_objKeyTips;
    Engine::Ref<Engine::Text> m_textKeyTips;

    bool m_IsHasTips = false;
    float m_nCurTime = 0;  // seconds the tip has left
    std::string m_strTempNextTime;
    Common::DateTime m_TotalTime{};
    std::shared_ptr<Logic::Player::PlayerAttr> m_RoleAttr;
};

}  // namespace Korvane::Qev::UIStructure
