// The pieces of the dungeon entrance: the column of copy types (chapters) with its header, one chapter entry,
// one stage on the chapter picture with its state, effects and badges, and one recommended award slot. Each is a
// component of the entrance's scene or of a template the entrance instantiates; the window owns them all.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/events/callback.h"
#include "engine/animation/animator.h"
#include "engine/assets/template.h"
#include "engine/scene/component_type.h"
#include "engine/tasks/task.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/text.h"
#include "resources/data/adventure_data_mgr.h"
#include "ui/core/ui_event_listener.h"
#include "ui/widgets/ui_specify_item.h"

namespace Korvane::Qev::UIStructure {

using CopyRelationInfo = Data::Adventure::CopyRelationInfo;
using AdventureInfo = Data::Adventure::AdventureInfo;
using AdventurAwardItem = Data::Adventure::AdventurAwardItem;

/// The begin-drag, drag and end-drag that an entry of a scrolling list hands on to the list's scroll view, so a
/// drag that starts on an entry scrolls the list. Entries hold one and hook it on their own object.
class ForwardedDrags {
public:
    void Set(PointerCallback beginDrag, PointerCallback drag, PointerCallback endDrag) {
        m_OnBeginDrag = std::move(beginDrag);
        m_OnDrag = std::move(drag);
        m_OnEndDrag = std::move(endDrag);
    }
    void Hook(UIEventListener& listener);
    void OnBeginDrag(PointerEventData& data) { m_OnBeginDrag(data); }
    void OnDrag(PointerEventData& data) { m_OnDrag(data); }
    void OnEndDrag(PointerEventData& data) { m_OnEndDrag(data); }

private:
    PointerCallback m_OnBeginDrag, m_OnDrag, m_OnEndDrag;
};

/// How a stage shows on the chapter picture.
enum class UICopyState : std::uint8_t { unopen = 0, curtaget = 1, hasover = 2 };

/// The header above the chapter column; only its selection mark changes.
class UI_CopyEntrance_CopyLandItem : public Engine::Component {
public:
    void SetSelected(bool selected);
    static void DescribeFields(Engine::FieldList<UI_CopyEntrance_CopyLandItem>& f);

private:
    Engine::Ref<Engine::GameObject> m_objSelected;
};

class UI_CopyEntrance_CopyTypeItem : public Engine::Component {
public:
    using ClickCallback = Common::Callback<UI_CopyEntrance_CopyTypeItem&>;

    void InitItem(ClickCallback clickEvent, PointerCallback beginDrag, PointerCallback drag, PointerCallback endDrag);
    void RefreshItem(std::uint8_t copyTypeId, const std::string& copyTypeName);
    void ShowDefault();
    void ShowSelected();
    void OnClickEvent(PointerEventData& data);

    std::uint8_t CopyTypeId() const { return m_CopyTypeId; }
    bool IsSelectedShown() const;

    static void DescribeFields(Engine::FieldList<UI_CopyEntrance_CopyTypeItem>& f);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::GameObject> m_objDefault;
    Engine::Ref<Engine::Text> m_textDefaultName;
    Engine::Ref<Engine::GameObject> m_objSelected;
    Engine::Ref<Engine::Text> m_textSelectedName;

    ClickCallback m_OnClickEvent;
    ForwardedDrags m_Drags;
    std::uint8_t m_CopyTypeId = 0;
};

/// The chapter column: one entry per copy type, pooled, with the target chapter selected on building.
class UI_CopyEntrance_CopyLandCtrl : public Engine::Component {
public:
    using ClickCallback = UI_CopyEntrance_CopyTypeItem::ClickCallback;
    /// More types than this make the column scroll.
    static constexpr std::size_t SCROLL_LIMIT = 8;

    void InitCtrl(ClickCallback clickEvent);
    /// Selects (and clicks) the last entry with that id; without one, clicks the selected entry again.
    void SelectCopyTypeItem(std::uint8_t copyTypeId);
    void DestroyCtrl();

    const std::vector<UI_CopyEntrance_CopyTypeItem*>& CopyTypeList() const { return m_CopyTypeList; }
    UI_CopyEntrance_CopyTypeItem* CurSelectItem() const { return m_CurSelectItem; }
    std::uint8_t CurTargetCopyTypeId() const { return m_CurTargetCopyTypeId; }

    static void DescribeFields(Engine::FieldList<UI_CopyEntrance_CopyLandCtrl>& f);

private:
    void OnItemClick(UI_CopyEntrance_CopyTypeItem& item);
    UI_CopyEntrance_CopyTypeItem* TakeItem();
    Engine::Task<> WaitSelectItem();

    Engine::Ref<UI_CopyEntrance_CopyLandItem> m_CopyLand;
    Engine::Ref<Engine::Template> m_ItemTemplate;
    Engine::Ref<Engine::RectTransform> m_ParentRect;
    Engine::Ref<Engine::ScrollRect> m_ScrollRect;

