/*
 * Fills a name plate and lines up its badges. The full RefreshPersonName sets the text first,
 * because the badges start from the measured width of the new name, then hides all badges and
 * shows and places those that apply. PlaceLocal does the placing, keeping a widget's anchored and
 * local positions in step.
 */
#include "player/show/player_name_show.h"

#include "core/common/game_func.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/rect_transform.h"

namespace Korvane::Qev::Logic::Player {

namespace {

/// Places a widget at a local position: through its rectangle's anchored position when it has one, which
/// otherwise would write its local x and y back at the next layout.
void PlaceLocal(Engine::Image& widget, const Engine::Vec3& target) {
    Engine::Transform& t = widget.GetGameObject().GetTransform();
    if (auto* rect = widget.GetComponent<Engine::RectTransform>()) {
        // The layout must be current before the local position is read, as the shift is the
        // difference between target and present place. From local x 50 to a target of -77, the
        // anchored x moves by -127.
        rect->ApplyLayout();
        const Engine::Vec3 now = t.LocalPosition();
        rect->SetAnchoredPosition(rect->AnchoredPosition() + Engine::Vec2{target.x - now.x, target.y - now.y});
        rect->ApplyLayout();
    }
    // Sets the depth, which the anchored position doesn't carry, and does the whole move for a
    // widget without a rectangle.
    t.SetLocalPosition(target);
}

void Show(const Engine::Ref<Engine::Image>& image, bool on) {
    if (image) image->GetGameObject().SetActive(on);
}

}  // namespace

void PlayerNameShow::DescribeFields(Engine::FieldList<PlayerNameShow>& f) {
    f.Add("m_Canvas", &PlayerNameShow::m_Canvas)
        .Add("m_PersonName", &PlayerNameShow::m_PersonName)
        .Add("m_StarvaultIcon", &PlayerNameShow::m_StarvaultIcon)
        .Add("m_YearStarvaultIcon", &PlayerNameShow::m_YearStarvaultIcon)
        .Add("m_BaiYinIcon", &PlayerNameShow::m_BaiYinIcon)
        .Add("m_HuangJinIcon", &PlayerNameShow::m_HuangJinIcon)
        .Add("m_Padding", &PlayerNameShow::m_Padding);
}

void PlayerNameShow::Awake() { Common::GameFunc::SetFont(GetGameObject()); }

void PlayerNameShow::InitPersonName(Engine::Camera* camera) {
    if (m_Canvas) m_Canvas->SetWorldCamera(camera);
}

void PlayerNameShow::RefreshPersonName(std::string name) {
    if (m_PersonName) m_PersonName->SetText(std::move(name));
}

void PlayerNameShow::RefreshPersonName(std::string name, std::int32_t starVaultLv, bool /*isHaohuaVip*/, bool isYearVip,
                                       bool isBaiYinVip, bool isHuangJinVip) {
    RefreshPersonName(std::move(name));
    Engine::Vec3 level{0, 0, 0};
    // The Starvault icon's height and depth serve for the whole row, even when that badge itself
    // isn't shown.
    if (m_StarvaultIcon) level = m_StarvaultIcon->GetGameObject().GetTransform().LocalPosition();
    Show(m_YearStarvaultIcon, false);
    Show(m_StarvaultIcon, false);
    Show(m_BaiYinIcon, false);
    Show(m_HuangJinIcon, false);
    // Half the width to the left is the name's left edge, taking the text as centred on the
    // plate's origin.
    float x = m_PersonName ? -(m_PersonName->PreferredWidth() * 0.5f) : 0.0f;
    const std::pair<const Engine::Ref<Engine::Image>*, bool> badges[] = {
        {&m_YearStarvaultIcon, isYearVip},
        {&m_StarvaultIcon, starVaultLv > 0},
        {&m_BaiYinIcon, isBaiYinVip},
        {&m_HuangJinIcon, isHuangJinVip},
    };
    for (const auto& [badge, applies] : badges) {
        // Skipped before the step, so a missing badge leaves no gap: with a name 100 wide and a
        // padding of 27, yearly sits at -77 and silver at -104 when there is no Starvault level.
        if (!applies || !*badge) continue;
        x -= m_Padding;
        Show(*badge, true);
        PlaceLocal(**badge, {x, level.y, level.z});
    }
}

void PlayerNameShow::SetNameColor(const Engine::Color& color) {
    if (m_PersonName) m_PersonName->SetColor(color);
}

void PlayerNameShow::ReleasePersonName() {
    for (Engine::Ref<Engine::Image>* badge : {&m_StarvaultIcon, &m_YearStarvaultIcon, &m_BaiYinIcon, &m_HuangJinIcon})
        if (*badge && (*badge)->GetSprite()) (*badge)->SetSprite(nullptr);
    if (m_Canvas) m_Canvas->SetWorldCamera(nullptr);
    Engine::GameObject::Destroy(GetGameObject());
}

QEV_REGISTER_COMPONENT(PlayerNameShow)

}  // namespace Korvane::Qev::Logic::Player
