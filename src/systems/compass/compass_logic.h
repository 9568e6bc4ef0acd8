// The login-funnel report: steps of the way from start-up into the city posted as forms to an HTTP endpoint,
// when the server settings switch the report on. Nothing in the game reports yet; only the logic's creation runs,
// making the host the posts run on. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/app/task_host.h"
#include "core/logic/base_logic.h"
#include "engine/platform/http.h"
#include "engine/scene/object.h"
#include "engine/tasks/task.h"

namespace Korvane::Qev::Logic::Compass {

/// The funnel step, sent as "operateid".
enum class GameLoginType : std::int32_t {
    None = 0,
    Setup = 1,
    ClickLoginButton = 2,
    EnterCreateRoleUI = 3,
    EnterNewCity = 4,
    EnterMainCity = 5,
};

/// The outcome, sent as "status".
enum class OperateStatusType : std::int32_t {
    Fail = 0,
    Suc = 1,
};

class CompassLogic : public BaseLogic {
public:
    /// Name of the object that carries the posts' task host.
    static constexpr std::string_view s_CompassTaskHostName = "CompassTaskHost";

    /// When the report is on and no host exists yet, makes the host object; then the logic.
    static std::unique_ptr<CompassLogic> CreateLogic(Network::NetMsgObserver& netObserver);
    explicit CompassLogic(Network::NetMsgObserver& netObserver) : BaseLogic(netObserver) {}

    /// Posts one report; nothing when the report is off. Failures are logged, never raised.
    static void SendGameLogin(std::int32_t loginType, std::int32_t status, const std::string& errorMsg);
    /// The form of one report, in field order.
    static Engine::HttpFields BuildForm(std::int32_t loginType, std::int32_t status, const std::string& errorMsg);
    /// Posts form to address and polls once a frame until it is done; a failure is logged.
    static Engine::Task<> RequestGetSync(std::string address, Engine::HttpFields form);

    /// The host the posts run on, or null while the report is off.
    static Common::SingleTaskHost* TaskHost() { return s_CompassTaskHost.Get(); }

private:
    inline static Engine::Ref<Common::SingleTaskHost> s_CompassTaskHost;
};

}  // namespace Korvane::Qev::Logic::Compass
