/*
 * Shows items and skills in reusable UI slots and passes pointer events on to callbacks chosen by
 * the window. A refresh looks up the static data row, hides the old icon and takes a reference on
 * the row's atlas; the sprite is set later by the loader's callback, or straight away when the
 * held atlas is already loaded. Since a load may finish after the slot has changed, the row is
 * stored before the atlas is requested, and the held atlas name is kept apart from the row so that
 * the right reference is given back. The cost slot builds on the item slot, the grid cell wraps
 * one, and the skill slot repeats the scheme with its own state.
 */
#include "ui/widgets/ui_specify_item.h"

#include <fmt/format.h>

#include "core/common/game_func.h"
#include "core/common/game_value.h"
#include "core/log/debug_ex.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/rect_transform.h"
#include "resources/data/static_data.h"
#include "resources/loaders/typed_loaders.h"
#include "systems/bag/item_bag_logic.h"
#include "ui/overlays/tool_tips_mgr.h"
#include "ui/widgets/ui_atlas.h"

namespace Korvane::Qev::UIStructure::Grid {
namespace {

using Common::DebugEx;
using Loader::AtlasLoader;

// These codes go out with the log messages below, one for each kind of bad item data.
constexpr std::int32_t CODE_UNKNOWN_ITEM = 2039602;
constexpr std::int32_t CODE_UNKNOWN_ATLAS = 1039603;
constexpr std::int32_t CODE_NO_ATLAS_NAME = 1039601;
/// Need texts: the owned count green when enough, red when not.
constexpr std::string_view ENOUGH_FORMAT = "<color=#79FF5F>{0}</color>/{1}";
constexpr std::string_view SHORT_FORMAT = "<color=#DB2828>{0}</color>/{1}";
/// A stack shows its count only when the item stacks at all.
constexpr std::uint8_t MIN_STACKING = 2;
/// Ammunition with this Param1 never runs out.
constexpr std::int32_t ENDLESS_AMMO = 1;

// Accepts null, so optional graphics such as the count text need no check at the call.
void Show(Engine::Graphic* graphic, bool on) {
    if (graphic) graphic->SetEnabled(on);
}

// True at most once per press, provided the caller sets its pressed flag when this fires. With a
// threshold of 0.2, a press started at 10.00 is not due at 10.15 and is due at 10.25; lifting the
// pointer before then means it never becomes due.
bool LongPressDue(bool down, bool pressed, double started, float threshold) {
    return down && !pressed && Engine::Time::Now() - started > double(threshold);
}

}  // namespace

// ---- UI_Specify_Item ----

void UI_Specify_Item::Awake() {
    // Icon and count start hidden, so an empty slot shows nothing until a refresh has something to
    // draw.
    Show(m_Icon.Get(), false);
    Show(m_NumTxt.Get(), false);
    auto& listener = UIEventListener::Get(GetGameObject());
    listener.onClick += PointerCallback::Bind(this, &UI_Specify_Item::OnClickEvent);
    listener.onPointEnter += PointerCallback::Bind(this, &UI_Specify_Item::OnPointerEnter);
    listener.onPointExit += PointerCallback::Bind(this, &UI_Specify_Item::OnPointerExit);
    listener.onScroll += PointerCallback::Bind(this, &UI_Specify_Item::OnPointScrollEvent);
    listener.onPointDown += PointerCallback::Bind(this, &UI_Specify_Item::OnPointerDown);
    listener.onPointUp += PointerCallback::Bind(this, &UI_Specify_Item::OnPointerUp);
    listener.onDoubleClick += PointerCallback::Bind(this, &UI_Specify_Item::OnDobbleClick);
    listener.onBeginDrag += PointerCallback::Bind(this, &UI_Specify_Item::OnBegainDragEvent);
    listener.onDrag += PointerCallback::Bind(this, &UI_Specify_Item::OnDragEvent);
    listener.onEndDrag += PointerCallback::Bind(this, &UI_Specify_Item::OnEndDragEvent);
}

void UI_Specify_Item::Start() { Common::GameFunc::SetFont(GetGameObject()); }

void UI_Specify_Item::OnDestroy() {
    // The atlas reference and the pending load go with the slot.
    ReleaseIcon();
}

// Press, release and double-click callbacks are left as an earlier form set them, so a slot reused
// with another form can still fire those.
void UI_Specify_Item::InitItemEvent(LongPressCallback longPressEvent, PointerCallback clickEvent,
                                    PointerCallback begainDrag, PointerCallback dragEvent, PointerCallback endDragEvent,
                                    bool hasTips) {
    m_OnLongPressEvent = std::move(longPressEvent);
    m_OnClickEvent = std::move(clickEvent);
    m_OnBegainDragEvent = std::move(begainDrag);
    m_OnDragEvent = std::move(dragEvent);
    m_OnEndDragEvent = std::move(endDragEvent);
    m_OnPointEnter = m_OnPointExit = m_OnPointScrollEvent = {};
    m_HasTips = hasTips;
}

// Long press, double click, press, release and drag callbacks from an earlier form stay in place
// here.
void UI_Specify_Item::InitItemEvent(PointerCallback clickEvent, PointerCallback enterEvent, PointerCallback exitEvent,
                                    bool hasTips) {
    m_OnClickEvent = std::move(clickEvent);
    m_OnPointEnter = std::move(enterEvent);
    m_OnPointExit = std::move(exitEvent);
    m_OnPointScrollEvent = {};
    m_HasTips = hasTips;
}

// Same argument count as the first form, told apart by the last argument: a callback here, a bool
// there. The third argument is the double click here but the begin of a drag in the first form, so
// the order matters when switching between them.
void UI_Specify_Item::InitItemEvent(LongPressCallback longPressEvent, PointerCallback clickEvent,
                                    PointerCallback dobbleClick, PointerCallback begainDrag, PointerCallback dragEvent,
                                    PointerCallback endDragEvent) {
    m_OnLongPressEvent = std::move(longPressEvent);
    m_OnClickEvent = std::move(clickEvent);
    m_OnDobbleClick = std::move(dobbleClick);
    m_OnBegainDragEvent = std::move(begainDrag);
    m_OnDragEvent = std::move(dragEvent);
    m_OnEndDragEvent = std::move(endDragEvent);
    m_OnPointEnter = m_OnPointExit = m_OnPointScrollEvent = {};
    m_HasTips = false;
}

// Chosen over the other six-argument forms by its first argument, a pointer callback instead of a
// long-press one. Long press and begin drag are not assigned, so earlier values remain.
void UI_Specify_Item::InitItemEvent(PointerCallback clickEvent, PointerCallback pointDown, PointerCallback pointUp,
                                    PointerCallback dobbleClick, PointerCallback dragEvent,
                                    PointerCallback endDragEvent) {
    m_OnClickEvent = std::move(clickEvent);
    m_OnPointDown = std::move(pointDown);
    m_OnPointUp = std::move(pointUp);
    m_OnDobbleClick = std::move(dobbleClick);
    m_OnDragEvent = std::move(dragEvent);
    m_OnEndDragEvent = std::move(endDragEvent);
    m_OnPointEnter = m_OnPointExit = m_OnPointScrollEvent = {};
    m_HasTips = false;
}

void UI_Specify_Item::InitItemEvent(PointerCallback clickEvent, PointerCallback enterEvent, PointerCallback exitEvent) {
    m_OnClickEvent = std::move(clickEvent);
    m_OnPointEnter = std::move(enterEvent);
    m_OnPointExit = std::move(exitEvent);
    m_OnPointScrollEvent = {};
    m_HasTips = true;
}

void UI_Specify_Item::InitItemEvent(PointerCallback clickEvent, PointerCallback enterEvent, PointerCallback exitEvent,
                                    PointerCallback scrollEvent) {
    InitItemEvent(std::move(clickEvent), std::move(enterEvent), std::move(exitEvent), std::move(scrollEvent), true);
}

// Clears nothing: long press, double click, press, release and drag callbacks given earlier stay
// active beside the four set here.
void UI_Specify_Item::InitItemEvent(PointerCallback clickEvent, PointerCallback enterEvent, PointerCallback exitEvent,
                                    PointerCallback scrollEvent, bool hasTips) {
    m_OnClickEvent = std::move(clickEvent);
    m_OnPointEnter = std::move(enterEvent);
    m_OnPointExit = std::move(exitEvent);
    m_OnPointScrollEvent = std::move(scrollEvent);
    m_HasTips = hasTips;
}

// The listener is bound to these forwarders in Awake, and they read the stored callback at the
// time of the event. InitItemEvent can therefore replace a callback without touching the listener.
void UI_Specify_Item::OnClickEvent(PointerEventData& data) { m_OnClickEvent(data); }
void UI_Specify_Item::OnPointScrollEvent(PointerEventData& data) { m_OnPointScrollEvent(data); }
void UI_Specify_Item::OnDobbleClick(PointerEventData& data) { m_OnDobbleClick(data); }
void UI_Specify_Item::OnBegainDragEvent(PointerEventData& data) { m_OnBegainDragEvent(data); }
void UI_Specify_Item::OnDragEvent(PointerEventData& data) { m_OnDragEvent(data); }
void UI_Specify_Item::OnEndDragEvent(PointerEventData& data) { m_OnEndDragEvent(data); }

void UI_Specify_Item::OnPointerEnter(PointerEventData& data) {
    m_OnPointEnter(data);
    if (m_HasTips) OnShowTips();
    // Remembered so that an icon arriving while the pointer is still over the slot can refresh the
    // tooltip; see RefreshItemIcon.
    m_IsPointEnter = true;
}

void UI_Specify_Item::OnPointerExit(PointerEventData& data) {
    m_OnPointExit(data);
    if (m_HasTips) OnHideTips();
    m_IsPointEnter = false;
}

// Starts the long-press clock and re-arms it by clearing the flag left by the previous press. The
// state is complete before the window's callback runs.
void UI_Specify_Item::OnPointerDown(PointerEventData& data) {
    m_ntimePressStarted = Engine::Time::Now();
    m_isPointerDown = true;
    m_isLongPressed = false;
    m_OnPointDown(data);
}

void UI_Specify_Item::OnPointerUp(PointerEventData& data) {
    m_isPointerDown = false;
    m_OnPointUp(data);
}

void UI_Specify_Item::OnDisable() { m_isPointerDown = false; }

// A pointer held still sends no event, so the long press is found by polling here.
void UI_Specify_Item::Update() {
    if (!LongPressDue(m_isPointerDown, m_isLongPressed, m_ntimePressStarted, m_durationThreshold)) return;
    // Set before the callback, so one press gives one long press however long the pointer stays
    // down afterwards.
    m_isLongPressed = true;
    m_OnLongPressEvent(*this);
}

// The count is shown for a non-zero number of an item that stacks, or for endless ammunition
// whatever the number. With itemNum 5, a row whose AppendCount is 1 shows no count and one whose
// AppendCount is 20 shows "5"; with itemNum 0 both hide it.
void UI_Specify_Item::RefreshItem(std::int32_t itemId, std::uint16_t itemNum) {
    // A stack record describes one item only: another id drops it.
    if (m_CurItemMsgInfo && m_CurItemMsgInfo->m_ItemId != itemId) m_CurItemMsgInfo.reset();
    bool showCount = false;
    std::string countText;
    if (const ItemInfo* row = Data::StaticData::ItemMgr().GetItemById(itemId)) {
        // Must come before HoldAtlas, which may draw the icon at once through OnCallBackLoad, and
        // that reads this row.
        m_CurItemInfo = row;
        HoldAtlas(row->AtlasName);
        const bool endless = row->TypeId == Common::ItemType::Ammo && row->Param1 == ENDLESS_AMMO;
        showCount = (itemNum != 0 && row->AppendCount >= MIN_STACKING) || endless;
        countText = endless ? std::string(Common::GameValue::INFINITE_COUNT) : std::to_string(itemNum);
    } else {
        DebugEx::LogWarning("UI_Specify_Item RefreshItem, ItemInfo can not be null." + std::to_string(itemId),
                            CODE_UNKNOWN_ITEM);
        // The old row would describe the wrong item; the icon stays hidden.
        m_CurItemInfo = nullptr;
        // An empty name drops the sprite and the held atlas without starting a new load.
        HoldAtlas("");
        showCount = itemNum != 0;
        countText = std::to_string(itemNum);
    }
    // Keeps the number passed in even when the text stays hidden, so ItemNum can be non-zero while
    // no count is visible.
    m_ItemNum = itemNum;
    if (Engine::Text* num = m_NumTxt.Get()) {
        Show(num, showCount);
        if (showCount) num->SetText(countText);
    }
}

// Goes through the virtual overload, so a derived slot's own RefreshItem also runs for server
// stacks. The slot then keeps its own copy of the record for the tooltip.
void UI_Specify_Item::RefreshItem(const ItemMsgInfo* item) {
    if (!item) return;
    RefreshItem(item->m_ItemId, item->m_nCount);
    m_CurItemMsgInfo = *item;
}

// Reached from the loader and, for an atlas that is already loaded, directly from HoldAtlas. A
// slot emptied in the meantime has no row and ignores the call; an atlas that can't be found is
// logged and the icon stays hidden.
void UI_Specify_Item::OnCallBackLoad(std::string /*atlasName*/) {
    if (!m_CurItemInfo || m_CurItemInfo->AtlasName.empty()) return;
    // The row's atlas, not the one the load reports: the slot may have moved on to another item.
    if (UIEx::UIAtlas* atlas = UIEx::UIAtlas::Find(m_CurItemInfo->AtlasName))
        RefreshItemIcon(atlas, m_CurItemInfo->IconName);
    else
        DebugEx::Log("SpecifyItem has appeared unknown UIAtlas, " + std::to_string(m_CurItemInfo->ItemId),
                     CODE_UNKNOWN_ATLAS);
}

void UI_Specify_Item::RefreshItemIcon(UIEx::UIAtlas* atlas, const std::string& iconName) {
    if (!atlas) return;
    Engine::Image* icon = m_Icon.Get();
    if (!icon) return;
    Show(icon, true);
    // The image holds a plain pointer to a sprite owned by m_IconSprite. It is detached first
    // because the next assignment destroys the old sprite.
    icon->SetSprite(nullptr);
    m_IconSprite = atlas->GetSprite(iconName);
    icon->SetSprite(m_IconSprite.get());
    // Sizing comes after the new sprite is set, so it applies to the new icon and not the previous
    // one.
    if (m_NagtiveSize) icon->SetNativeSize();
    // A tooltip opened before the icon arrived describes the new item.
    if (m_IsPointEnter && m_HasTips) OnShowTips();
}

// Applies the native size whatever m_NagtiveSize says, for this one call; the flag itself is not
// changed.
void UI_Specify_Item::RefreshItemIconNativeSize(UIEx::UIAtlas* atlas, const std::string& iconName) {
    RefreshItemIcon(atlas, iconName);
    if (atlas && m_Icon) m_Icon->SetNativeSize();
}

// A server stack's own description wins over the row's default text. With neither, an empty
// optional is passed to the tooltip manager. A slot that was given no canvas shows no tooltip at
// all.
void UI_Specify_Item::OnShowTips() {
    std::optional<std::string> text;
    if (m_CurItemMsgInfo)
        text = m_CurItemMsgInfo->GetItemDescription();
    else if (m_CurItemInfo)
        text = m_CurItemInfo->GetDefaultItemDescription();
    Engine::Canvas* canvas = m_ItemCanvas.Get();
    if (!canvas) return;
    Engine::Canvas& root = canvas->RootCanvas();
    // An overlay canvas is not drawn through a camera, so null is passed for it; other modes use
    // the root canvas's camera.
    const Engine::Camera* camera =
        root.RenderMode() == Engine::CanvasRenderMode::ScreenSpaceOverlay ? nullptr : root.WorldCamera();
    // A slot at screen position (300, 200) puts its tooltip at (320, 220).
    const Engine::Vec2 point = Engine::RectUtility::WorldToScreenPoint(camera, GetTransform().Position()) + TIPS_OFFSET;
    ToolTipsMgr::Show(point.x, point.y, std::move(text));
}

void UI_Specify_Item::OnHideTips() { ToolTipsMgr::Hide(); }

// Handles three cases: the same atlas keeps its reference, another atlas releases the old one and
// loads the new one, and an empty name only releases. The caller must have set m_CurItemInfo
// already, since the icon may be drawn before this returns.
void UI_Specify_Item::HoldAtlas(const std::string& atlasName) {
    // The shown sprite belongs to the last item; the atlas reference is kept when the new item shares it, so a
    // slot holds one reference whatever it is refreshed to.
    if (Engine::Image* icon = m_Icon.Get()) {
        // Detached before m_IconSprite is reset below, or the image would point at a destroyed
        // sprite.
        icon->SetSprite(nullptr);
        Show(icon, false);
    }
    m_IconSprite.reset();
    // If the shared atlas is still loading, nothing is requested again: the callback already
    // pending draws the icon of whatever row is current when it comes.
    if (!atlasName.empty() && atlasName == m_strHeldAtlas) {
        if (UIEx::UIAtlas::Find(atlasName)) OnCallBackLoad(atlasName);  // loaded: no callback is coming
        return;
    }
    ReleaseIcon();
    if (atlasName.empty()) return;
    m_strHeldAtlas = atlasName;
    AtlasLoader::Instance().LoadAtlasAsync(atlasName, LoadCallback());
}

// Releases by the recorded name, not by the current row, because RefreshItem has already replaced
// the row by the time HoldAtlas gets here. Clearing the name makes a second call harmless, so
// DestroyItem followed by OnDestroy gives the reference back once.
void UI_Specify_Item::ReleaseIcon() {
    if (Engine::Image* icon = m_Icon.Get()) {
        icon->SetSprite(nullptr);
        Show(icon, false);
    }
    m_IconSprite.reset();
    if (!m_strHeldAtlas.empty()) {
        AtlasLoader::Instance().UnloadAtlas(m_strHeldAtlas, LoadCallback());
        m_strHeldAtlas.clear();
    }
}

// Leaves the canvas and the event callbacks in place, so the slot can be refreshed again without
// another InitItem.
void UI_Specify_Item::DestroyItem() {
    Show(m_Icon.Get(), false);
    if (Engine::Text* num = m_NumTxt.Get()) {
        Show(num, false);
        m_ItemNum = 0;
    }
    // Logs a row that names no atlas, which explains an item that never showed an icon. An already
    // empty slot logs nothing.
    if (m_CurItemInfo && m_CurItemInfo->AtlasName.empty())
        DebugEx::Log("Itembag item has null localItemInfo or atlasName is null, please check item table" +
                         std::to_string(m_CurItemInfo->ItemId),
                     CODE_NO_ATLAS_NAME);
    ReleaseIcon();
    m_CurItemInfo = nullptr;
    m_CurItemMsgInfo.reset();
    OnHideTips();
}

// ---- UI_UseItemTip_Item ----

void UI_UseItemTip_Item::DescribeFields(Engine::FieldList<UI_UseItemTip_Item>& f) {
    // The base fields are added through a template because the list is typed on the derived class.
    DescribeSpecifyFields(f);
    f.Add("m_NeedNumTxt", &UI_UseItemTip_Item::m_NeedNumTxt, Engine::Need::Required)
        .Add("m_GetMoreBtn", &UI_UseItemTip_Item::m_GetMoreBtn);
}

void UI_UseItemTip_Item::Awake() {
    // The base version hides the icon and binds the pointer events; without this call the slot
    // would not react to the pointer.
    UI_Specify_Item::Awake();
    if (Engine::Button* button = m_GetMoreBtn.Get())
        button->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_UseItemTip_Item::OnGetMoreBtnClick));
}

