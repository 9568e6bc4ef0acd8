/*
 * Runs the dungeon entrance: picking a copy type lists its stages, and picking a stage fills the
 * details, the awards and the enter button. OnShowWnd works out the target stage that
 * RefreshCopyList and the enter check compare against, then plays the finish effect if the opener
 * passed data for it. Stage items are pooled between m_listCurCopyItem and m_listFreeCopyItem.
 * Textures and atlases load asynchronously, and their callbacks compare names with the ones now
 * held, so a late load changes nothing. OnHideWnd undoes all of this, so each showing starts
 * afresh.
 */
#include "windows/copy_entrance/ui_copy_entrance_wnd.h"

#include <algorithm>

#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "resources/loaders/typed_loaders.h"
#include "systems/guide/guide_logic.h"
#include "ui/core/ui_mgr.h"
#include "ui/overlays/fade_tips_mgr.h"
#include "ui/widgets/ui_atlas.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Logic::GameCopy::GameCopyLogic;
using Logic::Guide::GuideLogic;
using Logic::Player::PlayerLogic;

// Borrowed and possibly null, when there is no main player; callers test it and use it within the
// call.
const Logic::Player::PlayerAttr* MainAttr() {
    const Logic::Player::MainPlayer* player = PlayerLogic::GetMainPlayer();
    return player ? player->RoleAttr().get() : nullptr;
}

Data::Adventure::AdventureDataMgr& Adventures() { return Data::StaticData::AdventureMgr(); }

/// A stage's place in the whole schedule, comparable across copy types.
std::int32_t ScheduleOf(std::uint8_t copyTypeId, std::int32_t param) { return copyTypeId * 100 + param; }

// The mode lets the message go out even when nobody listens.
void BroadcastShown(bool shown) {
    Common::Messenger<bool>::Broadcast(Common::MessengerEventDef::UI_UIWND_SHOWWND, shown,
                                       Common::MessengerMode::DONT_REQUIRE_LISTENER);
}

}  // namespace

void UI_CopyEntrance_Wnd::DescribeFields(Engine::FieldList<UI_CopyEntrance_Wnd>& f) {
    DescribeWndFields(f);
    using W = UI_CopyEntrance_Wnd;
    // The canvas at the end of the chain is the one field added here without Need::Required, so it
    // may be left unset.
    f.Add("m_CopyLandCtrl", &W::m_CopyLandCtrl, Engine::Need::Required)
        .Add("m_KeyCtrl", &W::m_KeyCtrl, Engine::Need::Required)
        .Add("m_objCloseBtn", &W::m_objCloseBtn, Engine::Need::Required)
        .Add("m_CopyExplainBgTrans", &W::m_CopyExplainBgTrans, Engine::Need::Required)
        .Add("m_AwardObj", &W::m_AwardObj, Engine::Need::Required)
        .Add("m_awardList", &W::m_awardList, Engine::Need::Required)
        .Add("m_AwardRect", &W::m_AwardRect, Engine::Need::Required)
        .Add("m_AwardContentTrans", &W::m_AwardContentTrans, Engine::Need::Required)
        .Add("m_ParentTransform", &W::m_ParentTransform, Engine::Need::Required)
        .Add("m_CopyItemTemplate", &W::m_CopyItemTemplate, Engine::Need::Required)
        .Add("m_imageCopyType", &W::m_imageCopyType, Engine::Need::Required)
        .Add("m_CopyIcon", &W::m_CopyIcon, Engine::Need::Required)
        .Add("m_CopyNameText", &W::m_CopyNameText, Engine::Need::Required)
        .Add("m_textCopyExplain", &W::m_textCopyExplain, Engine::Need::Required)
        .Add("m_textAttack", &W::m_textAttack, Engine::Need::Required)
        .Add("m_EnterCopyBtn", &W::m_EnterCopyBtn, Engine::Need::Required)
        .Add("m_ItemCanvas", &W::m_ItemCanvas);
}

