// The scrolling attribute list of the role attribute window: fight power, defence, attack, critical and
// penetration values, the weapon block shown by damage kind, and the five potential attributes with the held
// weapon's bonus on each. Unspent potential points are handed out with each row's plus and minus buttons and
// confirmed with OK; a reset, after a rewarded advert, returns every point on the server. The server's answer
// arrives as attribute and point changes that make the window refresh the whole panel, which drops pending
// choices. Components of the window's scene.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/common/shared_enums.h"
#include "core/events/callback.h"
#include "engine/scene/component_type.h"
#include "engine/tasks/task.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/core/ui_event_listener.h"

namespace Korvane::Qev::Data::Item {
struct ItemInfo;
}
namespace Korvane::Qev::Logic::Player {
class PlayerAttr;
}

namespace Korvane::Qev::UIStructure {

/// One potential attribute: its base value plus the points chosen but not yet sent.
class UI_RoleAttrbiute_PotentialityAttr : public Engine::Component {
public:
    using RowCallback = Common::Callback<UI_RoleAttrbiute_PotentialityAttr&>;

    void InitAttr(RowCallback addCb, RowCallback delCb);
    /// Base value shown, no pending change, normal colour.
    void RefreshAttr(std::int32_t curVal);
    void RefreshCurVal(std::int32_t curVal);
    /// Adds to the pending change (never below 0) and shows base + pending.
    void ChangeCurCal(std::int32_t changeNum);
    /// Drops the callbacks and both values.
    void Destory();
    std::int32_t ChangePoint() const { return m_nChangePoint; }
    std::int32_t OldVal() const { return m_nOldVal; }
    void SetAddBtnEnable(bool on);
    void SetDelBtnEnable(bool on);
    Engine::Text* PointNum() const { return m_PointNum.Get(); }
    Engine::Button* AddBtn() const { return m_AddBtn.Get(); }
    Engine::Button* DelBtn() const { return m_DelBtn.Get(); }
    const Engine::Color& ChangeColor() const { return m_ChangeColor; }
    const Engine::Color& NorColor() const { return m_NorColor; }

    static void DescribeFields(Engine::FieldList<UI_RoleAttrbiute_PotentialityAttr>& f);

protected:
    void Awake() override;

private:
    void OnAddClick();
    void OnDelClick();

    Engine::Ref<Engine::Text> m_PointNum;
    Engine::Ref<Engine::Button> m_AddBtn;
    Engine::Ref<Engine::Button> m_DelBtn;
    Engine::Color m_ChangeColor = Engine::Color::White();
    Engine::Color m_NorColor = Engine::Color::White();
    std::int32_t m_nOldVal = 0;
    std::int32_t m_nChangePoint = 0;
    RowCallback m_OnAddCb;
    RowCallback m_OnDelCb;
};

class UI_RoleAttribute_Attr : public Engine::Component {
public:
    static constexpr std::string_view PERCENT_SUFFIX = "%";
    static constexpr std::string_view WEAPON_BONUS_FORMAT = "+({0})";
    static constexpr std::string_view SHOT_NUM_FORMAT = "x{0}";

    /// Binds the five rows to this panel.
    void InitAttr();
    /// Every text from the attributes; pending choices are dropped.
    void RefreshAttr(const Logic::Player::PlayerAttr* attr);
    /// The unspent count and its text.
    void RefreshPotentialityPoint(std::int32_t nPoint);
    /// Shows the weapon block for that item's equipment row, or hides it.
    void SetAttrActive(const Data::Item::ItemInfo* curItem);
    /// Stacks the three blocks once the texts have their sizes.
    Engine::Task<> WaitSetAttrSizeSync();
    void DestoryAttr();

    void OnAttrItemAdd(UI_RoleAttrbiute_PotentialityAttr& row);
    void OnAttrItemDel(UI_RoleAttrbiute_PotentialityAttr& row);
    void OnRestBtnClick();
    void OnOkBtnClick();
    void OnBegainDragEvent(PointerEventData& data);
    void OnDragEvent(PointerEventData& data);
    void OnEndDragEvent(PointerEventData& data);

