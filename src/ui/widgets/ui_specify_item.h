// Item slots. UI_Specify_Item is the slot every window shows an item through: an icon cut from the item's
// atlas, a count, a text tooltip while the pointer rests on it, a long press after 0.2 s, and click, drag and
// scroll callbacks chosen by the window, which may derive its own slot from it. UI_UseItemTip_Item shows owned
// and needed counts in the cost pop-up; UI_Specify_SliderItem lets a slot live in a slider grid; UI_Skill_Item shows a
// skill's active or inactive icon. A slot owns the sprite it shows and holds one atlas reference while an item is
// loaded, until DestroyItem or a refresh.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/events/callback.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "net/messages/item_messages.h"
#include "resources/data/compound_data_mgr.h"
#include "resources/data/item_data_mgr.h"
#include "ui/core/ui_event_listener.h"
#include "ui/widgets/ui_slider_grid.h"

namespace Korvane::Qev::UIStructure::UIEx {
class UIAtlas;
}

namespace Korvane::Qev::UIStructure::Grid {

using ItemInfo = Data::Item::ItemInfo;
using ItemMsgInfo = Network::Item::ItemMsgInfo;

/// Holding the pointer down longer than this (strictly) is a long press.
inline constexpr float LONG_PRESS_SECONDS = 0.2f;
/// Where the tooltip sits from the slot, in screen pixels.
inline constexpr Engine::Vec2 TIPS_OFFSET{20, 20};

class UI_Specify_Item : public Engine::Component {
public:
    using LongPressCallback = Common::Callback<UI_Specify_Item&>;

    void InitItem(Engine::Canvas* itemCanvas) { m_ItemCanvas = itemCanvas; }
    // The event forms; callbacks a form does not name keep their values, those it clears are noted.
    /// Clears enter, exit and scroll.
    void InitItemEvent(LongPressCallback longPressEvent, PointerCallback clickEvent, PointerCallback begainDrag,
                       PointerCallback dragEvent, PointerCallback endDragEvent, bool hasTips);
    /// Clears scroll.
    void InitItemEvent(PointerCallback clickEvent, PointerCallback enterEvent, PointerCallback exitEvent, bool hasTips);
    /// Clears enter, exit and scroll; tooltip off.
    void InitItemEvent(LongPressCallback longPressEvent, PointerCallback clickEvent, PointerCallback dobbleClick,
                       PointerCallback begainDrag, PointerCallback dragEvent, PointerCallback endDragEvent);
    /// Clears enter, exit and scroll; tooltip off.
    void InitItemEvent(PointerCallback clickEvent, PointerCallback pointDown, PointerCallback pointUp,
                       PointerCallback dobbleClick, PointerCallback dragEvent, PointerCallback endDragEvent);
    /// Clears scroll; tooltip on.
    void InitItemEvent(PointerCallback clickEvent, PointerCallback enterEvent, PointerCallback exitEvent);
    /// Tooltip on.
    void InitItemEvent(PointerCallback clickEvent, PointerCallback enterEvent, PointerCallback exitEvent,
                       PointerCallback scrollEvent);
    void InitItemEvent(PointerCallback clickEvent, PointerCallback enterEvent, PointerCallback exitEvent,
                       PointerCallback scrollEvent, bool hasTips);

    /// Shows an item: its icon once the atlas is in, and its count when the item stacks (always, as the
    /// infinite sign, for endless ammunition).
    virtual void RefreshItem(std::int32_t itemId, std::uint16_t itemNum);
    void RefreshItem(std::int32_t itemId) { RefreshItem(itemId, 0); }
    /// A server stack: its item and count, and the stack itself for the tooltip. Null changes nothing.
    void RefreshItem(const ItemMsgInfo* item);
    /// Empties the slot: icon and count hidden, sprite destroyed, atlas released, tooltip hidden.
    virtual void DestroyItem();
    virtual void OnShowTips();
    void OnHideTips();
    void RefreshItemIcon(UIEx::UIAtlas* atlas, const std::string& iconName);
    void RefreshItemIconNativeSize(UIEx::UIAtlas* atlas, const std::string& iconName);

