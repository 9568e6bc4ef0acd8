// Item slots and small widgets of the weapon panels. UI_WeaponClutivate_Item is a cost slot: the item with
// "owned/needed", red while the bags hold too few. UI_WeaponClutivate_NameItem adds the item's name;
// UI_WeaponClutivate_SelectItem is a selectable weapon slot with an empty look. UI_WeaponClutivate_SkillIcon
// shows a manual skill, unlocked or with its unlock count, and UI_WeaponClutivate_CluTap is a weapon-family tab.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/events/callback.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "net/messages/item_messages.h"
#include "resources/data/data_enums.h"
#include "resources/data/weapon_data_mgr.h"
#include "systems/weapon/weapon_cultivate.h"
#include "ui/core/ui_event_listener.h"
#include "ui/widgets/ui_specify_item.h"
#include "windows/character/bag_view/ui_itembag_bag.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_bar.h"

namespace Korvane::Qev::View::Weapon {

using Logic::WeaponCultivate::WeaponCultivate;
using UIStructure::PointerCallback;
using UIStructure::PointerEventData;

/// A cost slot: the item and how many of it the bags hold against how many are needed.
class UI_WeaponClutivate_Item : public UIStructure::Grid::UI_Specify_Item {
public:
    static constexpr std::string_view LACK_FORMAT = "<color=#DB2828>{0}</color>/{1}";
    static constexpr std::string_view ENOUGH_FORMAT = "<color=#79FF5F>{0}</color>/{1}";

    /// Shows the item; Enough tells whether the bags hold needCount of it.
    void RefreshItem(std::int32_t itemId, std::int32_t needCount);
    using UI_Specify_Item::RefreshItem;
    bool Enough() const { return m_Enough; }
    Engine::Text* ItemNumTxt() const { return m_ItemNumTxt.Get(); }
    /// The count text for owned against needed.
    static std::string CountText(std::int32_t owned, std::int32_t needCount);

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_Item>& f);

private:
    Engine::Ref<Engine::Text> m_ItemNumTxt;
    bool m_Enough = false;
};

/// A slot with the item's name below it.
class UI_WeaponClutivate_NameItem : public UIStructure::Grid::UI_Specify_Item {
public:
    void RefreshItem(std::int32_t itemId, std::uint16_t itemNum) override;
    using UI_Specify_Item::RefreshItem;
    Engine::Text* ItemNameTxt() const { return m_ItemNameTxt.Get(); }

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_NameItem>& f) { DescribeNameFields(f); }

protected:
    template <class T>
    static void DescribeNameFields(Engine::FieldList<T>& f) {
        DescribeSpecifyFields(f);
        f.Add("m_ItemNameTxt", static_cast<Engine::Ref<Engine::Text> T::*>(&T::m_ItemNameTxt));
    }

    Engine::Ref<Engine::Text> m_ItemNameTxt;
};

/// A weapon slot of a toggle group with an empty look; its name takes the selected colour while on.
class UI_WeaponClutivate_SelectItem : public UI_WeaponClutivate_NameItem {
public:
    using SelectCallback = Common::Callback<UI_WeaponClutivate_SelectItem&, bool>;

    /// Joins the group and keeps the callback; the slot gets the drag callbacks only (no long press, click or
    /// tooltip).
    void InitItem(Engine::ToggleGroup* group, SelectCallback selectCb, PointerCallback begainDrag,
                  PointerCallback onDrag, PointerCallback onEndDrag);
    using UI_Specify_Item::InitItem;
    /// Shows the weapon, or the empty look for none.
    void RefreshItem(WeaponCultivate* data);
    /// Shows a stack that is not a cultivated weapon.
    void RefreshByItem(const Network::Item::ItemMsgInfo& item);
    using UI_WeaponClutivate_NameItem::RefreshItem;
    /// Empties the slot, forgets the weapon, turns the toggle off and hides the item.
    void DestroyItem() override;
    void OnValueChange(bool isOn);

    bool IsOn() const;
    void SetIsOn(bool on);
    WeaponCultivate* Data() const { return m_WeaponData; }
    std::int64_t UID() const;
    Engine::Toggle* SelfToggle() const { return m_selfToggle.Get(); }
    UI_WeaponClutivate_Star* WeaponStar() const { return m_weaponStar.Get(); }
    Engine::GameObject* NullObj() const { return m_NullObj.Get(); }
    Engine::GameObject* HasItemObj() const { return m_HasItemObj.Get(); }

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_SelectItem>& f);

protected:
    void Awake() override;

private:
    void SetNameColor(const Engine::Color& c);

    Engine::Color m_selectColor = Engine::Color::White();
    Engine::Color m_normalColor = Engine::Color::White();
    Engine::Ref<Engine::Toggle> m_selfToggle;
    Engine::Ref<UI_WeaponClutivate_Star> m_weaponStar;
    Engine::Ref<Engine::GameObject> m_NullObj;
    Engine::Ref<Engine::GameObject> m_HasItemObj;

    SelectCallback m_OnSelectCb;
    WeaponCultivate* m_WeaponData = nullptr;
};

/// A skill of the weapon manual: active once the family has unlocked enough weapons, else locked with
/// "have/need".
class UI_WeaponClutivate_SkillIcon : public UIStructure::Grid::UI_Skill_Item {
public:
    static constexpr std::string_view LOCK_COLOR_OPEN = "<color =#ff8d76>";
    static constexpr std::string_view LOCK_COLOR_CLOSE = "</color>/";

    void RefreshItem(const Data::WeaponCultivate::ManualSkillInfo& skill, std::int32_t curNum);
    using UI_Skill_Item::RefreshItem;
    Engine::Text* NameTxt() const { return m_NameTxt.Get(); }
    Engine::Text* UnlcokPreTxt() const { return m_UnlcokPreTxt.Get(); }
    Engine::GameObject* LockPart() const { return m_LockPart.Get(); }

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_SkillIcon>& f);

private:
    Engine::Ref<Engine::Text> m_NameTxt;
    Engine::Ref<Engine::Text> m_UnlcokPreTxt;
    Engine::Ref<Engine::GameObject> m_LockPart;
};

/// A weapon-family tab; selecting it also tells the tutorial guides.
class UI_WeaponClutivate_CluTap : public UIStructure::UI_Itembag_BagTab {
public:
    Common::WeaponCultivateType ViewType() const { return m_ViewType; }
    void OnValueChanged(bool isOn) override;

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_CluTap>& f);

private:
    Common::WeaponCultivateType m_ViewType = Common::WeaponCultivateType::None;
};

}  // namespace Korvane::Qev::View::Weapon