    std::int32_t CurPotenPoint() const { return m_nCurPotenPoint; }
    /// Power, endurance, agility, brains, spirit.
    std::array<UI_RoleAttrbiute_PotentialityAttr*, 5> Rows() const;
    bool WeaponBlockShown() const;

    static void DescribeFields(Engine::FieldList<UI_RoleAttribute_Attr>& f);

protected:
    void Awake() override;

private:
    void RefrehAttrItemBtn();
    /// After the advert: the reset goes out and the wait lasts until the server answers either way.
    void OnResetAdComplete();
    Engine::Task<> SendResetSync();

    Engine::Ref<Engine::Text> m_FightPowerTxt;
    Engine::Ref<Engine::Text> m_MaxHpTxt;
    Engine::Ref<Engine::Text> m_MaxVitTxt;
    Engine::Ref<Engine::Text> m_DefenceTxt;
    Engine::Ref<Engine::Text> m_MagicEfenceTxt;
    Engine::Ref<Engine::Text> m_CritProtectionTxt;
    Engine::Ref<Engine::Text> m_CritDamageProtectionTxt;
    Engine::Ref<Engine::Text> m_MgcCritProtectionTxt;
    Engine::Ref<Engine::Text> m_MgcCritDamageProtectionTxt;
    Engine::Ref<Engine::Text> m_AttackPhyTxt;
    Engine::Ref<Engine::Text> m_AttackMgcTxt;
    Engine::Ref<Engine::Text> m_Crit;
    Engine::Ref<Engine::Text> m_CritAdd;
    Engine::Ref<Engine::Text> m_MgcCrit;
    Engine::Ref<Engine::Text> m_MgcCritAdd;
    Engine::Ref<Engine::Text> m_PuncturePhyTxt;
    Engine::Ref<Engine::Text> m_PunctureMgcTxt;
    Engine::Ref<Engine::Text> m_PotentialityPointTxt;
    Engine::Ref<Engine::Text> m_WeaponPowerAttr;
    Engine::Ref<Engine::Text> m_WeaponEnduranceAttr;
    Engine::Ref<Engine::Text> m_WeaponAgilityAttr;
    Engine::Ref<Engine::Text> m_WeaponBrainsAttr;
    Engine::Ref<Engine::Text> m_WeaponSpiritAttr;
    Engine::Ref<UI_RoleAttrbiute_PotentialityAttr> m_PowerAttr;
    Engine::Ref<UI_RoleAttrbiute_PotentialityAttr> m_EnduranceAttr;
    Engine::Ref<UI_RoleAttrbiute_PotentialityAttr> m_AgilityAttr;
    Engine::Ref<UI_RoleAttrbiute_PotentialityAttr> m_BrainsAttr;
    Engine::Ref<UI_RoleAttrbiute_PotentialityAttr> m_SpiritAttr;
    Engine::Ref<Engine::Button> m_ResetPotentialityBtn;
    Engine::Ref<Engine::Button> m_OkPotentialityBtn;
    Engine::Ref<Engine::ScrollRect> m_AttrRect;
    Engine::Ref<Engine::RectTransform> m_Attr1;
    Engine::Ref<Engine::RectTransform> m_AttrOffset;
    Engine::Ref<Engine::RectTransform> m_Attr2;
    Engine::Ref<Engine::RectTransform> m_AttrRectSize;
    Engine::Ref<Engine::GameObject> m_AttackPhyObj;
    Engine::Ref<Engine::GameObject> m_CritPhyObj;
    Engine::Ref<Engine::GameObject> m_CritAddPhyObj;
    Engine::Ref<Engine::GameObject> m_PuncturePhyObj;
    Engine::Ref<Engine::GameObject> m_AttackMgcObj;
    Engine::Ref<Engine::GameObject> m_CritMgcObj;
    Engine::Ref<Engine::GameObject> m_CritAddMgcObj;
    Engine::Ref<Engine::GameObject> m_PunctureMgcObj;

    std::int32_t m_nCurPotenPoint = 0;
    static constexpr std::string_view LAYOUT_TASK = "AttrLayout";
    static constexpr std::string_view RESET_TASK = "PotentialityReset";
};

}  // namespace Korvane::Qev::UIStructure
