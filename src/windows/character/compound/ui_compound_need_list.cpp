/*
 * Shows what a chosen recipe needs, works out how many products can be made, and plays the effects
 * after a success. RefreshNeed takes the item, and RefreshMatList fills the slots and computes
 * m_nMaxNum, which bounds the target count. OnOKBtnClick sends the request and locks the button;
 * OnCompoundSuc starts the fill effect, whose end starts the flying icons, whose end unlocks the
 * button. Both effects advance only through the list's OnUpdate. Atlases load asynchronously, so
 * icons are set in the load callbacks, which first check that the item is still current.
 */
#include "windows/character/compound/ui_compound_need_list.h"

#include <algorithm>
#include <cmath>

#include "core/log/debug_ex.h"
#include "engine/platform/time.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "resources/loaders/typed_loaders.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/compound/compound_logic.h"
#include "ui/core/ui_event_listener.h"
#include "ui/core/ui_key_board.h"
#include "ui/overlays/tool_tips_mgr.h"
#include "ui/widgets/ui_atlas.h"
#include "windows/character/compound/ui_compound_wnd.h"
#include "windows/character/ui_part_show.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Common::DebugEx;
using Data::Tips::SystemTips;
using Loader::AtlasLoader;

const Data::Item::ItemInfo* ItemRow(std::int32_t itemId) { return Data::StaticData::ItemMgr().GetItemById(itemId); }

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

/// Where an icon sits in the effect object. A UI rectangle places its object by its anchored position, so that is
/// what moves it.
Engine::Vec3 IconPosition(const Engine::Image& image) {
    const Engine::Transform& t = image.GetGameObject().GetTransform();
    if (const auto* rect = image.GetComponent<Engine::RectTransform>()) {
        const Engine::Vec2 at = rect->AnchoredPosition();
        return {at.x, at.y, t.LocalPosition().z};
    }
    return t.LocalPosition();
}

void SetIconPosition(Engine::Image& image, const Engine::Vec3& position) {
    Engine::Transform& t = image.GetGameObject().GetTransform();
    if (auto* rect = image.GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition({position.x, position.y});
    // Written for a rectangle too, since its anchored position carries no z and IconPosition reads
    // z from here.
    t.SetLocalPosition(position);
}

/// Moves value toward target by the fraction t of the way, t at most 1.
Engine::Vec3 MoveToward(const Engine::Vec3& value, const Engine::Vec3& target, float t) {
    // The cap keeps a long frame from overshooting. Each call covers a share of what is left, so
    // the motion slows down: from 0 toward 100 with t 0.1 gives 10, then 19. It does not quite
    // arrive while t stays below 1, so callers need a distance that counts as arrived.
    return value + (target - value) * std::min(1.0f, t);
}

}  // namespace

// ---- UI_Compound_NeedItem ----

void UI_Compound_NeedItem::DescribeFields(Engine::FieldList<UI_Compound_NeedItem>& f) {
    DescribeItemFields(f);
    using T = UI_Compound_NeedItem;
    f.Add("m_NameTxt", &T::m_NameTxt)
        .Add("m_CurNumTxt", &T::m_CurNumTxt)
        .Add("m_NeedNumTxt", &T::m_NeedNumTxt)
        .Add("m_EnoughColor", &T::m_EnoughColor)
        .Add("m_UnEnoughColor", &T::m_UnEnoughColor)
        .Add("m_nGridId", &T::m_nGridId, Engine::Need::Required);
}

