// Tooltips of the persistent UI scene. ToolTipsMgr is a text bubble at a screen point, sized to its text and
// kept on screen by opening to the left of or below the point near the right and top edges. ItemToolTipsMgr is
// the item panel of a long press on a slot: icon, name in its quality's colour, sub-type, description and the
// actions the caller offers; it hides 5 seconds after it was shown or last touched, on a press beside it, or
// after an action. UseItemTipsMgr confirms an action that consumes items: a text, one slot per needed item, and
// OK, which reports whether everything needed is owned. Main thread only; the class-wide entry points do nothing while
// their component is absent.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/events/callback.h"
#include "engine/assets/template.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "engine/tasks/task.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "net/messages/item_messages.h"
#include "resources/data/item_data_mgr.h"
#include "ui/core/ui_event_listener.h"

namespace Korvane::Qev::UIStructure {

namespace Grid {
class UI_Specify_Item;
}

/// Builds a label text from a description whose lines are parted by "{n}": each part on a line of its own,
/// after a line feed, so the text opens with an empty line.
std::string TipLines(std::string_view description);

class ToolTipsMgr : public Engine::Component {
public:
    /// The widest label, in line heights.
    static constexpr float LINE_WIDTH_IN_LINES = 18;
    /// Gap between the point and a bubble that opens to its left or below it, in canvas units.
    static constexpr float FLIP_GAP = 20;

    /// Shows the bubble for content at the screen point; null content hides it, empty content changes nothing.
    static void Show(float x, float y, std::optional<std::string> content);
    static void Hide() { Show(0, 0, std::nullopt); }
    static ToolTipsMgr* Instance() { return m_Instance.Get(); }

    void ShowToolTips(float x, float y, const std::optional<std::string>& content);

    float LineWidth() const { return m_LineWidth; }
    float LineHeight() const { return m_LineHeight; }
    Engine::Vec2 Spacing() const { return m_Spacing; }

    static void DescribeFields(Engine::FieldList<ToolTipsMgr>& f);

    Engine::Ref<Engine::Canvas> m_Canvas;
    Engine::Ref<Engine::RectTransform> m_CanvasTran;
    Engine::Ref<Engine::RectTransform> m_ParentNode;
    Engine::Ref<Engine::RectTransform> m_Background;
    Engine::Ref<Engine::Text> m_DesTxt;

protected:
    void Awake() override;
    void Start() override { ShowToolTips(0, 0, std::nullopt); }
    void OnDestroy() override;

private:
    Engine::Vec2 m_Spacing{0, 0};
    float m_LineWidth = 0;
    float m_LineHeight = 0;
    inline static Engine::Ref<ToolTipsMgr> m_Instance;
};

/// The bag window's item widget; the panel hands it back to the bag's actions untouched.
class UI_Itembag_Item;

/// The item slot a panel belongs to, as the panel reads it: the slot's rectangle and canvas (it is placed beside
/// them) and the item's static row (null for an unknown item).
struct ItemSlotView {
    Engine::Ref<Engine::RectTransform> m_Rect;
    Engine::Ref<Engine::Canvas> m_Canvas;
    const Data::Item::ItemInfo* m_LocalItemInfo = nullptr;

    /// The view of an item slot widget: its rectangle, its canvas and the row it shows.
    static ItemSlotView Of(const Grid::UI_Specify_Item& slot);
};

/// What one item panel shows, and the actions it offers (each may be empty).
class ItemToolTipsData {
public:
    using BagItemCallback = Common::Callback<UI_Itembag_Item*>;
    using StackCallback = Common::Callback<Network::Item::ItemMsgInfo>;

    /// A panel without actions.
    explicit ItemToolTipsData(ItemSlotView slot) : m_SpecifyItem(std::move(slot)) {}
    /// A bag item: its widget, its server stack and the bag's actions.
    ItemToolTipsData(ItemSlotView slot, UI_Itembag_Item* info, Network::Item::ItemMsgInfo stack,
                     BagItemCallback cbSplit, StackCallback cbDestory, BagItemCallback cbMain)
        : m_SpecifyItem(std::move(slot)),
          m_CurItemInfo(info),
          m_ServerItem(stack),
          m_cbSplit(std::move(cbSplit)),
          m_cbDestory(std::move(cbDestory)),
          m_cbMain(std::move(cbMain)) {}

