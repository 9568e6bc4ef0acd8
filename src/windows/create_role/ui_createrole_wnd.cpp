/*
 * Runs the role creation screen as two chains of coroutines over one shared choice, the current
 * sex and suit index. Showing the window sets up the preview camera, loads animations and suit
 * models, fills the suit icons, builds the body and then dresses it. Later taps change the choice
 * and restart just the named task it affects, icons or dressing, so a newer choice replaces work
 * still running. Icon atlases, sprites and suit models are recorded as they are taken, and hiding
 * stops the tasks before giving them back. The create button checks the name, sends it with the
 * suit id and remembers it, so that random draws avoid it.
 */
#include "windows/create_role/ui_createrole_wnd.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/common/game_value.h"
#include "core/log/debug_ex.h"
#include "core/sdk/sdk_main.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "net/game_msg_type.h"
#include "net/messages/login_messages.h"
#include "net/network_mgr.h"
#include "player/item/player_item.h"
#include "player/preview/create_role_player.h"
#include "resources/data/chat_deny_mgr.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "resources/loaders/ani_loader.h"
#include "resources/loaders/model_loader.h"
#include "resources/loaders/typed_loaders.h"
#include "ui/core/ui_mgr.h"
#include "ui/overlays/msg_wait_mgr.h"
#include "ui/widgets/ui_atlas.h"