// Works out the counts and their colour, then hands RefreshItem a new stack carrying just the item
// id. The early returns clear nothing, so DestroyItem has to come first, as in RefreshMatList, or
// an earlier material's numbers would remain.
void UI_Compound_NeedItem::RefreshMaterial(const Data::Compound::CompoundMaterical* material) {
    if (!material) {
        DebugEx::LogError("UI_Compound_NeedItem RefreshItem, CompoundMaterical can not be null.",
                          UI_Compound_NeedList::kCodeNoMaterial);
        return;
    }
    if (material->ItemId == 0) return;
    auto stack = std::make_shared<ItemMsgInfo>();
    stack->m_ItemId = material->ItemId;
    const Data::Item::ItemInfo* row = ItemRow(material->ItemId);
    SetText(m_NameTxt, row ? row->ItemName : std::string());
    m_nCurNum = Logic::ItemBag::ItemBagLogic::GetBagItemCount(material->ItemId);
    m_nNeedNum = material->ItemNum;
    m_IsEnough = m_nCurNum >= m_nNeedNum;
    if (m_CurNumTxt) {
        m_CurNumTxt->SetText(std::to_string(m_nCurNum));
        m_CurNumTxt->SetColor(m_IsEnough ? m_EnoughColor : m_UnEnoughColor);
    }
    SetText(m_NeedNumTxt, std::to_string(m_nNeedNum));
    RefreshItem(std::move(stack));
}

// Whole products this material alone allows: 7 held and 3 needed gives 2 by integer division, 2
// held gives 0. The zero check keeps a need of 0 out of the division.
std::int32_t UI_Compound_NeedItem::Makeable() const {
    if (!m_IsEnough || m_nNeedNum == 0) return 0;
    return m_nCurNum / m_nNeedNum;
}

// Resets the counts along with the texts, so Makeable gives 0 for an emptied slot.
void UI_Compound_NeedItem::DestroyItem() {
    UI_Itembag_Item::DestroyItem();
    SetText(m_NameTxt, {});
    SetText(m_CurNumTxt, {});
    SetText(m_NeedNumTxt, {});
    m_IsEnough = false;
    m_nCurNum = 0;
    m_nNeedNum = 0;
}

// ---- UI_Compound_ResultItem ----

void UI_Compound_ResultItem::DescribeFields(Engine::FieldList<UI_Compound_ResultItem>& f) {
    using T = UI_Compound_ResultItem;
    f.Add("m_Icon", &T::m_Icon, Engine::Need::Required)
        .Add("m_NameTxt", &T::m_NameTxt)
        .Add("m_TypeTxt", &T::m_TypeTxt)
        .Add("m_TitleTxt", &T::m_TitleTxt)
        .Add("m_DescTxt", &T::m_DescTxt)
        .Add("m_PregressImage", &T::m_PregressImage, Engine::Need::Required)
        .Add("m_NumTxt", &T::m_NumTxt)
        .Add("m_HasItemObj", &T::m_HasItemObj)
        .Add("m_EffectSpeed", &T::m_EffectSpeed);
}

// Puts a line break before the text and turns each {n} marker into one: "a{n}b" becomes break, a,
// break, b. Empty text stays empty, without the leading break. A marker shrinks from three
// characters to one, so the reserved size plus 1 is enough.
std::string UI_Compound_ResultItem::FormatDesc(std::string_view desc) {
    if (desc.empty()) return {};
    std::string out = "\n";
    out.reserve(desc.size() + 1);
    for (std::size_t i = 0; i < desc.size(); ++i) {
        if (desc.compare(i, 3, "{n}") == 0) {
            out += '\n';
            i += 2;
        } else {
            out += desc[i];
        }
    }
    return out;
}

void UI_Compound_ResultItem::ShowItemPart(bool on) { SetPartShown(m_HasItemObj, on); }
void UI_Compound_ResultItem::SetTitle(const std::string& text) { SetText(m_TitleTxt, text); }
void UI_Compound_ResultItem::SetDesc(const std::string& text) { SetText(m_DescTxt, text); }

float UI_Compound_ResultItem::Fill() const { return m_PregressImage ? m_PregressImage->FillAmount() : 0; }

