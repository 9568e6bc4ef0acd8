/*
 * Fills the crafting window's recipe column and passes the chosen recipe to the material panel. On
 * show, the controller filters the current bench's recipes into maps, the sections build their
 * entries from those maps, and the panel is set up last. A click runs from entry to controller,
 * which moves the selected mark and refills the panel. The window's Update drives the panel and
 * the sections, so section heights ease and restack every frame. Item change messages reach the
 * panel through the window, refused starts through the controller. Hiding empties the maps,
 * sections and panel, which the next show relies on.
 */
#include "windows/character/compound/ui_compound_wnd.h"

#include <algorithm>

#include "core/common/game_func.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/platform/time.h"
#include "net/messages/item_messages.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "systems/compound/compound_logic.h"
#include "ui/widgets/ui_atlas.h"
#include "windows/character/ui_part_show.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Data::Tips::SystemTips;
using Logic::Compound::CompoundLogic;

// A missing rect counts as height 0, so an absent header, line or body simply takes no room in the
// sums below.
float HeightOf(const Engine::RectTransform* rect) { return rect ? rect->Size().y : 0; }

}  // namespace

// ---- UI_Compound_Item ----

void UI_Compound_Item::DescribeFields(Engine::FieldList<UI_Compound_Item>& f) {
    DescribeSpecifyFields(f);
    using T = UI_Compound_Item;
    f.Add("m_SelectedImage", &T::m_SelectedImage, Engine::Need::Required)
        .Add("m_LockBg", &T::m_LockBg)
        .Add("m_LockObj", &T::m_LockObj)
        .Add("m_strDesc", &T::m_strDesc);
}

// Lock marks start hidden and the click goes through OnItemClick from the start, with an empty
// callback until RefreshGrid calls InitEntry with the real ones.
void UI_Compound_Item::Awake() {
    UI_Specify_Item::Awake();
    Common::GameFunc::SetFont(GetGameObject());
    SetPartShown(m_LockBg, false);
    SetPartShown(m_LockObj, false);
    InitEntry({}, {}, {}, {});
}

void UI_Compound_Item::InitEntry(ClickCallback cb, PointerCallback begainDrag, PointerCallback drag,
                                 PointerCallback endDrag) {
    m_itemClickEvent = std::move(cb);
    // The click is bound to OnItemClick rather than to the given callback, because the callback
    // takes the entry and not the pointer data. The drags are passed on unchanged.
    InitItemEvent(LongPressCallback{}, PointerCallback::Bind(this, &UI_Compound_Item::OnItemClick), PointerCallback{},
                  std::move(begainDrag), std::move(drag), std::move(endDrag));
}

void UI_Compound_Item::OnItemClick(PointerEventData& /*data*/) { m_itemClickEvent(*this); }

void UI_Compound_Item::RefreshItem(const CompoundInfo* info) {
    m_CompoundInfo = info;
    if (!info) {
        m_Unlocked = false;
        return;
    }
    // The qualified call picks the base class's slot refresh, which takes an item id, instead of
    // this class's overload for recipes.
    UI_Specify_Item::RefreshItem(info->ItemId, 0);
    // Despite its name, the check returns true when the recipe is unlocked; reversing it would
    // show the lock marks on the wrong entries.
    m_Unlocked = CompoundLogic::CheckCompoundLockState(info);
    if (m_Unlocked) {
        const Data::Item::ItemInfo* row = Data::StaticData::ItemMgr().GetItemById(info->ItemId);
        m_strDesc = row ? row->GetDefaultItemDescription() : std::string();
    } else {
        // A locked recipe shows why it is locked in place of the product's description: the title
        // tip, a line break, then the level tip with the required role level filled in.
        m_strDesc = SystemTips::GetTipsContent(LOCK_TITLE_TIP) + "\n" +
                    SystemTips::GetTipsContent(LOCK_LEVEL_TIP, {std::to_string(info->UnLockRoleLevel)});
    }
    SetPartShown(m_LockBg, !m_Unlocked);
    SetPartShown(m_LockObj, !m_Unlocked);
    // Entries are reused for other recipes, so the alpha is written in both cases. Setting it only
    // when locked would leave an entry at 0.5 after it moved on to an unlocked recipe.
    if (Engine::Image* icon = Icon()) {
        Engine::Color c = icon->GetColor();
        c.a = m_Unlocked ? 1.0f : LOCKED_ALPHA;
        icon->SetColor(c);
    }
}

