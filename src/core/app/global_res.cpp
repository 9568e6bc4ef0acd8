/*
 * Makes the scene's shared assets reachable through one static reference, which is set in Awake
 * and cleared on destruction, and finds a role's icon by building its sprite name.
 */
#include "core/app/global_res.h"

#include <string>

#include "core/common/game_func.h"
#include "core/common/game_value.h"

namespace Korvane::Qev::Common {

void GlobalRes::DescribeFields(Engine::FieldList<GlobalRes>& f) {
    f.Add("m_ArrayHeadSprite", &GlobalRes::m_ArrayHeadSprite);
    f.Add("m_SelectMonsterShader", &GlobalRes::m_SelectMonsterShader);
}

void GlobalRes::Awake() {
    m_Instance = Engine::Ref<GlobalRes>(this);
    Engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void GlobalRes::OnDestroy() {
    // The check keeps a component that is no longer the current one from clearing its successor's
    // reference.
    if (m_Instance.Get() == this) m_Instance = nullptr;
}

Engine::Font* GlobalRes::DefaultFont() const { return GameFunc::DefaultFont(); }

Engine::Asset* GlobalRes::GetRoleAvtarIcon(std::uint8_t suitId) const {
    // The number is appended without padding, so suit 7 looks for "t_lobby_head_7". Empty
    // references are skipped and the first match wins.
    const std::string name = std::string(GameValue::ROLO_HEADSPRITE_PREFIX) + std::to_string(suitId);
    for (const auto& sprite : m_ArrayHeadSprite)
        if (sprite && sprite->Name() == name) return sprite.Get();
    return nullptr;
}

QEV_REGISTER_COMPONENT(GlobalRes)

}  // namespace Korvane::Qev::Common