void UI_Compound_ResultItem::RefreshItem(const UI_Compound_Item* item) {
    const CompoundInfo* recipe = item ? item->CurCompoundInfo() : nullptr;
    if (!recipe) return;
    const Data::Item::ItemInfo* row = ItemRow(recipe->ItemId);
    if (!row) {
        DebugEx::LogWarning("UI_Compound_ResultItem RefreshItem, ItemInfo can not be null." +
                            std::to_string(recipe->ItemId));
        return;
    }
    // The same row keeps its atlas and sprite, so refreshing the same item causes no unload and
    // reload; the texts and the fill are still reset.
    if (row != m_CurItemInfo) {
        ReleaseAtlas();
        m_CurItemInfo = row;
        if (!row->AtlasName.empty()) {
            // The name is set before the load because OnAtlasLoad compares against it and
            // ReleaseAtlas needs it for the unload.
            m_strHeldAtlas = row->AtlasName;
            AtlasLoader::Instance().LoadAtlasAsync(
                m_strHeldAtlas, Common::Callback<std::string>::Bind(this, &UI_Compound_ResultItem::OnAtlasLoad));
        }
    }
    SetText(m_NameTxt, recipe->ItemName);
    SetText(m_TypeTxt, row->SubTypeName);
    if (m_PregressImage) m_PregressImage->SetFillAmount(0);
    SetText(m_NumTxt, std::to_string(recipe->ItemNum));
    SetTitle(SystemTips::GetTipsContent(item->Unlocked() ? TITLE_UNLOCKED_TIP : TITLE_LOCKED_TIP));
    SetDesc(FormatDesc(item->Desc()));
}

void UI_Compound_ResultItem::OnAtlasLoad(std::string /*atlasName*/) {
    // The atlas name passed in is not used; the shown item is compared with the held name instead.
    // After DestroyItem the item is null, so a late callback changes nothing.
    if (!m_CurItemInfo || m_CurItemInfo->AtlasName != m_strHeldAtlas) return;
    UIEx::UIAtlas* atlas = UIEx::UIAtlas::Find(m_strHeldAtlas);
    if (!atlas) {
        DebugEx::Log("UI_Compound_ResultItem has appeared unknown UIAtlas, " + std::to_string(m_CurItemInfo->ItemId));
        return;
    }
    m_IconSprite = atlas->GetSprite(m_CurItemInfo->IconName);
    if (Engine::Image* icon = m_Icon.Get()) {
        icon->SetSprite(m_IconSprite.get());
        icon->GetGameObject().SetActive(m_IconSprite != nullptr);
    }
}

void UI_Compound_ResultItem::ReleaseAtlas() {
    // The image has only a raw pointer to the sprite, so it lets go first, then the sprite is
    // released, then the atlas. Clearing the held name keeps a second call from unloading twice.
    if (Engine::Image* icon = m_Icon.Get()) icon->SetSprite(nullptr);
    m_IconSprite.reset();
    if (!m_strHeldAtlas.empty()) {
        AtlasLoader::Instance().UnloadAtlas(
            m_strHeldAtlas, Common::Callback<std::string>::Bind(this, &UI_Compound_ResultItem::OnAtlasLoad));
        m_strHeldAtlas.clear();
    }
}

void UI_Compound_ResultItem::DestroyItem() {
    if (m_CurItemInfo && m_CurItemInfo->AtlasName.empty())
        DebugEx::Log("UI_Compound_ResultItem has null localItemInfo or atlasName is null, please check item table" +
                     std::to_string(m_CurItemInfo->ItemId));
    ReleaseAtlas();
    m_CurItemInfo = nullptr;
    StopEffect();
}

void UI_Compound_ResultItem::StartEffect() {
    if (m_PregressImage) m_PregressImage->SetFillAmount(0);
    m_isPlayingEffect = true;
}

void UI_Compound_ResultItem::StopEffect() {
    m_isPlayingEffect = false;
    if (m_PregressImage) m_PregressImage->SetFillAmount(0);
}

