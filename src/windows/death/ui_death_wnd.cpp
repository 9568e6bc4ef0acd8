/*
 * Turns the damage history given to the window into coloured text lines, and sends one of two
 * resurrection requests when the player picks a way out. On show, BuildLines formats the hits and
 * RefreshGrid puts them into pooled line objects, which NewLine creates on demand and ClearGrid
 * only hides. Drags on a line are forwarded to the scroll view through callbacks set when the line
 * is made. The advert button depends on a saved preference, which OnAdRewarded writes before
 * asking for the revive, so the next show finds the offer used up.
 */
#include "windows/death/ui_death_wnd.h"

#include <string_view>

#include "core/common/common_fun.h"
#include "core/common/game_func.h"
#include "core/log/debug_ex.h"
#include "core/sdk/sdk_main.h"
#include "engine/assets/template.h"
#include "engine/platform/preferences.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "player/logic/player_logic.h"
#include "player/movement/person_controller.h"
#include "resources/data/system_tips.h"
#include "systems/prompts/function_guide_logic.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Common::DeathSource;
using Logic::Player::PlayerLogic;

// Opening rich-text tags. Each needs COLOR_END after the text, or the colour would run on into the
// rest of the line.
constexpr std::string_view SECONDS_COLOR = "<color=#C35050>";
constexpr std::string_view MONSTER_NAME_COLOR = "<color=#497BD7>";
constexpr std::string_view PHYSICAL_DAMAGE_COLOR = "<color=#D31D1D>";
constexpr std::string_view MAGIC_DAMAGE_COLOR = "<color=#BF18FD>";
constexpr std::string_view FALL_COLOR = "<color=#C35050>";
constexpr std::string_view COLOR_END = "</color>";

// Coloured(SECONDS_COLOR, "3") gives "<color=#C35050>3</color>".
std::string Coloured(std::string_view colour, std::string_view text) {
    return std::string(colour) + std::string(text) + std::string(COLOR_END);
}

// Built afresh on each call, so the key follows whichever role is the main player at that moment.
// Role id 42 gives "enter_gamecopy_map_ad_42".
std::string PrefKey() { return UI_Death_Wnd::AdReviveKey(PlayerLogic::GetMainPlayerID()); }

}  // namespace

// ---- UI_DeathInfo_Item

void UI_DeathInfo_Item::DescribeFields(Engine::FieldList<UI_DeathInfo_Item>& f) {
    f.Add("m_txtData", &UI_DeathInfo_Item::m_txtData, Engine::Need::Required);
}

void UI_DeathInfo_Item::Awake() { Common::GameFunc::SetFont(GetGameObject()); }

void UI_DeathInfo_Item::SetText(std::string text) {
    if (auto* label = m_txtData.Get()) label->SetText(std::move(text));
}

// Must list the same kinds as the switch in OnUIEvent: a kind named in only one of the two never
// reaches a callback.
Engine::UIEventMask UI_DeathInfo_Item::HandledEvents() const {
    return Engine::MaskOf(Engine::UIEvent::BeginDrag) | Engine::MaskOf(Engine::UIEvent::Drag) |
           Engine::MaskOf(Engine::UIEvent::EndDrag);
}

void UI_DeathInfo_Item::OnUIEvent(Engine::UIEvent kind, Engine::PointerEventData& data) {
    const DragCallback* callback = nullptr;
    switch (kind) {
        case Engine::UIEvent::BeginDrag:
            callback = &m_onBeginDrag;
            break;
        case Engine::UIEvent::Drag:
            callback = &m_onDrag;
            break;
        case Engine::UIEvent::EndDrag:
            callback = &m_onEndDrag;
            break;
        // Leaving here means the pointer below is never null when it is dereferenced.
        default:
            return;
    }
    // A callback that was never set is empty, and calling an empty std::function throws.
    if (*callback) (*callback)(data);
}

QEV_REGISTER_COMPONENT(UI_DeathInfo_Item)

// ---- UI_Death_Wnd

