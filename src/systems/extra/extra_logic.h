// Account-level switches: the feature switches, whether the UI camera (and with it the first-person view camera)
// is on, and the reader of the tables' award texts. Its state is class-wide; the logic manager owns the instance.
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "core/common/shared_enums.h"
#include "core/logic/base_logic.h"
#include "engine/math/math.h"

namespace Korvane::Qev::Logic::Extra {

/// One award of a table: an item and its count.
struct AwardInfo {
    std::int32_t m_nItemId = 0;
    std::int32_t m_nItemCount = 0;
    bool operator==(const AwardInfo&) const = default;
};

class ExtraLogic : public BaseLogic {
public:
    static std::unique_ptr<ExtraLogic> CreateLogic(Network::NetMsgObserver& netObserver);
    explicit ExtraLogic(Network::NetMsgObserver& netObserver) : BaseLogic(netObserver) {}

    /// Clears the feature switches.
    static void DestroyAllData();
    /// The switch's value; true when the account has no such switch.
    static bool IsFunctionOpen(Common::FunctionType type);
    static void SetFunctionSwitch(Common::FunctionType type, bool open) { s_FunctionSwitchMap[type] = open; }
    /// Turns the UI camera and the main player's first-person view camera on or off.
    static void EnableUICamera(bool isEnable);
    static bool IsEnableUICamera() { return m_isEnableUICamera; }
    /// "id:count", or a boys' and a girls' award joined by "#"; none without a main player or a ":".
    static std::optional<AwardInfo> GetAwardInfo(std::string_view oldStr);

    inline static Engine::Vec2 m_TouchScreenDir{0, 0};
    inline static bool m_IsMove = false;

private:
    inline static std::map<Common::FunctionType, bool> s_FunctionSwitchMap;
    inline static bool m_isEnableUICamera = true;
};

}  // namespace Korvane::Qev::Logic::Extra
