/*
 * Keeps the feature switches, one on/off flag for the UI camera and the player's first-view
 * camera, and the reader of award texts. A switch that was never set counts as open. The award
 * reader first picks the part for the player's sex and then splits id from count, so it needs a
 * main player.
 */
#include "systems/extra/extra_logic.h"

#include <charconv>
#include <string>

#include "core/log/debug_ex.h"
#include "engine/render/camera.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "ui/core/ui_task_host.h"

namespace Korvane::Qev::Logic::Extra {

using Common::DebugEx;

namespace {

constexpr char SEX_SEPARATOR = '#';
constexpr char COUNT_SEPARATOR = ':';

/// The whole text as a decimal int32; 0 when it is not one.
std::int32_t ParseOrZero(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first foreign character, so without the end check "12x" would read
    // as 12.
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

}  // namespace

std::unique_ptr<ExtraLogic> ExtraLogic::CreateLogic(Network::NetMsgObserver& netObserver) {
    return std::make_unique<ExtraLogic>(netObserver);
}

void ExtraLogic::DestroyAllData() { s_FunctionSwitchMap.clear(); }

bool ExtraLogic::IsFunctionOpen(Common::FunctionType type) {
    const auto it = s_FunctionSwitchMap.find(type);
    return it == s_FunctionSwitchMap.end() || it->second;
}

void ExtraLogic::EnableUICamera(bool isEnable) {
    if (m_isEnableUICamera == isEnable) return;
    m_isEnableUICamera = isEnable;
    if (Engine::Camera* ui = UIStructure::UICamera::Cam()) ui->SetEnabled(isEnable);
    if (Player::MainPlayer* player = Player::PlayerLogic::GetMainPlayer())
        if (Engine::Camera* first = player->GetFirstViewCamera().Get()) first->SetEnabled(isEnable);
}

std::optional<AwardInfo> ExtraLogic::GetAwardInfo(std::string_view oldStr) {
    Player::MainPlayer* player = Player::PlayerLogic::GetMainPlayer();
    if (!player || oldStr.empty()) return std::nullopt;
    std::string_view text = oldStr;
    if (const auto hash = text.find(SEX_SEPARATOR); hash != std::string_view::npos) {
        // Splitting at a '#' always gives two parts: the boys' award, then the girls'.
        const bool boy = player->RoleAttr() && player->RoleAttr()->RoleSex() == Common::PlayerSex::Boy;
        // Anything behind a further '#' is dropped: "11:2#12:3#x" gives a boy "11:2" and others
        // "12:3". Missing role attributes count as not a boy.
        const std::string_view girls = text.substr(hash + 1);
        text = boy ? text.substr(0, hash) : girls.substr(0, girls.find(SEX_SEPARATOR));
    }
    const auto colon = text.find(COUNT_SEPARATOR);
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view rest = text.substr(colon + 1);
    AwardInfo award;
    award.m_nItemId = ParseOrZero(text.substr(0, colon));
    // A second ':' ends the count, so "11:2:9" is item 11, count 2. An unreadable number becomes 0
    // and an award is still returned.
    award.m_nItemCount = ParseOrZero(rest.substr(0, rest.find(COUNT_SEPARATOR)));
    return award;
}

}  // namespace Korvane::Qev::Logic::Extra