namespace Korvane::Qev::UIStructure {

using Common::DebugEx;
using Common::EquipType;
using Common::PlayerSex;
using Logic::Player::ClothChangeInfo;
using Logic::Player::ClothTable;
using Logic::Player::CreateRolePlayer;

namespace {

// Task names pair each StartTask with its StopTask: a new suit choice cancels only the dressing,
// and a change of sex cancels the icon filling under its own name.
constexpr const char* kTaskDressing = "RefreshRoleClothByChoose";
constexpr const char* kTaskSuitIcons = "RefreshSuitListIcon";
// Both outcomes of a create request are listed, the login reply and the refusal, since either one
// answers it.
constexpr std::uint16_t kCreateReplies[] = {Network::GameMsgType::S2C_AUTH_RESPONSE,
                                            Network::GameMsgType::S2C_ACCT_CREATE_ROLE_FAIL};
// Upper limit for each side of the preview texture, whatever size the view has on screen.
constexpr int kMaxPreviewPixels = 4096;

/// The place of a part's icon on a suit node, for the parts that show one.
std::optional<std::size_t> IconPlace(EquipType type) {
    switch (type) {
        case EquipType::Head:
            return 0;
        case EquipType::Coat:
            return 1;
        case EquipType::Pants:
            return 2;
        case EquipType::Shoes:
            return 3;
        default:
            // Parts of other types are still loaded and worn by the body; they just have no
            // picture on the suit node.
            return std::nullopt;
    }
}

// Without an SDK instance the event is dropped, so callers need no check of their own.
void RecordEvent(std::string_view eventId) {
    if (SDKMain* sdk = SDKMain::Instance()) sdk->AnalyticsEvent(eventId);
}

/// Every suit part of a sex that shows an icon: the node's image and the part's item row.
template <class Visit>
void ForEachIcon(const std::vector<Engine::Ref<SuitNode>>& suits, PlayerSex sex, Visit&& visit) {
    const auto& table = Data::StaticData::RoleDataMgr();
    for (std::size_t i = 0; i < suits.size(); ++i) {
        SuitNode* node = suits[i].Get();
        // The list counts from 0 and suit indices from 1, so node 0 stands for suit 1.
        const auto* parts = table.GetCreateRoleList(UI_CreateRole_Wnd::SuitIdOf(sex, static_cast<std::uint8_t>(i + 1)));
        if (!node || !parts) continue;
        for (const auto& part : *parts) {
            const auto place = IconPlace(part.ClothEquipType);
            if (!place || *place >= node->m_SuitIdList.size()) continue;
            // The image passed on can be null when the node's slot is unset, so the visitor has to
            // check it.
            visit(node->m_SuitIdList[*place].Get(), part);
        }
    }
}

}  // namespace

// SuitNode and UI_RoleType_Item.

void SuitNode::DescribeFields(Engine::FieldList<SuitNode>& f) {
    // m_Click is not marked as required, and Awake skips it when unset; the suit can then still be
    // picked through its toggle.
    f.Add("m_Toggle", &SuitNode::m_Toggle, Engine::Need::Required)
        .Add("m_SuitIdList", &SuitNode::m_SuitIdList, Engine::Need::Required)
        .Add("m_Click", &SuitNode::m_Click);
}

// The type must be set in the scene because its default of 0 names no suit.
void UI_RoleType_Item::DescribeFields(Engine::FieldList<UI_RoleType_Item>& f) {
    f.Add("m_nMyType", &UI_RoleType_Item::m_nMyType, Engine::Need::Required)
        .Add("m_Wnd", &UI_RoleType_Item::m_Wnd, Engine::Need::Required);
}

void UI_RoleType_Item::OnUIEvent(Engine::UIEvent kind, Engine::PointerEventData& data) {
    constexpr int kPrimaryButton = 1;
    if (kind != Engine::UIEvent::PointerClick || data.m_nButton != kPrimaryButton) return;
    // Goes straight to RefreshCloth, so the suit toggles do not move with a choice made here.
    if (UI_CreateRole_Wnd* wnd = m_Wnd.Get()) wnd->RefreshCloth(m_nMyType);
}

// The window.

UI_CreateRole_Wnd::UI_CreateRole_Wnd() = default;
// Defined here and not in the header, where RenderTexture is only declared: destroying the
// unique_ptr that holds it needs the complete type.
UI_CreateRole_Wnd::~UI_CreateRole_Wnd() = default;

void UI_CreateRole_Wnd::DescribeFields(Engine::FieldList<UI_CreateRole_Wnd>& f) {
    DescribeWndFields(f);
    f.Add("m_Suits", &UI_CreateRole_Wnd::m_Suits, Engine::Need::Required)
        .Add("m_NameInputFiled", &UI_CreateRole_Wnd::m_NameInputFiled, Engine::Need::Required)
        .Add("m_RandomNameBtn", &UI_CreateRole_Wnd::m_RandomNameBtn, Engine::Need::Required)
        .Add("m_CreateRoleBtn", &UI_CreateRole_Wnd::m_CreateRoleBtn, Engine::Need::Required)
        .Add("m_TipsText", &UI_CreateRole_Wnd::m_TipsText, Engine::Need::Required)
        .Add("m_TipsObj", &UI_CreateRole_Wnd::m_TipsObj, Engine::Need::Required)
        .Add("m_ModelView", &UI_CreateRole_Wnd::m_ModelView, Engine::Need::Required)
        .Add("m_UICamera", &UI_CreateRole_Wnd::m_UICamera, Engine::Need::Required)
        .Add("m_BoyToggle", &UI_CreateRole_Wnd::m_BoyToggle, Engine::Need::Required)
        .Add("m_GirlToggle", &UI_CreateRole_Wnd::m_GirlToggle, Engine::Need::Required);
}

std::int32_t UI_CreateRole_Wnd::SuitIdOf(PlayerSex sex, std::uint8_t suitIndex) {
    constexpr std::int32_t kSuitsPerSex = 10;
    // The sex gives the tens and the suit the units: sex value 2 with suit 3 gives 2 * 10 + 3 =
    // 23. Indices must stay below 11, or the ids run into the next sex: sex 1 with suit 11 would
    // give 21, the first suit of sex 2.
    return static_cast<std::int32_t>(sex) * kSuitsPerSex + suitIndex;
}

CreateRolePlayer* UI_CreateRole_Wnd::PlayerRole() const { return m_PlayerRole.Get(); }

void UI_CreateRole_Wnd::Awake() {
    UIWnd::Awake();
    NetObserver().AddNetMsgProcessor(Network::GameMsgType::S2C_ACCT_CREATE_ROLE_FAIL, this,
                                     &UI_CreateRole_Wnd::OnMsgCreateRoleFail);
    if (m_RandomNameBtn)
        m_RandomNameBtn->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_CreateRole_Wnd::OnRandomNameBtnClick));
    if (m_CreateRoleBtn)
        m_CreateRoleBtn->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_CreateRole_Wnd::OnCreateRoleBtnClick));
    // Both toggles share one handler, which looks at the toggles themselves and not at the value
    // passed, so it does not matter which of them raised the change.
    for (const auto& toggle : {m_BoyToggle, m_GirlToggle})
        if (toggle)
            toggle->m_onValueChanged.Add(
                Engine::Callback<void(bool)>::Bind(this, &UI_CreateRole_Wnd::OnSexToggleValChange));
    for (std::size_t i = 0; i < m_Suits.size(); ++i) {
        SuitNode* node = m_Suits[i].Get();
        if (!node || !node->m_Toggle) continue;
        const auto index = static_cast<std::uint8_t>(i + 1);
        Engine::Ref<Engine::Toggle> toggle = node->m_Toggle;
        // Moving from one suit to another can raise a change on both toggles; only the one that
        // turned on dresses the body. The index is captured by value because the loop variable is
        // gone by the time this runs.
        toggle->m_onValueChanged.Add(Engine::Callback<void(bool)>::Owned(this, index, [this, index](bool on) {
            if (on) RefreshCloth(index);
        }));
        if (Engine::Image* click = node->m_Click.Get()) {
            UIEventListener::Get(click->GetGameObject()).onClick +=
                PointerCallback::Keyed(this, index, [toggle](PointerEventData&) {
                    // A tap on the picture turns the toggle on and lets its change handler do the
                    // dressing, so the toggle and the body agree. The reference is checked at the
                    // time of the tap, as the toggle may be gone by then.
                    if (Engine::Toggle* t = toggle.Get()) t->SetIsOn(true);
                });
        }
    }
}