// The type of the second argument selects the overload: a plain int is a needed count and lands
// here, while a std::uint16_t is a stack size and goes to the base version.
void UI_UseItemTip_Item::RefreshItem(std::int32_t itemId, std::int32_t needCount) {
    // Undoes the deactivation done by DestroyItem, so a pooled slot becomes visible again.
    GetGameObject().SetActive(true);
    // Passing 0 keeps the base count hidden, except for endless ammunition, since the need text
    // shows the numbers here.
    UI_Specify_Item::RefreshItem(itemId, 0);
    std::int64_t have = 0;
    if (itemId != Common::GameValue::MAGICPOINT_ID) {
        have = Logic::ItemBag::ItemBagLogic::GetBagItemCount(itemId);
    }
    // Owning exactly the needed number is enough: 5 of 5 is shown in green, 3 of 5 in red as
    // "3/5".
    m_IsEnough = have >= needCount;
    if (Engine::Text* need = m_NeedNumTxt.Get())
        need->SetText(fmt::format(fmt::runtime(m_IsEnough ? ENOUGH_FORMAT : SHORT_FORMAT), have, needCount));
}

// Does nothing while the slot has no known item or no callback was given.
void UI_UseItemTip_Item::OnGetMoreBtnClick() {
    if (m_CurItemInfo && m_GetMoreCb) m_GetMoreCb(m_CurItemInfo->ItemId);
}

