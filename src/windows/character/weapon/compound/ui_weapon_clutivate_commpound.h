// The crafting tab of the weapon window: the recipes of one weapon family, the selected recipe's weapon with its
// fight power, name, kind and description, and either the unlock part (the weapon's shards, owned against
// needed, and the unlock button) or the crafting part (the materials and the craft button). The preview shows
// the weapon, gray while its recipe is locked. Requests go through the cultivation logic; the window hands this
// panel the unlock and craft replies while it is on screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/events/callback.h"
#include "engine/assets/template.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "systems/weapon/weapon_compound_data.h"
#include "ui/core/ui_event_listener.h"
#include "ui/widgets/ui_specify_item.h"
#include "windows/character/bag_view/ui_itembag_bag.h"
#include "windows/character/weapon/frame/ui_weapon_clutivate_base.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_bar.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_list.h"
#include "windows/character/weapon/widgets/ui_weapon_clutivate_slots.h"

namespace Korvane::Qev::UIStructure {

using Logic::WeaponCultivate::WeaponCompoundData;
using Logic::WeaponCultivate::WeaponMatial;

/// One recipe of the list: the weapon's icon and name, a normal, a selected and a locked look. The icon is cut
/// from the item's atlas, which the entry holds one reference of while it shows a recipe.
class UI_WeaponClutivate_ComdItem : public Engine::Component {
public:
    using SelectCallback = Common::Callback<UI_WeaponClutivate_ComdItem&>;

    static constexpr float LOCKED_ICON_ALPHA = 0.5f;

    void InitItem(SelectCallback selectCb, PointerCallback begainDrag, PointerCallback onDrag,
                  PointerCallback onEndDrag);
    void RefreshItem(WeaponCompoundData* data);
    void RefreshItem(WeaponCompoundData* data, std::int32_t idx);
    /// The looks of a locked or unlocked recipe; the icon is half transparent while locked.
    void RefreshLock();
    void SetSelect(bool select);
    /// Gives back the icon and its atlas and hides the entry.
    void ClearItem();

    WeaponCompoundData* WeaponData() const { return m_WeaponData; }
    const Data::Item::ItemInfo* ItemInfo() const { return m_CurItemInfo; }
    std::int32_t Index() const { return m_Index; }
    bool Selected() const;
    Engine::Image* ItemIcon() const { return m_ItemIcon.Get(); }

    void OnClick(PointerEventData& data);
    void OnBegainDrag(PointerEventData& data);
    void OnDrag(PointerEventData& data);
    void OnEndDrag(PointerEventData& data);

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_ComdItem>& f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnAtlasLoad(std::string atlasName);
    Common::Callback<std::string> LoadCallback() {
        return Common::Callback<std::string>::Bind(this, &UI_WeaponClutivate_ComdItem::OnAtlasLoad);
    }
    void ReleaseIcon();

    Engine::Ref<Engine::Image> m_ItemIcon;
    Engine::Ref<Engine::GameObject> m_NormalPart;
    Engine::Ref<Engine::GameObject> m_SelectPart;
    Engine::Ref<Engine::GameObject> m_LockPart;
    Engine::Ref<Engine::Text> m_NormalNameTxt;
    Engine::Ref<Engine::Text> m_SelectNameTxt;

    SelectCallback m_SelectCb;
    PointerCallback m_BegainDrag, m_OnDrag, m_OnEndDrag;
    const Data::Item::ItemInfo* m_CurItemInfo = nullptr;  // rows live as long as the tables
    WeaponCompoundData* m_WeaponData = nullptr;           // owned by the cultivation logic
    std::int32_t m_Index = 0;
    std::unique_ptr<Engine::Sprite> m_IconSprite;
    std::string m_strHeldAtlas;  // the atlas this entry holds a reference of, empty for none
};

/// One crafting material: the item with owned against needed, coloured by whether it is enough.
class UI_WeaponClutivate_ComMatial : public Grid::UI_Specify_Item {
public:
    static constexpr std::string_view ENOUGH_TIP = "UI_WeaponMatail_Num_Enough";
    static constexpr std::string_view UNENOUGH_TIP = "UI_WeaponMatail_Num_UnEnough";

    void RefreshItem(const WeaponMatial& mat);
    using UI_Specify_Item::RefreshItem;
    void DestroyItem() override;