    void OnClickEvent(PointerEventData& data);
    void OnPointerEnter(PointerEventData& data);
    void OnPointerExit(PointerEventData& data);
    void OnPointScrollEvent(PointerEventData& data);
    void OnPointerDown(PointerEventData& data);
    void OnPointerUp(PointerEventData& data);
    void OnDobbleClick(PointerEventData& data);
    void OnBegainDragEvent(PointerEventData& data);
    void OnDragEvent(PointerEventData& data);
    void OnEndDragEvent(PointerEventData& data);
    void OnCallBackLoad(std::string atlasName);

    const ItemInfo* CurItemInfo() const { return m_CurItemInfo; }
    void SetCurItemInfo(const ItemInfo* info) { m_CurItemInfo = info; }
    const ItemMsgInfo* CurItemMsgInfo() const { return m_CurItemMsgInfo ? &*m_CurItemMsgInfo : nullptr; }
    void SetCurItemMsgInfo(const ItemMsgInfo* info) {
        m_CurItemMsgInfo = info ? std::optional<ItemMsgInfo>(*info) : std::nullopt;
    }
    std::uint16_t ItemNum() const { return m_ItemNum; }
    Engine::Canvas* Canvas() const { return m_ItemCanvas.Get(); }
    bool NagtiveSize() const { return m_NagtiveSize; }
    void SetNagtiveSize(bool on) { m_NagtiveSize = on; }
    bool HasTips() const { return m_HasTips; }
    Engine::Image* Icon() const { return m_Icon.Get(); }
    Engine::Text* NumTxt() const { return m_NumTxt.Get(); }
    /// The sprite shown now, owned by the slot.
    const Engine::Sprite* IconSprite() const { return m_IconSprite.get(); }
    /// Whether the slot holds a reference of its item's atlas.
    bool HoldsAtlas() const { return !m_strHeldAtlas.empty(); }

    static void DescribeFields(Engine::FieldList<UI_Specify_Item>& f) { DescribeSpecifyFields(f); }

protected:
    template <class T>
    static void DescribeSpecifyFields(Engine::FieldList<T>& f) {
        f.Add("m_Icon", static_cast<Engine::Ref<Engine::Image> T::*>(&T::m_Icon), Engine::Need::Required)
            .Add("m_NumTxt", static_cast<Engine::Ref<Engine::Text> T::*>(&T::m_NumTxt))
            .Add("m_HasTips", static_cast<bool T::*>(&T::m_HasTips))
            .Add("m_durationThreshold", static_cast<float T::*>(&T::m_durationThreshold))
            .Add("m_NagtiveSize", static_cast<bool T::*>(&T::m_NagtiveSize));
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    /// A slot hidden while pressed never hears the finger lift: its press ends here, so showing it again later
    /// does not fire a long press.
    void OnDisable() override;
    void OnDestroy() override;

    Engine::Ref<Engine::Image> m_Icon;
    Engine::Ref<Engine::Text> m_NumTxt;
    const ItemInfo* m_CurItemInfo = nullptr;
    std::uint16_t m_ItemNum = 0;
    std::optional<ItemMsgInfo> m_CurItemMsgInfo;
    PointerCallback m_OnClickEvent, m_OnPointEnter, m_OnPointExit, m_OnPointScrollEvent, m_OnPointDown, m_OnPointUp,
        m_OnDobbleClick, m_OnBegainDragEvent, m_OnDragEvent, m_OnEndDragEvent;
    LongPressCallback m_OnLongPressEvent;
    Engine::Ref<Engine::Canvas> m_ItemCanvas;
    bool m_HasTips = true;
    bool m_IsPointEnter = false;
    float m_durationThreshold = LONG_PRESS_SECONDS;
    bool m_isPointerDown = false;
    bool m_isLongPressed = false;
    double m_ntimePressStarted = 0;
    bool m_NagtiveSize = false;

private:
    Common::Callback<std::string> LoadCallback() {
        return Common::Callback<std::string>::Bind(this, &UI_Specify_Item::OnCallBackLoad);
    }
    /// Drops the shown sprite and makes atlasName the one atlas the slot holds (none for empty).
    void HoldAtlas(const std::string& atlasName);
    /// Gives back the shown sprite and the atlas reference of the current row.
    void ReleaseIcon();

    std::unique_ptr<Engine::Sprite> m_IconSprite;
    std::string m_strHeldAtlas;  // the atlas this slot holds a reference of, empty for none
};

class UI_UseItemTip_Item : public UI_Specify_Item {
public:
    using GetMoreCallback = Common::Callback<std::int32_t>;

