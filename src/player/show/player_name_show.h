// The name plate a character body carries above its head: a world-space canvas with the role's name and up to four
// membership badges lined up leftwards from the name's left edge. The body's template holds it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace Korvane::Qev::Logic::Player {

enum class RoleNameColorClassfiy : std::uint8_t { Normal = 0, MiniGameEnemy = 1 };

class PlayerNameShow : public Engine::Component {
public:
    /// Step between badges, canvas units.
    static constexpr float BADGE_PADDING = 27;

    void InitPersonName(Engine::Camera* camera);
    void RefreshPersonName(std::string name);
    /// The name and its badges, in this order leftwards: yearly, Starvault level (when above 0), silver, gold.
    /// The luxury flag has no badge.
    void RefreshPersonName(std::string name, std::int32_t starVaultLv, bool isHaohuaVip, bool isYearVip,
                           bool isBaiYinVip, bool isHuangJinVip);
    void SetNameColor(const Engine::Color& color);
    /// Drops the badges' sprites, detaches the camera and destroys the plate's object.
    void ReleasePersonName();

    RoleNameColorClassfiy ColorClassfiy() const { return m_ColorClassfiy; }
    void SetColorClassfiy(RoleNameColorClassfiy value) { m_ColorClassfiy = value; }

    static void DescribeFields(Engine::FieldList<PlayerNameShow>& f);

    Engine::Ref<Engine::Canvas> m_Canvas;
    Engine::Ref<Engine::Text> m_PersonName;
    Engine::Ref<Engine::Image> m_StarvaultIcon;
    Engine::Ref<Engine::Image> m_YearStarvaultIcon;
    Engine::Ref<Engine::Image> m_BaiYinIcon;
    Engine::Ref<Engine::Image> m_HuangJinIcon;
    float m_Padding = BADGE_PADDING;
    RoleNameColorClassfiy m_ColorClassfiy = RoleNameColorClassfiy::Normal;

protected:
    void Awake() override;
};

}  // namespace Korvane::Qev::Logic::Player
