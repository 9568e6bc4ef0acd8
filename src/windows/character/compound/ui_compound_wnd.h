// The crafting window beside the bag window: the recipes of the chosen work bench, grouped by category in
// sections that open and close, locked recipes marked, and the chosen recipe handed to the material panel on
// the right. Every part is a component of the window's scene; the window drives them through its controller.
// Recipes are static table rows; entries and sections only point at them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/callback.h"
#include "engine/assets/template.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "net/net_msg_map.h"
#include "resources/data/compound_data_mgr.h"
#include "ui/core/ui_wnd.h"
#include "ui/widgets/ui_specify_item.h"
#include "windows/character/compound/ui_compound_need_list.h"

namespace Korvane::Qev::UIStructure {

using CompoundInfo = Data::Compound::CompoundInfo;
using CompoundItemType = Common::CompoundItemType;

/// One recipe in a section: the product's icon, a selected mark and, while the role's level is too low, the
/// lock marks and a half-transparent icon.
class UI_Compound_Item : public Grid::UI_Specify_Item {
public:
    using ClickCallback = Common::Callback<UI_Compound_Item&>;
    static constexpr float LOCKED_ALPHA = 0.5f;
    static constexpr std::string_view LOCK_TITLE_TIP = "Compound_Lock_TipsTitle";
    static constexpr std::string_view LOCK_LEVEL_TIP = "Compound_Lock_Tips2";

    /// Shows a recipe; null forgets the recipe and counts as locked, leaving the look alone.
    void RefreshItem(const CompoundInfo* info);
    using UI_Specify_Item::RefreshItem;
    /// Empties the entry: slot cleared, recipe forgotten, marks hidden, click callback dropped.
    void DestroyCompoundItem();
    /// The click callback, and the drags on the entry, which scroll its section.
    void InitEntry(ClickCallback cb, PointerCallback begainDrag, PointerCallback drag, PointerCallback endDrag);
    void Select(bool on);
    bool IsSelected() const;

    const CompoundInfo* CurCompoundInfo() const { return m_CompoundInfo; }
    bool Unlocked() const { return m_Unlocked; }
    const std::string& Desc() const { return m_strDesc; }

    static void DescribeFields(Engine::FieldList<UI_Compound_Item>& f);

protected:
    void Awake() override;

private:
    void OnItemClick(PointerEventData& data);

    Engine::Ref<Engine::GameObject> m_SelectedImage;
    Engine::Ref<Engine::GameObject> m_LockBg;
    Engine::Ref<Engine::GameObject> m_LockObj;
    const CompoundInfo* m_CompoundInfo = nullptr;
    bool m_Unlocked = false;
    std::string m_strDesc;
    ClickCallback m_itemClickEvent;
};

/// A category tab: label, background and icon with a default and a selected look. No window of the game
/// places one yet; it is kept for layouts that list categories as tabs.
class UI_Compound_TabItem : public Engine::Component {
public:
    using ClickCallback = Common::Callback<UI_Compound_TabItem&>;
    static constexpr std::string_view LABEL_TIP_PREFIX = "Compound_ItemType_";

    void InitItem(CompoundItemType type, ClickCallback cb);
    void DestroyItem();
    void ShowDefault();
    void ShowSelected();
    void OnClick(PointerEventData& data);
    CompoundItemType Type() const { return m_type; }

    static void DescribeFields(Engine::FieldList<UI_Compound_TabItem>& f);

protected:
    void Awake() override;

private:
    CompoundItemType m_type = CompoundItemType::None;
    ClickCallback m_ClickCallback;
    Engine::Ref<Engine::Image> m_BgImage;
    Engine::Ref<Engine::Image> m_IconImage;
    Engine::Ref<Engine::Text> m_Label;
    Engine::Ref<Engine::Sprite> m_DefaultBg;
    Engine::Ref<Engine::Sprite> m_SelectedBg;
    Engine::Color m_DefaultColor{0, 0, 0, 1};
    Engine::Color m_SelectedColor{0, 0, 0, 1};
    std::string m_strIconAtlas;
    std::string m_strIconName;
    std::unique_ptr<Engine::Sprite> m_DefaultIcon;
    std::unique_ptr<Engine::Sprite> m_SelectedIcon;
};

/// One category section: a header with its open toggle, a line, and the recipe entries below, whose height
/// eases open and shut.
class UI_Compound_TypeGrid : public Engine::Component {
public:
    /// Share of the remaining height covered per second of frame time.
    static constexpr float HEIGHT_SPEED = 10;
    /// Closer than this, in canvas units, the height snaps to its target and the easing ends.
    static constexpr float HEIGHT_SNAP = 0.5f;