    const ItemSlotView& SpecifyItem() const { return m_SpecifyItem; }
    const Data::Item::ItemInfo* LocalItemInfo() const { return m_SpecifyItem.m_LocalItemInfo; }
    UI_Itembag_Item* CurItem() const { return m_CurItemInfo; }
    /// The bag item's server stack; none for other slots.
    const std::optional<Network::Item::ItemMsgInfo>& ServerItem() const { return m_ServerItem; }
    bool HasSplit() const { return !m_cbSplit.Empty(); }
    bool HasDestory() const { return !m_cbDestory.Empty(); }
    bool HasMain() const { return !m_cbMain.Empty(); }

    void DoSplit() const { m_cbSplit(m_CurItemInfo); }
    void DoMain() const { m_cbMain(m_CurItemInfo); }
    void DoDestory() const {
        if (m_ServerItem) m_cbDestory(*m_ServerItem);
    }

private:
    ItemSlotView m_SpecifyItem;
    UI_Itembag_Item* m_CurItemInfo = nullptr;  // owned by the bag window, which outlives its panels
    std::optional<Network::Item::ItemMsgInfo> m_ServerItem;
    BagItemCallback m_cbSplit;
    StackCallback m_cbDestory;
    BagItemCallback m_cbMain;
};

class ItemToolTipsMgr : public Engine::Component {
public:
    /// Seconds the panel stays after it was shown or last released.
    static constexpr float HIDE_DELAY = 5;
    /// The panel sits this far left of the slot, its top this far above it, in canvas units.
    static constexpr float SLOT_GAP = 50;
    /// Screen width, in pixels, kept clear at the left for the bag's own panel when the item panel flips.
    static constexpr float RESERVED_WIDTH = 364;

    static void ShowTips(ItemToolTipsData info);
    static void HideTips();
    static ItemToolTipsMgr* Instance() { return m_Instance.Get(); }

    /// The outline colour of an item name of that quality.
    static Engine::Color GetNameOutLineColor(std::uint8_t quality);

    void ShowTip(ItemToolTipsData info);
    void HideTip();
    const ItemToolTipsData* CurTipData() const { return m_CurTipData ? &*m_CurTipData : nullptr; }
    bool IsWaitingHide() const { return m_IsWaitingHide; }
    /// The atlas the panel holds one reference on, or empty.
    const std::string& HeldAtlas() const { return m_strHeldAtlas; }
    /// The icon cut for the shown item, owned by the panel; null while none is shown.
    const Engine::Sprite* IconSprite() const { return m_IconSprite.get(); }

    static void DescribeFields(Engine::FieldList<ItemToolTipsMgr>& f);

    Engine::Ref<Engine::Image> m_ItemIcon;
    Engine::Ref<Engine::Text> m_ItemName;
    Engine::Ref<Engine::Text> m_ItemType;
    Engine::Ref<Engine::Text> m_ItemInfoTxt;
    /// The skill icons of a cultivated weapon (item slot widgets).
    Engine::Ref<Engine::GameObject> m_RisgingSkillIcon;
    Engine::Ref<Engine::GameObject> m_FinalSkillIcon;
    Engine::Ref<Engine::Text> m_WeaponAppendText;
    Engine::Ref<Engine::ScrollRect> m_ScrollRect;
    Engine::Ref<Engine::RectTransform> m_ScrollRectTrans;
    Engine::Ref<Engine::GameObject> m_NodeSkill;
    Engine::Ref<Engine::RectTransform> m_AppendTxtTrans;
    Engine::Ref<Engine::Button> m_SplitBtn;
    Engine::Ref<Engine::Button> m_DestoryBtn;
    Engine::Ref<Engine::Button> m_MainFuncBtn;
    Engine::Ref<Engine::Text> m_MainBtnTxt;
    Engine::Ref<Engine::RectTransform> m_PosTrans;
    Engine::Ref<Engine::RectTransform> m_CanvasTran;
    Engine::Ref<Engine::Canvas> m_Canvas;
    Engine::Ref<Engine::GameObject> m_BlockObj;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RefreshItemNameArea();
    void OnCallBackLoad(std::string atlasName);
    void RefreshFuncList();
    /// The main action's caption by where the stack lies; hidden where it has none.
    void RefreshMainBtn();
    void RefreshInfoTxt();
    void SetPos();
    /// Keeps the placed panel whole on the canvas; the two x are its places left and right of the slot.
    void KeepOnCanvas(float leftX, float rightX);
    void RestartHideTimer();
    Engine::Task<> WaitHideSync();
    /// Gives back the atlas reference and the icon the panel holds.
    void ReleaseIcon();
    void ClearTipSkillIcon();