    std::deque<UI_CopyEntrance_CopyTypeItem*> m_FreeItemList;
    std::vector<UI_CopyEntrance_CopyTypeItem*> m_CopyTypeList;
    UI_CopyEntrance_CopyTypeItem* m_CurSelectItem = nullptr;
    ClickCallback m_ClickItemEvent;
    std::uint8_t m_CurTargetCopyTypeId = 0;
    std::uint8_t m_CurTargetParam = 0;
};

/// One stage on the chapter picture. Its animator plays the finish effect ("IsFinish") and the unlock effect
/// ("IsOpen"); an effect ends when its state nears its end.
class UI_CopyEntrance_Item : public Engine::Component {
public:
    using ClickCallback = Common::Callback<UI_CopyEntrance_Item&>;
    using EffectCallback = std::function<void()>;
    static constexpr std::string_view FINISH_PARAM = "IsFinish";
    static constexpr std::string_view OPEN_PARAM = "IsOpen";
    /// An effect ends once less than this share of its state is left.
    static constexpr float EFFECT_END_LEFT = 0.1f;
    static constexpr std::string_view UNLOCK_TEXT = "{0}级解锁";

    void InitItem(const CopyRelationInfo& info, const AdventureInfo* row, ClickCallback clickEvent, bool locked);
    void RefreshItem(UICopyState state);
    void SetWeaponAwardActive(bool active);
    void ShowFinishEffect(EffectCallback cb);
    void ShowUnlockEffect(EffectCallback cb);
    void EndEffect();
    void SetSelected(bool selected);
    void DestoryState();
    void DestroyItem();
    void OnClickEvent(PointerEventData& data);

    const std::optional<CopyRelationInfo>& CurCopyRelationInfo() const { return m_CurCopyRelationInfo; }
    UICopyState CurUICopyState() const { return m_UICopyState; }
    bool HasWeaponAward() const { return m_HasWeaponAward; }
    bool IsLockedByLv() const { return m_IsLockedByLv; }
    const std::string& CurEffectCtrName() const { return m_CurEffectCtrName; }
    bool IsSelected() const;

    static void DescribeFields(Engine::FieldList<UI_CopyEntrance_Item>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowEffect(std::string_view param, EffectCallback cb);

    Engine::Ref<Engine::Text> m_textCopyName;
    Engine::Ref<Engine::Text> m_NameOutLine;
    Engine::Ref<Engine::GameObject> m_objTarget;
    Engine::Ref<Engine::GameObject> m_objUnopen;
    Engine::Ref<Engine::GameObject> m_objOver;
    Engine::Ref<Engine::GameObject> m_objCurSelected;
    Engine::Ref<Engine::Animator> m_transAnimator;
    Engine::Ref<Engine::GameObject> m_UnlcokLvObj;
    Engine::Ref<Engine::Text> m_UnlockLVTxt;
    Engine::Ref<Engine::GameObject> m_WeaponAwardObj;
    Engine::Ref<Grid::UI_Specify_Item> m_AwardIcon;
    Engine::Ref<Engine::Image> m_UnopenImage;
    Engine::Ref<Engine::Image> m_TargetImage;
    Engine::Ref<Engine::GameObject> m_GouObj;
    Engine::Ref<Engine::Image> m_GouImage;

    std::optional<CopyRelationInfo> m_CurCopyRelationInfo;
    ClickCallback m_ClickEvent;
    UICopyState m_UICopyState = UICopyState::unopen;
    std::string m_CurEffectCtrName;
    EffectCallback m_EffectCb;
    bool m_HasWeaponAward = false;
    bool m_IsLockedByLv = false;
};

/// One recommended award: the item and its count as the table writes it.
class UI_CopyEntrance_AwardItem : public Engine::Component {
public:
    void InitItem(Engine::Canvas* canvas, PointerCallback beginDrag, PointerCallback drag, PointerCallback endDrag);
    void RefreshItem(const AdventurAwardItem& award);
    void DestroyItem();
    Grid::UI_Specify_Item* AwardItem() const { return m_AwardItem.Get(); }

    static void DescribeFields(Engine::FieldList<UI_CopyEntrance_AwardItem>& f);

private:
    Engine::Ref<Grid::UI_Specify_Item> m_AwardItem;
    Engine::Ref<Engine::Text> m_StrNum;
};

/// Builds a stage's animator: a resting state and the two effect states, each entered when its bool is set and
/// held at its last frame.
class UI_CopyEntrance_StageAnimation : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<UI_CopyEntrance_StageAnimation>& f);
    float m_Length = 0.6f;  // seconds of each effect

protected:
    void Awake() override;
};

}  // namespace Korvane::Qev::UIStructure