void UI_Death_Wnd::DescribeFields(Engine::FieldList<UI_Death_Wnd>& f) {
    DescribeWndFields(f);
    f.Add("m_DeathItem", &UI_Death_Wnd::m_DeathItem, Engine::Need::Required)
        .Add("m_ScrollRect", &UI_Death_Wnd::m_ScrollRect, Engine::Need::Required)
        .Add("m_DeathInfoParent", &UI_Death_Wnd::m_DeathInfoParent, Engine::Need::Required)
        .Add("m_MissionQuitBtn", &UI_Death_Wnd::m_MissionQuitBtn, Engine::Need::Required)
        .Add("m_MissionPlayAdvBtn", &UI_Death_Wnd::m_MissionPlayAdvBtn, Engine::Need::Required);
}

void UI_Death_Wnd::Awake() {
    UIWnd::Awake();
    if (auto* button = m_MissionPlayAdvBtn.Get())
        button->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_Death_Wnd::OnMissionPlayAdvClick));
    if (auto* button = m_MissionQuitBtn.Get())
        button->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_Death_Wnd::OnMissionQuitClick));
}

std::vector<std::string> UI_Death_Wnd::BuildLines(const std::vector<Logic::Player::PlayerDeathHistory>& history,
                                                  std::int64_t now) {
    std::vector<std::string> lines;
    lines.reserve(history.size());
    // A source outside the known kinds keeps the colours of the line before it (none on the first line).
    std::string_view nameColor;
    std::string_view damageColor;
    for (const auto& hit : history) {
        std::string name = hit.m_strName;
        switch (hit.m_eSrcType) {
            case DeathSource::MonsterAD:
                nameColor = MONSTER_NAME_COLOR;
                damageColor = PHYSICAL_DAMAGE_COLOR;
                break;
            case DeathSource::MonsterAP:
                nameColor = MONSTER_NAME_COLOR;
                damageColor = MAGIC_DAMAGE_COLOR;
                break;
            // A fall has no attacker to name, so the name in the record is replaced by a localised
            // tip and both parts share one colour.
            case DeathSource::Drop:
                name = Data::Tips::SystemTips::GetTipsContent("Death_SrcDrop");
                nameColor = FALL_COLOR;
                damageColor = FALL_COLOR;
                break;
            default:
                Common::DebugEx::LogError("UI_Death_Wnd OnShowWnd, gtInfo.m_eSrcType not in enum : " +
                                          std::to_string(static_cast<int>(hit.m_eSrcType)));
                break;
        }
        // Whole seconds, cut toward zero.
        const std::int64_t seconds = (now - hit.m_nTime) / TICKS_PER_SECOND;
        // A hit of 350 at 12 percent reads "350(12%)".
        const std::string damage = std::to_string(hit.m_nDamageValue) + "(" + std::to_string(hit.m_nDamagePct) + "%)";
        // The template takes its arguments in the order seconds, name, damage. With 10,000,000
        // ticks a second, a hit 37,000,000 ticks before now counts as 3 seconds, and one less than
        // a second old as 0.
        lines.push_back(Data::Tips::SystemTips::GetTipsContent(
            "Death_DamageHistoryWord",
            {Coloured(SECONDS_COLOR, std::to_string(seconds)), std::string(nameColor) + name + std::string(COLOR_END),
             std::string(damageColor) + damage + std::string(COLOR_END)}));
    }
    return lines;
}

Engine::Task<> UI_Death_Wnd::OnShowWnd(UIWndInfo wndInfo) {
    // Checked on every show, because the preference may have changed since the last one. A missing
    // key reads as 0, which leaves the button visible.
    if (auto* button = m_MissionPlayAdvBtn.Get())
        button->GetGameObject().SetActive(Engine::Preferences::Main().GetInt(PrefKey(), 0) == 0);
    const auto* history = wndInfo.ExDataAs<std::vector<Logic::Player::PlayerDeathHistory>>();
    // The pointer is null when the window was opened without a history. Null and empty both log
    // and leave the grid as it is, while the buttons still work.
    if (!history || history->empty()) {
        Common::DebugEx::LogError("UI_Death_Wnd OnShowWnd, m_listGtHistory can not be null.");
    } else {
        RefreshGrid(BuildLines(*history, CommonFun::LocalTicks()));
    }
    co_await Engine::NextFrame{};
}

