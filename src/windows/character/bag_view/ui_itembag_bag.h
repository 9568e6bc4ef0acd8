// The left half of the bag window: the row of bag tabs (item bag, props, wardrobe, work bench), the sub-tab rows
// of the props bag and the wardrobe, the paged grid and the work-bench area. UI_Itembag_Bag tells the grid which
// bag and tab to show, tells the bag window after every switch and clears the new-item marks of a bag the player
// leaves. The tab widgets carry a red mark that follows the bag model; the weapon windows derive their own tabs
// from UI_Itembag_BagTab. All are components of the bag window's scene, owned by it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/common/shared_enums.h"
#include "core/events/callback.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "windows/character/ui_itembag_item.h"

namespace Korvane::Qev::UIStructure {

class UI_Itembag_Grid;
class UI_Itembag_Wnd;

/// One toggle tab: a selected and a normal look and a red new-item mark that moves onto whichever look shows.
class UI_Itembag_BagTab : public Engine::Component {
public:
    using SelectCallback = Common::Callback<UI_Itembag_BagTab&>;

    bool IsOn() const;
    void SetIsOn(bool on);
    /// Lights or clears the new-item mark.
    void SetHasNew(bool has);
    bool HasNew() const;
    /// Stores the selection callback and clears the mark.
    virtual void RegisterTab(SelectCallback cb);
    virtual void OnValueChanged(bool isOn);
    /// Puts the mark under the look that is shown, at the look's origin and scale 1.
    void SetNewPointPos();

    Engine::Toggle* Toggle() const { return m_ToggleSelf.Get(); }
    Engine::GameObject* NewObj() const { return m_NewObj.Get(); }
    Engine::GameObject* SelectObj() const { return m_SelectObj.Get(); }
    Engine::GameObject* NormalObj() const { return m_NormalObj.Get(); }

    static void DescribeFields(Engine::FieldList<UI_Itembag_BagTab>& f) { DescribeTabFields(f); }

protected:
    template <class T>
    static void DescribeTabFields(Engine::FieldList<T>& f) {
        f.Add("m_NewObj", static_cast<Engine::Ref<Engine::GameObject> T::*>(&T::m_NewObj))
            .Add("m_NewObjTrans", static_cast<Engine::Ref<Engine::RectTransform> T::*>(&T::m_NewObjTrans))
            .Add("m_ToggleSelf", static_cast<Engine::Ref<Engine::Toggle> T::*>(&T::m_ToggleSelf),
                 Engine::Need::Required)
            .Add("m_SelectObj", static_cast<Engine::Ref<Engine::GameObject> T::*>(&T::m_SelectObj))
            .Add("m_NormalObj", static_cast<Engine::Ref<Engine::GameObject> T::*>(&T::m_NormalObj));
    }

    /// Hooks the toggle and shows the look of its current state.
    void Awake() override;

    Engine::Ref<Engine::GameObject> m_NewObj;
    Engine::Ref<Engine::RectTransform> m_NewObjTrans;
    Engine::Ref<Engine::Toggle> m_ToggleSelf;
    Engine::Ref<Engine::GameObject> m_SelectObj;
    Engine::Ref<Engine::GameObject> m_NormalObj;
    SelectCallback m_selectCb;
};

/// A tab that stands for a bag.
class UI_Itembag_BagTab_Bag : public UI_Itembag_BagTab {
public:
    Common::ItemBagType BagTabType() const { return m_BagTabType; }
    static void DescribeFields(Engine::FieldList<UI_Itembag_BagTab_Bag>& f);

    Common::ItemBagType m_BagTabType = Common::ItemBagType::Equip;
};

/// A sub-tab of the props bag or the wardrobe.
class UI_ItemBag_BagTab_Item : public UI_Itembag_BagTab {
public:
    Common::BagTabType ItemTabType() const { return m_ItemTabType; }
    static void DescribeFields(Engine::FieldList<UI_ItemBag_BagTab_Item>& f);

    Common::BagTabType m_ItemTabType = Common::BagTabType::BAG_DEFAULT;
};

/// One group of tabs: remembers the one selected, calls its owner on a selection and lights the tabs' red marks
/// from the bag model while it listens.
class UI_ItemBag_BagTab_Ctrl : public Engine::Component {
public:
    using SelectCallback = Common::Callback<UI_ItemBag_BagTab_Ctrl&>;