void UI_CopyEntrance_Wnd::Awake() {
    UIWnd::Awake();
    if (m_objCloseBtn)
        if (auto* close = m_objCloseBtn->GetComponent<Engine::Button>())
            close->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_CopyEntrance_Wnd::OnCloseEvent));
    if (m_EnterCopyBtn)
        m_EnterCopyBtn->m_onClick.Add(
            Engine::Callback<void()>::Bind(this, &UI_CopyEntrance_Wnd::OnClickEnterCopyEvent));
    // Awards take the drag events that land on them, so they get the three handlers that pass a
    // drag on to the scroll area. Without these, a drag begun on an award would not reach
    // m_AwardRect.
    for (const auto& award : m_awardList)
        if (award)
            award->InitItem(m_ItemCanvas.Get(), PointerCallback::Bind(this, &UI_CopyEntrance_Wnd::OnAwardBeginDrag),
                            PointerCallback::Bind(this, &UI_CopyEntrance_Wnd::OnAwardDrag),
                            PointerCallback::Bind(this, &UI_CopyEntrance_Wnd::OnAwardEndDrag));
}

void UI_CopyEntrance_Wnd::Update() {
    if (m_KeyCtrl) m_KeyCtrl->OnUpdate();
}

// A coroutine that waits one frame partway through. wndInfo is taken by value so that it is still
// there after the wait.
Engine::Task<> UI_CopyEntrance_Wnd::OnShowWnd(UIWndInfo wndInfo) {
    m_AllEnd = false;
    if (const Logic::Player::PlayerAttr* attr = MainAttr()) {
        m_CurTargetCopyTypeId = attr->CopyTypeId();
        m_CurTargetParam = attr->CopyIndex();
        // CopyIndex counts the stages passed in the type. If type 2 has 10 stages and the index is
        // 10, the target becomes type 3 with 0 passed. If type 3 has no stages, the target stays
        // at 2 and 10, and m_AllEnd is set.
        if (Adventures().GetCopyRelationInfoList(m_CurTargetCopyTypeId).size() == m_CurTargetParam) {
            const auto nextType = static_cast<std::uint8_t>(m_CurTargetCopyTypeId + 1);
            if (!Adventures().GetCopyRelationInfoList(nextType).empty()) {
                m_CurTargetCopyTypeId = nextType;
                m_CurTargetParam = 0;
            } else {
                m_AllEnd = true;
            }
        }
    }
    // Comes after the target is known, because a pick made through this callback leads to
    // RefreshCopyList, which compares against the target.
    if (m_CopyLandCtrl)
        m_CopyLandCtrl->InitCtrl(
            UI_CopyEntrance_CopyTypeItem::ClickCallback::Bind(this, &UI_CopyEntrance_Wnd::OnCopyTypeClickEvent));
    if (m_KeyCtrl) m_KeyCtrl->InitKey();
    co_await Engine::NextFrame{};

    // The presence of the flag asks for the finish effect; its value only chooses between a
    // delayed start (true) and an immediate one (false). Without it no effect is played.
    if (const bool* afterDungeon = wndInfo.ExDataAs<bool>()) {
        m_EffectData = GameCopyLogic::EffectData();
        // Taken over and cleared at the source, so the same result is not played again at the next
        // showing.
        GameCopyLogic::SetEffectData(std::nullopt);
        if (*afterDungeon) {
            // Stopping first leaves at most one delayed effect waiting.
            StopTask("WaitStartFinfishEffect");
            StartTask(WaitStartFinfishEffect(), "WaitStartFinfishEffect");
        } else {
            DoFinishEffect();
        }
    }
    GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::ShowUI,
                                   static_cast<std::int32_t>(Common::UIEnum::EntranceCopyUI));
    BroadcastShown(true);
}

void UI_CopyEntrance_Wnd::OnHideWnd() {
    UIWnd::OnHideWnd();
    // A delayed effect must not start once the window is hidden and its lists are emptied.
    StopTask("WaitStartFinfishEffect");
    BroadcastShown(false);
    // Reset before DestroyCtrl, so that DestroyCopyList further down finds no entry to touch after
    // the land control has been torn down.
    if (m_SelectedCopyTypeItem) {
        m_SelectedCopyTypeItem->ShowDefault();
        m_SelectedCopyTypeItem = nullptr;
    }
    if (m_CopyLandCtrl) m_CopyLandCtrl->DestroyCtrl();
    DestroyCopyList();
    DestroyCopyInfo();
    m_CurTargetCopyTypeId = 0;
    m_CurTargetParam = 0;
    // OnFinishCb tests this, so a finish effect that ends after hiding does nothing.
    m_EffectData.reset();
    GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::CloseUI,
                                   static_cast<std::int32_t>(Common::UIEnum::EntranceCopyUI));
}