void UI_UseItemTip_Item::DestroyItem() {
    UI_Specify_Item::DestroyItem();
    // The callback is dropped with the item, so InitItem has to be called again before the button
    // of a reused slot does anything.
    m_GetMoreCb = {};
    m_IsEnough = false;
    GetGameObject().SetActive(false);
}

// ---- UI_Specify_SliderItem ----

void UI_Specify_SliderItem::DescribeFields(Engine::FieldList<UI_Specify_SliderItem>& f) {
    f.Add("m_SpecifyItem", &UI_Specify_SliderItem::m_SpecifyItem, Engine::Need::Required);
}

void UI_Specify_SliderItem::Awake() {
    // The wheel over a slot scrolls the grid that holds it.
    UIEventListener::Get(GetGameObject()).onScroll +=
        PointerCallback::Bind(this, &UI_Specify_SliderItem::OnScrollEvent);
}

// Parameters are read by position and exact type, and the pointer form of any_cast gives null on a
// mismatch instead of throwing. A missing or mistyped scroll callback leaves the earlier one in
// place, while a missing or mistyped canvas sets the slot's canvas to null, which turns its
// tooltip off.
void UI_Specify_SliderItem::InitItem(std::int32_t gridIndex, const std::vector<std::any>& paramList) {
    m_GridId = gridIndex;
    if (!paramList.empty())
        if (const auto* scroll = std::any_cast<PointerCallback>(&paramList[0])) m_OnScrollEvent = *scroll;
    Engine::Canvas* canvas = nullptr;
    if (paramList.size() >= 2)
        if (Engine::Canvas* const* given = std::any_cast<Engine::Canvas*>(&paramList[1])) canvas = *given;
    if (UI_Specify_Item* slot = m_SpecifyItem.Get()) slot->InitItem(canvas);
}