void UI_Compound_ResultItem::OnUpdate() {
    if (!m_isPlayingEffect || !m_PregressImage) return;
    float fill = m_PregressImage->FillAmount();
    // Closes a share of the remaining gap each frame: with a share of 0.2 the fill goes from 0.5
    // to 0.6, then 0.68. It would only creep toward 1, hence the FILL_DONE_GAP test below.
    fill += (1 - fill) * std::min(1.0f, m_EffectSpeed * Engine::Time::DeltaTime());
    m_PregressImage->SetFillAmount(fill);
    if (1 - fill < FILL_DONE_GAP) {
        // Stopped before the callback, so that an effect started from the callback is not switched
        // off again here.
        StopEffect();
        m_EndCallback();
    }
}

// ---- UI_Compound_FlyEffect ----

void UI_Compound_FlyEffect::DescribeFields(Engine::FieldList<UI_Compound_FlyEffect>& f) {
    using T = UI_Compound_FlyEffect;
    f.Add("m_ClothBagPos", &T::m_ClothBagPos)
        .Add("m_PropBagPos", &T::m_PropBagPos)
        .Add("m_ItemBagPos", &T::m_ItemBagPos)
        .Add("m_EffectItem", &T::m_EffectItem, Engine::Need::Required)
        .Add("m_EffectTemplate", &T::m_EffectTemplate, Engine::Need::Required)
        .Add("m_nMaxCount", &T::m_nMaxCount)
        .Add("m_nMinSize", &T::m_nMinSize)
        .Add("m_nMoveSpeed", &T::m_nMoveSpeed)
        .Add("m_nScaleSpeed", &T::m_nScaleSpeed)
        .Add("m_nEffectOffset", &T::m_nEffectOffset);
}

// Only picks the target and asks for the atlas; the icons start in OnAtlasLoad. The held name is
// overwritten without an unload, so StopFlyEffect has to run first, as OnResultEffectEnd does.
void UI_Compound_FlyEffect::ShowFlyEffect(std::int32_t itemId, std::int32_t count) {
    const Data::Item::ItemInfo* row = ItemRow(itemId);
    if (!row) return;
    m_CurItemInfo = row;
    switch (row->TypeId) {
        case Common::ItemType::Equip:
            m_v3TargetPos = m_ClothBagPos;
            break;
        case Common::ItemType::Props:
        case Common::ItemType::GiftBox:
            m_v3TargetPos = m_PropBagPos;
            break;
        default:
            m_v3TargetPos = m_ItemBagPos;
            break;
    }
    // Icons are capped, not matched to the count: with m_nMaxCount 5, 8 products show 5 icons and
    // 3 show 3. A negative count gives 0.
    m_nNum = std::max(0, std::min(m_nMaxCount, count));
    m_strHeldAtlas = row->AtlasName;
    if (!m_strHeldAtlas.empty())
        AtlasLoader::Instance().LoadAtlasAsync(
            m_strHeldAtlas, Common::Callback<std::string>::Bind(this, &UI_Compound_FlyEffect::OnAtlasLoad));
}