Engine::Task<> UI_CreateRole_Wnd::OnShowWnd(UIWndInfo /*wndInfo*/) {
    InitCamera();
    // The limit on name attempts is forced into 0 to INT32_MAX before it is narrowed. It has to be
    // set before the first RandomName call, which uses it as its loop bound.
    m_nRandomNameMaxCount = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(Data::StaticData::RandomNameMgr().GetNameMaxCount(), 0, INT32_MAX));
    if (m_NameInputFiled) m_NameInputFiled->SetText(RandomName());
    co_await Loader::AniLoader::Instance().LoadAniSync(std::string(Common::GameValue::CREATE_ROLE_ANIBUNDLE));
    // The choice is reset before the first step that reads it: both clearing and filling the icons
    // go by the current sex.
    m_CurSex = PlayerSex::Boy;
    m_CurRoleType = 1;
    co_await LoadAllClothsAndAddDataToMapSync();
    DestorySuitList();
    co_await RefreshSuitListIcon();
    // Comes after the models are loaded, because the dressing that follows looks its clothes up in
    // the map they fill.
    co_await CreatePlayerRoleSync();
    if (CreateRolePlayer* role = m_PlayerRole.Get()) role->ChangePlayerPoseAndSex(m_CurRoleType, m_CurSex);
    // Uses the stored index and not a fixed 1: a suit tapped during the waits above, while no body
    // existed, was recorded but could not be put on. The dressing runs as its own task, so showing
    // ends without waiting for it.
    RefreshCloth(m_CurRoleType);
}

