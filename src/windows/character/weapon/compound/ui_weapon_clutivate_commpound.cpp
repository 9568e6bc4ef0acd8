/*
 * Drives the weapon-crafting tab: a grid of recipe cells for one weapon family, with either the
 * unlock half or the crafting half drawn for the selected cell. Control runs from ResetView or a
 * family tab through RefreshView and RefreshGrid to OnSelectItemCb and RefreshSelect, which picks
 * the half to fill. Cells are created on demand and reused across families, and each holds at most
 * one atlas, which it must give back. The recipes are plain pointers shared by m_CurDatas and the
 * cells. The two buttons only send requests; OnCompoundSuc redraws the material counts after a
 * success.
 */
#include "windows/character/weapon/compound/ui_weapon_clutivate_commpound.h"

#include "core/log/debug_ex.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "resources/loaders/typed_loaders.h"
#include "systems/guide/guide_logic.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "ui/overlays/tool_tips_mgr.h"
#include "ui/widgets/ui_atlas.h"
#include "windows/character/compound/ui_compound_need_list.h"
#include "windows/character/ui_part_show.h"
#include "windows/character/weapon/compound/scroll_drags.h"
#include "windows/character/weapon/frame/ui_weapon_clutivate_wnd.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Common::DebugEx;
using Data::Tips::SystemTips;
using Logic::WeaponCultivate::WeaponCultivateLogic;
using View::Weapon::UI_WeaponClutivate_CluTap;

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// Collected once in Awake, so Update can poll the systems each frame without searching the
// hierarchy. An absent effect gives an empty list.
std::vector<Engine::Ref<Engine::ParticleSystem>> ParticlesUnder(const Engine::Ref<Engine::GameObject>& effect) {
    std::vector<Engine::Ref<Engine::ParticleSystem>> out;
    if (!effect) return out;
    for (Engine::ParticleSystem* ps : effect->GetComponentsInChildren<Engine::ParticleSystem>(true)) out.push_back(ps);
    return out;
}

/// Hides a shown effect once none of its particle systems plays any more.
void HideWhenDone(const Engine::Ref<Engine::GameObject>& effect,
                  const std::vector<Engine::Ref<Engine::ParticleSystem>>& systems) {
    // One living system keeps the whole effect shown. An effect with no particle systems is hidden
    // at the first call after it is shown.
    if (!effect || !effect->ActiveSelf()) return;
    for (const auto& ps : systems)
        if (ps && ps->IsAlive()) return;
    effect->SetActive(false);
}

}  // namespace

// ---- UI_WeaponClutivate_ComdItem ----

void UI_WeaponClutivate_ComdItem::DescribeFields(Engine::FieldList<UI_WeaponClutivate_ComdItem>& f) {
    using T = UI_WeaponClutivate_ComdItem;
    f.Add("m_ItemIcon", &T::m_ItemIcon, Engine::Need::Required)
        .Add("m_NormalPart", &T::m_NormalPart)
        .Add("m_SelectPart", &T::m_SelectPart)
        .Add("m_LockPart", &T::m_LockPart)
        .Add("m_NormalNameTxt", &T::m_NormalNameTxt)
        .Add("m_SelectNameTxt", &T::m_SelectNameTxt);
}

// The cell sits on top of the scroll view and receives the drags itself, so it passes them on
// through the callbacks given to InitItem.
void UI_WeaponClutivate_ComdItem::Awake() {
    UIEventListener& listener = UIEventListener::Get(GetGameObject());
    listener.onClick = PointerCallback::Bind(this, &UI_WeaponClutivate_ComdItem::OnClick);
    listener.onBeginDrag = PointerCallback::Bind(this, &UI_WeaponClutivate_ComdItem::OnBegainDrag);
    listener.onDrag = PointerCallback::Bind(this, &UI_WeaponClutivate_ComdItem::OnDrag);
    listener.onEndDrag = PointerCallback::Bind(this, &UI_WeaponClutivate_ComdItem::OnEndDrag);
}