// The entry object itself stays alive for reuse. Since its click callback is gone, InitEntry has
// to run again before the entry can report clicks.
void UI_Compound_Item::DestroyCompoundItem() {
    DestroyItem();
    m_CompoundInfo = nullptr;
    m_Unlocked = false;
    m_strDesc.clear();
    SetPartShown(m_SelectedImage, false);
    SetPartShown(m_LockBg, false);
    SetPartShown(m_LockObj, false);
    m_itemClickEvent = {};
}

void UI_Compound_Item::Select(bool on) { SetPartShown(m_SelectedImage, on); }
bool UI_Compound_Item::IsSelected() const { return m_SelectedImage && m_SelectedImage->ActiveSelf(); }

// ---- UI_Compound_TabItem ----

void UI_Compound_TabItem::DescribeFields(Engine::FieldList<UI_Compound_TabItem>& f) {
    using T = UI_Compound_TabItem;
    f.Add("m_BgImage", &T::m_BgImage)
        .Add("m_IconImage", &T::m_IconImage)
        .Add("m_Label", &T::m_Label)
        .Add("m_DefaultBg", &T::m_DefaultBg)
        .Add("m_SelectedBg", &T::m_SelectedBg)
        .Add("m_DefaultColor", &T::m_DefaultColor)
        .Add("m_SelectedColor", &T::m_SelectedColor)
        .Add("m_strIconAtlas", &T::m_strIconAtlas)
        .Add("m_strIconName", &T::m_strIconName);
}

void UI_Compound_TabItem::Awake() {
    UIEventListener::Get(GetGameObject()).onClick = PointerCallback::Bind(this, &UI_Compound_TabItem::OnClick);
}

// The callback runs before the selected look is set, so an owner may reset every tab to its
// default look inside it and the clicked tab still ends up selected.
void UI_Compound_TabItem::OnClick(PointerEventData& /*data*/) {
    if (m_ClickCallback) m_ClickCallback(*this);
    ShowSelected();
}

// The category's number builds both the tip key and the sprite names: type 2 reads the label
// "Compound_ItemType_2" and takes the sprites ending in "2_4" (selected) and "2_1" (default).
// ShowDefault comes last because it needs the icons loaded here.
void UI_Compound_TabItem::InitItem(CompoundItemType type, ClickCallback cb) {
    m_type = type;
    m_ClickCallback = std::move(cb);
    const std::string number = std::to_string(static_cast<int>(type));
    if (m_Label) m_Label->SetText(SystemTips::GetTipsContent(std::string(LABEL_TIP_PREFIX) + number));
    if (!m_strIconAtlas.empty())
        if (const UIEx::UIAtlas* atlas = UIEx::UIAtlas::Find(m_strIconAtlas)) {
            m_SelectedIcon = atlas->GetSprite(m_strIconName + number + "_4");
            m_DefaultIcon = atlas->GetSprite(m_strIconName + number + "_1");
        }
    ShowDefault();
}

void UI_Compound_TabItem::ShowDefault() {
    if (m_BgImage) m_BgImage->SetSprite(m_DefaultBg.Get());
    if (m_Label) m_Label->SetColor(m_DefaultColor);
    if (m_IconImage) m_IconImage->SetSprite(m_DefaultIcon.get());
}

void UI_Compound_TabItem::ShowSelected() {
    if (m_BgImage) m_BgImage->SetSprite(m_SelectedBg.Get());
    if (m_Label) m_Label->SetColor(m_SelectedColor);
    if (m_IconImage) m_IconImage->SetSprite(m_SelectedIcon.get());
}

// The images are detached from their sprites before the two icons, which this tab owns, are freed.
void UI_Compound_TabItem::DestroyItem() {
    if (m_IconImage) m_IconImage->SetSprite(nullptr);
    if (m_BgImage) m_BgImage->SetSprite(nullptr);
    m_DefaultIcon.reset();
    m_SelectedIcon.reset();
}

