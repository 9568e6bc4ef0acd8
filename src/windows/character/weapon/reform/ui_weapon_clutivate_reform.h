// The reform tab of the weapon window. A weapon of two stars or more has up to three reform slots; each is opened
// once, for a cost confirmed in the cost pop-up, when the weapon's stars allow it. A reform, paid with materials
// or once an hour per role after a rewarded advert, has the server roll new attributes for the open slots; each
// roll shows beside its slot until the player accepts them all with OK, reforms again, or closes the window. A
// locked slot (3000 magic points) keeps its attribute when a roll is accepted. UI_WeaponClutivate_ReformAttr is one
// slot row. Components of the window's scene; the window calls InitView at every showing, ResetView when the tab is
// chosen, Destory when it hides, and hands on the reform answers while the tab is up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "resources/data/data_enums.h"
#include "resources/data/weapon_data_mgr.h"
#include "ui/core/ui_event_listener.h"
#include "ui/overlays/tool_tips_mgr.h"
#include "ui/widgets/ui_specify_item.h"
#include "windows/character/weapon/frame/ui_weapon_clutivate_base.h"
#include "windows/character/weapon/rising_star/weapon_advert_cooldown.h"
#include "windows/character/weapon/rising_star/weapon_list_choice.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_list.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_slots.h"
#include "windows/lobby/ui_weapon_clutivate_star.h"

namespace Korvane::Qev::Logic::WeaponCultivate {
class WeaponCultivate;
}

namespace Korvane::Qev::UIStructure {

using View::Weapon::UI_WeaponClutivate_Item;
using View::Weapon::UI_WeaponClutivate_ListItem;
using View::Weapon::UI_WeaponClutivate_OpenList;
using View::Weapon::WeaponAdvertCooldown;
using View::Weapon::WeaponListChoice;

/// One reform slot of the chosen weapon: closed (with why it cannot open yet, or its open button), or open with its
/// attribute, level picture, lock and the latest roll beside it.
class UI_WeaponClutivate_ReformAttr : public Engine::Component {
public:
    static constexpr std::string_view ATTR_TIP_PREFIX = "UI_WeaponReform_";
    static constexpr std::string_view OPEN_TIP_PREFIX = "UI_WeaponReform_OpenTip_";
    /// Magic points a lock costs.
    static constexpr std::int32_t LOCK_COST = 3000;

    /// Shows a slot of the weapon; a null record shows the slot as closed and not openable.
    void RefereshAttr(std::uint8_t slot, const Logic::WeaponCultivate::WeaponCultivate* record);
    /// Forgets the weapon: no record, slot 0, not open.
    void DestoryAttr();
    void OnOpenAttrClick();
    void OnOpenAttrOkCb(bool isCan);
    void OnLockToggleClick();
    void OnLockAttrOkCb(bool isCan);

    /// The record shown, looked up afresh by its uid; null when none (or its weapon is gone).
    const Logic::WeaponCultivate::WeaponCultivate* CurInfo() const;
    std::uint8_t CurSlotId() const { return m_CurSlotId; }
    bool IsOpened() const { return m_IsOpened; }
    bool CanOpenAttr() const { return m_CanOpenAttr; }
    bool Locked() const;
    void SetLocked(bool on);
    /// The picture of an attribute level; null for 0 or a level past the pictures.
    Engine::Sprite* LvSprite(std::int32_t level) const;
    /// The text of an attribute kind with its value.
    static std::string AttrText(std::uint8_t attrType, std::int32_t value);
    /// A cost list as the pop-up asks for it: an item named twice once, with both counts together.
    static UseItemTipsMgr::ItemCounts MergedCosts(const std::vector<Data::WeaponCultivate::WeaponMatialInfo>& list);

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_ReformAttr>& f);

protected:
    void Awake() override;

private:
    /// A level picture and text, or both hidden for a value of 0.
    void ShowAttr(Engine::Text* text, Engine::Image* lvImg, std::uint8_t attrType, std::int32_t value,
                  std::int32_t level);
    void ShowPreview(std::int64_t uid);
    void OnOpenAttrClickEvent(PointerEventData& /*data*/) { OnOpenAttrClick(); }
    void OnLockToggleClickEvent(PointerEventData& /*data*/) { OnLockToggleClick(); }