// A cell can be destroyed without ClearItem having run, and the atlas it holds has to be given
// back then too.
void UI_WeaponClutivate_ComdItem::OnDestroy() { ReleaseIcon(); }

// RefreshGrid calls this once, right after creating the cell. A reused cell keeps these callbacks,
// so they must not depend on the recipe it shows.
void UI_WeaponClutivate_ComdItem::InitItem(SelectCallback selectCb, PointerCallback begainDrag, PointerCallback onDrag,
                                           PointerCallback onEndDrag) {
    m_SelectCb = std::move(selectCb);
    m_BegainDrag = std::move(begainDrag);
    m_OnDrag = std::move(onDrag);
    m_OnEndDrag = std::move(onEndDrag);
}

void UI_WeaponClutivate_ComdItem::OnClick(PointerEventData& /*data*/) { m_SelectCb(*this); }
void UI_WeaponClutivate_ComdItem::OnBegainDrag(PointerEventData& data) { m_BegainDrag(data); }
void UI_WeaponClutivate_ComdItem::OnDrag(PointerEventData& data) { m_OnDrag(data); }
void UI_WeaponClutivate_ComdItem::OnEndDrag(PointerEventData& data) { m_OnEndDrag(data); }

void UI_WeaponClutivate_ComdItem::RefreshItem(WeaponCompoundData* data, std::int32_t idx) {
    m_Index = idx;
    RefreshItem(data);
}

// Null data looks up item id 0. When no item row is found the method returns before activating the
// cell, so a reused cell that RefreshGrid has just cleared stays hidden.
void UI_WeaponClutivate_ComdItem::RefreshItem(WeaponCompoundData* data) {
    m_WeaponData = data;
    const std::int32_t itemId = data ? data->ItemId() : 0;
    const Data::Item::ItemInfo* row = Data::StaticData::ItemMgr().GetItemById(itemId);
    if (!row) {
        DebugEx::LogWarning("UI_WeaponClutivate_ComdItem RefreshItem, ItemInfo can not be null." +
                            std::to_string(itemId));
        return;
    }
    GetGameObject().SetActive(true);
    // The same row keeps its sprite and atlas and loads nothing again. For another row,
    // ReleaseIcon also empties m_strHeldAtlas, and that is what allows the request at the end of
    // this method.
    if (row != m_CurItemInfo) ReleaseIcon();
    m_CurItemInfo = row;
    RefreshLock();
    SetPartShown(m_SelectPart, false);
    // Without a sprite the image stays hidden until OnAtlasLoad supplies one, so the cell does not
    // show an empty picture meanwhile.
    if (m_ItemIcon && !m_IconSprite) m_ItemIcon->GetGameObject().SetActive(false);
    SetText(m_NormalNameTxt, row->ItemName);
    SetText(m_SelectNameTxt, row->ItemName);
    if (m_strHeldAtlas.empty() && !row->AtlasName.empty()) {
        // The name is stored before the request because OnAtlasLoad accepts only this name, even
        // if the answer were to arrive within the call.
        m_strHeldAtlas = row->AtlasName;
        Loader::AtlasLoader::Instance().LoadAtlasAsync(m_strHeldAtlas, LoadCallback());
    }
}

// Loads finish later, when the cell may show something else. If it moved from atlas A to atlas B
// while A was loading, the answer for A does not match m_strHeldAtlas and is dropped. After
// ClearItem there is no item row, so a late answer is dropped as well.
void UI_WeaponClutivate_ComdItem::OnAtlasLoad(std::string atlasName) {
    if (!m_CurItemInfo || m_CurItemInfo->AtlasName.empty() || atlasName != m_strHeldAtlas) return;
    UIEx::UIAtlas* atlas = UIEx::UIAtlas::Find(atlasName);
    if (!atlas) {
        DebugEx::Log("UI_WeaponClutivate_ComdItem has appeared unknown UIAtlas, " +
                     std::to_string(m_CurItemInfo->ItemId));
        return;
    }
    m_IconSprite = atlas->GetSprite(m_CurItemInfo->IconName);
    if (Engine::Image* icon = m_ItemIcon.Get()) {
        icon->SetSprite(m_IconSprite.get());
        // An icon name the atlas does not have gives no sprite, and the image stays hidden.
        icon->GetGameObject().SetActive(m_IconSprite != nullptr);
    }
}