void UI_Compound_FlyEffect::OnAtlasLoad(std::string /*atlasName*/) {
    if (!m_CurItemInfo || m_CurItemInfo->AtlasName != m_strHeldAtlas) return;
    UIEx::UIAtlas* atlas = UIEx::UIAtlas::Find(m_strHeldAtlas);
    if (!atlas) {
        DebugEx::Log("SpecifyItem has appeared unknown UIAtlas, " + std::to_string(m_CurItemInfo->ItemId),
                     kCodeUnknownAtlas);
        return;
    }
    for (const auto& image : m_EffectItem)
        if (image) image->GetGameObject().SetActive(false);
    m_Sprites.clear();
    for (std::int32_t i = 0; i < m_nNum; ++i) {
        // Icons of earlier flights are reused, and the template is copied only when the list is
        // too short: 3 entries and m_nNum 5 make 2 copies. The copies stay in the list for later
        // flights.
        if (static_cast<std::size_t>(i) >= m_EffectItem.size()) {
            Engine::GameObject* copy =
                m_EffectTemplate ? m_EffectTemplate->Instantiate(GetGameObject().GetTransform()) : nullptr;
            Engine::Image* image = copy ? copy->GetComponent<Engine::Image>() : nullptr;
            if (!image) break;
            m_EffectItem.emplace_back(image);
        }
        Engine::Image* image = m_EffectItem[static_cast<std::size_t>(i)].Get();
        if (!image) break;
        Engine::Transform& t = image->GetGameObject().GetTransform();
        // OnUpdate moves and shrinks the icons, so each flight puts them back to full size at the
        // starting point.
        t.SetLocalRotation(Engine::Quat{1, 0, 0, 0});
        SetIconPosition(*image, {0, 0, 0});
        t.SetLocalScale({1, 1, 1});
        m_Sprites.push_back(atlas->GetSprite(m_CurItemInfo->IconName));
        image->SetSprite(m_Sprites.back().get());
        image->GetGameObject().SetActive(true);
    }
    GetGameObject().SetActive(true);
    m_IsPlayingEffect = true;
    m_nCurIdx = 0;
    // With no icons nothing is started, and the next OnUpdate finds the flight finished and calls
    // the end callback.
    if (m_nNum > 0) StartIcon(0);
}

void UI_Compound_FlyEffect::StartIcon(std::int32_t index) {
    m_nCurIdx = index;
    m_RunningList.push_back(index);
    StopTask("NextIcon");
    StartTask(NextIconTask(index), "NextIcon");
}

Engine::Task<> UI_Compound_FlyEffect::NextIconTask(std::int32_t index) {
    co_await Engine::Seconds{m_nEffectOffset};
    if (index + 1 < m_nNum) StartIcon(index + 1);
}

void UI_Compound_FlyEffect::OnUpdate() {
    if (!m_IsPlayingEffect) return;
    const float dt = Engine::Time::DeltaTime();
    const Engine::Vec3 endScale{m_nMinSize, m_nMinSize, m_nMinSize};
    for (std::int32_t index : m_RunningList) {
        Engine::Image* image = m_EffectItem[static_cast<std::size_t>(index)].Get();
        if (!image) {
            m_EndList.push_back(index);
            continue;
        }
        Engine::Transform& t = image->GetGameObject().GetTransform();
        t.SetLocalScale(MoveToward(t.LocalScale(), endScale, m_nScaleSpeed * dt));
        const Engine::Vec3 at = MoveToward(IconPosition(*image), m_v3TargetPos, m_nMoveSpeed * dt);
        SetIconPosition(*image, at);
        if (glm::distance(at, m_v3TargetPos) < ARRIVE_DISTANCE) {
            image->GetGameObject().SetActive(false);
            m_EndList.push_back(index);
        }
    }
    // Arrived icons are erased only after the loop, since erasing inside it would invalidate the
    // iterators it runs on.
    for (std::int32_t index : m_EndList) std::erase(m_RunningList, index);
    m_EndList.clear();
    // An empty running list alone is not the end, because an icon can arrive before the next one
    // starts. With 3 icons and m_nCurIdx 0, 1 >= 3 fails and the flight goes on; at m_nCurIdx 2
    // the last icon has started.
    if (m_RunningList.empty() && m_nCurIdx + 1 >= m_nNum) {
        m_IsPlayingEffect = false;
        m_EndCallback();
    }
}

std::int32_t UI_Compound_FlyEffect::ShownIcons() const {
    return static_cast<std::int32_t>(std::ranges::count_if(
        m_EffectItem, [](const auto& image) { return image && image->GetGameObject().ActiveSelf(); }));
}

