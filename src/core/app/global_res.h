// Shared assets of the first scene: the default font (the engine's UI face, which every text draws in), the role
// head sprites and the highlight shader of a
// selected monster. One component on a persistent object; the assets belong to their bundles. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component_type.h"

namespace Korvane::Engine {
class Font;
}

namespace Korvane::Qev::Common {

class GlobalRes : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<GlobalRes>& f);
    static GlobalRes* Instance() { return m_Instance.Get(); }

    /// The game's default font (GameFunc::DefaultFont).
    Engine::Font* DefaultFont() const;
    /// The head sprite named "t_lobby_head_" + suitId; null when none is.
    Engine::Asset* GetRoleAvtarIcon(std::uint8_t suitId) const;
    Engine::Asset* GetSelectMonsterShader() const { return m_SelectMonsterShader.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<Engine::Ref<Engine::Asset>> m_ArrayHeadSprite;
    Engine::Ref<Engine::Asset> m_SelectMonsterShader;

    inline static Engine::Ref<GlobalRes> m_Instance;
};

}  // namespace Korvane::Qev::Common