// Reads the lock state from the recipe each time, so RefreshSelect can call it to bring a cell up
// to date without reloading its icon. A cell without a recipe counts as locked.
void UI_WeaponClutivate_ComdItem::RefreshLock() {
    const bool unlocked = m_WeaponData && m_WeaponData->Unlocked;
    SetPartShown(m_NormalPart, unlocked);
    if (m_NormalNameTxt) m_NormalNameTxt->GetGameObject().SetActive(unlocked);
    if (m_SelectNameTxt) m_SelectNameTxt->GetGameObject().SetActive(unlocked);
    SetPartShown(m_LockPart, !unlocked);
    if (Engine::Image* icon = m_ItemIcon.Get()) {
        Engine::Color c = icon->GetColor();
        // Only the alpha changes; the colour set in the layout is kept.
        c.a = unlocked ? 1.0f : LOCKED_ICON_ALPHA;
        icon->SetColor(c);
    }
}

void UI_WeaponClutivate_ComdItem::SetSelect(bool select) { SetPartShown(m_SelectPart, select); }

// The selection has no field of its own: it is the active state of the select part. A layout
// without that part reports false even after SetSelect(true).
bool UI_WeaponClutivate_ComdItem::Selected() const { return m_SelectPart && m_SelectPart->ActiveSelf(); }

// Can be called repeatedly, since an empty m_strHeldAtlas means nothing is left to give back. The
// image was handed a raw pointer to the sprite, so it lets go first, then the cell's own reference
// is dropped, and the atlas is unloaded last.
void UI_WeaponClutivate_ComdItem::ReleaseIcon() {
    if (Engine::Image* icon = m_ItemIcon.Get()) {
        icon->SetSprite(nullptr);
        icon->GetGameObject().SetActive(false);
    }
    m_IconSprite.reset();
    if (!m_strHeldAtlas.empty()) {
        Loader::AtlasLoader::Instance().UnloadAtlas(m_strHeldAtlas, LoadCallback());
        m_strHeldAtlas.clear();
    }
}

// Empties the cell for reuse and hides it; the object itself stays in the grid's list. The log
// reads the item row, so it has to come before the row is forgotten.
void UI_WeaponClutivate_ComdItem::ClearItem() {
    if (m_CurItemInfo && m_CurItemInfo->AtlasName.empty())
        DebugEx::Log(
            "UI_WeaponClutivate_ComdItem has null localItemInfo or atlasName is null, please check item table" +
            std::to_string(m_CurItemInfo->ItemId));
    ReleaseIcon();
    m_CurItemInfo = nullptr;
    m_WeaponData = nullptr;
    SetPartShown(m_SelectPart, false);
    GetGameObject().SetActive(false);
}

// ---- UI_WeaponClutivate_ComMatial ----

void UI_WeaponClutivate_ComMatial::DescribeFields(Engine::FieldList<UI_WeaponClutivate_ComMatial>& f) {
    // The slot is a UI_Specify_Item with one more text, so the base's fields are described first.
    DescribeSpecifyFields(f);
    f.Add("m_NeedTxt", &UI_WeaponClutivate_ComMatial::m_NeedTxt);
}

// The base gets a count of 0 because the numbers go into m_NeedTxt. Owning 3 of 5 takes the
// UNENOUGH_TIP text with 3 and 5 filled in; owning 5 of 5 already counts as enough.
void UI_WeaponClutivate_ComMatial::RefreshItem(const WeaponMatial& mat) {
    UI_Specify_Item::RefreshItem(mat.ItemId(), 0);
    const std::int32_t owned = mat.CurCount();
    const std::int32_t needed = mat.NeedCount();
    m_Enough = owned >= needed;
    SetText(m_NeedTxt, SystemTips::GetTipsContent(m_Enough ? ENOUGH_TIP : UNENOUGH_TIP,
                                                  {std::to_string(owned), std::to_string(needed)}));
}