    void InitItem(Engine::Canvas* itemCanvas, GetMoreCallback getMoreCb) {
        UI_Specify_Item::InitItem(itemCanvas);
        m_GetMoreCb = std::move(getMoreCb);
    }
    /// Shows the item with how many the bags hold against needCount.
    void RefreshItem(std::int32_t itemId, std::int32_t needCount);
    using UI_Specify_Item::RefreshItem;
    void OnGetMoreBtnClick();
    void DestroyItem() override;
    bool Enough() const { return m_IsEnough; }
    Engine::Text* NeedNumTxt() const { return m_NeedNumTxt.Get(); }

    static void DescribeFields(Engine::FieldList<UI_UseItemTip_Item>& f);

protected:
    void Awake() override;

    Engine::Ref<Engine::Text> m_NeedNumTxt;
    Engine::Ref<Engine::Button> m_GetMoreBtn;
    GetMoreCallback m_GetMoreCb;
    bool m_IsEnough = false;
};

/// A slider grid's page cell around an item slot. The grid's parameters are the scroll callback (a
/// PointerCallback) and the slot's canvas (an Engine::Canvas*); its list entries are item rows (const ItemInfo*).
class UI_Specify_SliderItem : public UI_SliderGrid_Item {
public:
    void InitItem(std::int32_t gridIndex, const std::vector<std::any>& paramList) override;
    /// Shows the row's item with no count; anything but a row changes nothing.
    void RefreshItem(const std::any& item) override;
    void DestroyItem() override;
    void OnScrollEvent(PointerEventData& data) { m_OnScrollEvent(data); }

    std::int32_t GridIndex() const { return m_GridId; }
    UI_Specify_Item* SpecifyItem() const { return m_SpecifyItem.Get(); }

    static void DescribeFields(Engine::FieldList<UI_Specify_SliderItem>& f);

protected:
    void Awake() override;

    Engine::Ref<UI_Specify_Item> m_SpecifyItem;
    std::int32_t m_GridId = 0;
    PointerCallback m_OnScrollEvent;
};

class UI_Skill_Item : public Engine::Component {
public:
    using LongPressCallback = Common::Callback<UI_Skill_Item&>;
    using SkillInfo = Data::Skill::SkillInfo;

    void InitItem(Engine::Canvas* itemCanvas, LongPressCallback longPressEvent, PointerCallback begainDragEvent,
                  PointerCallback dragEvent, PointerCallback endDragEvent);
    virtual void RefreshItem(std::int32_t skillId);
    void SetIconSprite(std::string atlasName);
    virtual void DestroyItem();
    bool Active() const { return m_IsActive; }
    void SetActive(bool active);
    const SkillInfo* CurSkillInfo() const { return m_CurSkillInfo; }
    const Engine::Sprite* IconSprite() const { return m_IconSprite.get(); }
    Engine::Image* SkillIcon() const { return m_SkillIcon.Get(); }

    void OnBegainDragEvent(PointerEventData& data) { m_OnBegainDragEvent(data); }
    void OnDragEvent(PointerEventData& data) { m_OnDragEvent(data); }
    void OnEndDragEvent(PointerEventData& data) { m_OnEndDragEvent(data); }

    static void DescribeFields(Engine::FieldList<UI_Skill_Item>& f);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    Engine::Ref<Engine::Image> m_SkillIcon;

private:
    Common::Callback<std::string> LoadCallback() {
        return Common::Callback<std::string>::Bind(this, &UI_Skill_Item::SetIconSprite);
    }

    std::int32_t m_SkillId = 0;
    const SkillInfo* m_CurSkillInfo = nullptr;
    bool m_IsActive = false;
    float m_durationThreshold = LONG_PRESS_SECONDS;
    // No pointer-down source arms the long press of a skill slot; the timer is kept for slots that add one.
    bool m_isPointerDown = false;
    bool m_isLongPressed = false;
    double m_ntimePressStarted = 0;
    Engine::Ref<UIEx::UIAtlas> m_CurAtlas;
    Engine::Ref<Engine::Canvas> m_ItemCanvas;
    PointerCallback m_OnBegainDragEvent, m_OnDragEvent, m_OnEndDragEvent;
    LongPressCallback m_OnLongPressEvent;
    std::unique_ptr<Engine::Sprite> m_IconSprite;
    std::string m_strHeldAtlas;
};

}  // namespace Korvane::Qev::UIStructure::Grid
