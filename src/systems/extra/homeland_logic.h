// Which homeland the player is in and whether it is the player's own; the terrain edit rules and the player's
// building checks ask it. The game has no homeland messages yet, so the current homeland is only ever reset.
// Its state is class-wide; the logic manager owns the instance. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/task_host.h"
#include "core/logic/base_logic.h"
#include "engine/scene/object.h"
#include "world/air_walls/map_air_wail.h"

namespace Korvane::Qev::Logic::Homeland {

class HomelandLogic : public BaseLogic {
public:
    /// Name of the object that carries the homeland's task host.
    static constexpr std::string_view s_HomelandParentName = "HomelandTaskHost";

    /// Makes the host object with its task host the first time, then the logic.
    static std::unique_ptr<HomelandLogic> CreateLogic(Network::NetMsgObserver& netObserver);
    explicit HomelandLogic(Network::NetMsgObserver& netObserver) : BaseLogic(netObserver) {}

    /// The scene reset: tasks stopped, pooled hosts returned, switching screen hidden, current homeland cleared.
    static void DestroyAllData();
    /// The account reset: homeland city and name cleared.
    static void DestroyHomelandList();
    /// A main player exists, stands in a homeland, and that homeland is its own.
    static bool IsInOwnHomeland();
    static std::int8_t OwnHomelandCityId() { return s_nOwnHomelandCityId; }
    static void SetOwnHomelandCityId(std::int8_t id) { s_nOwnHomelandCityId = id; }
    /// Hands out a pooled task host for homeland work; DestroyAllData returns it.
    static Common::SingleTaskHost& UseTaskHost();

    static Common::SingleTaskHost* TaskHost() { return s_HomelandTaskHost.Get(); }
    static std::size_t UsingTaskHostCount() { return s_CurrentUsingTaskHostList.size(); }

    inline static std::int32_t m_nMapID = 0;
    inline static std::int64_t m_CurHomelandId = 0;
    inline static std::uint8_t m_CurGiftLevel = 0;
    inline static bool m_IsMainHomeland = false;
    inline static std::int8_t m_nHomelandCityId = 0;
    inline static std::optional<std::string> m_strHomelandName;
    /// The homeland's air walls by side; empty when it has none.
    inline static std::map<View::Map::AirWailDir, Engine::Ref<View::Map::Map_AirWail>> m_CurAirWail;

private:
    inline static Engine::Ref<Common::SingleTaskHost> s_HomelandTaskHost;
    inline static std::vector<Engine::Ref<Common::SingleTaskHost>> s_CurrentUsingTaskHostList;
    inline static std::int8_t s_nOwnHomelandCityId = -1;
};

}  // namespace Korvane::Qev::Logic::Homeland
