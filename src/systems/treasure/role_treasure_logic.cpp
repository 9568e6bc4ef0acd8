/*
 * Shows the treasure chests the server announces around the player and handles the contents of the
 * one being opened. Announcements are held in a list while s_IsCacheTreasre is set;
 * CreateCacheTreasureBox then builds them, and later ones are built on arrival. Each chest loads a
 * terrain block or a box model asynchronously and gives it a usable part that carries the chest's
 * id. Using that part sends an open request, and the reply fills a map of stacks by grid id and
 * opens the bag window. Later replies change or clear that map; requests themselves do not touch
 * it. An id of 0 means that no chest is set.
 */
#include "systems/treasure/role_treasure_logic.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "core/common/game_func.h"
#include "core/common/game_value.h"
#include "core/log/debug_ex.h"
#include "engine/animation/animation.h"
#include "engine/assets/template.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "net/game_msg_type.h"
#include "net/net_msg_map.h"
#include "net/network_mgr.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/select/player_selector_controller.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "resources/loaders/typed_loaders.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/chat/chat_logic.h"
#include "ui/core/ui_flag.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_task_host.h"
#include "ui/overlays/fade_tips_mgr.h"
#include "ui/overlays/msg_wait_mgr.h"
#include "world/blocks/terrain_block.h"