    CompoundItemType Type() const { return m_type; }
    void RefreshGrid(std::vector<const CompoundInfo*> infos, UI_Compound_Item::ClickCallback cb);
    void DestroyGrid();
    void SetOpen(bool open);
    /// One step of the height animation; the section list calls it every frame before stacking.
    void OnUpdate();
    /// Header, line and body together.
    float Height() const;

    const std::vector<UI_Compound_Item*>& ItemList() const { return m_ItemList; }
    const std::vector<const CompoundInfo*>& InfoList() const { return m_InfoList; }
    bool IsShowingEffect() const { return m_IsShowingEffect; }
    Engine::Toggle* OpenToggle() const { return m_OpenToggle.Get(); }

    static void DescribeFields(Engine::FieldList<UI_Compound_TypeGrid>& f);

protected:
    void Awake() override;

private:
    void OnToggleChanged(bool on);
    Engine::Task<> SizeTask();
    void DestroyCompoundItem();
    void OnItemBeginDrag(PointerEventData& data);
    void OnItemDrag(PointerEventData& data);
    void OnItemEndDrag(PointerEventData& data);

    CompoundItemType m_type = CompoundItemType::None;
    Engine::Ref<Engine::RectTransform> m_TypeImage;
    Engine::Ref<Engine::Image> m_LineImage;
    Engine::Color m_LineColor = Engine::Color::White();
    Engine::Ref<Engine::Toggle> m_OpenToggle;
    Engine::Ref<Engine::RectTransform> m_ItemParent;
    Engine::Ref<Engine::ScrollRect> m_ScrollRect;
    Engine::Ref<Engine::Template> m_ItemTemplate;
    Engine::Ref<Engine::RectTransform> m_heightTrans;

    std::vector<const CompoundInfo*> m_InfoList;
    std::vector<UI_Compound_Item*> m_ItemList;
    float m_TargetHeight = 0;
    bool m_IsShowingEffect = false;
    Engine::Vec2 m_v2TempSize{0, 0};
};

/// The column of category sections: which recipes of the bench the role may see, grouped by category, and the
/// stacking of the open and shut sections from the top.
class UI_Compound_Types : public Engine::Component {
public:
    /// The bench's recipes the role may see, by id and by category; nothing without a main player.
    void FilterCompoundList();
    void InitTypeGrid(UI_Compound_Item::ClickCallback cb);
    std::vector<const CompoundInfo*> GetCurCompoundList(CompoundItemType type) const;
    void OnUpdate();
    void Destory();

    const std::vector<Engine::Ref<UI_Compound_TypeGrid>>& GridList() const { return m_GridList; }
    const std::map<CompoundItemType, std::vector<std::int32_t>>& CompoundByType() const { return m_dicCompoundByType; }

    static void DescribeFields(Engine::FieldList<UI_Compound_Types>& f);

private:
    std::vector<Engine::Ref<UI_Compound_TypeGrid>> m_GridList;
    Engine::Ref<Engine::RectTransform> m_GridTrans;
    std::map<CompoundItemType, std::vector<std::int32_t>> m_dicCompoundByType;
    std::map<std::int32_t, const CompoundInfo*> m_dicCompounds;
};

/// Ties the recipe column to the material panel: the chosen entry, the refresh after every item change and a
/// refused start.
class UI_Compound_Ctrl : public Network::NetBehaviour {
public:
    void InitCompoundItem(Engine::Canvas* canvas);
    void InitNeedList();
    void OnSelectCallBack(UI_Compound_Item& item);
    void RefreshNeedList();
    void RefreshMatList();
    void OnUpdate();
    void Destroy();

    UI_Compound_NeedList* NeedList() const { return m_NeedList.Get(); }
    UI_Compound_Types* TypeList() const { return m_TypeList.Get(); }
    UI_Compound_Item* CurSelectItem() const { return m_CurSelectItem.Get(); }

    static void DescribeFields(Engine::FieldList<UI_Compound_Ctrl>& f);

protected:
    void Awake() override;

private:
    void OnMsgCompoundStartFail(Network::GameMsgBase& msg);

    Engine::Ref<UI_Compound_NeedList> m_NeedList;
    Engine::Ref<UI_Compound_Types> m_TypeList;
    Engine::Ref<Engine::Canvas> m_ItemCanvas;
    Engine::Ref<UI_Compound_Item> m_CurSelectItem;
};

class UI_Compound_Wnd : public UIWnd {
public:
    Engine::Task<> OnShowWnd(UIWndInfo wndInfo) override;
    void OnHideWnd() override;

    UI_Compound_Ctrl* CurCompound() const { return m_CurCompound.Get(); }

    static void DescribeFields(Engine::FieldList<UI_Compound_Wnd>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    void OnItemChangeMsg(Network::GameMsgBase& msg);

    Engine::Ref<UI_Compound_Ctrl> m_CurCompound;
    Engine::Ref<Engine::Canvas> m_DraggingCanvas;
};

}  // namespace Korvane::Qev::UIStructure