// Resets m_Enough too, so an emptied slot does not report the result of the material it showed
// before.
void UI_WeaponClutivate_ComMatial::DestroyItem() {
    UI_Specify_Item::DestroyItem();
    SetText(m_NeedTxt, {});
    m_Enough = false;
}

// ---- UI_WeaponClutivate_Commpound ----

void UI_WeaponClutivate_Commpound::DescribeFields(Engine::FieldList<UI_WeaponClutivate_Commpound>& f) {
    DescribeBaseFields(f);
    using T = UI_WeaponClutivate_Commpound;
    // The buttons, the unlock slot, the cell parent and the template are used without a test and
    // so are Required. Optional parts are tested at each use.
    f.Add("m_UnlcokObj", &T::m_UnlcokObj, Engine::Need::Required)
        .Add("m_LockObj", &T::m_LockObj, Engine::Need::Required)
        .Add("m_WeaponFightPowerTxt", &T::m_WeaponFightPowerTxt)
        .Add("m_WeaponNameTxt", &T::m_WeaponNameTxt)
        .Add("m_WeaponTypeTxt", &T::m_WeaponTypeTxt)
        .Add("m_DetailTxt", &T::m_DetailTxt)
        .Add("m_DetailRect", &T::m_DetailRect)
        .Add("m_TipsCanvas", &T::m_TipsCanvas)
        .Add("m_UnlcokBtn", &T::m_UnlcokBtn, Engine::Need::Required)
        .Add("m_UnlockItem", &T::m_UnlockItem, Engine::Need::Required)
        .Add("m_UnlcokBar", &T::m_UnlcokBar)
        .Add("m_CommoundBtn", &T::m_CommoundBtn, Engine::Need::Required)
        .Add("m_MatialsList", &T::m_MatialsList)
        .Add("m_TapList", &T::m_TapList, Engine::Need::Required)
        .Add("m_ItemParent", &T::m_ItemParent, Engine::Need::Required)
        .Add("m_ItemTemplate", &T::m_ItemTemplate, Engine::Need::Required)
        .Add("m_ScrollRect", &T::m_ScrollRect)
        .Add("m_ButtonEffect", &T::m_ButtonEffect)
        .Add("m_CompoundSucEffect", &T::m_CompoundSucEffect);
}

void UI_WeaponClutivate_Commpound::Awake() {
    UI_WeaponClutivate_Base::Awake();
    m_CommoundBtn->m_onClick.Add(
        Engine::Callback<void()>::Bind(this, &UI_WeaponClutivate_Commpound::OnCompoundBtnClick));
    m_UnlcokBtn->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_WeaponClutivate_Commpound::OnUnlockBtnClick));
    m_ButtonEffectPs = ParticlesUnder(m_ButtonEffect);
    m_CompoundSucEffectPs = ParticlesUnder(m_CompoundSucEffect);
    // Tabs may report a selection from here on, before the tab is set up; SelectTapCb ignores such
    // reports while m_Inited is false.
    for (const auto& tab : m_TapList)
        if (tab)
            tab->RegisterTab(UI_Itembag_BagTab::SelectCallback::Bind(this, &UI_WeaponClutivate_Commpound::SelectTapCb));
}

void UI_WeaponClutivate_Commpound::InitView() {
    UI_WeaponClutivate_Base::InitView();
    const auto longPress =
        Grid::UI_Specify_Item::LongPressCallback::Bind(this, &UI_WeaponClutivate_Commpound::OnSlotLongPress);
    auto init = [&](Grid::UI_Specify_Item& slot) {
        slot.InitItem(m_TipsCanvas.Get());
        slot.InitItemEvent(longPress, {}, {}, {}, {}, false);
    };
    init(*m_UnlockItem);
    for (const auto& slot : m_MatialsList)
        if (slot) init(*slot);
}