void UI_Specify_SliderItem::RefreshItem(const std::any& item) {
    // The entry must hold exactly const ItemInfo*; an any made from a non-const ItemInfo* does not
    // match and leaves the cell as it was.
    const ItemInfo* const* row = std::any_cast<const ItemInfo*>(&item);
    UI_Specify_Item* slot = m_SpecifyItem.Get();
    // Only the id is handed on, and the slot looks the row up again. The count of 0 hides the
    // number except for endless ammunition.
    if (row && *row && slot) slot->RefreshItem((*row)->ItemId, 0);
}

void UI_Specify_SliderItem::DestroyItem() {
    if (UI_Specify_Item* slot = m_SpecifyItem.Get()) slot->DestroyItem();
}

// ---- UI_Skill_Item ----

void UI_Skill_Item::DescribeFields(Engine::FieldList<UI_Skill_Item>& f) {
    f.Add("m_SkillIcon", &UI_Skill_Item::m_SkillIcon, Engine::Need::Required)
        .Add("m_IsActive", &UI_Skill_Item::m_IsActive)
        .Add("m_durationThreshold", &UI_Skill_Item::m_durationThreshold);
}

// Binds the drag events alone; clicks, hovering and the wheel are not handled by this slot.
void UI_Skill_Item::Awake() {
    Show(m_SkillIcon.Get(), false);
    auto& listener = UIEventListener::Get(GetGameObject());
    listener.onBeginDrag += PointerCallback::Bind(this, &UI_Skill_Item::OnBegainDragEvent);
    listener.onDrag += PointerCallback::Bind(this, &UI_Skill_Item::OnDragEvent);
    listener.onEndDrag += PointerCallback::Bind(this, &UI_Skill_Item::OnEndDragEvent);
}