    std::unique_ptr<Engine::Sprite> m_IconSprite;

    void OnSplitBtnClick(PointerEventData& data);
    void OnDestoryBtnClick(PointerEventData& data);
    void OnMainBtnClick(PointerEventData& data);
    void OnBlockClick(PointerEventData& data);
    void OnPointerDown(PointerEventData& data);
    void OnPointerUp(PointerEventData& data);

    std::optional<ItemToolTipsData> m_CurTipData;
    float m_LineWidth = 0;
    float m_LineHeight = 0;
    bool m_IsWaitingHide = false;
    Engine::Vec2 m_tempTargetPos{0, 0};
    Engine::Vec2 m_TempPoint{0, 0};
    Engine::Vec2 localPoint{0, 0};
    float m_tempBgWidth = 0;
    float m_tempBgHeight = 0;
    std::string m_strHeldAtlas;

    inline static Engine::Ref<ItemToolTipsMgr> m_Instance;
};

/// What a cost pop-up is for; its number picks the text ("UIItemUseTips" and the number).
enum class UseItemType : std::uint8_t { RoleResetAttr = 0, WeaponOpenAttr = 1, WeaponLockAttr = 2 };

class UseItemTipsMgr : public Engine::Component {
public:
    /// Needed items in the order the caller lists them: item id and count.
    using ItemCounts = std::vector<std::pair<std::int32_t, std::int32_t>>;

    static constexpr std::string_view TEXT_TIP = "UIItemUseTips";

    /// Shows the pop-up for the needed items; without a list it only takes the callbacks.
    static void ShowTips(UseItemType type, std::optional<ItemCounts> itemDict, Common::Callback<bool> oKCb,
                         Common::Callback<std::int32_t> getMoreCb);
    static void HideTips();
    static UseItemTipsMgr* Instance() { return m_Instance.Get(); }

    void ShowTip(UseItemType type, std::optional<ItemCounts> itemDict, Common::Callback<bool> oKCb,
                 Common::Callback<std::int32_t> getMoreCb);
    void HideTip();
    bool Enough() const { return m_Enough; }
    /// The pooled slots, shared by every showing; they only grow.
    static std::size_t PoolSize() { return m_AllItemList.size(); }

    static void DescribeFields(Engine::FieldList<UseItemTipsMgr>& f);

    Engine::Ref<Engine::Canvas> m_Canvas;
    Engine::Ref<Engine::GameObject> m_BlockObj;
    Engine::Ref<Engine::GameObject> m_ItemParent;
    Engine::Ref<Engine::Template> m_ItemPrafab;
    Engine::Ref<Engine::Button> m_OkBtn;
    Engine::Ref<Engine::Text> m_TittleTxt;
    Engine::Ref<Engine::Text> m_DetailTxt;

protected:
    void Awake() override { m_Instance = this; }
    void Start() override;
    void OnDestroy() override;

private:
    /// Slot i of the pool, made from the template when the pool is shorter.
    Engine::GameObject* SlotAt(std::size_t i);
    void OnOkBtnClick(PointerEventData& data);
    void OnBlockClick(PointerEventData& data);
    /// A long press on a needed item shows its panel beside it, without actions.
    void OnLongPressEvent(Grid::UI_Specify_Item& slot);

    Common::Callback<std::int32_t> m_GetMoreCb;
    Common::Callback<bool> m_OKCb;
    bool m_Enough = false;

    inline static Engine::Ref<UseItemTipsMgr> m_Instance;
    inline static std::vector<Engine::Ref<Engine::GameObject>> m_AllItemList;
};

}  // namespace Korvane::Qev::UIStructure
