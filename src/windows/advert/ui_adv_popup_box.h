// The advert pop-up: a window that offers items for watching a rewarded video (a title, one item with a play
// button, or up to five items with one or two buttons, and a close area), opened only through UIAdvPopupBoxMgr
// with a record that its caller builds. Its item slot, UI_AdvPopupBox_Item, is also the item slot of the dungeon
// award box. The window holds at most one record; a new record replaces the view of the old one without calling
// its callbacks. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/events/callback.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/core/ui_wnd.h"
#include "ui/widgets/ui_specify_item.h"

namespace Korvane::Qev::UIStructure {

enum class AdvPopupType : std::uint8_t { None = 0, OneItemOneBtn = 1, ManyItemTwoBtn = 2, ManyItemOneBtn = 3, Max = 4 };

/// One offered item; a tap on its slot calls ClickCb with the item id when one is given.
struct AdvPopupItemData {
    AdvPopupItemData(std::int32_t itemId, std::int32_t itemNum) : ItemId(itemId), ItemNum(itemNum) {}
    AdvPopupItemData(std::int32_t itemId, std::int32_t itemNum, Common::Callback<std::int32_t> clickCb)
        : ItemId(itemId), ItemNum(itemNum), ClickCb(std::move(clickCb)) {}

    std::int32_t ItemId = 0;
    std::int32_t ItemNum = 0;
    Common::Callback<std::int32_t> ClickCb;
};

/// What the pop-up shows. Each constructor fixes the layout; texts are shown as given, not looked up.
struct AdvPopupData {
    /// One item and a play button.
    AdvPopupData(std::string tittle, std::string playBtnTxt, AdvPopupItemData oneItem, Common::Callback<bool> playCb,
                 Common::Callback<> closeCb);
    /// Many items, a play and a cancel button.
    AdvPopupData(std::string tittle, std::string playBtnTxt, std::string cancelBtnTxt,
                 std::vector<AdvPopupItemData> items, Common::Callback<bool> playCb, Common::Callback<> cancelCb,
                 Common::Callback<> closeCb);
    /// Many items and a cancel button.
    AdvPopupData(std::string tittle, std::string cancelBtnTxt, std::vector<AdvPopupItemData> items,
                 Common::Callback<> cancelCb, Common::Callback<> closeCb);

    std::string Tittle;
    std::string PlayBtnTxt;
    std::string CancelBtnTxt;
    AdvPopupType Type = AdvPopupType::None;
    std::optional<AdvPopupItemData> OneItemData;
    std::vector<AdvPopupItemData> ManyItemData;
    Common::Callback<bool> PlayCb;  // true once the advert was watched
    Common::Callback<> CancelCb;
    Common::Callback<> CloseCb;
};

/// An item slot with the item's name beside it.
class UI_AdvPopupBox_Item : public Grid::UI_Specify_Item {
public:
    /// Shows the record's item and count and its name (empty for an item the table lacks).
    void RefreshItem(const AdvPopupItemData& data);
    using UI_Specify_Item::RefreshItem;
    void DestroyItem() override;
    const std::optional<AdvPopupItemData>& CurData() const { return m_CurData; }
    Engine::Text* ItemName() const { return m_ItemName.Get(); }

    static void DescribeFields(Engine::FieldList<UI_AdvPopupBox_Item>& f);

protected:
    void Awake() override;

private:
    void OnSlotClick(PointerEventData& data);

    Engine::Ref<Engine::Text> m_ItemName;
    std::optional<AdvPopupItemData> m_CurData;
};

/// The one-item layout: a slot and a play button, which only hides the pop-up.
class UI_AdvPopupBox_OneItem : public Engine::Component {
public:
    void Refresh(const AdvPopupData& data);
    /// Hidden, slot emptied, record dropped.
    void Clear();
    void OnPlayBtnClick();

    static void DescribeFields(Engine::FieldList<UI_AdvPopupBox_OneItem>& f);

protected:
    void Awake() override;

private:
    Engine::Ref<UI_AdvPopupBox_Item> m_OneItemIcon;
    Engine::Ref<Engine::Button> m_OneItemPlayBtn;
    Engine::Ref<Engine::Text> m_OneItemBtnTxt;
    std::optional<AdvPopupData> m_CurData;
};

/// The many-item layout: five slots, a cancel button and, for two-button records, a play button.
class UI_AdvPopupBox_ManyItem : public Engine::Component {
public:
    static constexpr std::int32_t kCodeTooManyItems = 3031001;

    void Refresh(const AdvPopupData& data);
    void Clear();
    void OnPlayBtnClick();
    void OnCancelBtnClick();
    const std::vector<Engine::Ref<UI_AdvPopupBox_Item>>& ItemList() const { return m_ItemList; }

    static void DescribeFields(Engine::FieldList<UI_AdvPopupBox_ManyItem>& f);

protected:
    void Awake() override;

private:
    std::vector<Engine::Ref<UI_AdvPopupBox_Item>> m_ItemList;
    Engine::Ref<Engine::Button> m_CancelBtn;
    Engine::Ref<Engine::Text> m_CancelBtnTxt;
    Engine::Ref<Engine::Button> m_PlayBtn;
    Engine::Ref<Engine::Text> m_PlayBtnTxt;
    std::optional<AdvPopupData> m_CurData;
};

class UI_AdvPopupBox_Wnd : public UIWnd {
public:
    Engine::Task<> OnShowWnd(UIWndInfo wndInfo) override;
    void OnHideWnd() override;
    /// Keeps the record and shows it in the layout of its type.
    void RefreshView(const AdvPopupData& data);
    void OnCloseBlockClick(PointerEventData& data);
    const std::optional<AdvPopupData>& CurData() const { return m_CurData; }

    static void DescribeFields(Engine::FieldList<UI_AdvPopupBox_Wnd>& f);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Text> m_TittleTxt;
    Engine::Ref<UI_AdvPopupBox_OneItem> m_OneItem;
    Engine::Ref<UI_AdvPopupBox_ManyItem> m_ManyItem;
    Engine::Ref<Engine::GameObject> m_CloseBlock;
    std::optional<AdvPopupData> m_CurData;
};

/// The pop-up's entry points.
class UIAdvPopupBoxMgr {
public:
    static void ShowAdvPopup(AdvPopupData data);
    /// Shows the record in the pop-up when it is showing.
    static void RefreshAdvPopup(const AdvPopupData& data);
    static void HideAdvPopup();
};

}  // namespace Korvane::Qev::UIStructure