void UI_Skill_Item::OnDestroy() {
    if (!m_strHeldAtlas.empty()) Loader::AtlasLoader::Instance().UnloadAtlas(m_strHeldAtlas, LoadCallback());
    m_strHeldAtlas.clear();
}

void UI_Skill_Item::InitItem(Engine::Canvas* itemCanvas, LongPressCallback longPressEvent,
                             PointerCallback begainDragEvent, PointerCallback dragEvent, PointerCallback endDragEvent) {
    m_ItemCanvas = itemCanvas;
    m_OnLongPressEvent = std::move(longPressEvent);
    m_OnBegainDragEvent = std::move(begainDragEvent);
    m_OnDragEvent = std::move(dragEvent);
    m_OnEndDragEvent = std::move(endDragEvent);
}

// The row is stored first because SetIconSprite reads it, whether called directly below or later
// by the loader.
void UI_Skill_Item::RefreshItem(std::int32_t skillId) {
    m_CurSkillInfo = Data::StaticData::SkillDataMgr().GetSkillInfoById(skillId);
    if (!m_CurSkillInfo) {
        DebugEx::LogWarning("UI_Skill_Item RefreshItem, SkillInfo can not be null." + std::to_string(skillId));
        return;
    }
    m_SkillId = skillId;
    // One reference at a time: kept for a skill of the same atlas, else the last one is given back first.
    const std::string& atlasName = m_CurSkillInfo->AtlasName;
    if (!atlasName.empty() && atlasName == m_strHeldAtlas) {
        // An atlas already loaded sends no further callback, so the icon is set here; one still
        // loading will draw the skill that is current when it arrives.
        if (UIEx::UIAtlas::Find(atlasName)) SetIconSprite(atlasName);
        return;
    }
    if (!m_strHeldAtlas.empty()) Loader::AtlasLoader::Instance().UnloadAtlas(m_strHeldAtlas, LoadCallback());
    m_strHeldAtlas = atlasName;
    if (!m_strHeldAtlas.empty()) Loader::AtlasLoader::Instance().LoadAtlasAsync(m_strHeldAtlas, LoadCallback());
}