Engine::Task<> UI_CopyEntrance_Wnd::WaitStartFinfishEffect() {
    co_await Engine::Seconds{FINISH_EFFECT_DELAY};
    DoFinishEffect();
}

void UI_CopyEntrance_Wnd::OnCloseEvent() { UIMgr::Instance().HideUI(UIID()); }

void UI_CopyEntrance_Wnd::OnCopyTypeClickEvent(UI_CopyEntrance_CopyTypeItem& item) {
    // Must come before the new pick is stored, since it resets and forgets whatever
    // m_SelectedCopyTypeItem points to.
    DestroyCopyList();
    m_SelectedCopyTypeItem = &item;
    // Forgetting the previous pick shows it unselected, which may be this very entry when it is picked again.
    item.ShowSelected();
    RefreshCopyList(item.CopyTypeId());
}

// Reuses a hidden item from the pool, or else builds one from the template. The result can be null
// when the template or parent is unset, the copy cannot be made, or it lacks the item component;
// the caller then leaves the stage out. A reused item still carries its old content, which the
// caller clears.
UI_CopyEntrance_Item* UI_CopyEntrance_Wnd::TakeCopyItem(const CopyRelationInfo& info) {
    const Engine::Vec3 position{info.VecPos.x, info.VecPos.y, 0};
    if (!m_listFreeCopyItem.empty()) {
        UI_CopyEntrance_Item* item = m_listFreeCopyItem.front();
        m_listFreeCopyItem.pop_front();
        item->GetGameObject().SetActive(true);
        item->GetGameObject().GetTransform().SetLocalPosition(position);
        if (auto* rect = item->GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition(info.VecPos);
        return item;
    }
    if (!m_CopyItemTemplate || !m_ParentTransform) return nullptr;
    Engine::GameObject* go = m_CopyItemTemplate->Instantiate(m_ParentTransform->GetGameObject().GetTransform());
    if (!go) {
        // The template's own error text goes into the log, as the null result says nothing about
        // the cause.
        Common::DebugEx::LogError("UI_CopyEntrance_Wnd cannot make a stage item: " + m_CopyItemTemplate->Error());
        return nullptr;
    }
    Engine::Transform& t = go->GetTransform();
    t.SetLocalPositionAndRotation(position, Engine::Quat{1, 0, 0, 0});
    t.SetLocalScale({1, 1, 1});
    if (auto* rect = go->GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition(info.VecPos);
    return go->GetComponent<UI_CopyEntrance_Item>();
}

// Expects DestroyCopyList to have run, since it appends to m_listCurCopyItem. It gives each stage
// a state from its place relative to the target, then selects one stage if the rules below name
// one. A type without entries leaves the list empty.
void UI_CopyEntrance_Wnd::RefreshCopyList(std::uint8_t copyTypeId) {
    const std::vector<CopyRelationInfo> entries = Adventures().GetCopyRelationInfoList(copyTypeId);
    if (entries.empty()) return;
    // Stored before the load is asked for, because the callback compares against it and
    // DestroyCopyList unloads by it.
    m_strCurCopyTypeName = entries.front().CopyBgIcon;
    Loader::TextureLoader::Instance().LoadTextureAsync(
        m_strCurCopyTypeName, false,
        Common::Callback<std::string>::Bind(this, &UI_CopyEntrance_Wnd::OnCopyTypeBackgroundLoad));

    const bool isTarget = copyTypeId == m_CurTargetCopyTypeId;
    // The number of stages passed in this type, while Param1 counts stages from 1. With 3 passed,
    // stages 1 to 3 are over, 4 is the target and 5 onwards stay unopened.
    const std::uint8_t targetStage = isTarget ? m_CurTargetParam : 0;
    // Only the target type shows a weapon badge, and only on its first stage that is not over and
    // has such an award.
    bool badgeSearch = isTarget;
    const Logic::Player::PlayerAttr* attr = MainAttr();
    const std::int32_t level = attr ? attr->Level() : 0;
    std::optional<std::int32_t> stageToSelect;

    for (const CopyRelationInfo& entry : entries) {
        const AdventureInfo* row = Adventures().GetAdventureInfo(entry.CopyId);
        if (!row) continue;
        UI_CopyEntrance_Item* item = TakeCopyItem(entry);
        if (!item) continue;
        // Clears what a pooled item kept from its previous stage before InitItem fills it.
        item->DestroyItem();
        UICopyState state = UICopyState::unopen;
        if (copyTypeId < m_CurTargetCopyTypeId) {
            state = UICopyState::hasover;
            // With 10 stages numbered from 1 this gives 11, which matches none, so the search
            // below ends without a pick.
            stageToSelect = static_cast<std::int32_t>(entries.size()) + 1;
        } else if (copyTypeId == m_CurTargetCopyTypeId) {
            if (entry.Param1 == targetStage + 1) {
                // A role below the needed level sees the target stage unopened, yet the stage is
                // still selected so that its details show.
                state = level >= row->EnterLeastLevel ? UICopyState::curtaget : UICopyState::unopen;
                stageToSelect = entry.Param1;
            } else if (entry.Param1 <= targetStage) {
                state = UICopyState::hasover;
                // Once everything is passed there is no next stage. Each passed entry overwrites
                // the last, so with entries in rising order the final stage is the one selected.
                if (m_AllEnd) stageToSelect = entry.Param1;
            }
        }
        item->InitItem(entry, row,
                       UI_CopyEntrance_Item::ClickCallback::Bind(this, &UI_CopyEntrance_Wnd::OnCopyItemClickEvent),
                       level < row->EnterLeastLevel);
        item->RefreshItem(state);
        if (badgeSearch && state != UICopyState::hasover && item->HasWeaponAward()) {
            item->SetWeaponAwardActive(true);
            badgeSearch = false;
        }
        // Stages without a row or an item were skipped above. DoFinishEffect and OnFinishCb use
        // positions in this list, counted from 0.
        m_listCurCopyItem.push_back(item);
    }

    if (!stageToSelect) return;
    const auto found = std::ranges::find_if(m_listCurCopyItem, [&](const UI_CopyEntrance_Item* item) {
        return item->CurCopyRelationInfo() && item->CurCopyRelationInfo()->Param1 == *stageToSelect;
    });
    if (found == m_listCurCopyItem.end()) return;
    m_SelectedCopyItem = *found;
    m_SelectedCopyItem->SetSelected(true);
    // Kept apart from the item, as the enter button works from this copy of the stage data.
    m_CurSelectCopyInfo = m_SelectedCopyItem->CurCopyRelationInfo();
    RefreshCopyInfo(*m_CurSelectCopyInfo);
}

void UI_CopyEntrance_Wnd::OnCopyItemClickEvent(UI_CopyEntrance_Item& item) {
    // Unmarks the old stage and drops its atlas before the new one is stored; run later, it would
    // wipe the new selection.
    DestroyCopyInfo();
    m_SelectedCopyItem = &item;
    m_CurSelectCopyInfo = item.CurCopyRelationInfo();
    if (m_CurSelectCopyInfo) RefreshCopyInfo(*m_CurSelectCopyInfo);
}

// Takes things down in order of use: the image lets go of the sprite, then the sprite is
// destroyed, then its atlas is unloaded. Clearing the name at the end makes a second call harmless
// to the loader's balance of loads and unloads.
void UI_CopyEntrance_Wnd::ReleaseAtlas() {
    if (m_CopyIcon) {
        m_CopyIcon->SetSprite(nullptr);
        m_CopyIcon->GetGameObject().SetActive(false);
    }
    m_IconSprite.reset();
    if (!m_strHeldAtlas.empty()) Loader::AtlasLoader::Instance().UnloadAtlas(m_strHeldAtlas);
    m_strHeldAtlas.clear();
}

void UI_CopyEntrance_Wnd::RefreshCopyInfo(const CopyRelationInfo& info) {
    m_CurCopyRelationInfo = info;
    // One stage atlas is held at a time: coming back to a chapter swaps the held one, never stacks another.
    ReleaseAtlas();
    if (!info.CopyAtlas.empty()) {
        // Set before the request, so that even a callback arriving at once finds the matching
        // name. It also lets ReleaseAtlas give back a load that has not ended yet.
        m_strHeldAtlas = info.CopyAtlas;
        Loader::AtlasLoader::Instance().LoadAtlasAsync(
            info.CopyAtlas, Common::Callback<std::string>::Bind(this, &UI_CopyEntrance_Wnd::OnAtlasLoad));
    }
    if (m_CopyNameText) m_CopyNameText->SetText(info.CopyName);
    if (m_textAttack) m_textAttack->SetText(std::to_string(info.Attack));

    const AdventureInfo* row = Adventures().GetAdventureInfo(info.CopyId);
    if (!row) return;
    if (m_textCopyExplain) m_textCopyExplain->SetText(row->StrAdventureTips);
    // Awards beyond AWARD_SLOTS are dropped, so the index into ListAward below stays in range.
    const std::size_t count = std::min(row->ListAward.size(), AWARD_SLOTS);
    if (count > 0) {
        if (m_AwardObj) m_AwardObj->SetActive(true);
        // Scrolling is on only when there are more awards than AWARD_SCROLL_LIMIT.
        if (m_AwardRect) m_AwardRect->SetEnabled(count > AWARD_SCROLL_LIMIT);
        // Back to the start, or the scroll offset of the previous stage would carry over.
        if (m_AwardContentTrans) m_AwardContentTrans->SetAnchoredPosition({0, 0});
        for (std::size_t i = 0; i < m_awardList.size() && i < AWARD_SLOTS; ++i) {
            UI_CopyEntrance_AwardItem* slot = m_awardList[i].Get();
            if (!slot) continue;
            // Slots past the count are hidden, so a stage with 2 awards shows none left from one
            // with 5.
            slot->GetGameObject().SetActive(i < count);
            if (i < count) slot->RefreshItem(row->ListAward[i]);
        }
        // Axis 1 is the height; the text background has one height beside awards and another
        // without them.
        if (m_CopyExplainBgTrans) m_CopyExplainBgTrans->SetSizeWithCurrentAnchors(1, EXPLAIN_HEIGHT_WITH_AWARDS);
    } else {
        if (m_AwardObj) m_AwardObj->SetActive(false);
        if (m_CopyExplainBgTrans) m_CopyExplainBgTrans->SetSizeWithCurrentAnchors(1, EXPLAIN_HEIGHT_NO_AWARDS);
    }
    // Only the level is judged here. Whether the stage lies too far ahead is checked on the click,
    // which can then answer with a tip.
    if (const Logic::Player::PlayerAttr* attr = MainAttr(); attr && m_EnterCopyBtn)
        m_EnterCopyBtn->SetInteractable(attr->Level() >= row->EnterLeastLevel);
}

void UI_CopyEntrance_Wnd::OnAtlasLoad(std::string atlasName) {
    UIEx::UIAtlas* atlas = UIEx::UIAtlas::Find(atlasName);
    if (!atlas) {
        Common::DebugEx::Log("SpecifyItem has appeared unknown UIAtlas, " + atlasName, kCodeUnknownAtlas);
        return;
    }
    // A load that ends after the details moved on to another atlas, or were cleared, shows nothing.
    if (!m_CurCopyRelationInfo || atlasName != m_strHeldAtlas || !m_CopyIcon) return;
    std::unique_ptr<Engine::Sprite> sprite = atlas->GetSprite(m_CurCopyRelationInfo->CopyIcon);
    if (!sprite) {
        Common::DebugEx::LogError("UI_CopyEntrance_Wnd OnAtlasLoad sprite is null, copyIconName = " +
                                  m_CurCopyRelationInfo->CopyIcon);
        return;
    }
    // The image gets the new sprite before the move below destroys the old one, so it never points
    // at a freed sprite. The image only borrows; m_IconSprite owns.
    m_CopyIcon->SetSprite(sprite.get());
    m_IconSprite = std::move(sprite);
    m_CopyIcon->SetNativeSize();
    // ReleaseAtlas hid the icon, so it appears only once the right sprite is in place.
    m_CopyIcon->GetGameObject().SetActive(true);
}

void UI_CopyEntrance_Wnd::OnCopyTypeBackgroundLoad(std::string textureName) {
    Engine::Texture2D* texture = Loader::TextureLoader::Instance().GetTexture(textureName);
    if (!texture) {
        Common::DebugEx::LogError("UI_CopyEntrance_Wnd OnCallbackLoad, Texture can not be null. " + textureName);
        return;
    }
    // Another type may have been picked, or the list cleared, while this texture was loading.
    if (textureName != m_strCurCopyTypeName || !m_imageCopyType) return;
    m_imageCopyType->SetTexture(texture);
    auto& rect = m_imageCopyType->GetRect();
    // Axis 0 is the width and 1 the height, so the image takes the texture's own size in units.
    rect.SetSizeWithCurrentAnchors(0, static_cast<float>(texture->Width()));
    rect.SetSizeWithCurrentAnchors(1, static_cast<float>(texture->Height()));
    m_imageCopyType->GetGameObject().SetActive(true);
}

void UI_CopyEntrance_Wnd::DestroyCopyList() {
    if (m_SelectedCopyTypeItem) {
        m_SelectedCopyTypeItem->ShowDefault();
        m_SelectedCopyTypeItem = nullptr;
    }
    if (!m_strCurCopyTypeName.empty()) {
        if (m_imageCopyType) {
            // The image is hidden and lets go of the texture before the unload below.
            m_imageCopyType->GetGameObject().SetActive(false);
            m_imageCopyType->SetTexture(nullptr);
        }
        Loader::TextureLoader::Instance().UnloadTexture(m_strCurCopyTypeName);
        // Forgotten once given back, so a later clearing cannot release it twice.
        m_strCurCopyTypeName.clear();
        for (UI_CopyEntrance_Item* item : m_listCurCopyItem) {
            // Items are hidden and pooled, not destroyed, so TakeCopyItem can hand them out again
            // and a pointer to one stays valid.
            item->GetGameObject().SetActive(false);
            m_listFreeCopyItem.push_back(item);
        }
    }
    m_listCurCopyItem.clear();
}

void UI_CopyEntrance_Wnd::DestroyCopyInfo() {
    ReleaseAtlas();
    // On hiding, this runs after DestroyCopyList; the item is by then in the pool but still
    // exists, so it can be unmarked.
    if (m_SelectedCopyItem) m_SelectedCopyItem->SetSelected(false);
    m_CurCopyRelationInfo.reset();
    m_SelectedCopyItem = nullptr;
    m_CurSelectCopyInfo.reset();
}

void UI_CopyEntrance_Wnd::OnClickEnterCopyEvent() {
    if (!m_EnterCopyBtn || !m_EnterCopyBtn->Interactable() || !m_CurSelectCopyInfo) return;
    // The furthest stage allowed is the one after those passed. With 3 passed in type 2 the limit
    // is 204: stage 2/5 gives 205 and only shows the tip, while 2/4 (204) and 1/9 (109) may be
    // entered. The order holds while stage numbers stay below 100.
    if (ScheduleOf(m_CurTargetCopyTypeId, m_CurTargetParam + 1) <
        ScheduleOf(m_CurSelectCopyInfo->CopyTypeId, m_CurSelectCopyInfo->Param1)) {
        FadeTipsMgr::Show(Data::Tips::SystemTips::GetTipsContent(TOO_FAR_TIP));
        return;
    }
    // A local copy keeps the pointer passed on valid for the whole call, even if the selection is
    // reset meanwhile.
    const CopyRelationInfo entry = *m_CurSelectCopyInfo;
    GameCopyLogic::EnterGameCopyMsg(&entry);
    GuideLogic::CheckAndEndGuide(Common::GuideEndEvent::EnterCopy, 0);
}

// First half of the effect: the passed stage plays its finish, and OnFinishCb follows with the
// unlock. From 2/3 to 2/4 by position, item 3 plays while item 4 is closed to wait. From 2/9 to
// 3/0, type 2 is picked first and type 3 only after the finish.
void UI_CopyEntrance_Wnd::DoFinishEffect() {
    if (!m_EffectData) return;
    const auto effect = *m_EffectData;
    const bool sameType = effect.OldTypeID == effect.CurTypeID;
    // OldIdx is a position among the old type's stages, so that type has to be the one listed.
    if (!sameType && m_CopyLandCtrl) m_CopyLandCtrl->SelectCopyTypeItem(effect.OldTypeID);
    if (m_listCurCopyItem.empty()) return;
    if (effect.OldIdx >= m_listCurCopyItem.size()) {
        Common::DebugEx::LogError("UI_CopyEntrance_Wnd DoFinishEffect, idx out range, type= " +
                                  std::to_string(effect.OldTypeID) + " idx= " + std::to_string(effect.OldIdx));
        return;
    }
    m_listCurCopyItem[effect.OldIdx]->ShowFinishEffect([this] { OnFinishCb(); });
    // Equal positions mean no new stage was reached, so nothing waits to be unlocked.
    if (sameType && effect.OldIdx == effect.CurIdx) return;
    // The next stage waits closed for its unlock effect; across chapters it lies in the chapter shown after the
    // finish effect, so the stages of the passed chapter are left as they are.
    if (!sameType) return;
    if (effect.CurIdx >= m_listCurCopyItem.size()) {
        Common::DebugEx::LogError("UI_CopyEntrance_Wnd DoFinishEffect, idx out range, type= " +
                                  std::to_string(effect.CurTypeID) + " idx= " + std::to_string(effect.CurIdx));
        return;
    }
    UI_CopyEntrance_Item* next = m_listCurCopyItem[effect.CurIdx];
    // A stage the role's level still locks gets no unlock effect, so its look is left alone.
    if (next->IsLockedByLv()) return;
    // RefreshCopyList may have shown this stage as the current target already; that state is
    // removed before the closed one is set.
    next->DestoryState();
    next->RefreshItem(UICopyState::unopen);
}

// Second half, called when the finish effect ends. It makes the same checks again because the
// window may have been hidden or the list changed since the effect began.
void UI_CopyEntrance_Wnd::OnFinishCb() {
    if (!m_EffectData) return;
    const auto effect = *m_EffectData;
    const bool sameType = effect.OldTypeID == effect.CurTypeID;
    // CurIdx belongs to the new type, so its stages must be listed before the index is tested and
    // used.
    if (!sameType && m_CopyLandCtrl) m_CopyLandCtrl->SelectCopyTypeItem(effect.CurTypeID);
    if (m_listCurCopyItem.empty()) return;
    if (sameType && effect.OldIdx == effect.CurIdx) return;
    if (effect.CurIdx >= m_listCurCopyItem.size()) {
        Common::DebugEx::LogError("UI_CopyEntrance_Wnd OnFinishCb, idx out range, type= " +
                                  std::to_string(effect.CurTypeID) + " idx= " + std::to_string(effect.CurIdx));
        return;
    }
    UI_CopyEntrance_Item* next = m_listCurCopyItem[effect.CurIdx];
    // No callback is passed, as the unlock is the last step of the sequence.
    if (!next->IsLockedByLv()) next->ShowUnlockEffect(nullptr);
}

// This and the next two handlers hand an award's drag to the scroll area, which needs the begin,
// move and end of the same drag.
void UI_CopyEntrance_Wnd::OnAwardBeginDrag(PointerEventData& data) {
    if (m_AwardRect) m_AwardRect->OnBeginDrag(data);
}

void UI_CopyEntrance_Wnd::OnAwardDrag(PointerEventData& data) {
    if (m_AwardRect) m_AwardRect->OnDrag(data);
}

void UI_CopyEntrance_Wnd::OnAwardEndDrag(PointerEventData& data) {
    if (m_AwardRect) m_AwardRect->OnEndDrag(data);
}

QEV_REGISTER_COMPONENT(UI_CopyEntrance_Wnd)

}  // namespace Korvane::Qev::UIStructure
