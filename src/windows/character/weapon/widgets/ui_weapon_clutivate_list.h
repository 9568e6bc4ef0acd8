// Weapon lists of the weapon panels. UI_WeaponClutivate_ListItem is one weapon of a list: its icon, stars and
// name behind a toggle of the list's group. UI_WeaponClutivate_OpenList is the expandable list of weapons that
// every weapon-picking panel shows: one column beside the preview, or four columns wide when opened. Items pass
// their drags to the list's scroll view, so a drag starting on a weapon scrolls the list.
#pragma once

#include <cstdint>
#include <vector>

#include "core/events/callback.h"
#include "engine/assets/template.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "systems/weapon/weapon_cultivate.h"
#include "ui/core/ui_event_listener.h"
#include "ui/widgets/ui_specify_item.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_bar.h"

namespace Korvane::Qev::View::Weapon {

using Logic::WeaponCultivate::WeaponCultivate;
using UIStructure::PointerCallback;
using UIStructure::PointerEventData;

class UI_WeaponClutivate_ListItem : public UIStructure::Grid::UI_Specify_Item {
public:
    using SelectCallback = Common::Callback<UI_WeaponClutivate_ListItem&, bool>;

    /// Joins the group and keeps the selection and drag callbacks.
    void InitItem(Engine::ToggleGroup* group, SelectCallback selectCb, PointerCallback begainDrag,
                  PointerCallback onDrag, PointerCallback onEndDrag);
    using UI_Specify_Item::InitItem;
    /// What a long press on the item does (the list shows the item's tooltip).
    void SetLongPress(LongPressCallback longPress);
    /// Shows a cultivated weapon: stars, icon, name; the item becomes visible.
    void RefreshItem(WeaponCultivate* data);
    void RefreshItem(WeaponCultivate* data, std::int32_t idx);
    /// Shows an item that is not a cultivated weapon with the given stars; the kept weapon and the item's
    /// visibility stay as they are. The mastery level is not shown.
    void RefreshItem(std::int32_t id, std::int32_t masteryLv, std::int32_t risingStarlv);
    using UI_Specify_Item::RefreshItem;
    /// Empties the slot, forgets the weapon and hides the item.
    void ClearItem();

    bool IsOn() const;
    /// Writing fires the toggle's change.
    void SetIsOn(bool on);
    WeaponCultivate* Data() const { return m_WeaponData; }
    std::int32_t Index() const { return m_Index; }
    void SetIndex(std::int32_t idx) { m_Index = idx; }
    /// The weapon's uid, else that of the slot's stack, else 0.
    std::int64_t UID() const;

    void OnValueChange(bool isOn);
    Engine::Toggle* SelfToggle() const { return m_SelfToggle.Get(); }
    Engine::GameObject* WeaponPart() const { return m_WeaponPart.Get(); }
    UI_WeaponClutivate_Star* Star() const { return m_Star.Get(); }
    Engine::Text* NameTxt() const { return m_NameTxt.Get(); }

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_ListItem>& f);

protected:
    void Awake() override;

private:
    void OnBegainDrag(PointerEventData& data) { m_BegainDrag(data); }
    void OnDrag(PointerEventData& data) { m_OnDrag(data); }
    void OnEndDrag(PointerEventData& data) { m_OnEndDrag(data); }
    void ShowRow(std::int32_t itemId, std::int32_t stars);

    Engine::Ref<Engine::Toggle> m_SelfToggle;
    Engine::Ref<Engine::GameObject> m_WeaponPart;
    Engine::Ref<UI_WeaponClutivate_Star> m_Star;
    Engine::Ref<Engine::Text> m_NameTxt;

    SelectCallback m_SelectCb;
    PointerCallback m_BegainDrag, m_OnDrag, m_OnEndDrag;
    WeaponCultivate* m_WeaponData = nullptr;  // a record of WeaponCultivateLogic; lists are rebuilt after changes
    std::int32_t m_Index = 0;
};

class UI_WeaponClutivate_OpenList : public Engine::Component {
public:
    using SelectCallback = UI_WeaponClutivate_ListItem::SelectCallback;
    static constexpr std::string_view OPEN_TEXT = "展开全部";
    static constexpr std::string_view CLOSE_TEXT = "收起全部";
    static constexpr float OPEN_WIDTH = 406;
    static constexpr int OPEN_COLUMNS = 4;
    static constexpr int CLOSED_COLUMNS = 1;

    void InitList(SelectCallback selectCb) { m_SelectCb = std::move(selectCb); }
    /// Shows the weapons (none: the list stays empty) with entry selectIdx turned on; the owner hears of the
    /// selected entry even when its toggle was on already.
    void RefreshList(const std::vector<WeaponCultivate*>* dataList, std::int32_t selectIdx);
    /// Empties every pooled item; the pool stays for the next refresh.
    void ClearList();
    void OnSelectItem(UI_WeaponClutivate_ListItem& item, bool isOn);
    void OnLongPressEvent(UIStructure::Grid::UI_Specify_Item& item);
    /// Opens to four columns or closes back to the size the list had before its first frame.
    void OnOpenListBtnClick();
    bool IsOpen() const;

    const std::vector<Engine::Ref<UI_WeaponClutivate_ListItem>>& ListItems() const { return m_ListItem; }
    Engine::Vec2 ListCloseSize() const { return m_ListCloseSize; }
    Engine::Button* OpenListBtn() const { return m_OpenListBtn.Get(); }
    Engine::Text* OpenBtnTxt() const { return m_OpenBtnTxt.Get(); }

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_OpenList>& f);

protected:
    void Start() override;

private:
    void OnOpenListClick(PointerEventData& /*data*/) { OnOpenListBtnClick(); }
    void OnScrollBeginDrag(PointerEventData& data);
    void OnScrollDrag(PointerEventData& data);
    void OnScrollEndDrag(PointerEventData& data);
    UI_WeaponClutivate_ListItem* PoolItem(std::size_t i);

    Engine::Ref<Engine::Button> m_OpenListBtn;
    Engine::Ref<Engine::Text> m_OpenBtnTxt;
    Engine::Ref<Engine::ScrollRect> m_ScrollRect;
    Engine::Ref<Engine::ToggleGroup> m_TogGroup;
    Engine::Ref<Engine::RectTransform> m_ListBgRect;
    Engine::Ref<Engine::GridLayoutGroup> m_ItemGrid;
    Engine::Ref<Engine::GameObject> m_ItemParent;
    Engine::Ref<Engine::Template> m_ItemTemplate;
    Engine::Ref<Engine::Canvas> m_Canvas;

    Engine::Vec2 m_ListCloseSize{0, 0};
    std::vector<Engine::Ref<UI_WeaponClutivate_ListItem>> m_ListItem;
    SelectCallback m_SelectCb;
};

}  // namespace Korvane::Qev::View::Weapon