// ---- UI_Compound_TypeGrid ----

void UI_Compound_TypeGrid::DescribeFields(Engine::FieldList<UI_Compound_TypeGrid>& f) {
    using T = UI_Compound_TypeGrid;
    f.Add("m_type", &T::m_type, Engine::Need::Required)
        .Add("m_TypeImage", &T::m_TypeImage, Engine::Need::Required)
        .Add("m_LineImage", &T::m_LineImage)
        .Add("m_LineColor", &T::m_LineColor)
        .Add("m_OpenToggle", &T::m_OpenToggle, Engine::Need::Required)
        .Add("m_ItemParent", &T::m_ItemParent, Engine::Need::Required)
        .Add("m_ScrollRect", &T::m_ScrollRect)
        .Add("m_ItemTemplate", &T::m_ItemTemplate, Engine::Need::Required)
        .Add("m_heightTrans", &T::m_heightTrans, Engine::Need::Required);
}

void UI_Compound_TypeGrid::Awake() {
    if (m_LineImage) m_LineImage->SetColor(m_LineColor);
    if (m_OpenToggle)
        m_OpenToggle->m_onValueChanged.Add(
            Engine::Callback<void(bool)>::Bind(this, &UI_Compound_TypeGrid::OnToggleChanged));
}

// The argument is ignored because SizeTask reads the toggle itself once the frame ends. Stopping
// the earlier task first means several changes in one frame lead to a single measurement.
void UI_Compound_TypeGrid::OnToggleChanged(bool /*on*/) {
    StopTask("Size");
    StartTask(SizeTask(), "Size");
}

void UI_Compound_TypeGrid::SetOpen(bool open) {
    if (!m_OpenToggle) return;
    if (m_OpenToggle->IsOn() == open)
        OnToggleChanged(open);  // the entries may have changed the open height
    else
        m_OpenToggle->SetIsOn(open);
}

Engine::Task<> UI_Compound_TypeGrid::SizeTask() {
    // The item parent's height is known once the layout of this frame has run.
    co_await Engine::EndOfFrame{};
    m_TargetHeight = (m_OpenToggle && m_OpenToggle->IsOn()) ? HeightOf(m_ItemParent.Get()) : 0;
    // Easing starts from the height the body has now, so a section toggled halfway through opening
    // turns back from there instead of jumping.
    m_v2TempSize = m_heightTrans ? m_heightTrans->SizeDelta() : Engine::Vec2{0, 0};
    m_IsShowingEffect = true;
}

void UI_Compound_TypeGrid::OnUpdate() {
    if (!m_IsShowingEffect || !m_heightTrans) return;
    const float current = m_v2TempSize.y;
    // With a speed of 10 and a frame of 0.02 s, a fifth of the remaining way is covered: from 0
    // towards 200 the height goes to 40, then 72. The cap of 1 keeps a frame longer than 0.1 s
    // from overshooting the target.
    float next = current + (m_TargetHeight - current) * std::min(1.0f, HEIGHT_SPEED * Engine::Time::DeltaTime());
    // The easing only ever approaches its target, so the snap distance is what ends it. When
    // opening to 200, it ends at 199.5 or more; when closing, at 0.5 or less.
    const bool reached = m_TargetHeight > 0 ? next >= m_TargetHeight - HEIGHT_SNAP : next <= HEIGHT_SNAP;
    if (reached) {
        next = m_TargetHeight;
        m_IsShowingEffect = false;
    }
    m_v2TempSize.y = next;
    m_heightTrans->SetSizeDelta(m_v2TempSize);
}

float UI_Compound_TypeGrid::Height() const {
    const float line = m_LineImage ? HeightOf(&m_LineImage->GetRect()) : 0;
    return HeightOf(m_heightTrans.Get()) + line + HeightOf(m_TypeImage.Get());
}

void UI_Compound_TypeGrid::DestroyCompoundItem() {
    for (UI_Compound_Item* item : m_ItemList) item->DestroyCompoundItem();
}