void UI_CreateRole_Wnd::InitCamera() {
    Engine::RawImage* view = m_ModelView.Get();
    Engine::Camera* camera = m_UICamera.Get();
    if (!view || !camera) return;
    // The texture is made once per showing; OnHideWnd frees it, and the next call measures the
    // view again.
    if (!m_RenderTexture) {
        int width = 1, height = 1;
        if (auto* rect = view->GetComponent<Engine::RectTransform>()) {
            Engine::Canvas* canvas = rect->FindCanvas();
            const Engine::Camera* eye = canvas ? canvas->EventCamera() : nullptr;
            Engine::Vec3 corners[4];
            rect->WorldCorners(corners);
            // Corners 0 and 2 lie diagonally opposite, so their distance on screen gives the size
            // in pixels: x of 100 and 612 makes a width of 512. The absolute value covers a
            // mirrored view, and the lower limit of 1 keeps a collapsed view from asking for an
            // empty texture. A view without a RectTransform gets 1 by 1.
            const Engine::Vec2 a = Engine::RectUtility::WorldToScreenPoint(eye, corners[0]);
            const Engine::Vec2 c = Engine::RectUtility::WorldToScreenPoint(eye, corners[2]);
            width = std::clamp(static_cast<int>(std::abs(c.x - a.x)), 1, kMaxPreviewPixels);
            height = std::clamp(static_cast<int>(std::abs(c.y - a.y)), 1, kMaxPreviewPixels);
        }
        m_RenderTexture = std::make_unique<Engine::RenderTexture>(width, height, PREVIEW_DEPTH_BITS, PREVIEW_SAMPLES);
        m_RenderTexture->SetName("CreateRole preview");
    }
    camera->SetTargetTexture(m_RenderTexture.get());
    camera->GetTransform().SetLocalPosition(CAMERA_POSITION);
    camera->GetTransform().SetLocalEulerAngles(CAMERA_EULER);
    view->SetTexture(m_RenderTexture.get());
    view->GetGameObject().SetActive(true);
}

std::string UI_CreateRole_Wnd::RandomName() {
    const auto& names = Data::StaticData::RandomNameMgr();
    Engine::Random& rng = Engine::Runtime::Current().Rng();
    std::string name;
    // Draws whole names until one is not in the used list, at most m_nRandomNameMaxCount times.
    // With two parts, a draw joins one fragment of part 0 and one of part 1, in that order.
    for (std::int32_t attempt = 1; attempt <= m_nRandomNameMaxCount; ++attempt) {
        name.clear();
        for (std::int32_t part = 0; part < names.NamePartCount(); ++part) {
            const std::vector<std::string>* fragments = names.GetNamePartByPartId(part);
            if (!fragments) {
                DebugEx::LogError(
                    "UI_RoloChoices_Wnd RandomName error,list can not be null,PartID=" + std::to_string(part),
                    kCodeNoNamePart);
                // A missing part ends the search with an empty name, which OnRandomNameBtnClick
                // treats as a failure and leaves the input field as it is.
                return {};
            }
            // A part with no fragments adds nothing, so the name just gets shorter.
            if (fragments->empty()) continue;
            name += (*fragments)[static_cast<std::size_t>(rng.Range(0, static_cast<std::int32_t>(fragments->size())))];
        }
        if (std::ranges::find(m_UsedNameList, name) == m_UsedNameList.end()) return name;
    }
    DebugEx::LogError(
        "UI_RoloChoices_Wnd RandomName error,num out of range,count=" + std::to_string(m_UsedNameList.size()),
        kCodeNamesUsedUp);
    // The last name drawn is returned even though it was already used; with a limit of 0 no draw
    // took place and it is empty.
    return name;
}

void UI_CreateRole_Wnd::OnRandomNameBtnClick() {
    std::string name = RandomName();
    if (name.empty()) {
        DebugEx::LogError("UI_RoloChoices_Wnd OnRandomNameBtnClick error,strName can not be null", kCodeNoName);
        return;
    }
    if (m_NameInputFiled) m_NameInputFiled->SetText(std::move(name));
}

void UI_CreateRole_Wnd::OnCreateRoleBtnClick() {
    const std::string name = m_NameInputFiled ? m_NameInputFiled->GetText() : std::string{};
    // Any space refuses the name, so one made only of blanks gets the denied tip and not the empty
    // one.
    if (Data::Chat::ChatDenyMgr::CheckChatDeny(name) || name.find(' ') != std::string::npos) {
        ShowTip(NAME_DENIED_TIP);
        return;
    }
    if (name.empty()) {
        ShowTip(NAME_EMPTY_TIP);
        return;
    }
    SendCreateRoleMsg();
    // Remembered once per name so that RandomName skips it for the rest of this showing, whatever
    // the server answers.
    if (std::ranges::find(m_UsedNameList, name) == m_UsedNameList.end()) m_UsedNameList.push_back(name);
}