void UI_WeaponClutivate_Commpound::OnSlotLongPress(Grid::UI_Specify_Item& slot) {
    ItemToolTipsMgr::ShowTips(ItemToolTipsData(ItemSlotView::Of(slot)));
}

// Opens on the family of the recipe passed to SetOpenSelectItem, or on Bow without one. m_Inited
// is set last: on the first reset, a callback raised by SetIsOn is ignored by SelectTapCb, so the
// grid is built once, by the direct RefreshView call.
void UI_WeaponClutivate_Commpound::ResetView() {
    UI_WeaponClutivate_Base::ResetView();
    const Common::WeaponCultivateType family =
        m_OpenSelectItem ? m_OpenSelectItem->WeaponCultivateType() : Common::WeaponCultivateType::Bow;
    for (const auto& tab : m_TapList) {
        if (!tab || tab->ViewType() != family) continue;
        tab->SetIsOn(true);
        m_CurTap = tab;
        RefreshView();
        break;
    }
    m_Inited = true;
}

// The cells are emptied but kept in m_ItemList for the next opening. Clearing m_Inited makes
// SelectTapCb ignore tabs until ResetView has run again.
void UI_WeaponClutivate_Commpound::Destory() {
    for (const auto& item : m_ItemList)
        if (item) item->ClearItem();
    for (const auto& slot : m_MatialsList)
        if (slot) slot->DestroyItem();
    m_UnlockItem->DestroyItem();
    m_SelectItem = {};
    m_CurDatas.clear();
    m_OpenSelectItem = nullptr;
    m_Inited = false;
}

// Must be called before ResetView, which takes the family from it. RefreshGrid then selects the
// recipe and forgets the request. A null result here means the tab opens on the default family.
void UI_WeaponClutivate_Commpound::SetOpenSelectItem(const WeaponCompoundData* data) {
    // The window's argument lives only until the tab is selected; keep the role's own recipe.
    m_OpenSelectItem = data ? WeaponCultivateLogic::GetDataById(data->ItemId()) : nullptr;
}

void UI_WeaponClutivate_Commpound::SelectTapCb(UI_Itembag_BagTab& tab) {
    if (!m_Inited) return;
    // Tabs register with the general bag-tab callback, and only the weapon tab type carries a
    // family, so other kinds are ignored.
    auto* family = dynamic_cast<UI_WeaponClutivate_CluTap*>(&tab);
    if (!family) return;
    m_CurTap = family;
    RefreshView();
}

// Fills m_CurDatas for the current family before RefreshGrid, which reads it by index.
void UI_WeaponClutivate_Commpound::RefreshView() {
    m_CurDatas.clear();
    if (!m_CurTap) return;
    auto datas = WeaponCultivateLogic::GetDataByViewType(m_CurTap->ViewType());
    if (!datas || datas->empty()) return;
    m_CurDatas = std::move(*datas);
    RefreshGrid();
}

// Matches cells to recipes by index. All cells are cleared first, so surplus ones stay hidden:
// with eight cells and five recipes, cells 0 to 4 are filled and 5 to 7 remain off. With five
// cells and eight recipes, three more are created.
void UI_WeaponClutivate_Commpound::RefreshGrid() {
    for (const auto& item : m_ItemList)
        if (item) item->ClearItem();
    const ScrollDrags drags = ScrollDrags::Of(m_ScrollRect.Get());
    std::size_t select = 0;
    for (std::size_t i = 0; i < m_CurDatas.size(); ++i) {
        // Here i equals the size of m_ItemList, so the cell pushed below lands at index i and the
        // access after this block is in range.
        if (i >= m_ItemList.size()) {
            Engine::GameObject* go = m_ItemTemplate->Instantiate(m_ItemParent->GetGameObject().GetTransform());
            auto* item = go ? go->GetComponent<UI_WeaponClutivate_ComdItem>() : nullptr;
            // Without a usable template no further cell can be made, so the remaining recipes are
            // left out.
            if (!item) break;
            // Sets a neutral local transform under the new parent, whatever values the template
            // carried.
            go->GetTransform().SetLocalScale({1, 1, 1});
            go->GetTransform().SetLocalPosition({0, 0, 0});
            go->GetTransform().SetLocalEulerAngles({0, 0, 0});
            item->InitItem(
                UI_WeaponClutivate_ComdItem::SelectCallback::Bind(this, &UI_WeaponClutivate_Commpound::OnSelectItemCb),
                drags.m_Begin, drags.m_Drag, drags.m_End);
            m_ItemList.push_back(item);
        }
        WeaponCompoundData* recipe = m_CurDatas[i];
        // The request is used up by its first match, so later family changes select the first cell
        // again. Without a match, select stays 0 and the request stays pending.
        if (m_OpenSelectItem && recipe->ItemId() == m_OpenSelectItem->ItemId()) {
            select = i;
            m_OpenSelectItem = nullptr;
        }
        m_ItemList[i]->RefreshItem(recipe, static_cast<std::int32_t>(i));
    }
    // Tested against the cells rather than the recipes, because creation may have stopped early
    // and left fewer cells.
    if (select < m_ItemList.size() && m_ItemList[select]) OnSelectItemCb(*m_ItemList[select]);
}

