// Treasure chests that the game server places near the player: announced coming into range and leaving it, shown
// as a chest model or as a block, opened by talking to them, their content shown in the bag window. The logic
// keeps the chests in range and the open chest's content class-wide; `RoleTreasure` is one chest in the scene and
// `RoleTreasureUsableObject` the part the cross-hair talks to. The logic is built whole but the logic manager does
// not create it, so no chest message is bound in the running game. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/events/callback.h"
#include "core/logic/base_logic.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tasks/task.h"
#include "net/messages/item_messages.h"
#include "net/messages/treasure_box_messages.h"
#include "world/scene_objects/scene_usable_object.h"

namespace Korvane::Qev::Data::Item {
struct ItemStorageBox;
}
namespace Korvane::Qev::Logic::Terrain {
class TerrainBlock;
}
namespace Korvane::Engine {
class Animation;
class Transform;
class GameObject;
}  // namespace Korvane::Engine

namespace Korvane::Qev::Common {

/// How a chest is shown.
enum class ModelType : std::uint8_t { None = 0, Block = 1, Box = 2 };
/// The clips of a chest model.
enum class TreasureBoxAniState : std::uint8_t {
    none = 0,
    drop = 1,
    idle = 2,
    open = 3,
    close = 4,
    opening = 5,
    max = 6
};

}  // namespace Korvane::Qev::Common

namespace Korvane::Qev::Logic::RoleTreasure {

using Network::Item::ItemMsgInfo;

/// The part of a chest the cross-hair talks to.
class RoleTreasureUsableObject : public SceneUsableObject {
public:
    UsableType CurUsableType() const override { return UsableType::Treasure; }
    /// Asks the server to open the chest.
    void OnExcuteImmediatelyTalk(const Engine::RaycastHit& hit, Engine::Transform* actor, bool bAd) override;

    std::int64_t TreasureId() const { return m_nTreasureId; }
    void SetTreasureId(std::int64_t id) { m_nTreasureId = id; }

private:
    std::int64_t m_nTreasureId = 0;
};

/// One chest in the scene: its model (or block), its usable part and its clips.
class RoleTreasure : public Engine::Component {
public:
    static constexpr float kOpenEndTime = 0.0016f;
    static constexpr std::int32_t kCodeDestroyNoId = 3030713;
    static constexpr std::int32_t kCodeNoModelCopy = 3030714;
    static constexpr std::int32_t kCodeNoModel = 3030715;
    static constexpr std::int32_t kCodeLoadedNoId = 3030716;

    RoleTreasure();

    void InitTreasure(std::int64_t nTreasureId, std::int32_t nBlockId);
    Engine::Task<> LoadBlockSync(std::uint16_t nBlockId);
    void OnCallBackLoadModelFinish(std::string name);
    void PlayAni(Common::TreasureBoxAniState state);
    void DestroyTreasure();

    std::uint16_t MainBlockId() const;
    std::int64_t TreasureId() const { return m_nTreasureId; }
    Common::ModelType CurModelType() const { return m_ModelType; }
    const std::string& ModelName() const { return m_strModelName; }
    bool IsPlayOpenAni() const { return m_isPlayOpenAni; }
    float AniTime() const { return m_nAniTime; }
    RoleTreasureUsableObject* UsableTreasure() const { return m_usableTreasure.Get(); }
    Engine::GameObject* TreasureObject() const { return m_objTreasure.Get(); }
    const std::map<Common::TreasureBoxAniState, std::string>& AniClips() const { return m_dicTreasureBoxAniInfo; }

protected:
    void Update() override;

private:
    Common::Callback<std::string> LoadedCallback();

