// A row of membership icons beside a name plate: icons are pooled clones of a template, lined up left to right or
// two a row before the name. The row measures the size it uses. No name plate asks for icons, so it stays empty.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/scene/component_type.h"
#include "engine/widgets/image.h"

namespace Korvane::Qev::UIStructure {

enum class AlignmentType : std::int32_t { BeforeName = 0, LeftToRight = 1 };

class UI_PersonName_VipIcon : public Engine::Component {
public:
    /// Takes an icon (free or a new clone), gives it the sprite and shows it.
    Engine::Image* CreateVipIcon(std::unique_ptr<Engine::Sprite> sprite);
    /// Frees every icon and lines up and measures what is left in use; the memberships do not choose icons.
    void RefreshVipIcon(bool isMonthCard2, bool isMonthCard1, std::int32_t starVaultLv, bool isHaoHuaVip,
                        bool isYearVip);
    /// Destroys every icon, free and in use, with its sprite.
    void ReleaseSprite();

    float UseWeight() const { return m_nUseWeight; }
    float UseHeight() const { return m_nUseHeight; }
    float Row() const { return m_nRow; }
    float Col() const { return m_nCol; }
    std::size_t UsingCount() const { return m_listUsingImage.size(); }
    std::size_t FreeCount() const { return m_queueImage.size(); }

    static void DescribeFields(Engine::FieldList<UI_PersonName_VipIcon>& f);

    AlignmentType m_AlignmentType = AlignmentType::BeforeName;
    Engine::Ref<Engine::Image> m_preImage;
    float m_nIconWidth = 23;
    float m_nIconHeight = 22;
    std::int32_t m_nColNum = 2;

protected:
    void OnDestroy() override;

private:
    struct Icon {
        Engine::Ref<Engine::Image> m_image;
        std::unique_ptr<Engine::Sprite> m_sprite;
    };

    Icon TakeIcon();
    void LineUp();
    void Measure();

    float m_nRow = 0;
    float m_nCol = 0;
    float m_nUseWeight = 0;
    float m_nUseHeight = 0;
    std::deque<Icon> m_queueImage;
    std::vector<Icon> m_listUsingImage;
};

}  // namespace Korvane::Qev::UIStructure
