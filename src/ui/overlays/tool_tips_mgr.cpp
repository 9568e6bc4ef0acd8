/*
 * Runs three pop-ups over the UI: a text tip placed at a screen point, an item panel beside an
 * item slot, and a cost pop-up that lists items and asks for an OK. Callers go through static
 * functions that forward to the live component and do nothing while there is none. The item panel
 * stores the item first, fills its parts from it, then places itself and starts a countdown that
 * hides it. Its icon arrives later from an atlas load, so each new showing, hide or destruction
 * must give that atlas back. A long press on a slot of the cost pop-up opens the item panel, which
 * also shares the text tip's line splitting and line measure.
 */
#include "ui/overlays/tool_tips_mgr.h"

#include <algorithm>
#include <cmath>

#include "core/log/debug_ex.h"
#include "engine/platform/window.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "resources/data/system_tips.h"
#include "resources/loaders/typed_loaders.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "ui/widgets/ui_atlas.h"
#include "ui/widgets/ui_specify_item.h"

namespace Korvane::Qev::UIStructure {

using Common::DebugEx;
using Data::Tips::SystemTips;

namespace {
constexpr std::string_view LINE_BREAK = "{n}";
}

// Puts a line break before each piece, not between pieces, so the result starts with a blank line:
// "a{n}b" becomes a break, "a", a break, "b". An empty description still yields one break, which
// is why callers test for empty text themselves.
std::string TipLines(std::string_view description) {
    std::string text;
    for (;;) {
        const std::size_t at = description.find(LINE_BREAK);
        text += '\n';
        text += description.substr(0, at);
        if (at == std::string_view::npos) return text;
        // Drops the piece just copied together with its marker. In "a{n}b" the marker is found at
        // 1, so 1 + 3 characters go and "b" is left for the last round.
        description.remove_prefix(at + LINE_BREAK.size());
    }
}

void ToolTipsMgr::Show(float x, float y, std::optional<std::string> content) {
    if (auto* tips = Instance()) tips->ShowToolTips(x, y, content);
}

// The preferred height of the emptied label is the unit for everything else: the wrap width is a
// fixed number of these heights and the padding is one of them, so the tip scales with the label's
// font.
void ToolTipsMgr::Awake() {
    m_Instance = this;
    m_DesTxt->SetText({});
    const float lineHeight = m_DesTxt->PreferredHeight();
    m_LineWidth = LINE_WIDTH_IN_LINES * lineHeight;
    m_LineHeight = lineHeight;
    m_Spacing = {lineHeight, lineHeight};
    m_DesTxt->GetRect().SetSizeWithCurrentAnchors(0, m_LineWidth);
}

void ToolTipsMgr::OnDestroy() {
    // Another instance may have registered itself since; only the one still registered may clear
    // the reference.
    if (m_Instance.Get() == this) m_Instance.Reset();
}

// No content hides the tip, while an empty string changes nothing, so a tip already up stays as it
// is. Otherwise the order is text, width, height, then position, each step needing the result of
// the one before.
void ToolTipsMgr::ShowToolTips(float x, float y, const std::optional<std::string>& content) {
    Engine::GameObject& canvasObject = m_Canvas->GetGameObject();
    if (!content) {
        m_DesTxt->SetText({});
        canvasObject.SetActive(false);
        return;
    }
    if (content->empty()) return;
    canvasObject.SetActive(true);

    // Size the label and its background to the text.
    Engine::RectTransform& label = m_DesTxt->GetRect();
    label.SetSizeWithCurrentAnchors(0, m_LineWidth);  // unwrapped width first, so the height below is its own
    m_DesTxt->SetText(TipLines(*content));
    const float preferredWidth = m_DesTxt->PreferredWidth();
    float bgWidth = 0;
    // Text wider than the limit wraps at it and gets a spacing on both sides; shorter text shrinks
    // the label and gets one spacing in total. With a limit of 200 and a spacing of 20, a
    // preferred width of 300 gives a background of 240, and one of 150 gives 170.
    if (preferredWidth > m_LineWidth) {
        label.SetSizeWithCurrentAnchors(0, m_LineWidth);
        bgWidth = m_LineWidth + 2 * m_Spacing.x;
    } else {
        label.SetSizeWithCurrentAnchors(0, preferredWidth);
        bgWidth = preferredWidth + m_Spacing.x;
    }
    // Read only after the final width is set, because the width decides how many lines the text
    // wraps into.
    const float preferredHeight = m_DesTxt->PreferredHeight();
    label.SetSizeWithCurrentAnchors(1, preferredHeight);
    const float bgHeight = preferredHeight + m_Spacing.y;
    m_Background->SetSizeWithCurrentAnchors(0, bgWidth);
    m_Background->SetSizeWithCurrentAnchors(1, bgHeight);
    label.SetAnchoredPosition({0, m_Spacing.y / 2});

    // Place it: the lower left corner on the point, or flipped away from the right and top edges.
    const auto point = Engine::RectUtility::ScreenPointToLocalPoint(*m_CanvasTran, {x, y}, m_Canvas->WorldCamera());
    // Without a point on the canvas plane the tip keeps its new text and size but stays where it
    // last was.
    if (!point) return;
    Engine::Vec2 centre = *point + Engine::Vec2{bgWidth / 2, bgHeight / 2};
    // Local coordinates run from the canvas centre, so half the screen is the limit for an edge.
    // On a 1920 wide screen a 200 wide tip at x 900 is centred on 1000 and ends at 1100, past 960;
    // moving it by its width plus FLIP_GAP makes it end FLIP_GAP left of the point. The next line
    // does the same for the top.
    if (float(Engine::Screen::Width() / 2) - (centre.x + bgWidth / 2) < 0) centre.x -= FLIP_GAP + bgWidth;
    if (float(Engine::Screen::Height() / 2) - (centre.y + bgHeight / 2) < 0) centre.y -= FLIP_GAP + bgHeight;
    m_ParentNode->SetAnchoredPosition(centre);
}

// These references are required because the methods above use them without a null check.
void ToolTipsMgr::DescribeFields(Engine::FieldList<ToolTipsMgr>& f) {
    f.Add("m_Canvas", &ToolTipsMgr::m_Canvas, Engine::Need::Required);
    f.Add("m_CanvasTran", &ToolTipsMgr::m_CanvasTran, Engine::Need::Required);
    f.Add("m_ParentNode", &ToolTipsMgr::m_ParentNode, Engine::Need::Required);
    f.Add("m_Background", &ToolTipsMgr::m_Background, Engine::Need::Required);
    f.Add("m_DesTxt", &ToolTipsMgr::m_DesTxt, Engine::Need::Required);
}

QEV_REGISTER_COMPONENT(ToolTipsMgr)

// ---- the item panel ----

namespace {

constexpr std::int32_t CODE_NO_ATLAS = 1039601;
// Starting and stopping the countdown find each other by this name alone, so both must use it.
constexpr std::string_view HIDE_TASK = "WaitHide";
// The item's quality number is appended to form the tip key: quality 3 reads UI_ItemQuityColor_3.
constexpr std::string_view QUALITY_TIP = "UI_ItemQuityColor_";
/// Sub-type of worn items that cannot be taken off.
constexpr std::uint16_t FIXED_EQUIP_SUBTYPE = 5;
// The captions read equip, use and unequip. RefreshMainBtn treats an empty caption as "no button",
// so none of these may be empty.
constexpr std::string_view CAPTION_EQUIP = "装备";
constexpr std::string_view CAPTION_USE = "使用";
constexpr std::string_view CAPTION_UNEQUIP = "卸下";

// Both overloads accept an empty reference, which lets the refresh code switch optional widgets
// without testing them first. This one reaches the object through its component; the other takes
// the object itself.
template <class C>
void Show(const Engine::Ref<C>& c, bool on) {
    if (c) c->GetGameObject().SetActive(on);
}
void Show(const Engine::Ref<Engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void ItemToolTipsMgr::ShowTips(ItemToolTipsData info) {
    if (auto* panel = Instance()) panel->ShowTip(std::move(info));
}

void ItemToolTipsMgr::HideTips() {
    if (auto* panel = Instance()) panel->HideTip();
}

// Qualities 1 to 4 have their own outline colour; 0 and anything above 4 fall back to grey.
Engine::Color ItemToolTipsMgr::GetNameOutLineColor(std::uint8_t quality) {
    switch (quality) {
        case 1:
            return Engine::Color::FromRgba(0x14680EFF);
        case 2:
            return Engine::Color::FromRgba(0x1E6292FF);
        case 3:
            return Engine::Color::FromRgba(0x5931AAFF);
        case 4:
            return Engine::Color::FromRgba(0x873E1EFF);
        default:
            return Engine::Color::FromRgba(0x737475FF);
    }
}

void ItemToolTipsMgr::Awake() {
    m_Instance = this;
    GetGameObject().SetActive(false);
    m_ItemInfoTxt->SetText({});
    m_LineHeight = m_ItemInfoTxt->PreferredHeight();
    m_LineWidth = ToolTipsMgr::LINE_WIDTH_IN_LINES * m_LineHeight;
    // The size is taken once here and SetPos and KeepOnCanvas work from the stored copy, so
    // resizing m_PosTrans later would not move the panel's computed edges.
    const Engine::Vec2 size = m_PosTrans->Size();
    m_tempBgWidth = size.x;
    m_tempBgHeight = size.y;
}

void ItemToolTipsMgr::Start() {
    // Each button gets the panel's press and release handlers besides its own click, so holding a
    // button pauses the countdown just as holding the panel does.
    auto bind = [this](const Engine::Ref<Engine::Button>& button, void (ItemToolTipsMgr::*onClick)(PointerEventData&)) {
        if (!button) return;
        auto& listener = UIEventListener::Get(button->GetGameObject());
        listener.onClick += PointerCallback::Bind(this, onClick);
        listener.onPointDown += PointerCallback::Bind(this, &ItemToolTipsMgr::OnPointerDown);
        listener.onPointUp += PointerCallback::Bind(this, &ItemToolTipsMgr::OnPointerUp);
    };
    bind(m_SplitBtn, &ItemToolTipsMgr::OnSplitBtnClick);
    bind(m_DestoryBtn, &ItemToolTipsMgr::OnDestoryBtnClick);
    bind(m_MainFuncBtn, &ItemToolTipsMgr::OnMainBtnClick);
    if (m_BlockObj)
        UIEventListener::Get(*m_BlockObj).onPointDown += PointerCallback::Bind(this, &ItemToolTipsMgr::OnBlockClick);
    auto& panel = UIEventListener::Get(m_PosTrans->GetGameObject());
    panel.onPointDown += PointerCallback::Bind(this, &ItemToolTipsMgr::OnPointerDown);
    panel.onPointUp += PointerCallback::Bind(this, &ItemToolTipsMgr::OnPointerUp);
    // Dragging a skill icon scrolls the description beneath it.
    Engine::ScrollRect* scroll = m_ScrollRect.Get();
    // Without a scroll view the skill icons receive empty callbacks instead of ones bound to null.
    const auto forward = [scroll](void (Engine::ScrollRect::*op)(PointerEventData&)) {
        return scroll ? PointerCallback::Bind(scroll, op) : PointerCallback{};
    };
    for (const auto& icon : {m_RisgingSkillIcon, m_FinalSkillIcon})
        if (auto* skill = icon ? icon->GetComponent<Grid::UI_Skill_Item>() : nullptr)
            skill->InitItem(m_Canvas.Get(), {}, forward(&Engine::ScrollRect::OnBeginDrag),
                            forward(&Engine::ScrollRect::OnDrag), forward(&Engine::ScrollRect::OnEndDrag));
}

void ItemToolTipsMgr::OnDestroy() {
    // Gives back the atlas and withdraws a load callback still bound to this object before the
    // object goes away.
    ReleaseIcon();
    if (m_Instance.Get() == this) m_Instance.Reset();
}

void ItemToolTipsMgr::ShowTip(ItemToolTipsData info) {
    // SetPos reads the slot's rectangle unchecked, so a request without one is turned away here,
    // before anything shown is touched.
    if (!info.SpecifyItem().m_Rect) return;
    GetGameObject().SetActive(true);
    // A panel shown again over itself gives back what the previous item took.
    ReleaseIcon();
    // The refresh methods and SetPos dereference m_CurTipData without a check, so it has to be
    // filled before the first of them runs. The old atlas is released above this point because
    // RefreshItemNameArea overwrites the name it is held under.
    m_CurTipData = std::move(info);
    RefreshItemNameArea();
    RefreshFuncList();
    RefreshMainBtn();
    RefreshInfoTxt();
    SetPos();
    RestartHideTimer();
}

void ItemToolTipsMgr::RefreshItemNameArea() {
    // The icon stays hidden until OnCallBackLoad has a sprite for this item, so the previous
    // item's picture is not seen during the load.
    Show(m_ItemIcon, false);
    const Data::Item::ItemInfo* row = m_CurTipData->LocalItemInfo();
    if (!row) {
        DebugEx::LogWarning("UI_Itmbag_ItemTip RefreshItemNameArea, ItemInfo can not be null.");
        return;
    }
    if (!row->AtlasName.empty()) {
        // Noted before the load is requested, so ReleaseIcon can hand the atlas back whether the
        // load has finished or not.
        m_strHeldAtlas = row->AtlasName;
        Loader::AtlasLoader::Instance().LoadAtlasAsync(
            row->AtlasName, Common::Callback<std::string>::Bind(this, &ItemToolTipsMgr::OnCallBackLoad));
    }
    m_ItemName->SetText(SystemTips::GetTipsContent(std::string(QUALITY_TIP) + std::to_string(row->Quality),
                                                   {std::optional<std::string>(row->ItemName)}));
    if (m_ItemName->HasOutline())
        m_ItemName->SetOutline(true, GetNameOutLineColor(row->Quality), m_ItemName->OutlineDistance());
    m_ItemType->SetText(row->SubTypeName);
}

// May run well after the request, so it checks that an item is still shown and takes the icon name
// from the current one. An unknown atlas is logged and leaves the icon hidden.
void ItemToolTipsMgr::OnCallBackLoad(std::string atlasName) {
    if (atlasName.empty() || !m_CurTipData || !m_CurTipData->LocalItemInfo()) return;
    UIEx::UIAtlas* atlas = UIEx::UIAtlas::Find(atlasName);
    if (!atlas) {
        DebugEx::Log("UI_Itmbag_ItemTip has appeared unknown UIAtlas, " + atlasName);
        return;
    }
    // A new cut for every showing; the last one goes first.
    if (m_ItemIcon) m_ItemIcon->SetSprite(nullptr);
    m_IconSprite = atlas->GetSprite(m_CurTipData->LocalItemInfo()->IconName);
    if (m_ItemIcon) m_ItemIcon->SetSprite(m_IconSprite.get());
    Show(m_ItemIcon, true);
}

void ItemToolTipsMgr::RefreshFuncList() {
    const ItemToolTipsData& data = *m_CurTipData;
    const Data::Item::ItemInfo* row = data.LocalItemInfo();
    // Also guards row: it is false when there is no row, and the conditions below test it before
    // they read CanDel or CanAppend.
    const bool bagItem = data.CurItem() && row;
    const bool equippedInBag = data.ServerItem() && data.ServerItem()->IsEquipBag();
    Show(m_DestoryBtn, bagItem && data.HasDestory() && row->CanDel && !equippedInBag);
    Show(m_SplitBtn, bagItem && data.HasSplit() && row->CanAppend);
}

// The bag the item lies in picks the caption: Cloth offers equip, Props offers use, Equip offers
// unequip. Any other bag, a missing server item or a request without a main action leaves the
// caption empty, which hides the button.
void ItemToolTipsMgr::RefreshMainBtn() {
    const ItemToolTipsData& data = *m_CurTipData;
    std::string_view caption;
    if (data.HasMain() && data.ServerItem()) {
        switch (data.ServerItem()->m_BagId) {
            case Common::ItemBagType::Cloth:
                caption = CAPTION_EQUIP;
                break;
            case Common::ItemBagType::Props:
                caption = CAPTION_USE;
                break;
            case Common::ItemBagType::Equip: {
                const auto* row = data.LocalItemInfo();
                // Only a row that says sub-type 5 suppresses unequip; a worn item with no row
                // still gets the button.
                if (!row || row->SubTypeID != FIXED_EQUIP_SUBTYPE) caption = CAPTION_UNEQUIP;
                break;
            }
            default:
                break;
        }
    }
    Show(m_MainFuncBtn, !caption.empty());
    if (!caption.empty() && m_MainBtnTxt) m_MainBtnTxt->SetText(std::string(caption));
}

void ItemToolTipsMgr::RefreshInfoTxt() {
    const Data::Item::ItemInfo* row = m_CurTipData->LocalItemInfo();
    const std::string description = row ? row->GetDefaultItemDescription() : std::string{};
    if (description.empty()) {
        m_ItemInfoTxt->SetText({});
        return;
    }
    m_ItemInfoTxt->SetText(TipLines(description));
    float height = m_ItemInfoTxt->PreferredHeight();
    Show(m_NodeSkill, false);
    Show(m_WeaponAppendText, false);
    // A cultivated weapon lists what its cultivation adds under the description.
    const auto& stack = m_CurTipData->ServerItem();
    const auto* record =
        stack ? Logic::WeaponCultivate::WeaponCultivateLogic::GetWeaponDataById(stack->m_ItemUId) : nullptr;
    // The block is entered only when a record exists, it has text to add, and the widget for it is
    // present; otherwise height stays that of the description alone.
    if (const auto append = record ? record->GetWeaponAppendDesc() : std::nullopt; append && m_WeaponAppendText) {
        Show(m_WeaponAppendText, true);
        m_WeaponAppendText->SetText(*append);
        Engine::RectTransform& rect = m_WeaponAppendText->GetRect();
        // Offsets grow upwards, so minus the description's height puts the added text right below
        // it. A description of 120 and an addition of 40 place the addition at -120 and make the
        // total height 160.
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, -height});
        height += m_WeaponAppendText->PreferredHeight();
    }
    if (m_ScrollRectTrans) {
        m_ScrollRectTrans->SetSizeWithCurrentAnchors(1, height);
    }
}

void ItemToolTipsMgr::SetPos() {
    const ItemSlotView& slot = m_CurTipData->SpecifyItem();
    const Engine::Camera* slotCamera = slot.m_Canvas ? slot.m_Canvas->WorldCamera() : nullptr;
    // The slot may sit on another canvas with another camera, so its position goes through screen
    // coordinates before it is turned into this canvas's local ones.
    m_tempTargetPos = Engine::RectUtility::WorldToScreenPoint(slotCamera, slot.m_Rect->GetTransform().Position());
    const auto local =
        Engine::RectUtility::ScreenPointToLocalPoint(*m_CanvasTran, m_tempTargetPos, m_Canvas->WorldCamera());
    if (!local) return;
    localPoint = *local;
    const float w = m_tempBgWidth, h = m_tempBgHeight;
    // First choice is left of the slot, with the panel's right edge SLOT_GAP left of the slot's
    // position and its top edge SLOT_GAP above it. With a 400 by 300 panel, a gap of 10 and the
    // slot at (100, 50), the centre is (-110, -90).
    m_TempPoint = {localPoint.x - w / 2 - SLOT_GAP, localPoint.y - h / 2 + SLOT_GAP};
    // Switches to the right of the slot when the left has too little room. With the same panel and
    // the slot at x -500, the left choice is -710, and 1420 + 800 + 20 = 2240 exceeds a 1920
    // screen less a reserve of 100, so x becomes -290.
    if (m_TempPoint.x < 0 &&
        std::abs(m_TempPoint.x) * 2 + w * 2 + 2 * SLOT_GAP > float(Engine::Screen::Width()) - RESERVED_WIDTH)
        m_TempPoint.x = localPoint.x + w / 2 + SLOT_GAP;
    // A panel reaching past the top or bottom of the screen is hung with its top edge on the
    // centre line instead: at height 300 and y -450, 900 + 300 exceeds 1080, so y becomes -150.
    if (std::abs(m_TempPoint.y) * 2 + h > float(Engine::Screen::Height())) m_TempPoint.y = -h / 2;
    KeepOnCanvas(localPoint.x - w / 2 - SLOT_GAP, localPoint.x + w / 2 + SLOT_GAP);
    m_PosTrans->SetAnchoredPosition(m_TempPoint);
}

void ItemToolTipsMgr::KeepOnCanvas(float leftX, float rightX) {
    // The side rule above reads the screen in pixels and suits one screen shape; on others the side it picks can
    // leave the canvas, which is then the other side's, or failing that the panel is pushed back inside.
    const Engine::Vec2 half = m_CanvasTran->Size() / 2.0f;
    const float w = m_tempBgWidth, h = m_tempBgHeight;
    const auto fits = [&](float x) { return x - w / 2 >= -half.x && x + w / 2 <= half.x; };
    if (!fits(m_TempPoint.x)) {
        // The exact comparison relies on SetPos passing both sides computed by the same
        // expressions it used for m_TempPoint.x; change one and the other must follow.
        const float other = m_TempPoint.x == leftX ? rightX : leftX;
        if (fits(other)) m_TempPoint.x = other;
    }
    // std::clamp is undefined when its lower bound exceeds the upper, so a panel larger than the
    // canvas is left unclamped on that axis. With a canvas 1000 wide and a panel of 400, x is held
    // between -300 and 300.
    if (w <= 2 * half.x) m_TempPoint.x = std::clamp(m_TempPoint.x, -half.x + w / 2, half.x - w / 2);
    if (h <= 2 * half.y) m_TempPoint.y = std::clamp(m_TempPoint.y, -half.y + h / 2, half.y - h / 2);
}

void ItemToolTipsMgr::RestartHideTimer() {
    // Any countdown already running is stopped first; left alone, it would hide the panel before
    // the new delay is over.
    StopTask(HIDE_TASK);
    StartTask(WaitHideSync(), std::string(HIDE_TASK));
}

Engine::Task<> ItemToolTipsMgr::WaitHideSync() {
    // Marks the panel as up for HideTip. A press stops this task but leaves the flag set, so a
    // click or a press on m_BlockObj can still hide the panel while no countdown runs.
    m_IsWaitingHide = true;
    co_await Engine::Seconds{HIDE_DELAY};
    HideTip();
}

void ItemToolTipsMgr::OnPointerDown(PointerEventData&) { StopTask(HIDE_TASK); }
void ItemToolTipsMgr::OnPointerUp(PointerEventData&) { RestartHideTimer(); }
void ItemToolTipsMgr::OnBlockClick(PointerEventData&) { HideTip(); }

void ItemToolTipsMgr::OnSplitBtnClick(PointerEventData&) {
    // The action has to run before HideTip, which discards the data that carries it. The two
    // handlers below keep the same order.
    if (m_CurTipData) m_CurTipData->DoSplit();
    HideTip();
}
void ItemToolTipsMgr::OnDestoryBtnClick(PointerEventData&) {
    if (m_CurTipData) m_CurTipData->DoDestory();
    HideTip();
}
void ItemToolTipsMgr::OnMainBtnClick(PointerEventData&) {
    if (m_CurTipData) m_CurTipData->DoMain();
    HideTip();
}

void ItemToolTipsMgr::ReleaseIcon() {
    // The image is given the bare pointer of m_IconSprite, so it must let go of it before the
    // sprite is reset.
    if (m_ItemIcon) m_ItemIcon->SetSprite(nullptr);
    m_IconSprite.reset();
    if (m_strHeldAtlas.empty()) return;
    // The unload withdraws the load's callback when the atlas is still on its way.
    Loader::AtlasLoader::Instance().UnloadAtlas(
        m_strHeldAtlas, Common::Callback<std::string>::Bind(this, &ItemToolTipsMgr::OnCallBackLoad));
    // An empty name means nothing is held, so repeated calls from ShowTip, HideTip and OnDestroy
    // unload the atlas once per load.
    m_strHeldAtlas.clear();
    Show(m_ItemIcon, false);
}

// Only the first call after a showing does the full work; with the flag down, later calls merely
// clear the skill icons again.
void ItemToolTipsMgr::HideTip() {
    if (m_IsWaitingHide) {
        m_IsWaitingHide = false;
        StopTask(HIDE_TASK);
        if (m_CurTipData && m_CurTipData->LocalItemInfo()) {
            const Data::Item::ItemInfo& row = *m_CurTipData->LocalItemInfo();
            // A row without an atlas name never started a load in RefreshItemNameArea, so there is
            // nothing to release and the gap in the item data is logged.
            if (row.AtlasName.empty())
                DebugEx::Log("Itembag item has null localItemInfo or atlasName is null, please check item table" +
                                 std::to_string(row.ItemId),
                             CODE_NO_ATLAS);
            else
                ReleaseIcon();
        }
        m_CurTipData.reset();
        GetGameObject().SetActive(false);
    }
    ClearTipSkillIcon();
}

void ItemToolTipsMgr::ClearTipSkillIcon() {
    for (const auto& icon : {m_RisgingSkillIcon, m_FinalSkillIcon})
        if (auto* skill = icon ? icon->GetComponent<Grid::UI_Skill_Item>() : nullptr) skill->DestroyItem();
    Show(m_RisgingSkillIcon, false);
    Show(m_FinalSkillIcon, false);
}

// Entries without the required mark may be empty in the scene, and the methods here test them
// before use; new code touching them must do the same.
void ItemToolTipsMgr::DescribeFields(Engine::FieldList<ItemToolTipsMgr>& f) {
    using M = ItemToolTipsMgr;
    constexpr auto required = Engine::Need::Required;
    f.Add("m_ItemIcon", &M::m_ItemIcon, required);
    f.Add("m_ItemName", &M::m_ItemName, required);
    f.Add("m_ItemType", &M::m_ItemType, required);
    f.Add("m_ItemInfoTxt", &M::m_ItemInfoTxt, required);
    f.Add("m_RisgingSkillIcon", &M::m_RisgingSkillIcon);
    f.Add("m_FinalSkillIcon", &M::m_FinalSkillIcon);
    f.Add("m_WeaponAppendText", &M::m_WeaponAppendText);
    f.Add("m_ScrollRect", &M::m_ScrollRect);
    f.Add("m_ScrollRectTrans", &M::m_ScrollRectTrans);
    f.Add("m_NodeSkill", &M::m_NodeSkill);
    f.Add("m_AppendTxtTrans", &M::m_AppendTxtTrans);
    f.Add("m_SplitBtn", &M::m_SplitBtn, required);
    f.Add("m_DestoryBtn", &M::m_DestoryBtn, required);
    f.Add("m_MainFuncBtn", &M::m_MainFuncBtn, required);
    f.Add("m_MainBtnTxt", &M::m_MainBtnTxt);
    f.Add("m_PosTrans", &M::m_PosTrans, required);
    f.Add("m_CanvasTran", &M::m_CanvasTran, required);
    f.Add("m_Canvas", &M::m_Canvas, required);
    f.Add("m_BlockObj", &M::m_BlockObj);
}

QEV_REGISTER_COMPONENT(ItemToolTipsMgr)

// ---- the cost pop-up ----

void UseItemTipsMgr::ShowTips(UseItemType type, std::optional<ItemCounts> itemDict, Common::Callback<bool> oKCb,
                              Common::Callback<std::int32_t> getMoreCb) {
    if (auto* popup = Instance()) popup->ShowTip(type, std::move(itemDict), std::move(oKCb), std::move(getMoreCb));
}

void UseItemTipsMgr::HideTips() {
    if (auto* popup = Instance()) popup->HideTip();
}

void UseItemTipsMgr::Start() {
    if (m_BlockObj)
        UIEventListener::Get(*m_BlockObj).onPointDown += PointerCallback::Bind(this, &UseItemTipsMgr::OnBlockClick);
    if (m_OkBtn)
        UIEventListener::Get(m_OkBtn->GetGameObject()).onClick +=
            PointerCallback::Bind(this, &UseItemTipsMgr::OnOkBtnClick);
    GetGameObject().SetActive(false);
}

void UseItemTipsMgr::OnDestroy() {
    if (m_Instance.Get() == this) m_Instance.Reset();
}

// Texts and callbacks are replaced even when no item list is given, but then the pop-up's
// visibility, its slots and m_Enough stay as they were.
void UseItemTipsMgr::ShowTip(UseItemType type, std::optional<ItemCounts> itemDict, Common::Callback<bool> oKCb,
                             Common::Callback<std::int32_t> getMoreCb) {
    const std::string text = SystemTips::GetTipsContent(std::string(TEXT_TIP) + std::to_string(static_cast<int>(type)));
    m_TittleTxt->SetText(text);
    m_DetailTxt->SetText(text);
    m_GetMoreCb = std::move(getMoreCb);
    m_OKCb = std::move(oKCb);
    if (!itemDict) return;
    // Starts true and a single item in short supply turns it false, so an empty list counts as
    // enough.
    m_Enough = true;
    for (std::size_t i = 0; i < itemDict->size(); ++i) {
        Engine::GameObject* slot = SlotAt(i);
        // No further slot can be made, so the remaining items are left out and the pop-up still
        // opens.
        if (!slot) break;
        slot->SetActive(true);
        auto* item = slot->GetComponent<Grid::UI_UseItemTip_Item>();
        if (!item) continue;
        // Every showing hands each slot the current get-more callback, pooled slots included: hiding drops it.
        item->InitItem(m_Canvas.Get(), m_GetMoreCb);
        item->RefreshItem((*itemDict)[i].first, (*itemDict)[i].second);
        if (!item->Enough()) m_Enough = false;
    }
    GetGameObject().SetActive(true);
}

// Grows the pool on demand and reuses it between showings: with two slots present, asking for
// index 3 makes two more. References whose object has been destroyed are dropped first, so they
// neither count towards the size nor get returned. The result is null when the prefab or parent is
// missing or no object could be made.
Engine::GameObject* UseItemTipsMgr::SlotAt(std::size_t i) {
    std::erase_if(m_AllItemList, [](const Engine::Ref<Engine::GameObject>& slot) { return !slot; });
    while (m_AllItemList.size() <= i) {
        if (!m_ItemPrafab || !m_ItemParent) return nullptr;
        Engine::GameObject* made =
            m_ItemPrafab->Instantiate(m_ItemParent->GetTransform(), {0, 0, 0}, Engine::Quat{1, 0, 0, 0});
        if (!made) return nullptr;
        made->GetTransform().SetLocalScale({1, 1, 1});
        // Bound once, as the slot is made: its long press opens the item panel for it, without actions.
        if (auto* item = made->GetComponent<Grid::UI_Specify_Item>())
            item->InitItemEvent(Grid::UI_Specify_Item::LongPressCallback::Bind(this, &UseItemTipsMgr::OnLongPressEvent),
                                PointerCallback{}, PointerCallback{}, PointerCallback{}, PointerCallback{}, false);
        m_AllItemList.emplace_back(made);
    }
    return m_AllItemList[i].Get();
}

void UseItemTipsMgr::OnOkBtnClick(PointerEventData&) {
    // Called before HideTip, which clears both the callback and m_Enough.
    m_OKCb(m_Enough);
    HideTip();
}

void UseItemTipsMgr::OnBlockClick(PointerEventData&) { HideTip(); }

// Gathers what the item panel needs from a slot: the rectangle to stand beside, the canvas whose
// camera projects it, and the item. A slot without a rectangle yields a view that
// ItemToolTipsMgr::ShowTip ignores.
ItemSlotView ItemSlotView::Of(const Grid::UI_Specify_Item& slot) {
    return {slot.GetComponent<Engine::RectTransform>(), slot.Canvas(), slot.CurItemInfo()};
}

void UseItemTipsMgr::OnLongPressEvent(Grid::UI_Specify_Item& slot) {
    ItemToolTipsMgr::ShowTips(ItemToolTipsData(ItemSlotView::Of(slot)));
}

// Drops the callbacks, so whatever they hold is not kept alive while the pop-up is hidden. The
// slots are emptied but stay in m_AllItemList for the next showing.
void UseItemTipsMgr::HideTip() {
    if (GetGameObject().ActiveSelf()) GetGameObject().SetActive(false);
    m_GetMoreCb = {};
    m_OKCb = {};
    for (const auto& slot : m_AllItemList)
        if (auto* item = slot ? slot->GetComponent<Grid::UI_UseItemTip_Item>() : nullptr) item->DestroyItem();
    m_Enough = false;
}

// m_BlockObj alone may be left empty, and Start tests it before binding; the text widgets are
// written without a check and so must be present.
void UseItemTipsMgr::DescribeFields(Engine::FieldList<UseItemTipsMgr>& f) {
    using M = UseItemTipsMgr;
    constexpr auto required = Engine::Need::Required;
    f.Add("m_Canvas", &M::m_Canvas, required);
    f.Add("m_BlockObj", &M::m_BlockObj);
    f.Add("m_ItemParent", &M::m_ItemParent, required);
    f.Add("m_ItemPrafab", &M::m_ItemPrafab, required);
    f.Add("m_OkBtn", &M::m_OkBtn, required);
    f.Add("m_TittleTxt", &M::m_TittleTxt, required);
    f.Add("m_DetailTxt", &M::m_DetailTxt, required);
}

QEV_REGISTER_COMPONENT(UseItemTipsMgr)

}  // namespace Korvane::Qev::UIStructure