// The old cell is switched off before the new one is switched on. When both are the same cell, the
// reverse order would leave it unselected.
void UI_WeaponClutivate_Commpound::OnSelectItemCb(UI_WeaponClutivate_ComdItem& item) {
    if (m_SelectItem) m_SelectItem->SetSelect(false);
    m_SelectItem = &item;
    item.SetSelect(true);
    RefreshSelect();
    if (const Data::Item::ItemInfo* row = item.ItemInfo())
        Logic::Guide::GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::SelectedItem, row->ItemId);
}

// Redraws everything that depends on the selected recipe. The cell's own lock look is refreshed
// first, so the grid and the detail side agree after an unlock.
void UI_WeaponClutivate_Commpound::RefreshSelect() {
    UI_WeaponClutivate_ComdItem* item = m_SelectItem.Get();
    WeaponCompoundData* recipe = item ? item->WeaponData() : nullptr;
    if (!recipe) return;
    item->RefreshLock();
    const bool unlocked = recipe->Unlocked;
    SetPartShown(m_LockObj, !unlocked);
    SetPartShown(m_UnlcokObj, unlocked);

    SetText(m_WeaponFightPowerTxt, std::to_string(WeaponCultivateLogic::GetBaseWeaponFightPower(recipe->ItemId())));
    if (const Data::Item::ItemInfo* row = item->ItemInfo()) {
        // The quality number is appended to the tip key, so quality 3 looks up the key ending in
        // 3, with the item name as its argument.
        SetText(m_WeaponNameTxt, SystemTips::GetTipsContent(
                                     std::string(QUALITY_NAME_TIP) + std::to_string(row->Quality), {row->ItemName}));
        SetText(m_WeaponTypeTxt, row->SubTypeName);
        SetText(m_DetailTxt, UI_Compound_ResultItem::FormatDesc(row->GetDefaultItemDescription()));
        if (m_DetailTxt && m_DetailRect) {
            // The height is measured after the new description is set, otherwise it would fit the
            // previous text. The width is left alone.
            Engine::Vec2 size = m_DetailRect->SizeDelta();
            size.y = m_DetailTxt->PreferredHeight();
            m_DetailRect->SetSizeDelta(size);
        }
    }
    if (unlocked)
        RefreshCompoundPart();
    else
        RefreshUnlockPart();

    SetGray(!unlocked);
    ShowEffect(false);
    ResetModel(recipe->ItemId());
}