namespace Korvane::Qev::Logic::RoleTreasure {

using Common::DebugEx;
using Common::ModelType;
using Common::TreasureBoxAniState;
using Network::GameMsgType;
namespace Msg = Network::RoleTreasure;

namespace {

constexpr std::string_view kParentName = "RoleTreasureParent";
constexpr std::string_view kObjectPrefix = "RoleTreasure_";
constexpr std::int32_t kCodeBlockPosition = 1025907;
constexpr float kSurfaceLift = 0.01f;
// Clip names must match these exactly. A model's other clips are ignored, and a state without a
// clip makes PlayAni do nothing.
constexpr std::array<std::pair<std::string_view, TreasureBoxAniState>, 5> kClipStates{
    {{"drop", TreasureBoxAniState::drop},
     {"idle", TreasureBoxAniState::idle},
     {"open", TreasureBoxAniState::open},
     {"close", TreasureBoxAniState::close},
     {"opening", TreasureBoxAniState::opening}}};

const Engine::Quat kIdentity{1, 0, 0, 0};

// The tip text is looked up by a key built from the code: code 12 reads "Error_Code_12".
void ShowErrorTip(std::int32_t code) {
    UIStructure::FadeTipsMgr::Show(Data::Tips::SystemTips::GetTipsContent("Error_Code_" + std::to_string(code)));
}

/// Puts an object under parent at the parent's origin, unturned and at scale one.
void PlaceUnder(Engine::GameObject& object, Engine::Transform& parent) {
    Engine::Transform& t = object.GetTransform();
    t.SetParent(&parent, false);
    // Set after the parenting, since these values are relative to the new parent.
    t.SetLocalPositionAndRotation({0, 0, 0}, kIdentity);
    t.SetLocalScale({1, 1, 1});
}

}  // namespace

// ---- the usable part

void RoleTreasureUsableObject::OnExcuteImmediatelyTalk(const Engine::RaycastHit&, Engine::Transform*, bool) {
    // The id is given right after the component is added; until then it has no chest to name in a
    // request.
    if (m_nTreasureId == 0) {
        DebugEx::LogError("RoleTreasureUsableObject OnExcuteImmediatelyTalk m_nTreasureId = 0.");
        return;
    }
    RoleTreasureLogic::SendMsgOpenTreasure(m_nTreasureId);
}

QEV_REGISTER_COMPONENT(RoleTreasureUsableObject)

// ---- one chest

RoleTreasure::RoleTreasure() = default;

// 0 stands for no main block: the chest is a box model, its block has not loaded yet, or the block
// has none.
std::uint16_t RoleTreasure::MainBlockId() const {
    const Terrain::TerrainBlock* block = m_TreasureBlock.Get();
    return block && block->MainBlock() ? block->MainBlock()->BlockId() : 0;
}

// Loading and unloading both build their callback here, so the pair given to the loader on removal
// names the same object and method as the one given on loading.
Common::Callback<std::string> RoleTreasure::LoadedCallback() {
    return Common::Callback<std::string>::Bind(this, &RoleTreasure::OnCallBackLoadModelFinish);
}

// One special block id selects the storage-box table and a box model; other ids are shown as the
// terrain block itself. The id and model type are stored before loading starts, because the finish
// callback checks the first and DestroyTreasure chooses its cleanup by the second.
void RoleTreasure::InitTreasure(std::int64_t nTreasureId, std::int32_t nBlockId) {
    m_nTreasureId = nTreasureId;
    if (nBlockId != Common::GameValue::ROLETREASURE_BLOCKID) {
        m_ModelType = ModelType::Block;
        // The block id is narrowed to 16 bits here, so it has to lie between 0 and 65535.
        StartTask(LoadBlockSync(static_cast<std::uint16_t>(nBlockId)));
        return;
    }
    m_TreasureInfo = Data::StaticData::StorageboxMgr().GetStorageBox(nBlockId);
    if (!m_TreasureInfo) {
        DebugEx::LogError("RoleTreasure InitTreasure, TreasureBoxInfo can not be null. nBlockId : " +
                          std::to_string(nBlockId));
        return;
    }
    m_ModelType = ModelType::Box;
    m_strModelName = m_TreasureInfo->ModelName;
    Loader::BoxLoader::Instance().LoadBoxAsync(m_strModelName, LoadedCallback());
}

// Runs as a task of this component, so the chest exists without a visible block until the load
// ends. On failure m_TreasureBlock stays empty and the chest remains registered until it is
// removed.
Engine::Task<> RoleTreasure::LoadBlockSync(std::uint16_t nBlockId) {
    Engine::Ref<Terrain::TerrainBlock> block =
        co_await Terrain::TerrainBlock::CreateBlockSync(nBlockId, 0, false, Common::BlockRenderPivot::Center);
    if (!block) {
        DebugEx::LogError("RoleTreasure LoadBlockSync TerrainBlock is null, blockId = " + std::to_string(nBlockId));
        co_return;
    }
    m_TreasureBlock = block;
    Engine::GameObject& object = block->GetGameObject();
    Common::GameFunc::SetLayer(object, Common::GameLayer::Scene, true);
    PlaceUnder(object, GetGameObject().GetTransform());
    // The usable part goes on the mesh's object, not on the chest's root. A block without a mesh
    // gets none and so cannot send an open request.
    if (Terrain::ChunkMesh* mesh = block->BlockMesh()) {
        auto& usable = mesh->GetGameObject().AddComponent<RoleTreasureUsableObject>();
        usable.SetTreasureId(m_nTreasureId);
        m_usableTreasure = &usable;
    }
}

// Completes a box chest once the loader has its model. Each check returns before anything is
// attached, so a failure leaves an empty chest object that DestroyTreasure can still clean up.
void RoleTreasure::OnCallBackLoadModelFinish(std::string name) {
    if (m_nTreasureId == 0) {
        DebugEx::LogError("RoleTreasure OnCallBackLoadModelFinish, m_nTreasureId = 0.", kCodeLoadedNoId);
        return;
    }
    if (!m_TreasureInfo) {
        DebugEx::LogError("RoleTreasure OnCallBackLoadModelFinish m_TreasureInfo is null");
        return;
    }
    const Engine::Template* model = Loader::BoxLoader::Instance().GetBox(name);
    if (!model) {
        DebugEx::LogError("RoleTreasure OnCallBackLoadModelFinish, the model " + name + " is not loaded.",
                          kCodeNoModel);
        return;
    }
    Engine::GameObject* copy = model->Instantiate(GetGameObject().GetTransform());
    if (!copy) {
        DebugEx::LogError("RoleTreasure OnCallBackLoadModelFinish, m_objTreasure can not be null.", kCodeNoModelCopy);
        return;
    }
    m_objTreasure = copy;
    Common::GameFunc::SetLayer(*copy, Common::GameLayer::NPC, false);
    auto& usable = copy->AddComponent<RoleTreasureUsableObject>();
    usable.SetTreasureId(m_nTreasureId);
    m_usableTreasure = &usable;
    // Resets whatever offset, turn or scale the copy has, so the model sits exactly at the chest's
    // position.
    PlaceUnder(*copy, GetGameObject().GetTransform());
    m_aniTreasure = copy->GetComponent<Engine::Animation>();
    // Records which of the known states this model can play; this must be done before the first
    // PlayAni, which looks the state up here.
    if (Engine::Animation* ani = m_aniTreasure.Get())
        for (const std::string& clip : ani->ClipNames())
            for (const auto& [clipName, state] : kClipStates)
                if (clip == clipName) m_dicTreasureBoxAniInfo[state] = clip;
    PlayAni(TreasureBoxAniState::drop);
}

// Without a clip for the state, or without an animation component, it returns before touching the
// countdown, so the flags change only along with a clip that really plays.
void RoleTreasure::PlayAni(TreasureBoxAniState state) {
    const auto clip = m_dicTreasureBoxAniInfo.find(state);
    Engine::Animation* ani = m_aniTreasure.Get();
    if (clip == m_dicTreasureBoxAniInfo.end() || !ani) return;
    if (state == TreasureBoxAniState::close) m_isPlayOpenAni = false;
    // Opening is in two steps: this clip plays while Update counts its length down, then the
    // "opening" clip takes over. Closing in between cancels the countdown above.
    if (state == TreasureBoxAniState::open) {
        m_isPlayOpenAni = true;
        m_nAniTime = ani->Length(clip->second);
    }
    ani->Play(clip->second);
}

void RoleTreasure::Update() {
    if (!m_isPlayOpenAni) return;
    m_nAniTime -= Engine::Time::DeltaTime();
    // The switch comes when the time left falls to kOpenEndTime, not at zero: a clip of 1.5
    // seconds changes over after 1.5 minus kOpenEndTime seconds, give or take a frame.
    if (m_nAniTime <= kOpenEndTime) {
        PlayAni(TreasureBoxAniState::opening);
        // Cleared here whether or not the model has an "opening" clip; otherwise the switch would
        // be tried again each frame.
        m_isPlayOpenAni = false;
    }
}

// Releases what the chest loaded, by model type; the chest's own object is destroyed by the logic
// afterwards. The type and handles are reset at the end, so a second call finds nothing left to
// release.
void RoleTreasure::DestroyTreasure() {
    if (m_nTreasureId == 0) {
        DebugEx::LogError("RoleTreasure DestroyTreasure m_nTreasureId = 0 ", kCodeDestroyNoId);
        return;
    }
    if (m_ModelType == ModelType::Box && !m_strModelName.empty()) {
        // Withdraws a load still under way, so a late model never lands on a removed chest.
        Loader::BoxLoader::Instance().UnloadBox(m_strModelName, LoadedCallback());
        m_strModelName.clear();
    } else if (m_ModelType == ModelType::Block) {
        // A block load may still be suspended. It has to be stopped before the handle is cleared,
        // or it could resume and attach a new block to a chest being removed.
        StopAllTasks();
        if (Terrain::TerrainBlock* block = m_TreasureBlock.Get()) block->DestroyBlock();
        m_TreasureBlock = nullptr;
    }
    m_ModelType = ModelType::None;
    m_TreasureInfo = nullptr;
    // For a box the usable part sits on the model copy, for a block on the block's mesh. Both
    // handles are read through Get, since the object behind them may already be gone.
    if (RoleTreasureUsableObject* usable = m_usableTreasure.Get()) Engine::GameObject::Destroy(*usable);
    if (Engine::GameObject* copy = m_objTreasure.Get()) Engine::GameObject::Destroy(*copy);
    m_usableTreasure = nullptr;
    m_objTreasure = nullptr;
}

QEV_REGISTER_COMPONENT(RoleTreasure)

// ---- the logic

std::unique_ptr<RoleTreasureLogic> RoleTreasureLogic::CreateLogic(Network::NetMsgObserver& netObserver) {
    // The common parent stands at the origin, unturned and at scale one, so the server's positions
    // can be used directly as the chests' local positions.
    Engine::GameObject& parent = Engine::GameObject::Create(std::string(kParentName));
    Engine::Transform& t = parent.GetTransform();
    t.SetLocalPositionAndRotation({0, 0, 0}, kIdentity);
    t.SetLocalScale({1, 1, 1});
    s_transParent = &parent;
    return std::make_unique<RoleTreasureLogic>(netObserver);
}

// Opening and moving an item have separate failure messages, while closing has one reply whose
// error code tells success (0) from failure.
void RoleTreasureLogic::RegistNetMessage() {
    Network::NetMsgObserver& o = NetObserver();
    o.AddNetMsgProcessor(GameMsgType::S2C_ROLETREASURE_INRANG, this, &RoleTreasureLogic::OnMsgTreasureInRang);
    o.AddNetMsgProcessor(GameMsgType::S2C_ROLETREASURE_OUTRANG, this, &RoleTreasureLogic::OnMsgTreasureOutRang);
    o.AddNetMsgProcessor(GameMsgType::S2C_ROLETREASURE_OPEN, this, &RoleTreasureLogic::OnMsgOpenTreasure);
    o.AddNetMsgProcessor(GameMsgType::S2C_ROLETREASURE_OPEN_FAIL, this, &RoleTreasureLogic::OnMsgOpenTreasureFail);
    o.AddNetMsgProcessor(GameMsgType::S2C_ROLETREASURE_CLOSE, this, &RoleTreasureLogic::OnMsgCloseTreasure);
    o.AddNetMsgProcessor(GameMsgType::S2C_ROLETREASURE_CHANGEITEM, this, &RoleTreasureLogic::OnMsgTreasureChangeItem);
    o.AddNetMsgProcessor(GameMsgType::S2C_ROLETREASURE_CHANGEITEM_FAIL, this, &RoleTreasureLogic::OnMsgChangeItemFail);
}

namespace {
// An installed sender takes the message in place of the network manager; either way the message's
// ownership passes on.
void SendChest(Network::MessagePtr msg, const RoleTreasureLogic::Sender& sender) {
    if (sender)
        sender(std::move(msg));
    else
        Network::NetworkMgr::SendMsg(std::move(msg));
}
}  // namespace

void RoleTreasureLogic::SendMsgOpenTreasure(std::int64_t nTreasureId) {
    auto msg = Msg::GameMsg_C2S_RoleTreasure_Open::CreateMsg();
    msg->m_nTreasureId = nTreasureId;
    SendChest(std::move(msg), s_Sender);
    // The wait names both outcomes, so that a refusal is an awaited reply just as a success is.
    static constexpr std::array<std::uint16_t, 2> kReplies{GameMsgType::S2C_ROLETREASURE_OPEN,
                                                           GameMsgType::S2C_ROLETREASURE_OPEN_FAIL};
    UIStructure::MsgWaitMgr::StartWaiting(kReplies);
}

void RoleTreasureLogic::SendMsgCloseTreasure() {
    // With no chest open there is nothing to close, and starting a wait would be waiting for a
    // reply to a request never sent.
    if (s_nCurTreasureId == 0) return;
    auto msg = Msg::GameMsg_C2S_RoleTreasure_Close::CreateMsg();
    msg->m_nTreasureId = s_nCurTreasureId;
    SendChest(std::move(msg), s_Sender);
    UIStructure::MsgWaitMgr::StartWaiting(GameMsgType::S2C_ROLETREASURE_CLOSE);
}

// Names the stack by its grid id in the open chest. The local count stays as it is until
// OnMsgTreasureChangeItem brings the new one.
void RoleTreasureLogic::SendMsgMoveItem(std::uint8_t nGridId) {
    auto msg = Msg::GameMsg_C2S_RoleTreasure_MoveItem::CreateMsg();
    msg->m_nTreasureId = s_nCurTreasureId;
    msg->m_nGridId = nGridId;
    SendChest(std::move(msg), s_Sender);
    static constexpr std::array<std::uint16_t, 2> kReplies{GameMsgType::S2C_ROLETREASURE_CHANGEITEM,
                                                           GameMsgType::S2C_ROLETREASURE_CHANGEITEM_FAIL};
    UIStructure::MsgWaitMgr::StartWaiting(kReplies);
}

void RoleTreasureLogic::CreateTreasure(const InRang& msg) {
    // The first chest with an id wins. Replacing the map entry would lose the handle to the
    // existing object, which could then no longer be removed by id.
    if (s_dicRoleTreasure.contains(msg.m_TreasureId)) {
        DebugEx::LogError("RoleTreasureLogic OnMsgTreasureInRang has appeared the same treasureId, " +
                          std::to_string(msg.m_TreasureId));
        return;
    }
    // Without the common parent the chest is created at the top level, where its local position is
    // its world position as well.
    Engine::GameObject& object =
        s_transParent ? Engine::GameObject::Create(std::string(kObjectPrefix) + std::to_string(msg.m_TreasureId),
                                                   s_transParent->GetTransform())
                      : Engine::GameObject::Create(std::string(kObjectPrefix) + std::to_string(msg.m_TreasureId));
    Engine::Transform& t = object.GetTransform();
    t.SetLocalPositionAndRotation({msg.m_TreasurePos.x, msg.m_TreasurePos.y, msg.m_TreasurePos.z}, kIdentity);
    t.SetLocalScale({1, 1, 1});
    auto& chest = object.AddComponent<RoleTreasure>();
    chest.InitTreasure(msg.m_TreasureId, msg.m_nBlockId);
    // Registered while its model may still be loading, so a chest that leaves range early can be
    // found and its load withdrawn.
    s_dicRoleTreasure[msg.m_TreasureId] = &chest;
}

void RoleTreasureLogic::DestroyTreasure(std::int64_t nTreasureId) {
    const auto it = s_dicRoleTreasure.find(nTreasureId);
    if (it == s_dicRoleTreasure.end()) {
        DebugEx::LogWarning("RoleTreasureLogic DestroyTreasure has appeared unknown nTreasureId , " +
                            std::to_string(nTreasureId));
        return;
    }
    // The handle is empty when the object has already been destroyed elsewhere; the map entry is
    // still erased below, which frees the id for a new announcement.
    if (RoleTreasure* chest = it->second.Get()) {
        // Must run before the object is destroyed, as the component is needed to withdraw its load
        // and release its block.
        chest->DestroyTreasure();
        Engine::GameObject::Destroy(chest->GetGameObject());
    }
    s_dicRoleTreasure.erase(it);
}

void RoleTreasureLogic::CreateCacheTreasureBox() {
    // The entries stay in the list afterwards; they leave it when their chest goes out of range or
    // in DestroyAllData. A second call would therefore meet ids that exist and skip them with an
    // error log.
    for (const InRang& msg : m_listCacheInfos) CreateTreasure(msg);
    s_IsCacheTreasre = false;
}

void RoleTreasureLogic::DestroyItemData() {
    // Reset rather than cleared: no map means that no chest is open, while an empty map is an open
    // chest without items.
    s_dicOpeningTreasreItem.reset();
    s_nCurTreasureId = 0;
    s_strTreasureName.clear();
}

void RoleTreasureLogic::DestroyAllData() {
    DestroyItemData();
    // The ids are copied first because DestroyTreasure erases from the map, which would invalidate
    // the iterator of a loop running over it.
    std::vector<std::int64_t> ids;
    for (const auto& [id, chest] : s_dicRoleTreasure) ids.push_back(id);
    for (const std::int64_t id : ids) DestroyTreasure(id);
    // Announcements held back for the scene that is going must not appear in the next one.
    m_listCacheInfos.clear();
    // Back to holding announcements, so those of the next scene wait for CreateCacheTreasureBox.
    s_IsCacheTreasre = true;
}

// Null both when no chest is open and when the grid cell holds nothing. The stack is shared with
// the map, so a holder sees later count changes.
std::shared_ptr<ItemMsgInfo> RoleTreasureLogic::GetItemMsgInfo(std::uint8_t nGridId) {
    if (!s_dicOpeningTreasreItem) return nullptr;
    const auto it = s_dicOpeningTreasreItem->find(nGridId);
    return it == s_dicOpeningTreasreItem->end() ? nullptr : it->second;
}

RoleTreasure* RoleTreasureLogic::GetTreasure(std::int64_t id) {
    const auto it = s_dicRoleTreasure.find(id);
    return it == s_dicRoleTreasure.end() ? nullptr : it->second.Get();
}

// Sends a typed command on as a system chat message, for admins only; for others it is dropped
// silently.
void RoleTreasureLogic::HandleCmd(std::string cmd) {
    auto* player = Player::PlayerLogic::GetMainPlayer();
    if (!player || !player->RoleAttr() || !player->RoleAttr()->IsAdmin()) return;
    if (cmd.find("/box put") != std::string::npos) {
        const Player::PlayerSelectorController* selector = player->SelectorCtrl().Get();
        if (selector && selector->CurUsable()) {
            const Engine::RaycastHit& hit = selector->CurHit();
            // Lifts the point slightly off the surface along its normal: a hit at height 10 on
            // level ground becomes 10.01.
            const Engine::Vec3 point = hit.m_v3Point + hit.m_v3Normal * kSurfaceLift;
            const std::string coords = fmt::format("{} {} {}", point.x, point.y, point.z);
            // The command grows by the three coordinates, separated by spaces. With no usable
            // target in view it is sent unchanged.
            cmd += " " + coords;
            DebugEx::Log("WorldPostion of the block = " + coords, kCodeBlockPosition);
        }
    }
    Chat::ChatLogic::SendChatMsg(Common::ChatChannel::System, cmd);
}

// ---- replies

void RoleTreasureLogic::OnMsgTreasureInRang(InRang& msg) {
    if (s_IsCacheTreasre) {
        m_listCacheInfos.push_back(msg);
        return;
    }
    CreateTreasure(msg);
}

void RoleTreasureLogic::OnMsgTreasureOutRang(Msg::GameMsg_S2C_RoleTreasureOutRang& msg) {
    // A chest that left range is no longer held back either, so a later showing of the held list skips it.
    const bool wasHeld =
        std::erase_if(m_listCacheInfos, [&](const InRang& i) { return i.m_TreasureId == msg.m_TreasureId; }) > 0;
    // A chest that was held and never built needs no more than its removal from the list; calling
    // DestroyTreasure would log it as unknown. One that was held and then built is in both places
    // and must be destroyed too. One found in neither still goes through, for the warning.
    if (!wasHeld || s_dicRoleTreasure.contains(msg.m_TreasureId)) DestroyTreasure(msg.m_TreasureId);
}

void RoleTreasureLogic::OnMsgOpenTreasure(Msg::GameMsg_S2C_RoleTreasure_Open& msg) {
    s_nCurTreasureId = msg.m_TreasureId;
    s_strTreasureName = msg.m_strName;
    // A map left here means the previous chest was not closed by a successful reply. Its stacks
    // are dropped so that they do not mix with the new chest's.
    if (s_dicOpeningTreasreItem) {
        DebugEx::LogError("RoleTreasureLogic OnMsgOpenTreasure s_dicOpeningTreasreItem isnot null");
        s_dicOpeningTreasreItem->clear();
    } else {
        s_dicOpeningTreasreItem.emplace();
    }
    for (const ItemMsgInfo& stack : msg.m_ItemList) {
        // The first stack of a grid cell is kept: if two entries name cell 3, the second is logged
        // and skipped.
        if (s_dicOpeningTreasreItem->contains(stack.m_nGridId)) {
            DebugEx::LogError(
                "RoleTreasureLogic OnMsgOpenTreasure s_dicOpeningTreasreItem has appeared the same gridId, " +
                std::to_string(stack.m_nGridId));
            continue;
        }
        // Each stack is copied out of the message, so the map does not depend on the message's
        // lifetime.
        s_dicOpeningTreasreItem->emplace(stack.m_nGridId, std::make_shared<ItemMsgInfo>(stack));
    }
    // The window opens after the map is filled, so the contents are in place when it is shown.
    // Without a task host the contents are kept but no window opens.
    if (UIStructure::UITaskHost* host = UIStructure::UITaskHost::Instance())
        host->StartTask(UIStructure::UIMgr::Instance().ShowUISync(
            UIStructure::UIFlag::ui_itembag,
            std::make_shared<ItemBag::ItemBagExData>(Common::StorageType::RoleTreasure, nullptr)));
}

void RoleTreasureLogic::OnMsgOpenTreasureFail(Msg::GameMsg_S2C_RoleTreasure_Open_Fail& msg) {
    if (msg.m_nErrorCode == 0)
        DebugEx::LogWarning("RoleTreasureLogic OnMsgOpenTreasureFail errorCode = 0.");
    else
        ShowErrorTip(msg.m_nErrorCode);
}

// The contents are cleared only on success. After a refusal the chest still counts as open, and
// closing can be requested again.
void RoleTreasureLogic::OnMsgCloseTreasure(Msg::GameMsg_S2C_RoleTreasure_Close& msg) {
    if (msg.m_nErrorCode == 0)
        DestroyItemData();
    else
        ShowErrorTip(msg.m_nErrorCode);
}

void RoleTreasureLogic::OnMsgTreasureChangeItem(Msg::GameMsg_S2C_RoleTreasure_ChangeItem& msg) {
    // A late change for a chest opened earlier must not alter the current one, whose grid ids may
    // be the same.
    if (msg.m_nTreasureId != s_nCurTreasureId) {
        DebugEx::LogWarning(
            "RoleTreasureLogic OnMsgTreasureChangeItem m_nTreasureId is different, msg.m_nTreasureId = " +
            std::to_string(msg.m_nTreasureId) + " , m_nTreasureId = " + std::to_string(s_nCurTreasureId));
        return;
    }
    // Changes apply to cells the open reply listed and that still hold a stack; a change for
    // another cell is logged and dropped, not added.
    const bool known = s_dicOpeningTreasreItem && s_dicOpeningTreasreItem->contains(msg.m_nGridId);
    if (!known) {
        DebugEx::LogWarning("RoleTreasureLogic OnMsgTreasureChangeItem has appeared unknown GridId, " +
                            std::to_string(msg.m_nGridId));
        return;
    }
    const auto it = s_dicOpeningTreasreItem->find(msg.m_nGridId);
    // A count of 0 means the stack has been taken: the cell is removed, so GetItemMsgInfo returns
    // null for it.
    if (msg.m_nItemCount == 0) {
        s_dicOpeningTreasreItem->erase(it);
        return;
    }
    // Changed in place, not replaced, so those who already hold this shared stack see the new
    // count.
    it->second->m_nCount = msg.m_nItemCount;
}

// The contents need no undoing, because SendMsgMoveItem changed nothing locally.
void RoleTreasureLogic::OnMsgChangeItemFail(Msg::GameMsg_S2C_RoleTreasure_ChangeItem_Fail& msg) {
    if (msg.m_nErrorCode == 0)
        DebugEx::LogWarning("RoleTreasureLogic OnMsgChangeItemFail errorCode = 0.");
    else
        ShowErrorTip(msg.m_nErrorCode);
}

}  // namespace Korvane::Qev::Logic::RoleTreasure
