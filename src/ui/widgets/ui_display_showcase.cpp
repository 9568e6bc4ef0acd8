/*
 * Runs a demonstration page by feeding made-up values to the display widgets. Awake publishes the
 * screen centre and numbers the hover tabs; Start then hooks up the clicks, fills the grids and
 * starts the tweens. Every click on the hit button goes through Hit, where the one counter m_nHits
 * decides the damage slot, kind, amount, combo, text and bar. Update must keep ticking the damage
 * texts and the combo, because they hide themselves from their OnUpdate.
 */
#include "ui/widgets/ui_display_showcase.h"

#include <string>

#include "core/common/game_value.h"
#include "ui/core/ui_event_listener.h"
#include "ui/widgets/ui_local_place.h"

namespace Korvane::Qev::UIStructure::Grid {

void UIShowcaseGridCell::DescribeFields(Engine::FieldList<UIShowcaseGridCell>& f) {
    f.Add("m_Label", &UIShowcaseGridCell::m_Label).Add("m_Icon", &UIShowcaseGridCell::m_Icon);
}

void UIShowcaseGridCell::InitItem(std::int32_t gridIndex, const std::vector<std::any>&) { m_nGridIndex = gridIndex; }

void UIShowcaseGridCell::RefreshItem(const std::any& item) {
    // The item must hold exactly an int, as Start stores it; std::any_cast throws
    // std::bad_any_cast for another type, even another integer type.
    const int n = std::any_cast<int>(item);
    if (m_Label) m_Label->SetText(std::to_string(n));
    // Every third number shows the icon: 3, 6 and 9 do, 4 and 5 don't. The else case is set too,
    // so a cell that showed 3 and is refreshed with 4 loses its icon.
    if (m_Icon) m_Icon->GetGameObject().SetActive(n % 3 == 0);
}

void UIShowcaseGridCell::DestroyItem() {
    if (m_Label) m_Label->SetText({});
    if (m_Icon) m_Icon->GetGameObject().SetActive(false);
}

void UIDisplayShowcase::DescribeFields(Engine::FieldList<UIDisplayShowcase>& f) {
    f.Add("m_HitButton", &UIDisplayShowcase::m_HitButton)
        .Add("m_CenterMarker", &UIDisplayShowcase::m_CenterMarker)
        .Add("m_DamageTexts", &UIDisplayShowcase::m_DamageTexts)
        .Add("m_Combo", &UIDisplayShowcase::m_Combo)
        .Add("m_Floating", &UIDisplayShowcase::m_Floating)
        .Add("m_Progress", &UIDisplayShowcase::m_Progress)
        .Add("m_Grid", &UIDisplayShowcase::m_Grid)
        .Add("m_GridCount", &UIDisplayShowcase::m_GridCount)
        .Add("m_ImageTweens", &UIDisplayShowcase::m_ImageTweens)
        .Add("m_TextTweens", &UIDisplayShowcase::m_TextTweens)
        .Add("m_PolygonBtn", &UIDisplayShowcase::m_PolygonBtn)
        .Add("m_PolygonLabel", &UIDisplayShowcase::m_PolygonLabel)
        .Add("m_HoverTabs", &UIDisplayShowcase::m_HoverTabs)
        .Add("m_HoverLabel", &UIDisplayShowcase::m_HoverLabel)
        .Add("m_SimpleGrid", &UIDisplayShowcase::m_SimpleGrid)
        .Add("m_SimpleItems", &UIDisplayShowcase::m_SimpleItems)
        .Add("m_Preview", &UIDisplayShowcase::m_Preview);
}

void UIDisplayShowcase::Awake() {
    // Shares the address of this page's transform, which is why OnDestroy has to take it back.
    if (m_CenterMarker) Common::GameValue::SetScreenCenterPoint(&m_CenterMarker->GetTransform());
    // Tabs are numbered by their place in the list, starting at 1. A null entry is skipped but
    // keeps its number: in a list of tab, null, tab the last one reports 3.
    for (std::size_t i = 0; i < m_HoverTabs.size(); ++i)
        if (m_HoverTabs[i])
            m_HoverTabs[i]->SetPointerEnterEvent(
                UIEx::UIOnHoverToggle::EnterCallback::Bind(this, &UIDisplayShowcase::OnHoverTab),
                static_cast<std::int32_t>(i + 1));
}

void UIDisplayShowcase::Start() {
    if (m_HitButton) UIEventListener::Get(*m_HitButton).onClick += PointerCallback::Bind(this, &UIDisplayShowcase::Hit);
    if (m_PolygonBtn)
        m_PolygonBtn->SetOnClickEvent(UIPolygonBtn::ClickCallback::Bind(this, &UIDisplayShowcase::OnShapeClick));
    // Looked up on the page's own object. Without a canvas the damage texts get a null camera.
    auto* canvas = GetComponent<Engine::Canvas>();
    for (auto& damage : m_DamageTexts)
        if (damage)
            damage->InitDamageText(GetComponent<Engine::RectTransform>(), canvas ? canvas->WorldCamera() : nullptr);
    if (m_Grid) {
        // Stores the ints 1 to m_GridCount; a count of 0 or less leaves the list empty. The grid
        // is given a pointer to it, so the list is a member, which lives as long as the page, and
        // not a local of Start.
        for (int i = 1; i <= m_GridCount; ++i) m_items.emplace_back(i);
        m_Grid->InitGrid(&m_items);
        m_Grid->RefreshGrid();
    }
    for (auto& tween : m_ImageTweens)
        if (tween) tween->Play();
    for (auto& tween : m_TextTweens)
        if (tween) tween->Play();
    if (m_SimpleGrid)
        for (auto& item : m_SimpleItems)
            if (item) m_SimpleGrid->AddItemToGrid(*item);
    if (m_Preview) m_Preview->InitScrutinize();
    if (m_Progress) m_Progress->SetValue(0);
}

void UIDisplayShowcase::Update() {
    for (auto& damage : m_DamageTexts)
        if (damage) damage->OnUpdate();
    if (m_Combo) m_Combo->OnUpdate();
}

void UIDisplayShowcase::OnDestroy() {
    // Clears the shared centre only while it still points at this page's marker. Another page may
    // have set its own since, and that one must survive.
    if (m_CenterMarker && Common::GameValue::ScreenCenterPoint() == &m_CenterMarker->GetTransform())
        Common::GameValue::SetScreenCenterPoint(nullptr);
}

void UIDisplayShowcase::Hit(Engine::PointerEventData&) {
    // Counted before use, so the first hit is 1 and the indexes below subtract 1.
    ++m_nHits;
    constexpr DamageType KINDS[] = {DamageType::Physical, DamageType::Magic, DamageType::Critical};
    constexpr std::int32_t AMOUNTS[] = {128, 64, 1024};
    if (!m_DamageTexts.empty()) {
        // Takes the texts in turn: with three of them, hits 1 to 4 use slots 0, 1, 2 and 0 again.
        // A text still playing when its turn comes is restarted.
        const std::size_t slot = static_cast<std::size_t>(m_nHits - 1) % m_DamageTexts.size();
        if (UIDamageText* damage = m_DamageTexts[slot].Get()) {
            const std::size_t kind = static_cast<std::size_t>(m_nHits - 1) % 3;
            // The zero target makes Play use the screen centre. On hit 5 the kind index is 4 % 3 =
            // 1, so a Magic number of 64 + 5 = 69 appears.
            damage->Play({0, 0, 0}, KINDS[kind], false, AMOUNTS[kind] + m_nHits);
            // The numbers share the screen centre; each pooled one keeps a lane of its own.
            const Engine::Vec3 at = damage->GetTransform().LocalPosition();
            // Slots 0, 1 and 2 are shifted by -140, -25 and 90. The shift has to follow Play,
            // which sets the position itself and would overwrite a lane applied earlier.
            SetLocalPosition(damage->GetTransform(), at + Engine::Vec3{static_cast<float>(slot) * 115 - 140, 0, 0});
        }
    }
    // A single hit is no combo: the counter has no art below two and shows from the second hit on.
    if (m_Combo && m_nHits >= 2) m_Combo->Play(m_nHits);
    if (m_Floating) m_Floating->PlayFloatingText("+" + std::to_string(5 * m_nHits) + " EXP");
    // Fills in tenths and wraps: hit 10 gives 1, hit 11 gives 0 and hit 12 gives 0.1. The cast
    // comes before the division, which would otherwise drop the fraction.
    if (m_Progress) m_Progress->SetValue(static_cast<float>(m_nHits % 11) / 10);
}

void UIDisplayShowcase::OnShapeClick(Engine::PointerEventData&) {
    ++m_nShapeClicks;
    if (m_PolygonLabel) m_PolygonLabel->SetText("Gem taps: " + std::to_string(m_nShapeClicks));
}

void UIDisplayShowcase::OnHoverTab(std::int32_t value) {
    if (m_HoverLabel) m_HoverLabel->SetText("Hover tab " + std::to_string(value));
}

QEV_REGISTER_COMPONENT(UIShowcaseGridCell)
QEV_REGISTER_COMPONENT(UIDisplayShowcase)

}  // namespace Korvane::Qev::UIStructure::Grid