// Entries are matched to recipes by position and made only when there are too few: going from
// three recipes to five reuses three entries and creates two. All entries are emptied first so
// that nothing of their former recipes remains.
void UI_Compound_TypeGrid::RefreshGrid(std::vector<const CompoundInfo*> infos, UI_Compound_Item::ClickCallback cb) {
    DestroyCompoundItem();
    m_InfoList = std::move(infos);
    for (std::size_t i = 0; i < m_InfoList.size(); ++i) {
        if (i >= m_ItemList.size()) {
            // Without a usable template the loop ends early, so m_ItemList can be shorter than
            // m_InfoList; don't index one by the size of the other.
            if (!m_ItemTemplate || !m_ItemParent) break;
            Engine::GameObject* go = m_ItemTemplate->Instantiate(m_ItemParent->GetGameObject().GetTransform());
            auto* item = go ? go->GetComponent<UI_Compound_Item>() : nullptr;
            if (!item) break;
            go->GetTransform().SetLocalScale({1, 1, 1});
            go->GetTransform().SetLocalPosition({0, 0, 0});
            m_ItemList.push_back(item);
        }
        UI_Compound_Item* item = m_ItemList[i];
        item->GetGameObject().SetActive(true);
        item->InitEntry(cb, PointerCallback::Bind(this, &UI_Compound_TypeGrid::OnItemBeginDrag),
                        PointerCallback::Bind(this, &UI_Compound_TypeGrid::OnItemDrag),
                        PointerCallback::Bind(this, &UI_Compound_TypeGrid::OnItemEndDrag));
        item->RefreshItem(m_InfoList[i]);
    }
}

// The three drag handlers hand the gesture to the scroll rect, so the column can be scrolled by
// dragging on an entry. Without a scroll rect, drags do nothing.
void UI_Compound_TypeGrid::OnItemBeginDrag(PointerEventData& data) {
    if (m_ScrollRect) m_ScrollRect->OnBeginDrag(data);
}
void UI_Compound_TypeGrid::OnItemDrag(PointerEventData& data) {
    if (m_ScrollRect) m_ScrollRect->OnDrag(data);
}
void UI_Compound_TypeGrid::OnItemEndDrag(PointerEventData& data) {
    if (m_ScrollRect) m_ScrollRect->OnEndDrag(data);
}

// Stops a pending measurement as well as the running easing, since a task left waiting would
// switch the easing on again. The entries stay in m_ItemList for the next RefreshGrid.
void UI_Compound_TypeGrid::DestroyGrid() {
    StopTask("Size");
    m_IsShowingEffect = false;
    m_InfoList.clear();
    DestroyCompoundItem();
}

// ---- UI_Compound_Types ----

void UI_Compound_Types::DescribeFields(Engine::FieldList<UI_Compound_Types>& f) {
    using T = UI_Compound_Types;
    f.Add("m_GridList", &T::m_GridList, Engine::Need::Required)
        .Add("m_GridTrans", &T::m_GridTrans, Engine::Need::Required);
}

// Adds to the maps without clearing them, so Destory must run between two calls; otherwise every
// id would be listed twice in its category.
void UI_Compound_Types::FilterCompoundList() {
    const Logic::Player::MainPlayer* player = Logic::Player::PlayerLogic::GetMainPlayer();
    if (!player || !player->RoleAttr()) return;
    const Common::PlayerSex sex = player->RoleAttr()->RoleSex();
    const auto recipes = Data::StaticData::CompoundMgr().GetCompoundByWorkBlock(CompoundLogic::WorkBenchId());
    for (const CompoundInfo* recipe : recipes) {
        const auto* equipment = Data::StaticData::EquipmentMgr().GetEquipmentByItemId(recipe->ItemId);
        // Only equipment made for the other sex is dropped. Products that are not equipment, and
        // equipment marked All, pass for every role.
        if (equipment && equipment->Sex != Common::PlayerSex::All && equipment->Sex != sex) continue;
        m_dicCompounds[recipe->CompoundId] = recipe;
        // A recipe with several categories is listed under each of them, and so appears in more
        // than one section.
        for (CompoundItemType type : recipe->CompoundItemTypeIdList)
            m_dicCompoundByType[type].push_back(recipe->CompoundId);
    }
}

