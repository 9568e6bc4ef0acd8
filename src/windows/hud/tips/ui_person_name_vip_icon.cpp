/*
 * Keeps icon images in two containers, m_listUsingImage for those in use and m_queueImage for free
 * ones, where each entry refers to an image and owns its sprite. CreateVipIcon takes a free entry
 * or clones the template and appends it, without placing it. RefreshVipIcon returns all entries to
 * the queue, then runs LineUp and Measure. An image merely points at its sprite, so the pointer is
 * cleared before the sprite is freed.
 */
#include "windows/hud/tips/ui_person_name_vip_icon.h"

#include <algorithm>

#include "engine/widgets/rect_transform.h"

namespace Korvane::Qev::UIStructure {

namespace {

constexpr std::size_t kIconsPerRowBeforeName = 2;

/// A copy of the icon template (its rectangle and look) under parent, unturned and unscaled.
Engine::Image& CloneIcon(const Engine::Image& prefab, Engine::Transform& parent, Engine::Vec2 pivot) {
    Engine::GameObject& go = Engine::GameObject::Create(prefab.GetGameObject().Name(), parent);
    go.SetLayer(prefab.GetGameObject().Layer());
    auto& rect = go.AddComponent<Engine::RectTransform>();
    const Engine::RectTransform& source = prefab.GetRect();
    rect.SetAnchors(source.AnchorMin(), source.AnchorMax());
    rect.SetSizeDelta(source.SizeDelta());
    rect.SetPivot(pivot);
    go.GetTransform().SetLocalRotation(Engine::Quat{1, 0, 0, 0});
    go.GetTransform().SetLocalScale({1, 1, 1});
    auto& image = go.AddComponent<Engine::Image>();
    image.SetColor(prefab.GetColor());
    // Icons take no pointer hits, so they do not block what lies behind them.
    image.SetRaycastTarget(false);
    return image;
}

}  // namespace

void UI_PersonName_VipIcon::DescribeFields(Engine::FieldList<UI_PersonName_VipIcon>& f) {
    f.Add("m_AlignmentType", &UI_PersonName_VipIcon::m_AlignmentType)
        .Add("m_preImage", &UI_PersonName_VipIcon::m_preImage)
        .Add("m_nIconWidth", &UI_PersonName_VipIcon::m_nIconWidth)
        .Add("m_nIconHeight", &UI_PersonName_VipIcon::m_nIconHeight)
        .Add("m_nColNum", &UI_PersonName_VipIcon::m_nColNum);
}

UI_PersonName_VipIcon::Icon UI_PersonName_VipIcon::TakeIcon() {
    // A reused icon keeps the pivot it was cloned with, so a later change of m_AlignmentType sets
    // the pivot of new clones only.
    if (!m_queueImage.empty()) {
        Icon icon = std::move(m_queueImage.front());
        m_queueImage.pop_front();
        return icon;
    }
    Icon icon;
    if (const Engine::Image* prefab = m_preImage.Get()) {
        const Engine::Vec2 pivot =
            m_AlignmentType == AlignmentType::LeftToRight ? Engine::Vec2{0, 0.5f} : Engine::Vec2{1, 0};
        icon.m_image = &CloneIcon(*prefab, GetTransform(), pivot);
    }
    return icon;
}

Engine::Image* UI_PersonName_VipIcon::CreateVipIcon(std::unique_ptr<Engine::Sprite> sprite) {
    // Without a template the entry has no image: it still holds the sprite and counts as in use,
    // and the method returns null.
    Icon& icon = m_listUsingImage.emplace_back(TakeIcon());
    icon.m_sprite = std::move(sprite);
    Engine::Image* image = icon.m_image.Get();
    if (image) {
        // The sprite stays at its heap address when its entry moves between the containers or the
        // vector grows, so this raw pointer remains valid until m_sprite is reset.
        image->SetSprite(icon.m_sprite.get());
        image->GetGameObject().SetActive(true);
    }
    return image;
}

// Positions follow list order. Before the name, with icons 23 wide and 22 high, the first three go
// to (0, 0), (-23, 0) and (0, 22); left to right they go to x = 0, 23 and 46.
void UI_PersonName_VipIcon::LineUp() {
    float x = 0;
    float y = 0;
    for (std::size_t i = 0; i < m_listUsingImage.size(); ++i) {
        if (Engine::Image* image = m_listUsingImage[i].m_image.Get()) image->GetTransform().SetLocalPosition({x, y, 0});
        if (m_AlignmentType == AlignmentType::LeftToRight) {
            x += m_nIconWidth;
        } else if (i % kIconsPerRowBeforeName == 0) {
            x = -m_nIconWidth;  // the second icon of the row sits left of the first
        } else {
            x = 0;
            y += m_nIconHeight;
        }
    }
}

void UI_PersonName_VipIcon::Measure() {
    const auto count = static_cast<std::int32_t>(m_listUsingImage.size());
    // The row value is the zero-based index of the last row, and the test avoids dividing by zero
    // columns. Three icons in two columns give row (3 - 1) / 2 = 1 and column 2, so width 46 and
    // height 22 at the default icon size.
    m_nRow = m_nColNum == 0 ? 0 : static_cast<float>((count - 1) / m_nColNum);
    m_nCol = static_cast<float>(std::min(count, m_nColNum));
    m_nUseWeight = m_nIconWidth * m_nCol;
    m_nUseHeight = m_nIconHeight * m_nRow;
}

void UI_PersonName_VipIcon::RefreshVipIcon(bool /*isMonthCard2*/, bool /*isMonthCard1*/, std::int32_t /*starVaultLv*/,
                                           bool /*isHaoHuaVip*/, bool /*isYearVip*/) {
    for (Icon& icon : m_listUsingImage) m_queueImage.push_back(std::move(icon));
    m_listUsingImage.clear();
    for (Icon& icon : m_queueImage) {
        if (Engine::Image* image = icon.m_image.Get()) {
            // Must come before the reset below, or the hidden image would keep a pointer to a
            // freed sprite.
            image->SetSprite(nullptr);
            image->GetGameObject().SetActive(false);
        }
        icon.m_sprite.reset();
    }
    LineUp();
    Measure();
}

void UI_PersonName_VipIcon::ReleaseSprite() {
    const auto release = [](Icon& icon) {
        if (Engine::Image* image = icon.m_image.Get()) {
            image->SetSprite(nullptr);
            Engine::GameObject::Destroy(image->GetGameObject());
        }
        icon.m_sprite.reset();
    };
    for (Icon& icon : m_queueImage) release(icon);
    for (Icon& icon : m_listUsingImage) release(icon);
    m_queueImage.clear();
    m_listUsingImage.clear();
}

// Only detaches the sprites. They are freed afterwards along with the two containers, and an image
// still alive by then must not point at one.
void UI_PersonName_VipIcon::OnDestroy() {
    // The icons' objects go with this one; only the sprites they show are ours to drop.
    for (Icon& icon : m_queueImage)
        if (Engine::Image* image = icon.m_image.Get()) image->SetSprite(nullptr);
    for (Icon& icon : m_listUsingImage)
        if (Engine::Image* image = icon.m_image.Get()) image->SetSprite(nullptr);
}

QEV_REGISTER_COMPONENT(UI_PersonName_VipIcon)

}  // namespace Korvane::Qev::UIStructure