    /// Stores the owner's callback, lights the marks and starts listening to red-point changes.
    void InitCtrl(SelectCallback cb);
    void OnItemSelect(UI_Itembag_BagTab& tab);
    void OnRedPointChange();
    /// Turns on the bag tab of that bag; only a bag-tab group does.
    void SetBagSelect(Common::ItemBagType type);
    /// Stops listening to red-point changes.
    void DestotyCtrl();
    UI_Itembag_BagTab* CurSelectItem() const { return m_CurSelectItem.Get(); }
    bool IsBagCtrl() const { return m_IsBagCtrl; }
    const std::vector<Engine::Ref<UI_Itembag_BagTab>>& TabList() const { return m_TabList; }

    static void DescribeFields(Engine::FieldList<UI_ItemBag_BagTab_Ctrl>& f);

protected:
    /// The tab that is on becomes the selection; every tab reports its selection here.
    void Awake() override;

private:
    std::vector<Engine::Ref<UI_Itembag_BagTab>> m_TabList;
    bool m_IsBagCtrl = false;
    Engine::Ref<UI_Itembag_BagTab> m_CurSelectItem;
    SelectCallback m_SelectCb;
    bool m_bListening = false;
};

/// The bag half of the bag window.
class UI_Itembag_Bag : public Engine::Component {
public:
    /// Starts the grid, shows the bag whose tab is on and hooks the tab groups. The flag is not used.
    void InitBag(bool isVirturalMap, UI_Itembag_Item::ClickCallback click, Engine::Canvas* canvas,
                 UI_Itembag_Item::CellCallback longPress, UI_Itembag_Item::CellCallback dobbleClick);
    void OnBagTabChange(UI_ItemBag_BagTab_Ctrl& ctrl);
    void OnItemTabChange(UI_ItemBag_BagTab_Ctrl& ctrl);
    /// The grid shows the current bag and tab again.
    void RefreshBagList();
    /// Redraws the cell of that grid on the page shown; only the item, props and wardrobe bags have cells here.
    void RefreshItem(Common::ItemBagType bagId, std::int32_t gridId, ItemMsgPtr itemInfo);
    /// Turns on the bag tab of that bag, which switches the view through the tab callbacks.
    void SetBagSelect(Common::ItemBagType type);
    void DestroyList();

    Common::ItemBagType CurBagType() const { return m_CurBagTabType; }
    Common::BagTabType CurTabType() const { return m_CurItemTabType; }
    Common::ItemBagType LastBagType() const { return m_LastBagType; }
    UI_ItemBag_BagTab_Ctrl* BagTypeTab() const { return m_BagTypeTab.Get(); }
    UI_ItemBag_BagTab_Ctrl* PropsBagTab() const { return m_PropsBagTab.Get(); }
    UI_ItemBag_BagTab_Ctrl* ClothBagTab() const { return m_ClothBagTab.Get(); }
    UI_Itembag_Grid* ItemGrid() const;

    static void DescribeFields(Engine::FieldList<UI_Itembag_Bag>& f);

private:
    void ShowNodes(Common::ItemBagType bag);

    Engine::Ref<Engine::GameObject> m_ItemBagNode;
    Engine::Ref<Engine::GameObject> m_PropBagNode;
    Engine::Ref<Engine::GameObject> m_ClothBagNode;
    Engine::Ref<Engine::GameObject> m_CommpoundNode;
    Engine::Ref<UI_ItemBag_BagTab_Ctrl> m_BagTypeTab;
    Engine::Ref<UI_ItemBag_BagTab_Ctrl> m_PropsBagTab;
    Engine::Ref<UI_ItemBag_BagTab_Ctrl> m_ClothBagTab;
    Engine::Ref<UI_Itembag_Grid> m_ItemGrid;
    Engine::Ref<UI_Itembag_Wnd> m_Wnd;

    Common::ItemBagType m_CurBagTabType = Common::ItemBagType::Equip;
    Common::BagTabType m_CurItemTabType = Common::BagTabType::BAG_DEFAULT;
    Common::ItemBagType m_LastBagType = Common::ItemBagType::Item;
};

}  // namespace Korvane::Qev::UIStructure