// Also called by OnCompoundSuc to show the counts left after crafting. The slots are emptied and
// hidden first, so each early return leaves no materials of another recipe on screen.
void UI_WeaponClutivate_Commpound::RefreshCompoundPart() {
    for (const auto& slot : m_MatialsList) {
        if (!slot) continue;
        slot->DestroyItem();
        slot->GetGameObject().SetActive(false);
    }
    WeaponCompoundData* recipe = m_SelectItem ? m_SelectItem->WeaponData() : nullptr;
    if (!recipe) return;
    // The recipe decides whether the button can be pressed; the m_Enough flags of the slots only
    // choose their texts.
    m_CommoundBtn->SetInteractable(recipe->CanCompound());
    const auto& mats = recipe->MatialList();
    if (!mats) return;
    // Keeps the index below within m_MatialsList. A recipe with more materials than slots shows
    // none of them instead of a partial cost.
    if (mats->size() > m_MatialsList.size()) {
        DebugEx::LogError("UI_WeaponClutivate_Commpound RefreshCompoundPart, not allow more matail, cout = " +
                          std::to_string(mats->size()));
        return;
    }
    for (std::size_t i = 0; i < mats->size(); ++i) {
        if (!m_MatialsList[i]) continue;
        m_MatialsList[i]->GetGameObject().SetActive(true);
        m_MatialsList[i]->RefreshItem((*mats)[i]);
    }
}

// Fills the half shown for a locked recipe: the item that unlocks it and the progress towards the
// needed number. Holding 12 of 30 gives the bar a value of 12 and a maximum of 30.
void UI_WeaponClutivate_Commpound::RefreshUnlockPart() {
    WeaponCompoundData* recipe = m_SelectItem ? m_SelectItem->WeaponData() : nullptr;
    if (!recipe) return;
    m_UnlockItem->DestroyItem();
    m_UnlockItem->SetNagtiveSize(true);
    m_UnlockItem->RefreshItem(recipe->UnlockItemId());
    if (m_UnlcokBar) {
        m_UnlcokBar->SetCurValue(recipe->UnlcokItemCurNum());
        m_UnlcokBar->SetMaxValue(recipe->UnlockItemNeedNum());
    }
    // The unlock button is hidden until the recipe can be unlocked, while the crafting button
    // stays visible and is only disabled.
    m_UnlcokBtn->GetGameObject().SetActive(recipe->CanUnlcok());
}

void UI_WeaponClutivate_Commpound::OnCompoundSuc() {
    if (m_CompoundSucEffect) {
        // Switching the effect off first lets it start over when it is still showing from the
        // craft before.
        m_CompoundSucEffect->SetActive(false);
        m_CompoundSucEffect->SetActive(true);
    }
    RefreshCompoundPart();
}

void UI_WeaponClutivate_Commpound::OnUnlockBtnClick() {
    WeaponCompoundData* recipe = m_SelectItem ? m_SelectItem->WeaponData() : nullptr;
    // Checked again at the press, since the counts may have changed after the button was drawn.
    // The recipe is not marked unlocked here; only the request is sent, and the guide event
    // follows at once without waiting for an answer.
    if (!recipe || !recipe->CanUnlcok()) return;
    WeaponCultivateLogic::SendUnlockMsg(recipe->ItemId());
    Logic::Guide::GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::UnlockWeapon, recipe->ItemId());
}

void UI_WeaponClutivate_Commpound::OnCompoundBtnClick() {
    WeaponCompoundData* recipe = m_SelectItem ? m_SelectItem->WeaponData() : nullptr;
    if (!recipe || !recipe->CanCompound()) return;
    // This effect answers the press itself; the success effect waits for OnCompoundSuc. Update
    // hides it when its particles have finished.
    if (m_ButtonEffect) m_ButtonEffect->SetActive(true);
    WeaponCultivateLogic::SendCompoundMsg(recipe->ItemId());
}

// The end of each effect is found by polling. While an effect is hidden, the check returns before
// looking at its particle systems.
void UI_WeaponClutivate_Commpound::Update() {
    HideWhenDone(m_ButtonEffect, m_ButtonEffectPs);
    HideWhenDone(m_CompoundSucEffect, m_CompoundSucEffectPs);
}

QEV_REGISTER_COMPONENT(UI_WeaponClutivate_ComdItem)
QEV_REGISTER_COMPONENT(UI_WeaponClutivate_ComMatial)
QEV_REGISTER_COMPONENT(UI_WeaponClutivate_Commpound)

}  // namespace Korvane::Qev::UIStructure