void UI_Compound_FlyEffect::ReleaseAtlas() {
    if (m_CurItemInfo && m_CurItemInfo->AtlasName.empty())
        DebugEx::Log("UI_Compound_FlyEffect item has null localItemInfo or atlasName is null, please check item table" +
                     std::to_string(m_CurItemInfo->ItemId));
    if (!m_strHeldAtlas.empty()) {
        AtlasLoader::Instance().UnloadAtlas(
            m_strHeldAtlas, Common::Callback<std::string>::Bind(this, &UI_Compound_FlyEffect::OnAtlasLoad));
        m_strHeldAtlas.clear();
    }
    m_CurItemInfo = nullptr;
}

// Brings the effect back to its starting state from any point, without calling the end callback.
// The images let go of their sprites before m_Sprites is cleared, and the atlas is released last.
void UI_Compound_FlyEffect::StopFlyEffect() {
    GetGameObject().SetActive(false);
    StopTask("NextIcon");
    m_IsPlayingEffect = false;
    m_nNum = 0;
    m_nCurIdx = 0;
    m_RunningList.clear();
    m_EndList.clear();
    for (const auto& image : m_EffectItem) {
        if (!image) continue;
        image->SetSprite(nullptr);
        image->GetGameObject().SetActive(false);
        image->GetGameObject().GetTransform().SetLocalScale({1, 1, 1});
        SetIconPosition(*image, {0, 0, 0});
    }
    m_Sprites.clear();
    ReleaseAtlas();
}

// ---- UI_Compound_NeedList ----

void UI_Compound_NeedList::DescribeFields(Engine::FieldList<UI_Compound_NeedList>& f) {
    using T = UI_Compound_NeedList;
    f.Add("m_MatericalList", &T::m_MatericalList, Engine::Need::Required)
        .Add("m_ResultItem", &T::m_ResultItem, Engine::Need::Required)
        .Add("m_FlyEffect", &T::m_FlyEffect, Engine::Need::Required)
        .Add("m_AddBtn", &T::m_AddBtn, Engine::Need::Required)
        .Add("m_DelBtn", &T::m_DelBtn, Engine::Need::Required)
        .Add("m_OKBtn", &T::m_OKBtn, Engine::Need::Required)
        .Add("m_KeyBoardOpenBtn", &T::m_KeyBoardOpenBtn, Engine::Need::Required)
        .Add("m_TargetNum", &T::m_TargetNum, Engine::Need::Required)
        .Add("m_ItemsObj", &T::m_ItemsObj, Engine::Need::Required)
        .Add("m_NumChooseObj", &T::m_NumChooseObj, Engine::Need::Required);
}

void UI_Compound_NeedList::Awake() {
    for (const auto& slot : m_MatericalList) {
        if (!slot) continue;
        // On a shared id the later slot replaces the earlier one, which is then neither set up nor
        // refreshed, since the other methods go through the map.
        if (m_MatericalMap.contains(slot->SlotId()))
            DebugEx::LogWarning("UI_Compound_NeedList has appeared the same gridId, " + std::to_string(slot->SlotId()),
                                kCodeSameGrid);
        m_MatericalMap[slot->SlotId()] = slot.Get();
    }
    using Click = Engine::Callback<void()>;
    if (m_AddBtn) m_AddBtn->m_onClick.Add(Click::Bind(this, &UI_Compound_NeedList::OnAddBtnClick));
    if (m_DelBtn) m_DelBtn->m_onClick.Add(Click::Bind(this, &UI_Compound_NeedList::OnDelBtnClick));
    if (m_OKBtn) m_OKBtn->m_onClick.Add(Click::Bind(this, &UI_Compound_NeedList::OnOKBtnClick));
    if (m_KeyBoardOpenBtn)
        UIEventListener::Get(*m_KeyBoardOpenBtn).onClick =
            PointerCallback::Bind(this, &UI_Compound_NeedList::OnKeyBoardOpenTap);
}

UI_Compound_Item* UI_Compound_NeedList::CurItem() const { return m_CurItem.Get(); }