// Serves as the load callback and as the direct redraw for a loaded atlas. The atlas found is kept
// in m_CurAtlas, which tells SetActive that a redraw is possible.
void UI_Skill_Item::SetIconSprite(std::string atlasName) {
    if (atlasName.empty()) return;
    m_CurAtlas = UIEx::UIAtlas::Find(atlasName);
    UIEx::UIAtlas* atlas = m_CurAtlas.Get();
    if (!atlas) {
        DebugEx::Log("UI_Skill_Item has appeared unknown UIAtlas, " + atlasName);
        return;
    }
    Engine::Image* icon = m_SkillIcon.Get();
    if (!icon || !m_CurSkillInfo) return;
    Show(icon, true);
    // Detached before the assignment below destroys the sprite that the image still points at.
    icon->SetSprite(nullptr);
    m_IconSprite = atlas->GetSprite(m_IsActive ? m_CurSkillInfo->ActiveIconName : m_CurSkillInfo->UnactiveIconName);
    icon->SetSprite(m_IconSprite.get());
}

// Before the atlas is in, or after DestroyItem, this just records the state; SetIconSprite reads
// it when the icon is next drawn.
void UI_Skill_Item::SetActive(bool active) {
    m_IsActive = active;
    if (m_CurAtlas && m_CurSkillInfo) SetIconSprite(m_CurSkillInfo->AtlasName);
}