// Reads the input field again and checks nothing itself; the name rules are applied in
// OnCreateRoleBtnClick, so another caller must check the name first.
void UI_CreateRole_Wnd::SendCreateRoleMsg() {
    auto msg = std::make_unique<Network::Login::GameMsg_C2S_Acct_Create_Role>();
    msg->m_strNickname = m_NameInputFiled ? m_NameInputFiled->GetText() : std::string{};
    msg->m_Gender = m_CurSex;
    // The id sent combines sex and suit, such as 22, and not the bare suit index; it has to fit in
    // one byte.
    msg->m_nSuitId = static_cast<std::uint8_t>(CurSuitId());
    Network::NetworkMgr::SendMsg(std::move(msg));
    MsgWaitMgr::StartWaiting(kCreateReplies);
    RecordEvent(CREATE_ROLE_EVENT);
}

void UI_CreateRole_Wnd::OnMsgCreateRoleFail(Network::Login::GameMsg_S2C_Acct_Create_Role_Fail& msg) {
    // The error code forms the tip key: code 9 gives "Error_Code_9", the same key the local name
    // check uses.
    ShowTip("Error_Code_" + std::to_string(msg.m_nErrorCode));
    RecordEvent(CREATE_ROLE_FAILED_EVENT);
}

void UI_CreateRole_Wnd::ShowTip(std::string_view key) {
    if (Engine::GameObject* tips = m_TipsObj.Get()) tips->SetActive(true);
    if (Engine::Text* text = m_TipsText.Get()) text->SetText(Data::Tips::SystemTips::GetTipsContent(key));
}

void UI_CreateRole_Wnd::OnSexToggleValChange(bool /*isOn*/) {
    PlayerSex sex;
    // The boy toggle is tested first and wins while both are on. In a switch to girl where the
    // girl toggle turns on first, that change still reads as boy and does nothing; the change
    // raised when the boy toggle goes off then makes the switch.
    if (m_BoyToggle && m_BoyToggle->IsOn()) {
        sex = PlayerSex::Boy;
    } else if (m_GirlToggle && m_GirlToggle->IsOn()) {
        sex = PlayerSex::Girl;
    } else {
        DebugEx::LogError("UI_CreateRole_Wnd OnSexToggleValChange, UnKnow Selected Sex");
        return;
    }
    // One switch can raise two changes; the second finds the sex already current and stops here.
    if (sex != m_CurSex) RefreshSex(sex);
}

void UI_CreateRole_Wnd::RefreshSex(PlayerSex sex) {
    // Has to run before m_CurSex changes, because it finds the icons to clear through the current
    // sex.
    DestorySuitList();
    m_CurSex = sex;
    StopTask(kTaskSuitIcons);
    StartTask(RefreshSuitListIcon(), kTaskSuitIcons);
    if (!m_Suits.empty())
        if (SuitNode* first = m_Suits.front().Get(); first && first->m_Toggle) first->m_Toggle->SetIsOn(true);
    // Suit 1 already on raises no change, yet the body must wear the new sex's suit.
    if (m_CurRoleType == 1) RefreshCloth(1);
}

void UI_CreateRole_Wnd::RefreshCloth(std::uint8_t suitIndex) {
    // Stored before the task starts, since the task takes the suit id and the pose from it.
    m_CurRoleType = suitIndex;
    StopTask(kTaskDressing);
    StartTask(RefreshRoleClothByChoose(), kTaskDressing);
}

Engine::Task<> UI_CreateRole_Wnd::RefreshRoleClothByChoose() {
    CreateRolePlayer* role = m_PlayerRole.Get();
    if (!role) co_return;
    // Pose and sex are copied before the wait, so the pose set afterwards belongs to the clothes
    // just put on.
    const std::uint8_t pose = m_CurRoleType;
    const PlayerSex sex = m_CurSex;
    co_await role->ChangeClothsSync(GetClothByChoseRoloInfo(), true, Common::GameLayer::Player);
    // Looked up again because the body may have been destroyed during the wait.
    if (CreateRolePlayer* still = m_PlayerRole.Get()) still->ChangePlayerPoseAndSex(pose, sex);
}

