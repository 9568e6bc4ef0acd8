/*
 * Builds the pooled chapter column and drives the stages on the chapter picture, their badges and
 * their two animated effects. The column works out the target chapter from the player's progress,
 * fills its entries from a free list or a template, and passes every selection, by click or by
 * code, through OnItemClick to the owner's callback. A stage is filled by InitItem and given its
 * look by RefreshItem, which only switches looks on, so DestoryState or DestroyItem has to run
 * between two looks. Effects depend on two shared parameter names: the stage animation builds a
 * controller around them, ShowEffect sets one, and Update polls the animator and runs the callback
 * near the end.
 */
#include "windows/copy_entrance/ui_copy_entrance_items.h"

#include <fmt/format.h>

#include "core/log/debug_ex.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_curve.h"
#include "engine/scene/game_object.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "resources/data/static_data.h"

namespace Korvane::Qev::UIStructure {

namespace {

// An unset reference is skipped, so callers can pass optional fields such as m_GouObj without a
// check of their own.
void Show(const Engine::Ref<Engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Undoes the scale that an effect's curves leave on an object when the effect is cut before its
// last key.
void ScaleOne(const Engine::Ref<Engine::GameObject>& go) {
    if (go) go->GetTransform().SetLocalScale({1, 1, 1});
}

/// Puts a fresh copy or a reused pool entry at the origin of its parent, unturned and unscaled.
void PlaceAtOrigin(Engine::GameObject& go, Engine::Vec3 position = {0, 0, 0}) {
    Engine::Transform& t = go.GetTransform();
    t.SetLocalPositionAndRotation(position, Engine::Quat{1, 0, 0, 0});
    t.SetLocalScale({1, 1, 1});
    if (auto* rect = go.GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition({position.x, position.y});
}

/// The copy type the player aims at: the type of its progress, or the next type once every stage is passed.
std::uint8_t TargetCopyType() {
    // Gives 0 while there is no main player or it has no attributes yet.
    const auto* player = Logic::Player::PlayerLogic::GetMainPlayer();
    if (!player || !player->RoleAttr()) return 0;
    const auto& attr = *player->RoleAttr();
    const auto& mgr = Data::StaticData::AdventureMgr();
    std::uint8_t type = attr.CopyTypeId();
    // CopyIndex equal to the number of stages means the type is finished. With 10 stages in type
    // 3, index 9 stays at 3 and index 10 gives 4, but only if type 4 has stages; after the last
    // type the result stays 3. A type without stages counts as finished at index 0.
    if (mgr.GetCopyRelationInfoList(type).size() == attr.CopyIndex() &&
        !mgr.GetCopyRelationInfoList(static_cast<std::uint8_t>(type + 1)).empty())
        ++type;
    return type;
}

}  // namespace

// ---- list entries

void ForwardedDrags::Hook(UIEventListener& listener) {
    // The listener is bound to this object and not to the callbacks it holds, so Set may come
    // later or be repeated without hooking again. Hook once per listener, and keep this object at
    // its address while the listener can still fire.
    listener.onBeginDrag += PointerCallback::Bind(this, &ForwardedDrags::OnBeginDrag);
    listener.onDrag += PointerCallback::Bind(this, &ForwardedDrags::OnDrag);
    listener.onEndDrag += PointerCallback::Bind(this, &ForwardedDrags::OnEndDrag);
}

// ---- land header

void UI_CopyEntrance_CopyLandItem::DescribeFields(Engine::FieldList<UI_CopyEntrance_CopyLandItem>& f) {
    f.Add("m_objSelected", &UI_CopyEntrance_CopyLandItem::m_objSelected, Engine::Need::Required);
}

void UI_CopyEntrance_CopyLandItem::SetSelected(bool selected) { Show(m_objSelected, selected); }

// ---- copy type entry

void UI_CopyEntrance_CopyTypeItem::DescribeFields(Engine::FieldList<UI_CopyEntrance_CopyTypeItem>& f) {
    f.Add("m_objDefault", &UI_CopyEntrance_CopyTypeItem::m_objDefault, Engine::Need::Required)
        .Add("m_textDefaultName", &UI_CopyEntrance_CopyTypeItem::m_textDefaultName, Engine::Need::Required)
        .Add("m_objSelected", &UI_CopyEntrance_CopyTypeItem::m_objSelected, Engine::Need::Required)
        .Add("m_textSelectedName", &UI_CopyEntrance_CopyTypeItem::m_textSelectedName, Engine::Need::Required);
}

// Handlers are hooked here because InitItem runs again each time the pool reuses the entry, and
// hooking there would add the handlers once more per use.
void UI_CopyEntrance_CopyTypeItem::Awake() {
    UIEventListener& listener = UIEventListener::Get(GetGameObject());
    listener.onClick += PointerCallback::Bind(this, &UI_CopyEntrance_CopyTypeItem::OnClickEvent);
    m_Drags.Hook(listener);
    ShowDefault();
}

void UI_CopyEntrance_CopyTypeItem::InitItem(ClickCallback clickEvent, PointerCallback beginDrag, PointerCallback drag,
                                            PointerCallback endDrag) {
    m_OnClickEvent = std::move(clickEvent);
    m_Drags.Set(std::move(beginDrag), std::move(drag), std::move(endDrag));
}

void UI_CopyEntrance_CopyTypeItem::RefreshItem(std::uint8_t copyTypeId, const std::string& copyTypeName) {
    m_CopyTypeId = copyTypeId;
    // Named after its chapter, so each entry of the column has a path of its own.
    GetGameObject().SetName("Type" + std::to_string(copyTypeId));
    // Both looks carry the name, since ShowDefault and ShowSelected merely swap which of the two
    // is visible.
    if (m_textDefaultName) m_textDefaultName->SetText(copyTypeName);
    if (m_textSelectedName) m_textSelectedName->SetText(copyTypeName);
}

void UI_CopyEntrance_CopyTypeItem::ShowDefault() {
    Show(m_objDefault, true);
    Show(m_objSelected, false);
}

void UI_CopyEntrance_CopyTypeItem::ShowSelected() {
    Show(m_objDefault, false);
    Show(m_objSelected, true);
}

// Reads the look itself, not the column's current selection; an entry whose parent is hidden can
// still report true.
bool UI_CopyEntrance_CopyTypeItem::IsSelectedShown() const { return m_objSelected && m_objSelected->ActiveSelf(); }

void UI_CopyEntrance_CopyTypeItem::OnClickEvent(PointerEventData& /*data*/) {
    // The callback runs before the look changes, so if it puts entries back to their default look,
    // the clicked one still ends up selected.
    m_OnClickEvent(*this);
    ShowSelected();
}

// ---- copy type column

void UI_CopyEntrance_CopyLandCtrl::DescribeFields(Engine::FieldList<UI_CopyEntrance_CopyLandCtrl>& f) {
    f.Add("m_CopyLand", &UI_CopyEntrance_CopyLandCtrl::m_CopyLand, Engine::Need::Required)
        .Add("m_ItemTemplate", &UI_CopyEntrance_CopyLandCtrl::m_ItemTemplate, Engine::Need::Required)
        .Add("m_ParentRect", &UI_CopyEntrance_CopyLandCtrl::m_ParentRect, Engine::Need::Required)
        .Add("m_ScrollRect", &UI_CopyEntrance_CopyLandCtrl::m_ScrollRect, Engine::Need::Required);
}

// Run DestroyCtrl before building a second time: entries are appended to m_CopyTypeList, and
// nothing but DestroyCtrl empties it.
void UI_CopyEntrance_CopyLandCtrl::InitCtrl(ClickCallback clickEvent) {
    m_ClickItemEvent = std::move(clickEvent);
    if (m_CopyLand) m_CopyLand->SetSelected(true);
    m_CurTargetCopyTypeId = TargetCopyType();
    const auto* player = Logic::Player::PlayerLogic::GetMainPlayer();
    m_CurTargetParam = player && player->RoleAttr() ? player->RoleAttr()->CopyIndex() : 0;

    Engine::ScrollRect* scroll = m_ScrollRect.Get();
    const auto types = Data::StaticData::AdventureMgr().GetDicCopyType();
    for (const auto& [typeId, typeName] : types) {
        UI_CopyEntrance_CopyTypeItem* item = TakeItem();
        if (!item) continue;
        // Clicks pass through OnItemClick so that m_CurSelectItem is already right when the owner
        // hears of them. The drags go straight to the scroll view; without one they are left
        // empty.
        item->InitItem(ClickCallback::Bind(this, &UI_CopyEntrance_CopyLandCtrl::OnItemClick),
                       scroll ? PointerCallback::Bind(scroll, &Engine::ScrollRect::OnBeginDrag) : PointerCallback{},
                       scroll ? PointerCallback::Bind(scroll, &Engine::ScrollRect::OnDrag) : PointerCallback{},
                       scroll ? PointerCallback::Bind(scroll, &Engine::ScrollRect::OnEndDrag) : PointerCallback{});
        item->RefreshItem(typeId, typeName);
        m_CopyTypeList.push_back(item);
        // The owner's callback runs here in the middle of the loop, when CopyTypeList holds the
        // entries up to the target and none after it. If the target type is not among the types,
        // nothing is selected and the callback does not run.
        if (typeId == m_CurTargetCopyTypeId) {
            item->ShowSelected();
            OnItemClick(*item);
        }
    }
    // Eight entries leave scrolling off; the ninth turns it on and makes centring the selection
    // worthwhile.
    const bool scrolls = m_CopyTypeList.size() > SCROLL_LIMIT;
    if (scroll) scroll->SetEnabled(scrolls);
    if (scrolls) {
        // A wait left from an earlier build is stopped first, so two of them never move the
        // content in turn.
        StopTask("WaitSelectItem");
        StartTask(WaitSelectItem(), "WaitSelectItem");
    }
}

UI_CopyEntrance_CopyTypeItem* UI_CopyEntrance_CopyLandCtrl::TakeItem() {
    // Entries are taken from the front and released to the back, so a column released as A, B, C
    // is handed out again as A, B, C. That matters because a reused entry keeps its place under
    // the parent; nothing here reorders it.
    if (!m_FreeItemList.empty()) {
        UI_CopyEntrance_CopyTypeItem* item = m_FreeItemList.front();
        m_FreeItemList.pop_front();
        item->GetGameObject().SetActive(true);
        return item;
    }
    // On null, here or from a copy without the component, InitCtrl leaves that type out of the
    // column and goes on with the next.
    if (!m_ItemTemplate || !m_ParentRect) return nullptr;
    Engine::GameObject* go = m_ItemTemplate->Instantiate(m_ParentRect->GetGameObject().GetTransform());
    if (!go) {
        Common::DebugEx::LogError("UI_CopyEntrance_CopyLandCtrl cannot make a copy type item: " +
                                  m_ItemTemplate->Error());
        return nullptr;
    }
    PlaceAtOrigin(*go);
    return go->GetComponent<UI_CopyEntrance_CopyTypeItem>();
}

Engine::Task<> UI_CopyEntrance_CopyLandCtrl::WaitSelectItem() {
    // The entries were created or reactivated just before this task started, so their positions
    // are read at the end of the frame and not at once.
    co_await Engine::EndOfFrame{};
    // The column may have been emptied during the wait, so the selection is checked after it.
    if (!m_CurSelectItem || !m_ScrollRect) co_return;
    Engine::RectTransform* content = m_ScrollRect->Content();
    auto* view = m_ScrollRect->GetComponent<Engine::RectTransform>();
    auto* itemRect = m_CurSelectItem->GetComponent<Engine::RectTransform>();
    if (!content || !view || !itemRect) co_return;
    // Brings the selected entry to the middle of the viewport, measured in the content's own units.
    const Engine::Vec3 delta = view->WorldCenter() - itemRect->WorldCenter();
    // World distance is divided by the content's total scale to get content units: a delta of 50
    // at scale 0.5 moves the content by 100. A scale of 0 gives no movement instead of a division
    // by zero.
    const Engine::Vec3 scale = content->GetGameObject().GetTransform().LossyScale();
    Engine::Vec2 pos = content->AnchoredPosition();
    pos.x += scale.x != 0 ? delta.x / scale.x : 0;
    pos.y += scale.y != 0 ? delta.y / scale.y : 0;
    // The column moves vertically only, so x is pinned to 0 whatever the centring gave. The new
    // position is not clamped to the scroll range here.
    pos.x = 0;
    content->SetAnchoredPosition(pos);
}

void UI_CopyEntrance_CopyLandCtrl::OnItemClick(UI_CopyEntrance_CopyTypeItem& item) {
    // Stored before the callback, which can therefore read CurSelectItem and get the new entry.
    m_CurSelectItem = &item;
    m_ClickItemEvent(item);
}

// Ends in OnItemClick, so calling this from inside the click callback would run that callback
// again, without end unless the callback guards against it.
void UI_CopyEntrance_CopyLandCtrl::SelectCopyTypeItem(std::uint8_t copyTypeId) {
    // The old entry loses its selected look before the search; if the id is not found, the same
    // entry is picked below and gets the look back.
    if (m_CurSelectItem) m_CurSelectItem->ShowDefault();
    UI_CopyEntrance_CopyTypeItem* found = nullptr;
    // The loop does not stop at a match, which is why the last of several entries with the same id
    // wins.
    for (UI_CopyEntrance_CopyTypeItem* item : m_CopyTypeList)
        if (item->CopyTypeId() == copyTypeId) found = item;
    if (!found) {
        if (!m_CurSelectItem) {
            Common::DebugEx::LogError("UI_CopyEntrance_CopyLandCtrl SelectCopyTypeItem, id not in list, id= " +
                                      std::to_string(copyTypeId));
            return;
        }
        found = m_CurSelectItem;
    }
    found->ShowSelected();
    OnItemClick(*found);
}

// Entries are hidden and kept for TakeItem, not destroyed, so a pointer to one stays usable but
// may soon stand for another chapter.
void UI_CopyEntrance_CopyLandCtrl::DestroyCtrl() {
    for (UI_CopyEntrance_CopyTypeItem* item : m_CopyTypeList) {
        // Awake, which sets the first look, does not run again for a reused entry, so the look is
        // reset on release.
        item->ShowDefault();
        item->GetGameObject().SetActive(false);
        m_FreeItemList.push_back(item);
    }
    m_CopyTypeList.clear();
    // Without this, SelectCopyTypeItem could fall back to an entry that is already in the pool.
    m_CurSelectItem = nullptr;
    StopTask("WaitSelectItem");
}

// ---- stage on the chapter picture

void UI_CopyEntrance_Item::DescribeFields(Engine::FieldList<UI_CopyEntrance_Item>& f) {
    // The fields not marked Required are used by EndEffect alone, which checks each before
    // resetting it.
    f.Add("m_textCopyName", &UI_CopyEntrance_Item::m_textCopyName, Engine::Need::Required)
        .Add("m_NameOutLine", &UI_CopyEntrance_Item::m_NameOutLine)
        .Add("m_objTarget", &UI_CopyEntrance_Item::m_objTarget, Engine::Need::Required)
        .Add("m_objUnopen", &UI_CopyEntrance_Item::m_objUnopen, Engine::Need::Required)
        .Add("m_objOver", &UI_CopyEntrance_Item::m_objOver, Engine::Need::Required)
        .Add("m_objCurSelected", &UI_CopyEntrance_Item::m_objCurSelected, Engine::Need::Required)
        .Add("m_transAnimator", &UI_CopyEntrance_Item::m_transAnimator, Engine::Need::Required)
        .Add("m_UnlcokLvObj", &UI_CopyEntrance_Item::m_UnlcokLvObj, Engine::Need::Required)
        .Add("m_UnlockLVTxt", &UI_CopyEntrance_Item::m_UnlockLVTxt, Engine::Need::Required)
        .Add("m_WeaponAwardObj", &UI_CopyEntrance_Item::m_WeaponAwardObj, Engine::Need::Required)
        .Add("m_AwardIcon", &UI_CopyEntrance_Item::m_AwardIcon, Engine::Need::Required)
        .Add("m_UnopenImage", &UI_CopyEntrance_Item::m_UnopenImage)
        .Add("m_TargetImage", &UI_CopyEntrance_Item::m_TargetImage)
        .Add("m_GouObj", &UI_CopyEntrance_Item::m_GouObj)
        .Add("m_GouImage", &UI_CopyEntrance_Item::m_GouImage);
}

void UI_CopyEntrance_Item::Awake() {
    UIEventListener::Get(GetGameObject()).onClick += PointerCallback::Bind(this, &UI_CopyEntrance_Item::OnClickEvent);
    // The animator stays off except during an effect, so it does not write over the looks that
    // RefreshItem sets.
    if (m_transAnimator) m_transAnimator->SetEnabled(false);
}

void UI_CopyEntrance_Item::InitItem(const CopyRelationInfo& info, const AdventureInfo* row, ClickCallback clickEvent,
                                    bool locked) {
    m_CurCopyRelationInfo = info;
    m_ClickEvent = std::move(clickEvent);
    GetGameObject().SetName("Stage" + std::to_string(info.Param1));
    // Cleared first because a reused item may still carry the award flag of its previous stage.
    // The badge stays hidden even when an award is found below; SetWeaponAwardActive shows it.
    m_HasWeaponAward = false;
    Show(m_WeaponAwardObj, false);
    if (row) {
        if (m_textCopyName) m_textCopyName->SetText(row->AdventureName);
        if (locked) {
            // The pattern is handed over as a runtime string, so a bad placeholder would show up
            // when it runs and not when it is built. A least level of 30 gives "30级解锁".
            if (m_UnlockLVTxt)
                m_UnlockLVTxt->SetText(fmt::format(fmt::runtime(std::string(UNLOCK_TEXT)), row->EnterLeastLevel));
            Show(m_UnlcokLvObj, true);
        } else {
            Show(m_UnlcokLvObj, false);
        }
        // An item id of 0 means the stage has no such award.
        if (row->EffectAwardItemId != 0) {
            m_HasWeaponAward = true;
            if (m_AwardIcon) m_AwardIcon->RefreshItem(row->EffectAwardItemId);
        }
    }
    m_IsLockedByLv = locked;
}

// Switches one look on and none off. Going from unopen to curtaget without DestoryState in between
// would leave both visible.
void UI_CopyEntrance_Item::RefreshItem(UICopyState state) {
    m_UICopyState = state;
    switch (state) {
        case UICopyState::hasover:
            Show(m_objOver, true);
            break;
        case UICopyState::curtaget:
            Show(m_objTarget, true);
            break;
        case UICopyState::unopen:
            Show(m_objUnopen, true);
            break;
    }
}

void UI_CopyEntrance_Item::SetWeaponAwardActive(bool /*active*/) {
    if (m_HasWeaponAward) Show(m_WeaponAwardObj, true);
}

void UI_CopyEntrance_Item::ShowFinishEffect(EffectCallback cb) { ShowEffect(FINISH_PARAM, std::move(cb)); }

void UI_CopyEntrance_Item::ShowUnlockEffect(EffectCallback cb) { ShowEffect(OPEN_PARAM, std::move(cb)); }

void UI_CopyEntrance_Item::ShowEffect(std::string_view param, EffectCallback cb) {
    // Must come before the new name and callback are stored, because EndEffect clears both. An
    // effect that is still running is cut off here and its callback is dropped without being
    // called.
    EndEffect();
    m_EffectCb = std::move(cb);
    m_CurEffectCtrName = std::string(param);
    // With no animator the effect is recorded but not played, and Update does not reach the
    // callback.
    if (!m_transAnimator) return;
    // Enabling restarts the animator from its resting state; the bool then leads it into the effect.
    m_transAnimator->SetEnabled(true);
    m_transAnimator->SetBool(param, true);
}

void UI_CopyEntrance_Item::Update() {
    if (m_CurEffectCtrName.empty() || !m_transAnimator || !m_transAnimator->Enabled()) return;
    const Engine::AnimatorStateInfo info = m_transAnimator->GetCurrentStateInfo(0);
    // At a normalized time of 0.85 a share of 0.15 is left and the effect goes on; at 0.95 only
    // 0.05 is left and it ends. A 0.6 second effect thus ends at about 0.54 seconds. The resting
    // state lasts 3600 seconds, so the frames before the transition are not mistaken for an end.
    if (1 - info.m_fNormalizedTime >= EFFECT_END_LEFT) return;
    // The callback may start another effect on this item; it is taken first so that one survives.
    EffectCallback cb = std::move(m_EffectCb);
    m_EffectCb = nullptr;
    const std::string running = m_CurEffectCtrName;
    if (cb) cb();
    // Ends the effect only if the callback left it alone. Another effect changes the name, and the
    // same effect started again with a callback fills m_EffectCb, so both go on. The same effect
    // started again without a callback is ended here at once.
    if (m_CurEffectCtrName == running && !m_EffectCb) EndEffect();
}

// Also the way to cancel an effect: the pending callback is dropped, not called. Which look is
// active is left alone, so after an unlock the target look stays on, as the clip set it.
void UI_CopyEntrance_Item::EndEffect() {
    // The bool is cleared while its name is still known; left set, it would lead the animator into
    // this effect again the next time it is enabled.
    if (!m_CurEffectCtrName.empty() && m_transAnimator) m_transAnimator->SetBool(m_CurEffectCtrName, false);
    m_CurEffectCtrName.clear();
    if (m_transAnimator) m_transAnimator->SetEnabled(false);
    m_EffectCb = nullptr;
    // The effect is cut before its last key and a disabled animator writes nothing more, so
    // scales, colours and the tick are put back by hand.
    ScaleOne(m_objTarget);
    ScaleOne(m_objUnopen);
    ScaleOne(m_objOver);
    if (m_UnopenImage) m_UnopenImage->SetColor(Engine::Color::White());
    if (m_TargetImage) m_TargetImage->SetColor(Engine::Color::White());
    Show(m_GouObj, true);
    ScaleOne(m_GouObj);
    if (m_GouImage) m_GouImage->SetColor(Engine::Color::White());
    if (m_textCopyName) m_textCopyName->SetColor({1, 0.95686275f, 0.87058824f, 1});
    if (m_NameOutLine) {
        // Only the colour is reset; whether there is an outline and how far it reaches are read
        // back and passed on unchanged.
        m_NameOutLine->SetOutline(m_NameOutLine->HasOutline(), {0.28235295f, 0.18039216f, 0.1254902f, 0.6862745f},
                                  m_NameOutLine->OutlineDistance());
    }
}

void UI_CopyEntrance_Item::SetSelected(bool selected) { Show(m_objCurSelected, selected); }

bool UI_CopyEntrance_Item::IsSelected() const { return m_objCurSelected && m_objCurSelected->ActiveSelf(); }

void UI_CopyEntrance_Item::OnClickEvent(PointerEventData& /*data*/) {
    // As with the chapter entries, the callback comes first, so it can clear the selection of the
    // stages without losing the mark on this one.
    m_ClickEvent(*this);
    SetSelected(true);
}

void UI_CopyEntrance_Item::DestoryState() {
    Show(m_objTarget, false);
    Show(m_objUnopen, false);
    Show(m_objOver, false);
    Show(m_objCurSelected, false);
    // Runs after the looks are hidden and does not show them again, since it restores just their
    // scale and colour; it also drops a waiting callback.
    EndEffect();
}

void UI_CopyEntrance_Item::DestroyItem() {
    DestoryState();
    if (m_AwardIcon) m_AwardIcon->DestroyItem();
    // An empty value marks the item as holding no stage; the name and the click callback stay
    // until the next InitItem.
    m_CurCopyRelationInfo.reset();
    Show(m_WeaponAwardObj, false);
}

// ---- award slot

void UI_CopyEntrance_AwardItem::DescribeFields(Engine::FieldList<UI_CopyEntrance_AwardItem>& f) {
    f.Add("m_AwardItem", &UI_CopyEntrance_AwardItem::m_AwardItem, Engine::Need::Required)
        .Add("m_StrNum", &UI_CopyEntrance_AwardItem::m_StrNum, Engine::Need::Required);
}

void UI_CopyEntrance_AwardItem::InitItem(Engine::Canvas* canvas, PointerCallback beginDrag, PointerCallback drag,
                                         PointerCallback endDrag) {
    if (!m_AwardItem) return;
    m_AwardItem->InitItem(canvas);
    // Long press and click are left empty, and the drags are passed on so that a drag starting on
    // an award can reach the list around it.
    m_AwardItem->InitItemEvent(Grid::UI_Specify_Item::LongPressCallback{}, PointerCallback{}, std::move(beginDrag),
                               std::move(drag), std::move(endDrag), true);
}

void UI_CopyEntrance_AwardItem::RefreshItem(const AdventurAwardItem& award) {
    if (m_AwardItem) m_AwardItem->RefreshItem(award.ItemId);
    if (m_StrNum) m_StrNum->SetText(award.StrNum);
}

void UI_CopyEntrance_AwardItem::DestroyItem() {
    if (m_AwardItem) m_AwardItem->DestroyItem();
}

// ---- stage animation

void UI_CopyEntrance_StageAnimation::DescribeFields(Engine::FieldList<UI_CopyEntrance_StageAnimation>& f) {
    f.Add("m_Length", &UI_CopyEntrance_StageAnimation::m_Length);
}

void UI_CopyEntrance_StageAnimation::Awake() {
    using Engine::AnimationCurve;
    using Engine::ClipProperty;
    // An animator already on the object is reused, and one is added only if there is none; either
    // way its controller is replaced below.
    auto* animator = GetComponent<Engine::Animator>();
    if (!animator) animator = &GetGameObject().AddComponent<Engine::Animator>();
    const float len = m_Length;
    const float half = len / 2;
    // Puts the same curve on all three axes, so a look grows and shrinks without being distorted.
    // The paths name child objects and have to match the stage's hierarchy.
    auto scale = [](Engine::AnimationClip& clip, std::string_view path, AnimationCurve curve) {
        for (auto axis : {ClipProperty::ScaleX, ClipProperty::ScaleY, ClipProperty::ScaleZ})
            clip.SetCurve(path, axis, curve);
    };

    // Resting: nothing moves, and its play is far longer than any wait for an effect.
    auto idle = std::make_unique<Engine::AnimationClip>();
    idle->SetLength(3600);
    idle->SetWrapMode(Engine::WrapMode::Once);

    // Passed: the passed mark bounces in and the tick pops onto it.
    auto finish = std::make_unique<Engine::AnimationClip>();
    finish->SetLength(len);
    finish->SetWrapMode(Engine::WrapMode::Once);
    // At a length of 0.6 the mark goes from 1.35 to 0.9 at 0.3 seconds and settles at 1, while the
    // tick grows from nothing to 1.6 and settles at the same time.
    scale(*finish, "Over", AnimationCurve({{0, 1.35f}, {half, 0.9f}, {len, 1}}));
    scale(*finish, "Over/Tick", AnimationCurve({{0, 0}, {half, 1.6f}, {len, 1}}));

    // Unlocked: the closed look shrinks away and the target look grows in its place.
    auto open = std::make_unique<Engine::AnimationClip>();
    open->SetLength(len);
    open->SetWrapMode(Engine::WrapMode::Once);
    scale(*open, "Unopen", AnimationCurve({{0, 1}, {half, 0}, {len, 0}}));
    // The two middle keys lie a millisecond apart to make the switch a near step: at a length of
    // 0.6 the closed look is on until 0.3 seconds and off at 0.301. The target look does the
    // reverse, and both switches are done well before Update ends the effect.
    open->SetNamedCurve("Unopen", "GameObject.active",
                        AnimationCurve({{0, 1}, {half, 1}, {half + 0.001f, 0}, {len, 0}}));
    open->SetNamedCurve("Target", "GameObject.active",
                        AnimationCurve({{0, 0}, {half, 0}, {half + 0.001f, 1}, {len, 1}}));
    // The scale stays 0 until the target look is switched on at the half, then overshoots to 1.25
    // at 0.48 seconds and returns to 1 at 0.6.
    scale(*open, "Target", AnimationCurve({{0, 0}, {half, 0}, {len * 0.8f, 1.25f}, {len, 1}}));

    auto controller = std::make_unique<Engine::AnimatorController>();
    // These are the same constants that ShowEffect passes to SetBool; a name that differed would
    // leave the animator resting and the callback waiting.
    controller->AddParameter(std::string(UI_CopyEntrance_Item::FINISH_PARAM), Engine::AnimatorParameterType::Bool);
    controller->AddParameter(std::string(UI_CopyEntrance_Item::OPEN_PARAM), Engine::AnimatorParameterType::Bool);
    controller->AddState("Idle", std::move(idle));
    controller->AddState("Finish", std::move(finish));
    controller->AddState("Open", std::move(open));
    controller->SetDefaultState("Idle");
    // No transition leads back to Idle. EndEffect clears the bool and disables the animator, and
    // the next enabling starts from the resting state again.
    controller->AddTransition("Idle", "Finish").When(std::string(UI_CopyEntrance_Item::FINISH_PARAM));
    controller->AddTransition("Idle", "Open").When(std::string(UI_CopyEntrance_Item::OPEN_PARAM));
    animator->SetController(std::move(controller));
    animator->SetEnabled(false);
}

QEV_REGISTER_COMPONENT(UI_CopyEntrance_CopyLandItem)
QEV_REGISTER_COMPONENT(UI_CopyEntrance_CopyTypeItem)
QEV_REGISTER_COMPONENT(UI_CopyEntrance_CopyLandCtrl)
QEV_REGISTER_COMPONENT(UI_CopyEntrance_Item)
QEV_REGISTER_COMPONENT(UI_CopyEntrance_AwardItem)
QEV_REGISTER_COMPONENT(UI_CopyEntrance_StageAnimation)

}  // namespace Korvane::Qev::UIStructure