// Needs the map that Awake fills. The slots are for looking only: no tap, double tap, drag or
// drop, just a long press for the tips. The two end callbacks chain the fill effect to the flight
// and the flight to the OK button.
void UI_Compound_NeedList::InitList(Engine::Canvas* canvas) {
    for (const auto& [slotId, slot] : m_MatericalMap) {
        slot->InitItem(slotId, false, false, {}, canvas,
                       UI_Itembag_Item::CellCallback::Bind(this, &UI_Compound_NeedList::OnMaterialLongPress), {});
        slot->SetCanDrag(false);
        slot->SetCanDrop(false);
    }
    if (m_ResultItem)
        m_ResultItem->SetEndCallback(Common::Callback<>::Bind(this, &UI_Compound_NeedList::OnResultEffectEnd));
    if (m_FlyEffect) m_FlyEffect->SetEndCallback(Common::Callback<>::Bind(this, &UI_Compound_NeedList::OnFlyEffectEnd));
}

void UI_Compound_NeedList::OnMaterialLongPress(UI_Itembag_Item& item) {
    if (const Grid::UI_Specify_Item* slot = item.SpecifyItem())
        ItemToolTipsMgr::ShowTips(ItemToolTipsData(ItemSlotView::Of(*slot)));
}

void UI_Compound_NeedList::DestroyList() {
    for (const auto& [slotId, slot] : m_MatericalMap) slot->DestroyItem();
    if (m_ResultItem) m_ResultItem->DestroyItem();
    if (m_FlyEffect) m_FlyEffect->StopFlyEffect();
    m_CurItem = nullptr;
}

// A locked item still shows its result, title and description, while the materials, the count and
// the OK button are hidden. The default title and empty description are written first and stay
// when there is no recipe. RefreshMatList must run before the last two lines, which read the
// m_nMaxNum it computes. The target starts at 1 when something can be made, otherwise at 0.
void UI_Compound_NeedList::RefreshNeed(UI_Compound_Item* item) {
    m_CurItem = item;
    const bool unlocked = item && item->Unlocked();
    if (m_ResultItem) {
        m_ResultItem->ShowItemPart(item != nullptr);
        m_ResultItem->SetTitle(SystemTips::GetTipsContent(UI_Compound_ResultItem::TITLE_UNLOCKED_TIP));
        m_ResultItem->SetDesc({});
    }
    SetPartShown(m_ItemsObj, unlocked);
    SetPartShown(m_NumChooseObj, unlocked);
    SetPartShown(m_OKBtn, unlocked);
    RefreshMatList();
    if (item && item->CurCompoundInfo() && m_ResultItem) m_ResultItem->RefreshItem(item);
    SetOKInteractable(m_nMaxNum > 0);
    SetTargetNum(m_nMaxNum > 0 ? 1 : 0);
}

void UI_Compound_NeedList::RefreshMatList() {
    for (const auto& [slotId, slot] : m_MatericalMap) {
        slot->DestroyItem();
        slot->GetGameObject().SetActive(false);
    }
    m_nMaxNum = 0;
    const UI_Compound_Item* item = m_CurItem.Get();
    const CompoundInfo* recipe = item ? item->CurCompoundInfo() : nullptr;
    if (!recipe) return;
    // The scarcest material sets the limit: slots allowing 2 and 5 give 2. The first one is taken
    // as it is, because a minimum against the starting 0 would stay 0.
    bool first = true;
    for (const Data::Compound::CompoundMaterical& material : recipe->MatericalList) {
        const auto slot = m_MatericalMap.find(material.GridId);
        if (slot == m_MatericalMap.end()) continue;
        slot->second->GetGameObject().SetActive(true);
        slot->second->RefreshMaterial(&material);
        const std::int32_t makeable = slot->second->Makeable();
        m_nMaxNum = first ? makeable : std::min(m_nMaxNum, makeable);
        first = false;
    }
}