// Keeps the order in which the filter added the ids; a category without recipes gives an empty
// list.
std::vector<const CompoundInfo*> UI_Compound_Types::GetCurCompoundList(CompoundItemType type) const {
    std::vector<const CompoundInfo*> list;
    const auto ids = m_dicCompoundByType.find(type);
    if (ids == m_dicCompoundByType.end()) return list;
    for (std::int32_t id : ids->second)
        if (const auto found = m_dicCompounds.find(id); found != m_dicCompounds.end()) list.push_back(found->second);
    return list;
}

void UI_Compound_Types::InitTypeGrid(UI_Compound_Item::ClickCallback cb) {
    for (const auto& grid : m_GridList) {
        if (!grid) continue;
        // A section with no recipes is switched off, and OnUpdate then skips it, so it leaves no
        // gap in the column.
        if (!m_dicCompoundByType.contains(grid->Type())) {
            grid->GetGameObject().SetActive(false);
            continue;
        }
        grid->GetGameObject().SetActive(true);
        grid->RefreshGrid(GetCurCompoundList(grid->Type()), cb);
        // Opened after the entries are filled, so that the height measured at the end of the frame
        // includes them.
        grid->SetOpen(true);
    }
}

// Each section eases first and is then placed below the total height of those before it. Visible
// sections of height 100 and 250 sit at y 0 and -100, and the column becomes 350 high, its width
// unchanged.
void UI_Compound_Types::OnUpdate() {
    float top = 0;
    for (const auto& grid : m_GridList) {
        if (!grid || !grid->GetGameObject().ActiveInHierarchy() || !grid->Enabled()) continue;
        grid->OnUpdate();
        if (auto* rect = grid->GetComponent<Engine::RectTransform>()) {
            const Engine::Vec2 at = rect->AnchoredPosition();
            rect->SetAnchoredPosition({at.x, -top});
        }
        top += grid->Height();
    }
    if (m_GridTrans) m_GridTrans->SetSizeDelta({m_GridTrans->SizeDelta().x, top});
}

void UI_Compound_Types::Destory() {
    m_dicCompoundByType.clear();
    m_dicCompounds.clear();
    for (const auto& grid : m_GridList)
        if (grid) grid->DestroyGrid();
}

// ---- UI_Compound_Ctrl ----

void UI_Compound_Ctrl::DescribeFields(Engine::FieldList<UI_Compound_Ctrl>& f) {
    using T = UI_Compound_Ctrl;
    f.Add("m_NeedList", &T::m_NeedList, Engine::Need::Required)
        .Add("m_TypeList", &T::m_TypeList, Engine::Need::Required);
}

void UI_Compound_Ctrl::Awake() {
    NetObserver().AddNetMsgProcessor(Network::GameMsgType::S2C_COMPOUND_START_FAIL, this,
                                     &UI_Compound_Ctrl::OnMsgCompoundStartFail);
}

void UI_Compound_Ctrl::InitCompoundItem(Engine::Canvas* canvas) {
    m_ItemCanvas = canvas;
    if (m_TypeList) {
        // The filter has to run before InitTypeGrid, which decides from the category map which
        // sections to show.
        m_TypeList->FilterCompoundList();
        m_TypeList->InitTypeGrid(UI_Compound_Item::ClickCallback::Bind(this, &UI_Compound_Ctrl::OnSelectCallBack));
    }
    InitNeedList();
}

void UI_Compound_Ctrl::InitNeedList() {
    if (!m_NeedList) return;
    m_NeedList->InitList(m_ItemCanvas.Get());
    // Destroy hides the entry's mark but leaves m_CurSelectItem set, so the mark is put back here
    // when the window is shown again.
    if (UI_Compound_Item* item = m_CurSelectItem.Get()) item->Select(true);
    RefreshNeedList();
}

// The old mark is cleared before the new one is set. In the other order, clicking the entry
// already chosen would remove its own mark.
void UI_Compound_Ctrl::OnSelectCallBack(UI_Compound_Item& item) {
    if (UI_Compound_Item* previous = m_CurSelectItem.Get()) previous->Select(false);
    m_CurSelectItem = &item;
    item.Select(true);
    RefreshNeedList();
}