// Hands out a copy, so the caller's table does not depend on the map, which hiding clears. A suit
// that was not loaded gives an empty table and a log entry.
ClothTable UI_CreateRole_Wnd::GetClothByChoseRoloInfo() const {
    const std::int32_t suitId = CurSuitId();
    const auto found = m_ClothsChangeMap.find(suitId);
    if (found == m_ClothsChangeMap.end()) {
        DebugEx::LogError(
            "UI_RoloChoices_Wnd GetClothByChoseRoloInfo error,key not in map,suitID = " + std::to_string(suitId),
            kCodeSuitNotInMap);
        return {};
    }
    return found->second;
}

Engine::Task<> UI_CreateRole_Wnd::LoadAllClothsAndAddDataToMapSync() {
    const auto* suits = Data::StaticData::RoleDataMgr().GetAllClothsMap();
    if (!suits) {
        DebugEx::LogError("UI_RoloChoices_Wnd LoadAllCloths error,suit table can not be null", kCodeNoSuits);
        co_return;
    }
    const auto& equipment = Data::StaticData::EquipmentMgr();
    // Loads the suits of the whole table, not just those of the current sex, so a later choice of
    // either sex finds its clothes in the map.
    for (const auto& [suitId, parts] : *suits) {
        if (parts.empty()) {
            DebugEx::LogError(
                "UI_RoloChoices_Wnd LoadAllCloths error,suit parts can not be null,suitID = " + std::to_string(suitId),
                kCodeNoSuitParts);
            continue;
        }
        ClothTable clothes;
        for (const auto& part : parts) {
            const auto* row = equipment.GetEquipmentByItemId(part.ItemId);
            if (!row) {
                DebugEx::LogError("UI_RoloChoices_Wnd LoadAllCloths error,equipment can not be null,itemID = " +
                                      std::to_string(part.ItemId),
                                  kCodeNoEquipment);
                continue;
            }
            // If a suit lists two parts for the same slot, the later one replaces the earlier one.
            clothes.insert_or_assign(part.ClothEquipType, ClothChangeInfo(row->ModelName));
            co_await Loader::ModelLoader::Instance().LoadModelSync(row->ModelName);
        }
        // Stored after the suit's parts have loaded. Parts without an equipment row are left out,
        // so a suit can end up with fewer clothes or an empty table.
        m_ClothsChangeMap.insert_or_assign(suitId, std::move(clothes));
    }
}

Engine::Task<> UI_CreateRole_Wnd::RefreshSuitListIcon() {
    const auto& table = Data::StaticData::RoleDataMgr();
    const auto& items = Data::StaticData::ItemMgr();
    for (std::size_t i = 0; i < m_Suits.size(); ++i) {
        // The id is worked out anew for each node from the current sex; for sex value 1 the first
        // three nodes give 11, 12 and 13.
        const std::int32_t suitId = SuitIdOf(m_CurSex, static_cast<std::uint8_t>(i + 1));
        const auto* parts = table.GetCreateRoleList(suitId);
        SuitNode* node = m_Suits[i].Get();
        if (!parts) {
            DebugEx::LogError("UI_RoloChoices_Wnd RefreshSuitListIcon error,key not in map,suitID = " +
                              std::to_string(suitId));
            continue;
        }
        if (!node) continue;
        for (const auto& part : *parts) {
            const auto place = IconPlace(part.ClothEquipType);
            if (!place || *place >= node->m_SuitIdList.size()) continue;
            const Data::Item::ItemInfo* item = items.GetItemById(part.ItemId);
            if (!item) {
                DebugEx::LogWarning("Itembag item RefreshSuitListIcon failed, iteminfo can not be null.");
                continue;
            }
            // Held from the moment the load starts: a switch of sex or a hiding that stops this task mid-load
            // still gives it back.
            m_FilledIconAtlases.push_back(item->AtlasName);
            co_await Loader::AtlasLoader::Instance().LoadAtlasSync(item->AtlasName);
            Engine::Image* icon = node->m_SuitIdList[*place].Get();
            UIEx::UIAtlas* atlas = UIEx::UIAtlas::Find(item->AtlasName);
            // Skipping here leaves the atlas name in the held list, so DestorySuitList still
            // releases it.
            if (!icon || !atlas) continue;
            // The list owns the sprite and the image gets only a raw pointer, so the sprite must
            // stay in the list for as long as the image shows it.
            m_IconSprites.push_back(atlas->GetSprite(item->IconName));
            icon->SetSprite(m_IconSprites.back().get());
            icon->SetNativeSize();
        }
    }
}