    bool Enough() const { return m_Enough; }
    Engine::Text* NeedTxt() const { return m_NeedTxt.Get(); }

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_ComMatial>& f);

private:
    Engine::Ref<Engine::Text> m_NeedTxt;
    bool m_Enough = false;
};

class UI_WeaponClutivate_Commpound : public UI_WeaponClutivate_Base {
public:
    static constexpr std::string_view QUALITY_NAME_TIP = "UI_ItemQuityColor_";

    void InitView() override;
    void ResetView() override;
    void Destory() override;

    /// After an unlock reply: the selected recipe's looks, texts, parts and preview again.
    void RefreshSelect();
    /// After a craft reply: the success effect restarts and the material counts are shown again.
    void OnCompoundSuc();

    void OnUnlockBtnClick();
    void OnCompoundBtnClick();
    void SelectTapCb(UI_Itembag_BagTab& tab);
    void OnSelectItemCb(UI_WeaponClutivate_ComdItem& item);

    /// The recipe the next grid selects instead of the first; set by the window from its argument.
    void SetOpenSelectItem(const WeaponCompoundData* data);
    WeaponCompoundData* OpenSelectItem() const { return m_OpenSelectItem; }
    View::Weapon::UI_WeaponClutivate_CluTap* CurTap() const { return m_CurTap.Get(); }
    UI_WeaponClutivate_ComdItem* SelectItem() const { return m_SelectItem.Get(); }
    const std::vector<WeaponCompoundData*>& CurDatas() const { return m_CurDatas; }
    const std::vector<Engine::Ref<UI_WeaponClutivate_ComdItem>>& ItemList() const { return m_ItemList; }
    const std::vector<Engine::Ref<UI_WeaponClutivate_ComMatial>>& MatialsList() const { return m_MatialsList; }
    bool Inited() const { return m_Inited; }

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_Commpound>& f);

protected:
    void Awake() override;
    /// Hides an effect once all its particles have stopped.
    void Update() override;

private:
    void RefreshView();
    void RefreshGrid();
    void RefreshCompoundPart();
    void RefreshUnlockPart();
    void OnSlotLongPress(Grid::UI_Specify_Item& slot);

    Engine::Ref<Engine::GameObject> m_UnlcokObj;
    Engine::Ref<Engine::GameObject> m_LockObj;
    Engine::Ref<Engine::Text> m_WeaponFightPowerTxt;
    Engine::Ref<Engine::Text> m_WeaponNameTxt;
    Engine::Ref<Engine::Text> m_WeaponTypeTxt;
    Engine::Ref<Engine::Text> m_DetailTxt;
    Engine::Ref<Engine::RectTransform> m_DetailRect;
    Engine::Ref<Engine::Canvas> m_TipsCanvas;
    Engine::Ref<Engine::Button> m_UnlcokBtn;
    Engine::Ref<Grid::UI_Specify_Item> m_UnlockItem;
    Engine::Ref<View::Weapon::UI_WeaponClutivate_Bar> m_UnlcokBar;
    Engine::Ref<Engine::Button> m_CommoundBtn;
    std::vector<Engine::Ref<UI_WeaponClutivate_ComMatial>> m_MatialsList;
    std::vector<Engine::Ref<View::Weapon::UI_WeaponClutivate_CluTap>> m_TapList;
    Engine::Ref<Engine::RectTransform> m_ItemParent;
    Engine::Ref<Engine::Template> m_ItemTemplate;
    Engine::Ref<Engine::ScrollRect> m_ScrollRect;
    Engine::Ref<Engine::GameObject> m_ButtonEffect;
    Engine::Ref<Engine::GameObject> m_CompoundSucEffect;

    Engine::Ref<View::Weapon::UI_WeaponClutivate_CluTap> m_CurTap;
    std::vector<WeaponCompoundData*> m_CurDatas;  // owned by the cultivation logic
    std::vector<Engine::Ref<UI_WeaponClutivate_ComdItem>> m_ItemList;
    Engine::Ref<UI_WeaponClutivate_ComdItem> m_SelectItem;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_ButtonEffectPs;
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_CompoundSucEffectPs;
    WeaponCompoundData* m_OpenSelectItem = nullptr;
    bool m_Inited = false;
};

}  // namespace Korvane::Qev::UIStructure