// The panel is emptied before it is filled, so nothing of the former recipe stays. With no entry
// chosen, it is given null.
void UI_Compound_Ctrl::RefreshNeedList() {
    if (!m_NeedList) return;
    m_NeedList->DestroyList();
    m_NeedList->RefreshNeed(m_CurSelectItem.Get());
}

void UI_Compound_Ctrl::RefreshMatList() {
    if (m_NeedList) m_NeedList->OnCompoundSuc();
}

void UI_Compound_Ctrl::OnUpdate() {
    if (m_NeedList) m_NeedList->OnUpdate();
    if (m_TypeList) m_TypeList->OnUpdate();
}

void UI_Compound_Ctrl::Destroy() {
    if (m_TypeList) m_TypeList->Destory();
    if (m_NeedList) m_NeedList->DestroyList();
    CompoundLogic::ClearCurSelectWorkBench();
}

void UI_Compound_Ctrl::OnMsgCompoundStartFail(Network::GameMsgBase& /*msg*/) {
    // The crafting logic shows the refusal; no item change follows, so the button would stay dead.
    if (m_NeedList) m_NeedList->OnCompoundStartFail();
}

// ---- UI_Compound_Wnd ----

void UI_Compound_Wnd::DescribeFields(Engine::FieldList<UI_Compound_Wnd>& f) {
    DescribeWndFields(f);
    using W = UI_Compound_Wnd;
    f.Add("m_CurCompound", &W::m_CurCompound, Engine::Need::Required).Add("m_DraggingCanvas", &W::m_DraggingCanvas);
}

void UI_Compound_Wnd::Awake() {
    UIWnd::Awake();
    NetObserver().AddNetMsgProcessor(Network::GameMsgType::S2C_ITEM_CHANGE, this, &UI_Compound_Wnd::OnItemChangeMsg);
}

void UI_Compound_Wnd::Update() {
    if (m_CurCompound) m_CurCompound->OnUpdate();
}

// The message is not inspected, so an item change from any source refreshes the panel.
void UI_Compound_Wnd::OnItemChangeMsg(Network::GameMsgBase& /*msg*/) {
    // The server sends no sign of a finished craft but the item changes themselves.
    if (m_CurCompound) m_CurCompound->RefreshMatList();
}

Engine::Task<> UI_Compound_Wnd::OnShowWnd(UIWndInfo /*wndInfo*/) {
    Common::Messenger<bool>::Broadcast(Common::MessengerEventDef::UI_ITEMBAG_ENABLEROLE, false,
                                       Common::MessengerMode::DONT_REQUIRE_LISTENER);
    // A bench id of 0 means no bench is chosen, and the recipe column and panel are then left
    // unfilled.
    if (CompoundLogic::WorkBenchId() != 0 && m_CurCompound) m_CurCompound->InitCompoundItem(m_DraggingCanvas.Get());
    co_await Engine::NextFrame{};
}

// Counterpart of OnShowWnd: it empties the controller's parts and sends true for the event that
// was sent as false on show, so the two broadcasts must stay paired.
void UI_Compound_Wnd::OnHideWnd() {
    UIWnd::OnHideWnd();
    if (m_CurCompound) m_CurCompound->Destroy();
    Common::Messenger<bool>::Broadcast(Common::MessengerEventDef::UI_ITEMBAG_ENABLEROLE, true,
                                       Common::MessengerMode::DONT_REQUIRE_LISTENER);
}

QEV_REGISTER_COMPONENT(UI_Compound_Item)
QEV_REGISTER_COMPONENT(UI_Compound_TabItem)
QEV_REGISTER_COMPONENT(UI_Compound_TypeGrid)
QEV_REGISTER_COMPONENT(UI_Compound_Types)
QEV_REGISTER_COMPONENT(UI_Compound_Ctrl)
QEV_REGISTER_COMPONENT(UI_Compound_Wnd)

}  // namespace Korvane::Qev::UIStructure