void UI_CreateRole_Wnd::DestorySuitList() {
    // Order matters: the images let go of their sprites first, then the sprites are destroyed, and
    // last the atlases they came from are released. With nothing filled, the release steps do
    // nothing, so OnShowWnd can call this on a fresh window.
    ForEachIcon(m_Suits, m_CurSex, [](Engine::Image* icon, const Data::CreateRole::CreateRoleInfo&) {
        if (icon) icon->SetSprite(nullptr);
    });
    m_IconSprites.clear();
    // An atlas appears once for each icon loaded from it, so four icons from one atlas give four
    // unloads to match four loads.
    for (const std::string& atlas : m_FilledIconAtlases) Loader::AtlasLoader::Instance().UnloadAtlas(atlas);
    m_FilledIconAtlases.clear();
}

Engine::Task<> UI_CreateRole_Wnd::CreatePlayerRoleSync() {
    Engine::GameObject& object = Engine::GameObject::Create(std::string(PLAYER_ROLE_NAME));
    Engine::GameObject::DontDestroyOnLoad(object);
    auto& role = object.AddComponent<CreateRolePlayer>();
    role.SetRoleItem(std::make_shared<Logic::Player::PlayerItem>());
    role.SetPlayerRigidbody(object.GetComponent<Engine::Rigidbody>());
    // Set before the wait, so OnHideWnd can find and destroy a body that is still being built.
    m_PlayerRole = &role;
    co_await role.CreateBody();
    object.GetTransform().SetPositionAndRotation({0, 0, 0}, Engine::Quat{1, 0, 0, 0});
}

void UI_CreateRole_Wnd::OnHideWnd() {
    // The view and the camera hold raw pointers to the preview texture, so both are detached
    // before it is freed below. Zero alpha hides the view while it has no picture.
    if (Engine::RawImage* view = m_ModelView.Get()) {
        view->SetTexture(nullptr);
        view->SetColor({1, 1, 1, 0});
    }
    if (Engine::Camera* camera = m_UICamera.Get()) {
        camera->SetTargetTexture(nullptr);
        Engine::GameObject::Destroy(camera->GetGameObject());
    }
    m_RenderTexture.reset();
    // Stopped before the cleanup that follows, or an icon or dressing task still running could
    // take up resources again after they were given back.
    StopAllTasks();
    DestorySuitList();
    Loader::AniLoader::Instance().UnloadAni(Common::GameValue::CREATE_ROLE_ANIBUNDLE);
    // The body takes its object with it.
    if (CreateRolePlayer* role = m_PlayerRole.Get()) role->DestroyPlayer();
    m_PlayerRole = nullptr;
    // Each stored part gives back the load made for it, so a model shared by two suits is unloaded
    // twice, as it was loaded twice. The map is cleared only afterwards, as it holds the names
    // needed here.
    for (const auto& [suitId, clothes] : m_ClothsChangeMap)
        for (const auto& [slot, info] : clothes) Loader::ModelLoader::Instance().UnloadModel(info.m_strModelName);
    m_ClothsChangeMap.clear();
    m_UsedNameList.clear();
    UIMgr::Instance().SetIgnoreShortcutKey(false);
}

QEV_REGISTER_COMPONENT(SuitNode)
QEV_REGISTER_COMPONENT(UI_RoleType_Item)
QEV_REGISTER_COMPONENT(UI_CreateRole_Wnd)

}  // namespace Korvane::Qev::UIStructure
