// One cell of an item grid. UI_Itembag_Item shows one stack of the bag model (or nothing) through an inner item
// view, adds the loaded-ammunition text of a magazine weapon, the new-item mark, the rising-star row of a
// cultivated weapon and a selected look, and turns the pointer events on the cell into the callbacks its owner
// hands it. The owner decides what a tap, a double tap, a long press or a drag means: the cell sends nothing and
// reads no bag state beyond the stack it is given. Stacks belong to the bag model; the cell keeps a reference
// until DestroyItem. Owners reuse cells: DestroyItem then RefreshItem for every change of what a cell shows.
//
// The subclasses here: the bag grid cell, the worn-equipment cell and the bag window's shortcut-bar cell. A
// subclass that overrides creation, InitItem, DestroyItem, RefreshItem or OnClickEvent calls the base first.
#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "core/common/shared_enums.h"
#include "core/events/callback.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "net/messages/item_messages.h"
#include "ui/core/ui_event_listener.h"
#include "ui/widgets/ui_specify_item.h"
#include "windows/lobby/ui_weapon_clutivate_star.h"

namespace Korvane::Qev::UIStructure {

using ItemMsgInfo = Network::Item::ItemMsgInfo;
using ItemMsgPtr = std::shared_ptr<ItemMsgInfo>;

class UI_Itembag_Item : public Engine::Component {
public:
    using ClickCallback = Common::Callback<PointerEventData&, UI_Itembag_Item&>;
    using CellCallback = Common::Callback<UI_Itembag_Item&>;

    /// Grid numbers are stored in eight bits.
    static constexpr std::int32_t GRID_INDEX_MASK = 0xFF;

    /// Binds the cell to a grid of its bag and takes the owner's callbacks. The drag and drop flags are not
    /// applied: the cell keeps the flags of its template or of its owner's setters.
    virtual void InitItem(std::int32_t gridId, bool canDrag, bool canDrop, ClickCallback itemClickEvent,
                          Engine::Canvas* itemCanvas, CellCallback longPressEvent, CellCallback dobbleClickEvent);
    /// Empties the cell: icon and count, ammunition text and star row hidden, the stack forgotten.
    virtual void DestroyItem();
    /// RefreshItem with the object taken as a stack: empty or a stack pointer; any other kind throws.
    virtual void RefreshItemObject(const std::any& item);
    /// Shows a stack: icon and count, ammunition text, new-item mark, stars. Null only hides the new-item mark.
    virtual void RefreshItem(ItemMsgPtr item);

    virtual Common::ItemBagType BagTypeId() const { return m_BagId; }
    virtual void SetBagTypeId(Common::ItemBagType bagId) { m_BagId = bagId; }
    virtual Common::BagTabType TabTypeId() const { return m_TabType; }
    virtual void SetTabTypeId(Common::BagTabType tab) { m_TabType = tab; }
    virtual bool IsShortcut() const { return false; }
    /// The selected look: the background takes the selected sprite, or its own again.
    virtual void SetSelected(bool select);

    virtual void OnClickEvent(PointerEventData& data);
    virtual void OnBegainDragEvent(PointerEventData& data);
    virtual void OnDragEvent(PointerEventData& data);
    virtual void OnEndDragEvent(PointerEventData& data);

    void OnDobbleClick(PointerEventData& data);
    void OnLongPressEvent(Grid::UI_Specify_Item& view);
    /// The new-item mark follows the shown stack's flag; grids call it when the bag's red points change.
    void OnRedPointChange();

    std::int32_t GridIndex() const { return m_GridIndex; }
    Grid::UI_Specify_Item* SpecifyItem() const { return m_SpecifyItem.Get(); }
    const ItemMsgPtr& CurItemMsgInfo() const { return m_CurItemMsgInfo; }
    Engine::Canvas* ItemCanvas() const { return m_ItemCanvas.Get(); }
    bool CanDrag() const { return m_CanDrag; }
    void SetCanDrag(bool on) { m_CanDrag = on; }
    bool CanDrop() const { return m_CanDrop; }
    void SetCanDrop(bool on) { m_CanDrop = on; }
    void SetOnBegainDrag(PointerCallback cb) { m_OnBegainDragEvent = std::move(cb); }
    void SetOnDrag(PointerCallback cb) { m_OnDragEvent = std::move(cb); }
    void SetOnEndDrag(PointerCallback cb) { m_OnEndDragEvent = std::move(cb); }
    void SetSelectedLook(bool select) { SetSelected(select); }

    Engine::Text* AmmoText() const { return m_AmmoText.Get(); }
    Engine::GameObject* NewTipImg() const { return m_NewTipImg.Get(); }
    UI_WeaponClutivate_Star* WeaponStar() const { return m_WeaponStar.Get(); }