// Recounts the materials but leaves the target count alone, because OnResultEffectEnd still passes
// it to the flight. After making 2 it stays 2 even if just 1 more is possible.
void UI_Compound_NeedList::OnCompoundSuc() {
    RefreshMatList();
    const UI_Compound_Item* item = m_CurItem.Get();
    if (item && item->CurCompoundInfo() && m_ResultItem) m_ResultItem->StartEffect();
}

void UI_Compound_NeedList::OnCompoundStartFail() { SetOKInteractable(m_nMaxNum > 0); }

void UI_Compound_NeedList::OnUpdate() {
    if (m_ResultItem) m_ResultItem->OnUpdate();
    if (m_FlyEffect && m_FlyEffect->IsPlayingEffect()) m_FlyEffect->OnUpdate();
}

void UI_Compound_NeedList::OnAddBtnClick() {
    if (m_nCurTargetNum < m_nMaxNum) SetTargetNum(m_nCurTargetNum + 1);
}

void UI_Compound_NeedList::OnDelBtnClick() {
    if (m_nCurTargetNum > 0) SetTargetNum(m_nCurTargetNum - 1);
}

void UI_Compound_NeedList::OnKeyBoardOpenBtnClick() {
    if (UIKeyBoard::IsShowing()) {
        UIKeyBoard::HideKeyBoard();
        return;
    }
    UIKeyBoard::ShowKeyBoard(Common::Callback<std::int32_t>::Bind(this, &UI_Compound_NeedList::OnKeyBoardOk),
                             m_nMaxNum);
}

void UI_Compound_NeedList::OnKeyBoardOpenTap(PointerEventData& /*data*/) { OnKeyBoardOpenBtnClick(); }

void UI_Compound_NeedList::OnKeyBoardOk(std::int32_t num) {
    // A number above the limit is dropped and the old target stays. The limit is checked again
    // because m_nMaxNum may have fallen since the keyboard was opened with it.
    if (num <= m_nMaxNum) SetTargetNum(num);
}

void UI_Compound_NeedList::OnOKBtnClick() {
    const UI_Compound_Item* item = m_CurItem.Get();
    const CompoundInfo* recipe = item ? item->CurCompoundInfo() : nullptr;
    // The limit is tested here as well, since after a success it can lie below the kept target and
    // OnFlyEffectEnd enables the button without looking at it.
    if (!recipe || m_nCurTargetNum <= 0 || m_nCurTargetNum > m_nMaxNum) return;
    Logic::Compound::CompoundLogic::SendStartCompoundMsg(recipe->CompoundId, m_nCurTargetNum);
    // Keeps a second tap from sending another request while this one runs; a failed start, the end
    // of the flight or a new RefreshNeed sets the button again.
    SetOKInteractable(false);
}

void UI_Compound_NeedList::OnResultEffectEnd() {
    if (!m_FlyEffect) return;
    const UI_Compound_Item* item = m_CurItem.Get();
    const CompoundInfo* recipe = item ? item->CurCompoundInfo() : nullptr;
    // Comes before ShowFlyEffect so that the previous flight's atlas is released and its icons are
    // reset before new ones are asked for.
    m_FlyEffect->StopFlyEffect();
    if (recipe) m_FlyEffect->ShowFlyEffect(recipe->ItemId, m_nCurTargetNum);
}

void UI_Compound_NeedList::OnFlyEffectEnd() { SetOKInteractable(true); }

void UI_Compound_NeedList::SetTargetNum(std::int32_t num) {
    m_nCurTargetNum = num;
    SetText(m_TargetNum, std::to_string(num));
}

void UI_Compound_NeedList::SetOKInteractable(bool on) {
    if (m_OKBtn) m_OKBtn->SetInteractable(on);
}

QEV_REGISTER_COMPONENT(UI_Compound_NeedItem)
QEV_REGISTER_COMPONENT(UI_Compound_ResultItem)
QEV_REGISTER_COMPONENT(UI_Compound_FlyEffect)
QEV_REGISTER_COMPONENT(UI_Compound_NeedList)

}  // namespace Korvane::Qev::UIStructure
