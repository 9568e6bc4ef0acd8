/*
 * Turns the player's selection into one shown target and keeps its name, bar and number current.
 * OnSelectedObject reduces the selected object to a kind and a 64-bit key, stores them with a
 * handle to the live record, and has RefreshTarget draw it. Later HP, break and removal events are
 * matched against that kind and key by IsShown, then redraw or hide. Hit points come from the
 * record at each draw, not from the event. HideDetails resets the whole selection, so the next one
 * counts as new and slides in again through OnUpdate. RegistMsg must run first, as it measures the
 * positions the slide uses.
 */
#include "windows/hud/details/ui_world_shortcut_details.h"

#include <cmath>
#include <string>

#include "combat/monster/monster_data.h"
#include "combat/monster_body/monster_usable_object.h"
#include "combat/monster_logic/monster.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "engine/platform/time.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/system_tips.h"
#include "world/common/block_base.h"
#include "world/common/block_info.h"
#include "world/scene_objects/terrain_usable_object.h"
#include "world/terrain/chunk_base.h"
#include "world/terrain/chunk_blocks.h"

namespace Korvane::Qev::UIStructure {
namespace {

using Common::DebugEx;
using Common::MessengerEventDef;
using Kind = UIWorldShortCutDetailsTipKind;
using Logic::SceneUsableObject;
using Logic::UsableType;
using Logic::Monster::MonsterAttr;

using SelectCallback = Common::Callback<bool, Engine::Ref<SceneUsableObject>, Engine::RaycastHit>;
using BlockCallback = Common::Callback<Common::ChunkHit>;
using MonsterHpCallback = Common::Callback<const MonsterAttr*>;
using MonsterRemoveCallback = Common::Callback<MonsterAttr*>;
using SelectBus = Common::Messenger<bool, Engine::Ref<SceneUsableObject>, Engine::RaycastHit>;
using BlockBus = Common::Messenger<Common::ChunkHit>;
using MonsterHpBus = Common::Messenger<const MonsterAttr*>;
using MonsterRemoveBus = Common::Messenger<MonsterAttr*>;

/// The held stack's row says whether it is a weapon; nothing held, or no row, is not one.
bool HoldsWeapon(Logic::Player::PlayerItem& item) {
    Network::Item::ItemMsgInfo* held = item.UsingItem();
    const Data::Item::ItemInfo* row = held ? held->LocalItemInfo() : nullptr;
    return row && row->TypeId == Common::ItemType::Weapon;
}

std::string NumberText(std::int32_t cur, std::int32_t max) {
    return Data::Tips::SystemTips::GetTipsContent(UI_World_Shortcut_Details::NUMBER_TIP,
                                                  {std::to_string(cur), std::to_string(max)});
}

}  // namespace

// The index, at most 65535, stays below the stride, so two different blocks can't share a key:
// chunk 3, index 42 gives 300042. The cast comes before the multiplication because 65535 x 100000
// would overflow a 32-bit int.
std::int64_t UI_World_Shortcut_Details::BlockKey(std::uint16_t chunkId, std::uint16_t blockIndex) {
    return static_cast<std::int64_t>(chunkId) * BLOCK_KEY_CHUNK_STRIDE + static_cast<std::int64_t>(blockIndex);
}

void UI_World_Shortcut_Details::DescribeFields(Engine::FieldList<UI_World_Shortcut_Details>& f) {
    f.Add("m_detailRectTransform", &UI_World_Shortcut_Details::m_detailRectTransform, Engine::Need::Required)
        .Add("m_textTargetName", &UI_World_Shortcut_Details::m_textTargetName, Engine::Need::Required)
        .Add("m_ImageBlood", &UI_World_Shortcut_Details::m_ImageBlood, Engine::Need::Required)
        .Add("m_textBloodNum", &UI_World_Shortcut_Details::m_textBloodNum, Engine::Need::Required)
        .Add("m_BloodNumOutLine", &UI_World_Shortcut_Details::m_BloodNumOutLine)
        .Add("m_MonsterColor", &UI_World_Shortcut_Details::m_MonsterColor)
        .Add("m_MonsterTextColor", &UI_World_Shortcut_Details::m_MonsterTextColor)
        .Add("m_MonsterOutLineColor", &UI_World_Shortcut_Details::m_MonsterOutLineColor)
        .Add("m_BlockColor", &UI_World_Shortcut_Details::m_BlockColor)
        .Add("m_BlockTextColor", &UI_World_Shortcut_Details::m_BlockTextColor)
        .Add("m_BlockOutLineColor", &UI_World_Shortcut_Details::m_BlockOutLineColor)
        .Add("m_nAppearedTime", &UI_World_Shortcut_Details::m_nAppearedTime)
        .Add("m_nPreDisappearedTime", &UI_World_Shortcut_Details::m_nPreDisappearedTime);
}

// The height and position are read before PlacePanel moves the panel. A panel 80 high is parked at
// y = 80 and later slides down to 0.
void UI_World_Shortcut_Details::RegistMsg() {
    HideDetails();
    if (!m_detailRectTransform) return;
    m_nDefaultY = m_detailRectTransform->LocalRect().h;
    m_vecDefaultPos = m_detailRectTransform->GetTransform().LocalPosition();
    PlacePanel(m_nDefaultY);
}

// The flag makes repeated calls harmless: enabling twice doesn't add the listeners twice, and
// OnDestroy after a disable does nothing. The same five calls add and remove, so a new event needs
// only one more line here.
void UI_World_Shortcut_Details::Listen(bool add) {
    if (m_bListening == add) return;
    m_bListening = add;
    using D = UI_World_Shortcut_Details;
    SelectBus::SetListener(add, MessengerEventDef::PLAYER_SELECTED_OBJECT,
                           SelectCallback::Bind(this, &D::OnSelectedObject));
    BlockBus::SetListener(add, MessengerEventDef::BLOCK_CHANGE_HP, BlockCallback::Bind(this, &D::OnBlockChangeHp));
    MonsterHpBus::SetListener(add, MessengerEventDef::MONSTER_CHANGE_HP,
                              MonsterHpCallback::Bind(this, &D::OnMonsterChangeHp));
    BlockBus::SetListener(add, MessengerEventDef::BLOCK_BROKE_SUC, BlockCallback::Bind(this, &D::OnBlockBroke));
    MonsterRemoveBus::SetListener(add, MessengerEventDef::MONSTER_DEATH_REMOVE,
                                  MonsterRemoveCallback::Bind(this, &D::OnMonsterRemove));
}

void UI_World_Shortcut_Details::OnDestroy() {
    // Runs before the base class's teardown, so the messenger no longer holds callbacks bound to
    // this object.
    Listen(false);
    Network::NetBehaviour::OnDestroy();
}

// Only y ever changes: 0 is the rest position and m_nDefaultY the hidden start. x stays as the
// layout had it when RegistMsg ran.
void UI_World_Shortcut_Details::PlacePanel(float y) {
    if (m_detailRectTransform) m_detailRectTransform->SetAnchoredPosition({m_vecDefaultPos.x, y});
}

// An id of 0 means nothing is shown, so events that arrive after a hide match no target.
bool UI_World_Shortcut_Details::IsShown(Kind kind, std::int64_t key) const {
    return m_nDetailsID != 0 && m_DetailsTipKind == kind && m_nDetailsID == key;
}

// Setting the state back to None is what lets the next selection slide in. Clearing kind and id
// also makes reselecting the same target count as a new one, past the early return in
// OnSelectedObject.
void UI_World_Shortcut_Details::HideDetails() {
    m_nDetailsID = 0;
    m_isDetailsTipShowing = false;
    m_DetailsTipKind = Kind::None;
    m_eState = DetailState::None;
    m_tempMonster = nullptr;
    m_tempBlocks.reset();
    if (m_detailRectTransform) m_detailRectTransform->GetGameObject().SetActive(false);
}

void UI_World_Shortcut_Details::OnSelectedObject(bool isSelected, Engine::Ref<SceneUsableObject> usableRef,
                                                 Engine::RaycastHit hit) {
    SceneUsableObject* usable = usableRef.Get();
    if (!isSelected || !usable) {
        HideDetails();
        return;
    }
    // The candidate is built in the m_temp fields and locals first; the shown target is replaced
    // only once the candidate proves valid and different.
    m_tempTipKind = Kind::None;
    m_tempDetailId = 0;
    Logic::Player::MainPlayer* player = Logic::Player::PlayerLogic::GetMainPlayer();
    if (!player || !player->RoleItem()) return;
    Logic::Player::PlayerItem& item = *player->RoleItem();

    Engine::Ref<Logic::Monster::Monster> monster;
    std::weak_ptr<const Logic::Terrain::ChunkBlocks> blocks;
    Engine::IVec3 cell{0, 0, 0};
    switch (usable->CurUsableType()) {
        case UsableType::FunBlock:
        case UsableType::Block: {
            if (HoldsWeapon(item)) {
                HideDetails();
                return;
            }
            auto* terrain = dynamic_cast<Logic::Terrain::TerrainUsableObject*>(usable);
            Logic::Terrain::ChunkBase* chunk = terrain ? terrain->Chunk() : nullptr;
            // Each break taken before the id is set leaves it at 0, which hides the panel after
            // the switch.
            if (!chunk) break;
            // The hit point lies on the border between two cells, so it is moved slightly into the
            // block before rounding down. A hit on a top face at y = 5.0 with an upward normal
            // becomes 4.99 and floors to 4, the block; without the shift it would floor to 5, the
            // cell above. Subtracting the chunk's start makes the cell local to the chunk.
            const Engine::Vec3 local = hit.m_v3Point - hit.m_v3Normal * FACE_PULL_BACK - chunk->StartPosition();
            cell = Engine::IVec3(std::floor(local.x), std::floor(local.y), std::floor(local.z));
            if (!chunk->GetBlockInfoByPos(cell.x, cell.y, cell.z)) break;
            m_tempDetailId = BlockKey(
                chunk->ChunkId(), chunk->GetBlockIndexByCoord(static_cast<float>(cell.x), static_cast<float>(cell.y),
                                                              static_cast<float>(cell.z)));
            m_tempTipKind = Kind::TerrainBlock;
            // Held weakly, so the panel doesn't keep the block table alive; ReadTarget copes with
            // its having gone.
            blocks = chunk->SharedBlocks();
            break;
        }
        case UsableType::Monster: {
            if (!HoldsWeapon(item)) {
                HideDetails();
                return;
            }
            m_tempTipKind = Kind::Monster;
            auto* body = dynamic_cast<Logic::Monster::MonsterUsableObject*>(usable);
            Logic::Monster::Monster* found = body ? body->MonsterObj() : nullptr;
            // A monster without attributes has no GUID to match events against, so the id stays 0
            // and the panel hides.
            if (found && found->GetMonsterAttr()) {
                monster = found;
                m_tempDetailId = found->GetMonsterAttr()->GUID();
            }
            break;
        }
        default:
            break;
    }
    if (m_tempDetailId == 0) {
        HideDetails();
        return;
    }
    // The same target selected again changes nothing, which keeps a running slide-in from
    // restarting and avoids a needless redraw.
    if (m_tempTipKind == m_DetailsTipKind && m_tempDetailId == m_nDetailsID) return;

    m_DetailsTipKind = m_tempTipKind;
    m_nDetailsID = m_tempDetailId;
    m_isDetailsTipShowing = true;
    m_tempMonster = monster;
    m_tempBlocks = blocks;
    m_tempCell = cell;
    // Only a hidden panel slides in. Moving from one target to another while it is appearing or
    // staying keeps its position and timer and swaps just the content. The panel is placed at its
    // start before it is activated, so it doesn't show at its old position first.
    if (m_eState == DetailState::None) {
        m_eState = DetailState::Appear;
        m_nTempTime = m_nAppearedTime;
        PlacePanel(m_nDefaultY);
        if (m_detailRectTransform) m_detailRectTransform->GetGameObject().SetActive(true);
    }
    // Must follow the assignments above, since ReadTarget works from the stored kind, monster,
    // table and cell.
    RefreshTarget();
}

// The event carries only the block's address; building the key with the same BlockKey as the
// selection makes the two comparable.
void UI_World_Shortcut_Details::OnBlockChangeHp(Common::ChunkHit hit) {
    if (IsShown(Kind::TerrainBlock, BlockKey(hit.ChunkId, hit.BlockIndex))) RefreshTargetBlood();
}

// Hides rather than redraws, because a broken block may no longer have a record to read.
void UI_World_Shortcut_Details::OnBlockBroke(Common::ChunkHit hit) {
    if (IsShown(Kind::TerrainBlock, BlockKey(hit.ChunkId, hit.BlockIndex))) HideDetails();
}

// The attributes passed in serve only for their GUID; the numbers are read through the stored
// monster.
void UI_World_Shortcut_Details::OnMonsterChangeHp(const MonsterAttr* attr) {
    if (attr && IsShown(Kind::Monster, attr->GUID())) RefreshTargetBlood();
}

void UI_World_Shortcut_Details::OnMonsterRemove(MonsterAttr* attr) {
    if (attr && IsShown(Kind::Monster, attr->GUID())) HideDetails();
}

// On success exactly one output is filled, and the callers tell the kinds apart by whether attr is
// null. The block branch doesn't touch attr, so callers must pass it in as null.
bool UI_World_Shortcut_Details::ReadTarget(std::string_view op, const MonsterAttr*& attr,
                                           std::optional<Common::BlockInfo>& block) const {
    const std::string where = "UI_World_Shortcut_Details " + std::string(op);
    if (m_DetailsTipKind == Kind::Monster) {
        const Logic::Monster::Monster* monster = m_tempMonster.Get();
        if (!monster) {
            DebugEx::LogError(where + " convert unknown Monster");
            return false;
        }
        attr = monster->GetMonsterAttr().get();
        if (!attr) DebugEx::LogError(where + " has appeared unknown Monster.MonsterAttr");
        return attr != nullptr;
    }
    // The lock keeps the table alive during the lookup. An expired table and an empty cell both
    // end as nullopt, and so take the same failure path.
    const auto blocks = m_tempBlocks.lock();
    block = blocks ? blocks->Find(m_tempCell.x, m_tempCell.y, m_tempCell.z) : std::nullopt;
    if (!block) DebugEx::LogError(where + " convert unknown blockInfo");
    return block.has_value();
}

// Sets what depends on the target's identity: name, colours and outline. RefreshTargetBlood leaves
// these alone, since an HP change can't alter them.
void UI_World_Shortcut_Details::RefreshTarget() {
    const MonsterAttr* attr = nullptr;
    std::optional<Common::BlockInfo> info;
    if (!ReadTarget("RefreshTarget", attr, info)) return;
    if (attr) {
        m_textTargetName->SetText(attr->MonsterName());
        m_ImageBlood->SetColor(m_MonsterColor);
        m_textBloodNum->SetColor(m_MonsterTextColor);
    } else {
        const Common::BlockBase* block = info->MainBlock();
        if (!block) {
            DebugEx::LogError("UI_World_Shortcut_Details RefreshTarget has appeared unknown blockBase, blockId = " +
                              std::to_string(info->BlockId()));
            return;
        }
        m_ImageBlood->SetColor(m_BlockColor);
        m_textTargetName->SetText(block->BlockName());
        m_textBloodNum->SetColor(m_BlockTextColor);
    }
    DrawBlood(attr, info);
    // The outline text is the one widget registered without Need::Required, hence the test. Its
    // distance is passed back unchanged, so only the colour differs between the kinds.
    if (m_BloodNumOutLine)
        m_BloodNumOutLine->SetOutline(true, attr ? m_MonsterOutLineColor : m_BlockOutLineColor,
                                      m_BloodNumOutLine->OutlineDistance());
}

void UI_World_Shortcut_Details::RefreshTargetBlood() {
    const MonsterAttr* attr = nullptr;
    std::optional<Common::BlockInfo> info;
    if (ReadTarget("RefreshTargetBlood", attr, info)) DrawBlood(attr, info);
}

// Needs a successful ReadTarget: with a null attr the block is dereferenced unchecked. 30 of 120
// hit points fill the bar to 0.25; without the float casts the integer division would give 0.
void UI_World_Shortcut_Details::DrawBlood(const MonsterAttr* attr, const std::optional<Common::BlockInfo>& block) {
    m_tempCurHp = attr ? attr->GetAttr(Common::PlayerAttribute::CUR_HP) : block->BlockHp();
    m_tempMaxHp = attr ? attr->GetAttr(Common::PlayerAttribute::MAX_HP) : block->BlockMaxHp();
    // A target without a maximum shows an empty bar rather than a division by zero.
    m_ImageBlood->SetFillAmount(m_tempMaxHp != 0 ? static_cast<float>(m_tempCurHp) / static_cast<float>(m_tempMaxHp)
                                                 : 0.0f);
    m_textBloodNum->SetText(NumberText(m_tempCurHp, m_tempMaxHp));
}

void UI_World_Shortcut_Details::OnUpdate() {
    if (!m_isDetailsTipShowing || m_eState != DetailState::Appear) return;
    if (m_nTempTime > 0) {
        // Moves linearly from m_nDefaultY to 0. With a height of 100 and 0.5 seconds in all, 0.5
        // left gives 100 and 0.1 left gives 20. An appear time of 0 never reaches this division,
        // because the timer starts at 0 and the other branch puts the panel at rest at once.
        PlacePanel(m_nDefaultY - m_nDefaultY * (m_nAppearedTime - m_nTempTime) / m_nAppearedTime);
    } else {
        PlacePanel(0);
        m_eState = DetailState::Staying;
    }
    m_nTempTime -= Engine::Time::DeltaTime();
}

QEV_REGISTER_COMPONENT(UI_World_Shortcut_Details)

}  // namespace Korvane::Qev::UIStructure
