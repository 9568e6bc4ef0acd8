/*
 * Posts login-step reports as HTTP forms without holding up the caller. CreateLogic makes the one
 * persistent task host, SendGameLogin builds a form and starts RequestGetSync on that host, and
 * the coroutine then polls until the answer arrives. CreateLogic must have run with the report
 * switched on before a report can go out.
 */
#include "systems/compass/compass_logic.h"

#include <exception>

#include "core/app/task_host.h"
#include "core/common/game_func.h"
#include "core/log/debug_ex.h"
#include "engine/scene/game_object.h"
#include "resources/data/settings.h"
#include "systems/login/login_logic.h"

namespace Korvane::Qev::Logic::Compass {

using Common::DebugEx;
using Data::Setting::ServerSetting;
using Login::LoginLogic;

namespace {
constexpr std::string_view REPORT_ROUTE = "gamelogin";
constexpr int HTTP_FIRST_ERROR_STATUS = 400;
}  // namespace

std::unique_ptr<CompassLogic> CompassLogic::CreateLogic(Network::NetMsgObserver& netObserver) {
    // The reference is class-wide, so creating the logic a second time reuses the host.
    // DontDestroyOnLoad keeps it, and the posts running on it, alive across scene changes.
    if (ServerSetting::IsCompassOpen() && !s_CompassTaskHost) {
        auto& object = Engine::GameObject::Create(std::string(s_CompassTaskHostName));
        Engine::GameObject::DontDestroyOnLoad(object);
        s_CompassTaskHost = &object.AddComponent<Common::SingleTaskHost>();
    }
    return std::make_unique<CompassLogic>(netObserver);
}

Engine::HttpFields CompassLogic::BuildForm(std::int32_t loginType, std::int32_t status, const std::string& errorMsg) {
    Engine::HttpFields form{
        {"pid", std::to_string(static_cast<std::int32_t>(Common::GameFunc::GetCurrentPID()))},
        {"spid", std::to_string(LoginLogic::s_Spid)},
        {"puid", LoginLogic::s_PUID},
        {"username", LoginLogic::s_UserName},
        {"serverid", std::to_string(LoginLogic::s_ServerId)},
        {"operateid", std::to_string(loginType)},
        {"status", std::to_string(status)},
    };
    // With loginType 2, status 1 and no error text the form holds seven fields, "operateid" being
    // "2" and "status" "1"; "errormsg" is an eighth, added only when there is text.
    if (!errorMsg.empty()) form.emplace_back("errormsg", errorMsg);
    return form;
}

void CompassLogic::SendGameLogin(std::int32_t loginType, std::int32_t status, const std::string& errorMsg) {
    if (!ServerSetting::IsCompassOpen()) return;
    try {
        // Thrown only to reach the catch below, so a missing host ends as a log line and never
        // disturbs the login.
        if (!s_CompassTaskHost) throw std::runtime_error("no task host for the report");
        s_CompassTaskHost->StartTask(RequestGetSync(ServerSetting::CompassUrl() + std::string(REPORT_ROUTE),
                                                    BuildForm(loginType, status, errorMsg)));
    } catch (const std::exception& e) {
        DebugEx::LogError(std::string("Compass errror,") + e.what());
    }
}

// Both parameters are taken by value because the coroutine outlives the caller's temporaries.
Engine::Task<> CompassLogic::RequestGetSync(std::string address, Engine::HttpFields form) {
    const auto request = Engine::Http::PostForm(address, std::move(form));
    while (!request->IsDone()) co_await Engine::NextFrame{};
    // An answer that refuses the report (a wrong route, a broken endpoint) fails it as much as no answer.
    std::string error = request->Error();
    // A transport error keeps its own text; otherwise status 404 becomes "HTTP 404", while 399 and
    // below pass.
    if (error.empty() && request->StatusCode() >= HTTP_FIRST_ERROR_STATUS)
        error = "HTTP " + std::to_string(request->StatusCode());
    if (!error.empty()) DebugEx::LogError("asset load error: " + address + "." + error);
}

}  // namespace Korvane::Qev::Logic::Compass