    std::vector<Engine::Ref<Engine::Sprite>> m_LvImgs;
    Engine::Ref<Engine::GameObject> m_OpenAttrObj;
    Engine::Ref<Engine::GameObject> m_OpenAttrBtn;
    Engine::Ref<Engine::GameObject> m_NotOpenAttr;
    Engine::Ref<Engine::GameObject> m_UnlcokBgObj;
    Engine::Ref<Engine::Text> m_CurAttrTxt;
    Engine::Ref<Engine::Image> m_CurAttrLvImg;
    Engine::Ref<Engine::Toggle> m_LockToggle;
    Engine::Ref<Engine::GameObject> m_NewAttrObj;
    Engine::Ref<Engine::Text> m_NewAttrTxt;
    Engine::Ref<Engine::Image> m_NewAttrLvImg;
    Engine::Ref<Engine::Text> m_OpenAttrTip;

    std::int64_t m_nCurUid = 0;  // the weapon of m_CurInfo; 0 for none
    bool m_CanOpenAttr = false;
    std::uint8_t m_CurSlotId = 0;
    bool m_IsOpened = false;
};

class UI_WeaponClutivate_Reform : public UI_WeaponClutivate_Base {
public:
    static constexpr std::string_view AD_KEY_PREFIX = "ad_reform";
    static constexpr std::int64_t m_nCDTime = WeaponAdvertCooldown::CD_TIME;
    /// Below this many stars a weapon cannot be reformed yet.
    static constexpr std::int32_t REFORM_MIN_STARS = 2;

    void InitView() override;
    void ResetView() override;
    void Destory() override;

    void OnSelectItem(UI_WeaponClutivate_ListItem& entry, bool isOn);
    void RefreshSelect();
    void RefreshReformMat();
    /// Redraws one slot of the chosen weapon; another weapon or a slot past the rows draws nothing.
    void RefreshSlotById(std::int64_t uid, std::uint8_t slot);
    /// After a slot has opened: the slot, then the materials.
    void OnOpenAttrResMsg(std::int64_t uid, std::uint8_t slot);
    void OnReformBtnClick();
    void OnAdvReformBtnClick();
    void OnOKBtnClick();
    void OnLongPressEvent(Grid::UI_Specify_Item& slot);

    /// The reform materials of a weapon quality; None above the highest quality.
    static Common::WeaponConfigType GetWeaponReformConfig(std::uint8_t quality);
    /// What opening a slot costs at a quality; None where no slot opens.
    static Common::WeaponConfigType GetWeaponOpenAttrConfig(std::uint8_t quality, std::uint8_t slot);

    UI_WeaponClutivate_ListItem* CurSelectItem() const { return m_Choice.Entry(); }
    UI_WeaponClutivate_OpenList* OpenList() const { return m_OpenList.Get(); }
    bool CanReform() const { return m_CanReform; }
    const WeaponAdvertCooldown& Cooldown() const { return m_Cooldown; }
    std::int64_t AdCdTime() const { return m_Cooldown.AdCdTime(); }
    float AdCdTick() const { return m_Cooldown.AdCdTick(); }
    const std::vector<Engine::Ref<UI_WeaponClutivate_ReformAttr>>& AttrList() const { return m_AttrList; }

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_Reform>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    // The base describes the weapon list fields below.
    friend class UI_WeaponClutivate_Base;
    void ClearMaterials();
    void OnAdvertWatched();

    Engine::Ref<Engine::GameObject> m_LeftHasItem;
    Engine::Ref<Engine::GameObject> m_RightHasItme;
    Engine::Ref<Engine::Canvas> m_Canvas;
    Engine::Ref<Engine::Text> m_FightPowerTxt;
    Engine::Ref<UI_WeaponClutivate_OpenList> m_OpenList;
    std::vector<Engine::Ref<UI_WeaponClutivate_ReformAttr>> m_AttrList;
    std::vector<Engine::Ref<UI_WeaponClutivate_Item>> m_ReformMatials;
    Engine::Ref<Engine::Button> m_ReformBtn;
    Engine::Ref<Engine::Button> m_AdvReforemBtn;
    Engine::Ref<Engine::Button> m_OkBtn;
    Engine::Ref<Engine::Text> m_AdvTimerTxt;
    Engine::Ref<Engine::GameObject> m_objDefault;
    Engine::Ref<Engine::GameObject> m_objTarget;

    WeaponListChoice m_Choice;
    bool m_CanReform = false;
    WeaponAdvertCooldown m_Cooldown{AD_KEY_PREFIX};
};

}  // namespace Korvane::Qev::UIStructure