    std::int64_t m_nTreasureId = 0;
    const Data::Item::ItemStorageBox* m_TreasureInfo = nullptr;
    Engine::Ref<Engine::GameObject> m_objTreasure;
    Engine::Ref<RoleTreasureUsableObject> m_usableTreasure;
    Engine::Ref<Engine::Animation> m_aniTreasure;
    std::map<Common::TreasureBoxAniState, std::string> m_dicTreasureBoxAniInfo;
    bool m_isPlayOpenAni = false;
    float m_nAniTime = 0;
    std::string m_strModelName;
    Common::ModelType m_ModelType = Common::ModelType::None;
    Engine::Ref<Terrain::TerrainBlock> m_TreasureBlock;
};

class RoleTreasureLogic : public BaseLogic {
public:
    using InRang = Network::RoleTreasure::GameMsg_S2C_RoleTreasureInRang;
    using ContentMap = std::map<std::int32_t, std::shared_ptr<ItemMsgInfo>>;

    /// Makes the chests' parent object "RoleTreasureParent", then the logic.
    static std::unique_ptr<RoleTreasureLogic> CreateLogic(Network::NetMsgObserver& netObserver);
    explicit RoleTreasureLogic(Network::NetMsgObserver& netObserver) : BaseLogic(netObserver) {}
    void RegistNetMessage() override;

    static void SendMsgOpenTreasure(std::int64_t nTreasureId);
    static void SendMsgCloseTreasure();
    static void SendMsgMoveItem(std::uint8_t nGridId);

    static void CreateTreasure(const InRang& msg);
    static void DestroyTreasure(std::int64_t nTreasureId);
    /// Shows every held-back chest and stops holding back.
    static void CreateCacheTreasureBox();
    /// Forgets the open chest.
    static void DestroyItemData();
    /// Forgets the open chest, removes every chest, drops the held-back announcements, and holds back again.
    static void DestroyAllData();

    static std::shared_ptr<ItemMsgInfo> GetItemMsgInfo(std::uint8_t nGridId);
    static const std::string& CurTreasureName() { return s_strTreasureName; }
    static const std::optional<ContentMap>& DicItemMsgInfo() { return s_dicOpeningTreasreItem; }
    static std::int64_t CurTreasureId() { return s_nCurTreasureId; }
    static RoleTreasure* GetTreasure(std::int64_t id);
    static std::size_t TreasureCount() { return s_dicRoleTreasure.size(); }
    static const std::vector<InRang>& CacheInfos() { return m_listCacheInfos; }
    static bool IsCacheTreasre() { return s_IsCacheTreasre; }
    static Engine::GameObject* TransParent() { return s_transParent.Get(); }

    /// The administrator chest command ("/box put" gains the point under the cross-hair).
    static void HandleCmd(std::string cmd);

    void OnMsgTreasureInRang(InRang& msg);
    void OnMsgTreasureOutRang(Network::RoleTreasure::GameMsg_S2C_RoleTreasureOutRang& msg);
    void OnMsgOpenTreasure(Network::RoleTreasure::GameMsg_S2C_RoleTreasure_Open& msg);
    void OnMsgOpenTreasureFail(Network::RoleTreasure::GameMsg_S2C_RoleTreasure_Open_Fail& msg);
    void OnMsgCloseTreasure(Network::RoleTreasure::GameMsg_S2C_RoleTreasure_Close& msg);
    void OnMsgTreasureChangeItem(Network::RoleTreasure::GameMsg_S2C_RoleTreasure_ChangeItem& msg);
    void OnMsgChangeItemFail(Network::RoleTreasure::GameMsg_S2C_RoleTreasure_ChangeItem_Fail& msg);

    /// Where requests go; the network by default, a recorder in tests.
    using Sender = std::function<void(Network::MessagePtr)>;
    static void SetSender(Sender sender) { s_Sender = std::move(sender); }

private:
    inline static Engine::Ref<Engine::GameObject> s_transParent;  // parent of every chest object
    inline static std::map<std::int64_t, Engine::Ref<RoleTreasure>> s_dicRoleTreasure;
    inline static std::optional<ContentMap> s_dicOpeningTreasreItem;
    inline static std::int64_t s_nCurTreasureId = 0;
    inline static std::string s_strTreasureName;
    inline static std::vector<InRang> m_listCacheInfos;
    inline static bool s_IsCacheTreasre = true;
    inline static Sender s_Sender;
};

}  // namespace Korvane::Qev::Logic::RoleTreasure
