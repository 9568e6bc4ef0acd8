/*
 * Shows one item stack in a bag cell and passes the player's clicks, drags and long presses to the
 * cell's owner. Awake hooks up the pointer events, InitItem stores the owner's callbacks and the
 * grid index, RefreshItem draws a stack and DestroyItem empties the cell for the next one. The
 * icon itself is drawn by an inner view that gets the same handlers. Three variants build on this
 * base: bag cells add lock states, equipment slots a placeholder picture, and shortcut cells copy
 * each refresh to the HUD.
 */
#include "windows/character/ui_itembag_item.h"

#include <stdexcept>
#include <string>

#include "core/common/game_func.h"
#include "engine/widgets/rect_transform.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "ui/overlays/tool_tips_mgr.h"
#include "windows/character/ui_part_show.h"
#include "windows/hud/ui_world_shortcut_wnd.h"

namespace Korvane::Qev::UIStructure {

// ---- UI_Itembag_Item ----

void UI_Itembag_Item::Awake() {
    SetPartShown(m_AmmoText, false);

    UIEventListener& listener = UIEventListener::Get(GetGameObject());
    listener.onClick += PointerCallback::Bind(this, &UI_Itembag_Item::OnClickEvent);
    listener.onDrag += PointerCallback::Bind(this, &UI_Itembag_Item::OnDragEvent);
    listener.onEndDrag += PointerCallback::Bind(this, &UI_Itembag_Item::OnEndDragEvent);
    listener.onDoubleClick += PointerCallback::Bind(this, &UI_Itembag_Item::OnDobbleClick);

    // The inner view gets the same handlers as the cell's own object. Long press and drag start
    // are not bound here; InitItem adds them.
    if (Grid::UI_Specify_Item* view = m_SpecifyItem.Get())
        view->InitItemEvent(PointerCallback::Bind(this, &UI_Itembag_Item::OnClickEvent), PointerCallback{},
                            PointerCallback{}, PointerCallback::Bind(this, &UI_Itembag_Item::OnDobbleClick),
                            PointerCallback::Bind(this, &UI_Itembag_Item::OnDragEvent),
                            PointerCallback::Bind(this, &UI_Itembag_Item::OnEndDragEvent));

    Common::GameFunc::SetFont(GetGameObject());
    // Keeps the sprite set in the scene, because SetSelected(false) has to put it back. It must be
    // read before the first selection replaces it.
    if (Engine::Image* bg = m_BgImg.Get()) m_NormalBgSprite = bg->GetSprite();
    SetPartShown(m_WeaponStar, false);
}

// The two drag and drop flags are ignored at this level; a cell's m_CanDrag and m_CanDrop are set
// by the variants.
void UI_Itembag_Item::InitItem(std::int32_t gridId, bool /*canDrag*/, bool /*canDrop*/, ClickCallback itemClickEvent,
                               Engine::Canvas* itemCanvas, CellCallback longPressEvent, CellCallback dobbleClickEvent) {
    // Only the bits within the mask survive, so ids that differ outside it give the same index.
    m_GridIndex = gridId & GRID_INDEX_MASK;
    m_OnClickEvent = std::move(itemClickEvent);
    m_ItemCanvas = itemCanvas;
    m_OnDobbleClickEvent = std::move(dobbleClickEvent);
    m_OnLongPressEvent = std::move(longPressEvent);
    if (Grid::UI_Specify_Item* view = m_SpecifyItem.Get()) {
        view->InitItem(itemCanvas);
        view->InitItemEvent(Grid::UI_Specify_Item::LongPressCallback::Bind(this, &UI_Itembag_Item::OnLongPressEvent),
                            PointerCallback::Bind(this, &UI_Itembag_Item::OnClickEvent),
                            PointerCallback::Bind(this, &UI_Itembag_Item::OnDobbleClick),
                            PointerCallback::Bind(this, &UI_Itembag_Item::OnBegainDragEvent),
                            PointerCallback::Bind(this, &UI_Itembag_Item::OnDragEvent),
                            PointerCallback::Bind(this, &UI_Itembag_Item::OnEndDragEvent));
    }
}

// Index, canvas and callbacks stay, so the cell can be refilled without another InitItem. The view
// was handed a bare pointer to the stack and is therefore emptied before the cell gives up its
// share.
void UI_Itembag_Item::DestroyItem() {
    if (Grid::UI_Specify_Item* view = m_SpecifyItem.Get()) view->DestroyItem();
    SetPartShown(m_AmmoText, false);
    SetPartShown(m_WeaponStar, false);
    m_CurItemMsgInfo.reset();
}

// Entry point for callers that hold the stack as std::any. An empty any means no stack, the same
// as a null pointer inside it.
void UI_Itembag_Item::RefreshItemObject(const std::any& item) {
    if (!item.has_value()) {
        RefreshItem(nullptr);
        return;
    }
    // any_cast matches the exact type only: a raw pointer to a stack, for instance, is refused and
    // ends in the exception below.
    const auto* stack = std::any_cast<ItemMsgPtr>(&item);
    if (!stack)
        throw std::invalid_argument("UI_Itembag_Item RefreshItem takes a stack, not " +
                                    std::string(item.type().name()));
    RefreshItem(*stack);
}

// A null stack only takes away the new-item mark. The drawn item and m_CurItemMsgInfo stay as they
// are; emptying the cell is DestroyItem's work.
void UI_Itembag_Item::RefreshItem(ItemMsgPtr item) {
    if (!item) {
        SetPartShown(m_NewTipImg, false);
        return;
    }
    // The cell's share keeps the stack alive behind the bare pointer that the view receives on the
    // next line.
    m_CurItemMsgInfo = item;
    if (Grid::UI_Specify_Item* view = m_SpecifyItem.Get()) view->RefreshItem(item.get());

    if (Engine::Text* ammo = m_AmmoText.Get()) {
        const auto* equipment = Data::StaticData::EquipmentMgr().GetEquipmentByItemId(item->m_ItemId);
        // Only equipment with a magazine gets the counter: m_ArmsNum 12 with a Magazine of 30
        // reads "12/30".
        if (equipment && equipment->Magazine != 0) {
            ammo->SetText(std::to_string(item->m_ArmsNum) + "/" + std::to_string(equipment->Magazine));
            ammo->GetGameObject().SetActive(true);
        }
    }
    SetPartShown(m_NewTipImg, item->IsNew());

    if (UI_WeaponClutivate_Star* star = m_WeaponStar.Get()) {
        // Switched off first and on again only for a weapon with a cultivation record, so a reused
        // cell does not keep the stars of its last weapon.
        star->GetGameObject().SetActive(false);
        const Data::Item::ItemInfo* row = item->LocalItemInfo();
        if (row && row->TypeId == Common::ItemType::Weapon) {
            // Looked up by m_ItemUId, while the magazine above goes by m_ItemId: stars belong to
            // the single weapon, magazine size to its kind.
            if (const auto* weapon = Logic::WeaponCultivate::WeaponCultivateLogic::GetWeaponDataById(item->m_ItemUId)) {
                star->GetGameObject().SetActive(true);
                star->SetStarNum(weapon->RisingStarLv());
            }
        }
    }
}

// Selection swaps the background sprite here; equipment slots scale the cell instead and shortcut
// cells tint the background.
void UI_Itembag_Item::SetSelected(bool select) {
    if (Engine::Image* bg = m_BgImg.Get()) bg->SetSprite(select ? m_SelectImg.Get() : m_NormalBgSprite.Get());
}

// The cell passes itself along, so one handler of the owner can serve many cells.
void UI_Itembag_Item::OnClickEvent(PointerEventData& data) {
    if (m_OnClickEvent) m_OnClickEvent(data, *this);
}

// InitItem takes no drag callbacks. While these three are unset, a drag on the cell does nothing.
void UI_Itembag_Item::OnBegainDragEvent(PointerEventData& data) {
    if (m_OnBegainDragEvent) m_OnBegainDragEvent(data);
}

void UI_Itembag_Item::OnDragEvent(PointerEventData& data) {
    if (m_OnDragEvent) m_OnDragEvent(data);
}

void UI_Itembag_Item::OnEndDragEvent(PointerEventData& data) {
    if (m_OnEndDragEvent) m_OnEndDragEvent(data);
}

void UI_Itembag_Item::OnDobbleClick(PointerEventData& /*data*/) {
    if (m_OnDobbleClickEvent) m_OnDobbleClickEvent(*this);
}

void UI_Itembag_Item::OnLongPressEvent(Grid::UI_Specify_Item& /*view*/) {
    if (m_OnLongPressEvent) m_OnLongPressEvent(*this);
}

// Updates the new-item mark alone, without redrawing the cell; a cell with no stack shows none.
void UI_Itembag_Item::OnRedPointChange() { SetPartShown(m_NewTipImg, m_CurItemMsgInfo && m_CurItemMsgInfo->IsNew()); }

// ---- UI_Itembag_BagItem ----

void UI_Itembag_BagItem::Awake() {
    UI_Itembag_Item::Awake();
    // A bag cell starts out looking locked, until RefershUnlockState says otherwise.
    SetPartShown(m_LockObj, true);
    SetPartShown(m_HasObj, false);
    SetPartShown(m_OriginalObj, false);
    SetPartShown(m_SelectedImag, false);
    SetPartShown(m_objVirtualLock, false);
    // The cover has its own listener because the hint belongs to it: it appears when the pointer
    // enters the cover and goes when it leaves.
    if (Engine::GameObject* cover = m_objVirtualLock.Get()) {
        UIEventListener& listener = UIEventListener::Get(*cover);
        listener.onPointEnter += PointerCallback::Bind(this, &UI_Itembag_BagItem::OnVirtualLockEnter);
        listener.onPointExit += PointerCallback::Bind(this, &UI_Itembag_BagItem::OnVirtualLockExit);
    }
}

void UI_Itembag_BagItem::DestroyItem() {
    UI_Itembag_Item::DestroyItem();
    // Back to the locked look of Awake. An unlocked cell needs RefershUnlockState(true) again to
    // show its empty picture.
    SetPartShown(m_LockObj, true);
    SetPartShown(m_HasObj, false);
    SetPartShown(m_OriginalObj, false);
    SetPartShown(m_SelectedImag, false);
}

void UI_Itembag_BagItem::RefreshItem(ItemMsgPtr item) {
    // A null stack leaves the three pictures alone. The stack is read here because the last line
    // moves it away.
    if (item) {
        SetPartShown(m_SelectedImag, item->m_IsEquip);
        SetPartShown(m_OriginalObj, false);
        SetPartShown(m_HasObj, true);
    }
    UI_Itembag_Item::RefreshItem(std::move(item));
}

void UI_Itembag_BagItem::OnClickEvent(PointerEventData& data) { UI_Itembag_Item::OnClickEvent(data); }

// Call it before RefreshItem: unlocking shows the empty picture m_OriginalObj, which RefreshItem
// hides again when the cell holds a stack.
void UI_Itembag_BagItem::RefershUnlockState(bool isUnlock) {
    m_IsUnLock = isUnlock;
    SetPartShown(m_LockObj, !isUnlock);
    SetPartShown(m_OriginalObj, isUnlock);
    m_CanDrop = isUnlock;
}

// The cover is left off an equipped item, but dropping is refused all the same: isLock and isEquip
// both true give no cover and m_CanDrop false. RefershUnlockState writes m_CanDrop too, so the
// later of the two calls decides.
void UI_Itembag_BagItem::RefreshVirtualLock(bool isLock, bool isEquip) {
    SetPartShown(m_objVirtualLock, isLock && !isEquip);
    m_CanDrop = !isLock;
}

void UI_Itembag_BagItem::OnVirtualLockEnter(PointerEventData& /*data*/) {
    // The canvas comes from InitItem; until then there is no way to place the hint and none is
    // shown.
    Engine::Canvas* canvas = m_ItemCanvas.Get();
    if (!canvas) return;
    Engine::Canvas& root = canvas->RootCanvas();
    // An overlay canvas is drawn straight to the screen and needs no camera for the conversion,
    // hence null. The other modes use the root canvas's camera.
    const Engine::Camera* camera =
        root.RenderMode() == Engine::CanvasRenderMode::ScreenSpaceOverlay ? nullptr : root.WorldCamera();
    // The offset is added after the conversion, so it is a distance on the screen and does not
    // grow with the canvas.
    const Engine::Vec2 point =
        Engine::RectUtility::WorldToScreenPoint(camera, GetTransform().Position()) + LOCK_TIPS_OFFSET;
    ToolTipsMgr::Show(point.x, point.y, Data::Tips::SystemTips::GetTipsContent("VirtualMap_Bag_Lock"));
}

void UI_Itembag_BagItem::OnVirtualLockExit(PointerEventData& /*data*/) { ToolTipsMgr::Hide(); }

void UI_Itembag_BagItem::DescribeFields(Engine::FieldList<UI_Itembag_BagItem>& f) {
    DescribeItemFields(f);
    f.Add("m_LockObj", &UI_Itembag_BagItem::m_LockObj)
        .Add("m_OriginalObj", &UI_Itembag_BagItem::m_OriginalObj)
        .Add("m_HasObj", &UI_Itembag_BagItem::m_HasObj)
        .Add("m_SelectedImag", &UI_Itembag_BagItem::m_SelectedImag)
        .Add("m_objVirtualLock", &UI_Itembag_BagItem::m_objVirtualLock)
        .Add("m_UnlockPayItemId", &UI_Itembag_BagItem::m_UnlockPayItemId);
}

// ---- UI_Itembag_EquipmentItem ----

void UI_Itembag_EquipmentItem::Awake() {
    UI_Itembag_Item::Awake();
    SetPartShown(m_objLock, false);
    SetPartShown(m_objVirtualLock, false);
}

void UI_Itembag_EquipmentItem::InitItem(std::int32_t gridId, bool canDrag, bool canDrop, ClickCallback itemClickEvent,
                                        Engine::Canvas* itemCanvas, CellCallback longPressEvent,
                                        CellCallback dobbleClickEvent) {
    UI_Itembag_Item::InitItem(gridId, canDrag, canDrop, std::move(itemClickEvent), itemCanvas,
                              std::move(longPressEvent), std::move(dobbleClickEvent));
}

void UI_Itembag_EquipmentItem::DestroyItem() {
    UI_Itembag_Item::DestroyItem();
    // The placeholder shows whenever the slot is empty; RefreshItem hides it for a stack and
    // brings it back for null.
    SetPartShown(m_OriImage, true);
}

void UI_Itembag_EquipmentItem::RefreshItem(ItemMsgPtr item) {
    SetPartShown(m_OriImage, !item);
    UI_Itembag_Item::RefreshItem(std::move(item));
}

// Scales the whole slot evenly on its three axes. Deselecting sets the scale to 1 whatever it was
// before.
void UI_Itembag_EquipmentItem::SetSelected(bool select) {
    const float scale = select ? SELECTED_SCALE : 1.0f;
    GetTransform().SetLocalScale({scale, scale, scale});
}

void UI_Itembag_EquipmentItem::RefreshVirtualLock(bool isVirtual) {
    // m_objLock stands in for slots that have no m_objVirtualLock of their own.
    if (m_objVirtualLock)
        SetPartShown(m_objVirtualLock, isVirtual);
    else
        SetPartShown(m_objLock, isVirtual);
    // The flags are only ever cleared here. Passing false hides the cover but leaves m_CanDrag and
    // m_CanDrop as they were.
    if (isVirtual) {
        m_CanDrag = false;
        m_CanDrop = false;
    }
}

void UI_Itembag_EquipmentItem::DescribeFields(Engine::FieldList<UI_Itembag_EquipmentItem>& f) {
    DescribeItemFields(f);
    f.Add("m_OriImage", &UI_Itembag_EquipmentItem::m_OriImage)
        .Add("m_objLock", &UI_Itembag_EquipmentItem::m_objLock)
        .Add("m_objVirtualLock", &UI_Itembag_EquipmentItem::m_objVirtualLock);
}

// ---- UI_Itembag_ShortcutItem ----

void UI_Itembag_ShortcutItem::InitItem(std::int32_t gridId, bool /*canDrag*/, bool /*canDrop*/,
                                       ClickCallback itemClickEvent, Engine::Canvas* itemCanvas,
                                       CellCallback longPressEvent, CellCallback dobbleClickEvent) {
    // Both flags go down as false whatever the caller passes.
    UI_Itembag_Item::InitItem(gridId, false, false, std::move(itemClickEvent), itemCanvas, std::move(longPressEvent),
                              std::move(dobbleClickEvent));
    m_BagId = Common::ItemBagType::ShortCut;
}

void UI_Itembag_ShortcutItem::DestroyItem() { UI_Itembag_Item::DestroyItem(); }

void UI_Itembag_ShortcutItem::RefreshItem(ItemMsgPtr item) {
    // The base call comes first because it stores the stack in m_CurItemMsgInfo, which the next
    // line gives to the HUD; item itself has been moved from by then. With no HUD window up, only
    // the cell is refreshed.
    UI_Itembag_Item::RefreshItem(std::move(item));
    if (UI_World_Shortcut_Wnd* hud = UI_World_Shortcut_Wnd::Instance()) hud->RefreshItem(m_GridIndex, m_CurItemMsgInfo);
}

void UI_Itembag_ShortcutItem::SetSelected(bool select) {
    // White leaves the sprite's own colours unchanged, so it serves as the unselected state.
    if (Engine::Image* bg = m_BgImg.Get()) bg->SetColor(select ? m_SelectColor : Engine::Color::White());
}

void UI_Itembag_ShortcutItem::DescribeFields(Engine::FieldList<UI_Itembag_ShortcutItem>& f) {
    DescribeItemFields(f);
    f.Add("m_SelectColor", &UI_Itembag_ShortcutItem::m_SelectColor);
}

QEV_REGISTER_COMPONENT(UI_Itembag_Item)
QEV_REGISTER_COMPONENT(UI_Itembag_BagItem)
QEV_REGISTER_COMPONENT(UI_Itembag_EquipmentItem)
QEV_REGISTER_COMPONENT(UI_Itembag_ShortcutItem)

}  // namespace Korvane::Qev::UIStructure