void UI_Skill_Item::DestroyItem() {
    if (Engine::Image* icon = m_SkillIcon.Get()) {
        // The image lets go of the sprite before m_IconSprite destroys it.
        icon->SetSprite(nullptr);
        Show(icon, false);
    }
    m_IconSprite.reset();
    if (!m_CurSkillInfo) return;
    if (!m_strHeldAtlas.empty())
        Loader::AtlasLoader::Instance().UnloadAtlas(m_strHeldAtlas, LoadCallback());
    else
        DebugEx::Log("UI_Skill_Item has null SkillInfo or atlasName is null, please check skill table" +
                     std::to_string(m_SkillId));
    m_strHeldAtlas.clear();
    m_CurSkillInfo = nullptr;
    // With the atlas and the row cleared, SetActive no longer redraws until another skill is
    // shown.
    m_CurAtlas = nullptr;
}

void UI_Skill_Item::Update() {
    if (!LongPressDue(m_isPointerDown, m_isLongPressed, m_ntimePressStarted, m_durationThreshold)) return;
    m_isLongPressed = true;
    m_OnLongPressEvent(*this);
}

QEV_REGISTER_COMPONENT(UI_Specify_Item)
QEV_REGISTER_COMPONENT(UI_UseItemTip_Item)
QEV_REGISTER_COMPONENT(UI_Specify_SliderItem)
QEV_REGISTER_COMPONENT(UI_Skill_Item)

}  // namespace Korvane::Qev::UIStructure::Grid