// The lines are hidden here because RefreshGrid only switches lines on. After a list of five, a
// following list of two would otherwise still show three old lines.
void UI_Death_Wnd::OnHideWnd() {
    ClearGrid();
    UIWnd::OnHideWnd();
}

// Returns null when the template, the parent or the line component is missing. A line joins the
// pool only once it is fully wired, so RefreshGrid can reuse it without setting it up again.
UI_DeathInfo_Item* UI_Death_Wnd::NewLine() {
    const Engine::Template* source = m_DeathItem.Get();
    Engine::RectTransform* parent = m_DeathInfoParent.Get();
    if (!source || !parent) return nullptr;
    Engine::GameObject* made = source->Instantiate(parent->GetTransform(), {0, 0, 0}, Engine::Quat{1, 0, 0, 0});
    if (!made) return nullptr;
    made->GetTransform().SetLocalScale({1, 1, 1});
    auto* line = made->GetComponent<UI_DeathInfo_Item>();
    if (!line) return nullptr;
    // The callbacks hold their own copy of the reference instead of the window pointer, so a drag
    // on a line does nothing once the scroll view is gone.
    const Engine::Ref<Engine::ScrollRect> scroll = m_ScrollRect;
    line->m_onBeginDrag = [scroll](Engine::PointerEventData& data) {
        if (auto* s = scroll.Get()) s->OnBeginDrag(data);
    };
    line->m_onDrag = [scroll](Engine::PointerEventData& data) {
        if (auto* s = scroll.Get()) s->OnDrag(data);
    };
    line->m_onEndDrag = [scroll](Engine::PointerEventData& data) {
        if (auto* s = scroll.Get()) s->OnEndDrag(data);
    };
    m_DeathItemList.emplace_back(line);
    return line;
}

void UI_Death_Wnd::RefreshGrid(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Indexes below the pool size reuse a line and later ones append. With two pooled lines
        // and three texts, indexes 0 and 1 are reused and index 2 makes a new line. A line that is
        // gone or could not be made is skipped and the rest still show.
        UI_DeathInfo_Item* line = i < m_DeathItemList.size() ? m_DeathItemList[i].Get() : NewLine();
        if (!line) continue;
        line->GetGameObject().SetActive(true);
        line->SetText(lines[i]);
    }
}

void UI_Death_Wnd::ClearGrid() {
    for (const auto& line : m_DeathItemList)
        if (auto* item = line.Get()) item->GetGameObject().SetActive(false);
}

void UI_Death_Wnd::OnMissionPlayAdvClick() {
    // The advert ends later, perhaps after the window has been destroyed. The callback therefore
    // captures a reference and checks it instead of holding a raw pointer.
    if (auto* sdk = SDKMain::Instance())
        sdk->ShowAd([self = Engine::Ref<UI_Death_Wnd>(this)] {
            if (auto* wnd = self.Get()) wnd->OnAdRewarded();
        });
}

void UI_Death_Wnd::OnAdRewarded() {
    auto& prefs = Engine::Preferences::Main();
    // Written and saved before the revive is requested, so the use is on record whatever happens
    // to the request. Nothing in this window sets the key back to 0.
    prefs.SetInt(PrefKey(), AD_REVIVE_USED);
    prefs.Save();
    // Movement is blocked before the request goes out. Without a player or a movement controller
    // this step is skipped and the request is still sent.
    if (auto* player = PlayerLogic::GetMainPlayer())
        if (auto* move = player->MoveCtrl().Get()) move->SetCanMove(false);
    PlayerLogic::SendMsgPlayerResurrection(Common::ResurrectionMode::CopyBirthPoint);
}

void UI_Death_Wnd::OnMissionQuitClick() {
    // The view to open is stored before the request, so it is already in place when the
    // resurrection takes the player back to the city.
    Logic::FunctionGuide::FunctionGuideLogic::SetWorldMapViewData(
        Logic::FunctionGuide::OpenViewData{UIFlag::ui_copyentrance, std::any(true)});
    PlayerLogic::SendMsgPlayerResurrection(Common::ResurrectionMode::BirthPoint);
}

QEV_REGISTER_COMPONENT(UI_Death_Wnd)

}  // namespace Korvane::Qev::UIStructure
