// The weapon box of the role attribute window: the weapon whose attributes the window previews (icon, name,
// type, stars) and a drop-down list of every weapon in the role's bags. Choosing an entry makes the window
// recompute its preview for that weapon; nothing is sent and the weapon in hand stays as it is. The picker is a
// component of the window's scene; its entries are copies of a template, made on the first fill and destroyed
// when the window hides.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/callback.h"
#include "engine/assets/template.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "net/messages/item_messages.h"
#include "ui/core/ui_event_listener.h"
#include "windows/lobby/ui_weapon_clutivate_star.h"

namespace Korvane::Qev::UIStructure {

class UI_RoleAttribute_Wnd;
using WeaponStackPtr = std::shared_ptr<Network::Item::ItemMsgInfo>;

/// One entry of the drop-down list.
class UI_RoleAttrbiute_WeapenItem : public Engine::Component {
public:
    using SelectCallback = Common::Callback<WeaponStackPtr>;

    /// Toggle group, select callback, drag start, drag, drag end; a shorter list sets its leading elements.
    void InitItem(const std::vector<std::any>& paramList);
    void RefreshItem(WeaponStackPtr item);
    void DestroyItem();
    void OnValueChange(bool isOn);
    void OnCallBackLoad(std::string atlasName);
    void OnBegainDragEvent(PointerEventData& data);
    void OnDragEvent(PointerEventData& data);
    void OnEndDragEvent(PointerEventData& data);

    const WeaponStackPtr& CurItemInfo() const { return m_CurItemInfo; }
    Engine::Toggle* SelfToggle() const { return m_selfToggle.Get(); }
    Engine::Text* NameTxt() const { return m_NameTxt.Get(); }
    Engine::Image* ItemIcon() const { return m_ItemIcon.Get(); }
    UI_WeaponClutivate_Star* WeaponStar() const { return m_WeaponStar.Get(); }

    static void DescribeFields(Engine::FieldList<UI_RoleAttrbiute_WeapenItem>& f);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Text> m_NameTxt;
    Engine::Ref<Engine::Image> m_ItemIcon;
    Engine::Color m_selectColor = Engine::Color::White();
    Engine::Color m_normalColor = Engine::Color::White();
    Engine::Ref<Engine::Toggle> m_selfToggle;
    Engine::Ref<UI_WeaponClutivate_Star> m_WeaponStar;

    WeaponStackPtr m_CurItemInfo;
    std::unique_ptr<Engine::Sprite> m_IconSprite;
    SelectCallback m_OnSelectCb;
    PointerCallback m_OnBegainDragEvent;
    PointerCallback m_OnDragEvent;
    PointerCallback m_OnEndDragEvent;
};

class UI_RoleAttrbiute_RoleWeapen : public Engine::Component {
public:
    static constexpr std::string_view TYPE_PREFIX = "类型:";

    /// The weapon in hand previewed, the list filled from the bags, the list closed.
    void InitRoleWeapen();
    /// The previewed weapon; null for none.
    void RefreshItem(WeaponStackPtr info);
    void RefreshList(const std::vector<WeaponStackPtr>& list);
    void ClearItems();
    void DestoryItemIcon();
    void DestoryRoleWeapen();
    const WeaponStackPtr& CurSelectItem() const { return m_CurSelectItem; }

    void OnListShowBtnClick();
    void OnHideBlockClick(PointerEventData& data);
    void OnSelectItem(WeaponStackPtr stack);
    void OnCallBackLoad(std::string atlasName);
    void OnBegainDragEvent(PointerEventData& data);
    void OnDragEvent(PointerEventData& data);
    void OnEndDragEvent(PointerEventData& data);

    /// The entries made so far, shown or not; empty before the first fill and after destruction.
    std::vector<UI_RoleAttrbiute_WeapenItem*> Entries() const;
    bool ListShown() const;
    Engine::Button* ListShowBtn() const { return m_ListShowBtn.Get(); }
    Engine::Text* WeapenName() const { return m_WeapenName.Get(); }
    Engine::Text* WeapenType() const { return m_WeapenType.Get(); }
    Engine::Image* WeapenIcon() const { return m_WeapenIcon.Get(); }
    UI_WeaponClutivate_Star* CurSelectWeaponStar() const { return m_CurSelectWeaponStar.Get(); }

    static void DescribeFields(Engine::FieldList<UI_RoleAttrbiute_RoleWeapen>& f);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Image> m_WeapenIcon;
    Engine::Ref<UI_WeaponClutivate_Star> m_CurSelectWeaponStar;
    Engine::Ref<Engine::Text> m_WeapenName;
    Engine::Ref<Engine::Text> m_WeapenType;
    Engine::Ref<Engine::Button> m_ListShowBtn;
    Engine::Ref<Engine::GameObject> m_GridObj;
    Engine::Ref<Engine::RectTransform> m_ItemParent;
    Engine::Ref<Engine::Template> m_ItemTemplate;
    Engine::Ref<Engine::ToggleGroup> m_ToggleGroup;
    Engine::Ref<Engine::ScrollRect> m_Rect;
    Engine::Ref<UI_RoleAttribute_Wnd> m_Wnd;
    Engine::Ref<Engine::GameObject> m_HideBlock;

    WeaponStackPtr m_CurSelectItem;
    std::unique_ptr<Engine::Sprite> m_IconSprite;
    std::optional<std::vector<Engine::Ref<UI_RoleAttrbiute_WeapenItem>>> m_ItemList;
};

}  // namespace Korvane::Qev::UIStructure
