/*
 * Awake hooks the buttons to their handlers, and each handler looks up its text in SystemTips by
 * key and hands it to an overlay manager. Answers come back through callbacks bound to this panel,
 * and apart from the one that closes the disconnection box they end in a toast naming the choice.
 * The panel keeps no record of what is open; the one handler that needs to know asks the tool tip
 * manager's canvas.
 */
#include "ui/overlays/overlay_demo_panel.h"

#include "engine/scene/game_object.h"
#include "engine/widgets/rect_transform.h"
#include "net/game_msg_type.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "ui/overlays/fade_tips_mgr.h"
#include "ui/overlays/msg_wait_mgr.h"
#include "ui/overlays/tips_box_mgr.h"
#include "ui/overlays/tool_tips_mgr.h"

namespace Korvane::Qev::UIStructure {

using Data::Tips::SystemTips;

namespace {
/// The item the sample question shows: the bread of the item table.
constexpr std::int32_t SAMPLE_ITEM_ID = 301;
}  // namespace

// Adds op to the button's click handlers. A button the scene leaves unset is skipped, so its
// handler is never reached.
void OverlayDemoPanel::Bind(const Engine::Ref<Engine::Button>& button,
                            void (OverlayDemoPanel::*op)(PointerEventData&)) {
    if (button) UIEventListener::Get(button->GetGameObject()).onClick += PointerCallback::Bind(this, op);
}

void OverlayDemoPanel::Awake() {
    Bind(m_MessageBtn, &OverlayDemoPanel::OnMessageBtn);
    Bind(m_QuestionBtn, &OverlayDemoPanel::OnQuestion);
    Bind(m_ItemQuestionBtn, &OverlayDemoPanel::OnItemQuestion);
    Bind(m_ToastBtn, &OverlayDemoPanel::OnToast);
    Bind(m_BannerBtn, &OverlayDemoPanel::OnBanner);
    Bind(m_NoticeBtn, &OverlayDemoPanel::OnNotice);
    Bind(m_WaitBtn, &OverlayDemoPanel::OnWait);
    Bind(m_LostBtn, &OverlayDemoPanel::OnLost);
    Bind(m_TipBtn, &OverlayDemoPanel::OnTip);
    Bind(m_ItemTipBtn, &OverlayDemoPanel::OnItemTip);
    Bind(m_CostBtn, &OverlayDemoPanel::OnCost);
}

// Takes the key of a system tip, not the text itself. Pressing a button again while its toast
// waits or shows adds nothing, since FadeTipsMgr drops the repeat.
void OverlayDemoPanel::Toast(std::string_view tip) { FadeTipsMgr::Show(SystemTips::GetTipsContent(tip)); }

void OverlayDemoPanel::OnMessageBtn(PointerEventData&) {
    TipsBoxMgr::ShowOKTipsBox(SystemTips::GetTipsContent("Block_Cannot_BeBuild"), {});
}

// The order matters, as the box on top of the stack is the one shown: the message goes in first
// and the question covers it. While TipsBoxMgr is blocked the message is skipped and the question
// stands alone.
void OverlayDemoPanel::OnQuestion(PointerEventData& data) {
    // A question over a message: answering it brings the message back.
    OnMessageBtn(data);
    TipsBoxMgr::ShowYesNoTipsBox(SystemTips::GetTipsContent("Item_Drop_Ask"),
                                 Common::Callback<>::Bind(this, &OverlayDemoPanel::Dropped),
                                 Common::Callback<>::Bind(this, &OverlayDemoPanel::Kept));
}

void OverlayDemoPanel::OnItemQuestion(PointerEventData&) {
    // The item id selects the overload that uses the icon layout. Yes shows the Item_Kept toast;
    // No carries an empty callback.
    TipsBoxMgr::ShowYesNoTipsBox(SystemTips::GetTipsContent("Item_Use_Ask"), SAMPLE_ITEM_ID,
                                 Common::Callback<>::Bind(this, &OverlayDemoPanel::Kept), {});
}

void OverlayDemoPanel::OnToast(PointerEventData&) { Toast("Error_Code_1202"); }

void OverlayDemoPanel::OnBanner(PointerEventData&) {
    FadeTipsSummonMgr::Show(SystemTips::GetTipsContent("Demo_Dungeon"));
}

void OverlayDemoPanel::OnNotice(PointerEventData&) {
    // Order counts: the manager takes the first text as the message and the second as the mode
    // line, and refuses fewer than two.
    FadeTipsMapNotifyMgr::Show({SystemTips::GetTipsContent("Demo_Notice"), SystemTips::GetTipsContent("Demo_Mode")});
}

// Pressing again restarts the 30 seconds. After the time-out the panel stays up until the box is
// answered.
void OverlayDemoPanel::OnWait(PointerEventData&) {
    // A reply that the fixture never gets, so the wait runs into its time-out.
    MsgWaitMgr::StartWaiting(Network::GameMsgType::S2C_PONG);
}

void OverlayDemoPanel::OnLost(PointerEventData&) {
    ServerDisconnectTipsBoxMgr::ShowOverTipsBoxMgr(SystemTips::GetTipsContent("All_Server_Disconnect"),
                                                   Common::Callback<>::Bind(this, &OverlayDemoPanel::BackToLogin));
}

// OK on that box only runs its callback, so closing the box falls to this method.
void OverlayDemoPanel::BackToLogin() { ServerDisconnectTipsBoxMgr::HideOverTipsBoxMgr(); }

void OverlayDemoPanel::OnTip(PointerEventData& data) {
    // A second tap takes the bubble away: nothing else hides it.
    const ToolTipsMgr* tips = ToolTipsMgr::Instance();
    // The canvas object's active state tells whether a bubble is up.
    if (tips && tips->m_Canvas && tips->m_Canvas->GetGameObject().ActiveSelf()) {
        ToolTipsMgr::Hide();
        return;
    }
    ToolTipsMgr::Show(data.m_v2Position.x, data.m_v2Position.y, SystemTips::GetTipsContent("Bag_Page_Locked"));
}

void OverlayDemoPanel::OnItemTip(PointerEventData&) {
    // The button stands in for the item's slot: the panel opens beside it.
    const auto* row = Data::StaticData::ItemMgr().GetItemById(SAMPLE_ITEM_ID);
    // The button needs no null check here: Bind attached this handler only because the button was
    // set.
    auto* slot = m_ItemTipBtn->GetComponent<Engine::RectTransform>();
    ItemToolTipsMgr::ShowTips(ItemToolTipsData(ItemSlotView{slot, slot->FindCanvas(), row}));
}

void OverlayDemoPanel::OnCost(PointerEventData&) {
    // Asks for two of item 301, the sample item, and one of item 302. The bool callback picks
    // between the paid and the short toast.
    UseItemTipsMgr::ShowTips(UseItemType::WeaponOpenAttr, UseItemTipsMgr::ItemCounts{{301, 2}, {302, 1}},
                             Common::Callback<bool>::Bind(this, &OverlayDemoPanel::OnCostAnswer),
                             Common::Callback<std::int32_t>::Bind(this, &OverlayDemoPanel::OnGetMore));
}

// No button is marked as required, which matches the null check in Bind.
void OverlayDemoPanel::DescribeFields(Engine::FieldList<OverlayDemoPanel>& f) {
    f.Add("m_MessageBtn", &OverlayDemoPanel::m_MessageBtn);
    f.Add("m_QuestionBtn", &OverlayDemoPanel::m_QuestionBtn);
    f.Add("m_ItemQuestionBtn", &OverlayDemoPanel::m_ItemQuestionBtn);
    f.Add("m_ToastBtn", &OverlayDemoPanel::m_ToastBtn);
    f.Add("m_BannerBtn", &OverlayDemoPanel::m_BannerBtn);
    f.Add("m_NoticeBtn", &OverlayDemoPanel::m_NoticeBtn);
    f.Add("m_WaitBtn", &OverlayDemoPanel::m_WaitBtn);
    f.Add("m_LostBtn", &OverlayDemoPanel::m_LostBtn);
    f.Add("m_TipBtn", &OverlayDemoPanel::m_TipBtn);
    f.Add("m_ItemTipBtn", &OverlayDemoPanel::m_ItemTipBtn);
    f.Add("m_CostBtn", &OverlayDemoPanel::m_CostBtn);
}

QEV_REGISTER_COMPONENT(OverlayDemoPanel)

}  // namespace Korvane::Qev::UIStructure