    static void DescribeFields(Engine::FieldList<UI_Itembag_Item>& f) { DescribeItemFields(f); }

protected:
    template <class T>
    static void DescribeItemFields(Engine::FieldList<T>& f) {
        f.Add("m_SpecifyItem", static_cast<Engine::Ref<Grid::UI_Specify_Item> T::*>(&T::m_SpecifyItem),
              Engine::Need::Required)
            .Add("m_AmmoText", static_cast<Engine::Ref<Engine::Text> T::*>(&T::m_AmmoText))
            .Add("m_NewTipImg", static_cast<Engine::Ref<Engine::GameObject> T::*>(&T::m_NewTipImg))
            .Add("m_BgImg", static_cast<Engine::Ref<Engine::Image> T::*>(&T::m_BgImg))
            .Add("m_SelectImg", static_cast<Engine::Ref<Engine::Sprite> T::*>(&T::m_SelectImg))
            .Add("m_WeaponStar", static_cast<Engine::Ref<UI_WeaponClutivate_Star> T::*>(&T::m_WeaponStar))
            .Add("m_GridIndex", static_cast<std::int32_t T::*>(&T::m_GridIndex))
            .Add("m_BagId", static_cast<Common::ItemBagType T::*>(&T::m_BagId))
            .Add("m_CanDrag", static_cast<bool T::*>(&T::m_CanDrag))
            .Add("m_CanDrop", static_cast<bool T::*>(&T::m_CanDrop));
    }

    /// Hooks the pointer events of the cell and of its inner view, applies the font and keeps the background.
    void Awake() override;

    Common::ItemBagType m_BagId = Common::ItemBagType::Bag;
    std::int32_t m_GridIndex = 0;
    Common::BagTabType m_TabType = Common::BagTabType::BAG_DEFAULT;
    Engine::Ref<Grid::UI_Specify_Item> m_SpecifyItem;
    Engine::Ref<Engine::Text> m_AmmoText;
    Engine::Ref<Engine::GameObject> m_NewTipImg;
    Engine::Ref<Engine::Image> m_BgImg;
    Engine::Ref<Engine::Sprite> m_SelectImg;
    Engine::Ref<Engine::Sprite> m_NormalBgSprite;
    Engine::Ref<UI_WeaponClutivate_Star> m_WeaponStar;
    bool m_CanDrag = false;
    bool m_CanDrop = false;
    ClickCallback m_OnClickEvent;
    PointerCallback m_OnBegainDragEvent;
    PointerCallback m_OnDragEvent;
    PointerCallback m_OnEndDragEvent;
    CellCallback m_OnDobbleClickEvent;
    CellCallback m_OnLongPressEvent;
    ItemMsgPtr m_CurItemMsgInfo;
    Engine::Ref<Engine::Canvas> m_ItemCanvas;
};

/// A grid cell of a bag whose grids unlock: lock, has-item and unlocked looks, the equipped mark and a
/// virtual-lock cover that explains itself while the pointer rests on it.
class UI_Itembag_BagItem : public UI_Itembag_Item {
public:
    static constexpr Engine::Vec2 LOCK_TIPS_OFFSET{20, 20};

    void DestroyItem() override;
    void RefreshItem(ItemMsgPtr item) override;
    void OnClickEvent(PointerEventData& data) override;

    void RefershUnlockState(bool isUnlock);
    void RefreshVirtualLock(bool isLock, bool isEquip);
    bool IsUnLock() const { return m_IsUnLock; }
    std::int32_t UnlockPayItemId() const { return m_UnlockPayItemId; }

    static void DescribeFields(Engine::FieldList<UI_Itembag_BagItem>& f);

    Engine::Ref<Engine::GameObject> m_LockObj;
    Engine::Ref<Engine::GameObject> m_OriginalObj;
    Engine::Ref<Engine::GameObject> m_HasObj;
    Engine::Ref<Engine::GameObject> m_SelectedImag;
    Engine::Ref<Engine::GameObject> m_objVirtualLock;

protected:
    void Awake() override;

private:
    void OnVirtualLockEnter(PointerEventData& data);
    void OnVirtualLockExit(PointerEventData& data);

    std::int32_t m_UnlockPayItemId = 0;
    bool m_IsUnLock = false;
};

/// A worn-equipment cell: an empty-slot picture while nothing is worn, a grown look while selected.
class UI_Itembag_EquipmentItem : public UI_Itembag_Item {
public:
    static constexpr float SELECTED_SCALE = 1.5f;

    void InitItem(std::int32_t gridId, bool canDrag, bool canDrop, ClickCallback itemClickEvent,
                  Engine::Canvas* itemCanvas, CellCallback longPressEvent, CellCallback dobbleClickEvent) override;
    void DestroyItem() override;
    void RefreshItem(ItemMsgPtr item) override;
    void SetSelected(bool select) override;
    void RefreshVirtualLock(bool isVirtual);

    static void DescribeFields(Engine::FieldList<UI_Itembag_EquipmentItem>& f);

    Engine::Ref<Engine::GameObject> m_OriImage;
    Engine::Ref<Engine::GameObject> m_objLock;
    Engine::Ref<Engine::GameObject> m_objVirtualLock;

protected:
    void Awake() override;
};

/// A shortcut-bar cell of the bag window; while the in-world HUD is up, its bar follows every redraw.
class UI_Itembag_ShortcutItem : public UI_Itembag_Item {
public:
    void InitItem(std::int32_t gridId, bool canDrag, bool canDrop, ClickCallback itemClickEvent,
                  Engine::Canvas* itemCanvas, CellCallback longPressEvent, CellCallback dobbleClickEvent) override;
    void DestroyItem() override;
    void RefreshItem(ItemMsgPtr item) override;
    void SetSelected(bool select) override;

    static void DescribeFields(Engine::FieldList<UI_Itembag_ShortcutItem>& f);

    Engine::Color m_SelectColor{1, 1, 1, 1};
};

}  // namespace Korvane::Qev::UIStructure
