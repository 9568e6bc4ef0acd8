// The HUD panel that names the thing under the cross-hair and shows its hit points as a bar and a number: a
// terrain block while the player holds anything but a weapon, a monster while the player holds a weapon. It
// follows the player's selection and the HP, break and removal events of blocks and monsters, slides in from above
// when a target is first selected and hides at once when it is lost. A component of the HUD's layout; the HUD
// window drives it (RegistMsg at creation, the listeners while the window is enabled, OnUpdate every frame).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/math/math.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "net/net_msg_map.h"
#include "world/common/block_info.h"

namespace Korvane::Qev::Logic::Terrain {
class ChunkBlocks;
}
namespace Korvane::Qev::Logic::Monster {
class Monster;
class MonsterAttr;
}  // namespace Korvane::Qev::Logic::Monster
namespace Korvane::Qev::Logic {
class SceneUsableObject;
}

namespace Korvane::Qev::UIStructure {

enum class UIWorldShortCutDetailsTipKind : std::uint8_t { None = 0, TerrainBlock = 1, Monster = 2, Max = 3 };

class UI_World_Shortcut_Details : public Network::NetBehaviour {
public:
    enum class DetailState : std::uint8_t { None = 0, Appear = 1, Staying = 2, Disappeared = 3 };

    /// A block's key: chunk id x BLOCK_KEY_CHUNK_STRIDE + block index, in 64 bits (ids above 21474 pass 2^31).
    static constexpr std::int64_t BLOCK_KEY_CHUNK_STRIDE = 100000;
    /// A hit point on a face belongs to the block behind it: pulled back this far along the normal.
    static constexpr float FACE_PULL_BACK = 0.01f;
    static constexpr std::string_view NUMBER_TIP = "UI_Numerical_Display";

    static std::int64_t BlockKey(std::uint16_t chunkId, std::uint16_t blockIndex);

    /// At the window's creation: hides the panel and parks it one panel height above its rest position.
    void RegistMsg();
    /// While the window is enabled: the five event listeners.
    void OnEnableMsg() { Listen(true); }
    void OnDisableMsg() { Listen(false); }
    /// Every frame, from the window: the slide-in.
    void OnUpdate();
    /// The same hide as a lost selection; nothing calls it.
    void HideDetailsTip() { HideDetails(); }

    bool IsDetailsTipShowing() const { return m_isDetailsTipShowing; }
    UIWorldShortCutDetailsTipKind DetailsTipKind() const { return m_DetailsTipKind; }
    std::int64_t DetailsID() const { return m_nDetailsID; }
    DetailState State() const { return m_eState; }
    std::int32_t TempCurHp() const { return m_tempCurHp; }
    std::int32_t TempMaxHp() const { return m_tempMaxHp; }

    static void DescribeFields(Engine::FieldList<UI_World_Shortcut_Details>& f);

    // From the layout.
    Engine::Ref<Engine::RectTransform> m_detailRectTransform;
    Engine::Ref<Engine::Text> m_textTargetName;
    Engine::Ref<Engine::Image> m_ImageBlood;
    Engine::Ref<Engine::Text> m_textBloodNum;
    /// The text whose outline rings the HP number (text outlines belong to the text itself).
    Engine::Ref<Engine::Text> m_BloodNumOutLine;
    Engine::Color m_MonsterColor = Engine::Color::Black();
    Engine::Color m_MonsterTextColor = Engine::Color::Black();
    Engine::Color m_MonsterOutLineColor = Engine::Color::Black();
    Engine::Color m_BlockColor = Engine::Color::Black();
    Engine::Color m_BlockTextColor = Engine::Color::Black();
    Engine::Color m_BlockOutLineColor = Engine::Color::Black();
    float m_nAppearedTime = 0;        // seconds of the slide-in
    float m_nPreDisappearedTime = 0;  // seconds; the panel hides at once, so nothing reads it

protected:
    /// A window destroyed while enabled takes its listeners with it.
    void OnDestroy() override;

private:
    void OnSelectedObject(bool isSelected, Engine::Ref<Logic::SceneUsableObject> usable, Engine::RaycastHit hit);
    void OnBlockChangeHp(Common::ChunkHit hit);
    void OnBlockBroke(Common::ChunkHit hit);
    void OnMonsterChangeHp(const Logic::Monster::MonsterAttr* attr);
    void OnMonsterRemove(Logic::Monster::MonsterAttr* attr);
    /// Whether the event's target, of that kind and key, is the one shown: a monster whose GUID equals a block's
    /// key is another target.
    bool IsShown(UIWorldShortCutDetailsTipKind kind, std::int64_t key) const;

    void Listen(bool add);
    void HideDetails();
    void RefreshTarget();
    void RefreshTargetBlood();
    /// The shown target's live record: a monster's attributes, or else the block; false, with the error logged
    /// under the operation's name, when it is gone.
    bool ReadTarget(std::string_view op, const Logic::Monster::MonsterAttr*& attr,
                    std::optional<Common::BlockInfo>& block) const;
    /// The HP pair read again, then the bar's fill and the number.
    void DrawBlood(const Logic::Monster::MonsterAttr* attr, const std::optional<Common::BlockInfo>& block);
    void PlacePanel(float y);

    bool m_bListening = false;
    bool m_isDetailsTipShowing = false;
    UIWorldShortCutDetailsTipKind m_DetailsTipKind = UIWorldShortCutDetailsTipKind::None;
    std::int64_t m_nDetailsID = 0;
    // The shown target's record: the monster, or the chunk's block table and the cell, whose block record is read
    // afresh at each draw (the table keeps the block's live hit points).
    Engine::Ref<Logic::Monster::Monster> m_tempMonster;
    std::weak_ptr<const Logic::Terrain::ChunkBlocks> m_tempBlocks;
    Engine::IVec3 m_tempCell{0, 0, 0};
    UIWorldShortCutDetailsTipKind m_tempTipKind = UIWorldShortCutDetailsTipKind::None;
    std::int64_t m_tempDetailId = 0;
    std::int32_t m_tempCurHp = 0;
    std::int32_t m_tempMaxHp = 0;
    float m_nDefaultY = 0;
    Engine::Vec3 m_vecDefaultPos{0, 0, 0};
    DetailState m_eState = DetailState::None;
    float m_nTempTime = 0;  // seconds of slide-in left
};

}  // namespace Korvane::Qev::UIStructure
