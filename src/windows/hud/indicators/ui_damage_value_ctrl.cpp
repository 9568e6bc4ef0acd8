/*
 * Keeps floating numbers in two containers, the in-flight list and the queue of free ones.
 * ShowDamageText takes a number from GetDamageText, which prefers the free queue to cloning the
 * template and enters the number in the in-flight list before returning it. Update then steps that
 * list and moves finished numbers to the back of the queue for reuse.
 */
#include "windows/hud/indicators/ui_damage_value_ctrl.h"

#include <algorithm>

#include "core/log/debug_ex.h"

namespace Korvane::Qev::UIStructure {

using Common::DebugEx;

namespace {

// The two enums are separate types with matching names, so the kinds are mapped one by one; a kind
// outside these three becomes None.
Grid::DamageType StyleOf(Common::DamageType dt) {
    switch (dt) {
        case Common::DamageType::Physical:
            return Grid::DamageType::Physical;
        case Common::DamageType::Magic:
            return Grid::DamageType::Magic;
        case Common::DamageType::Critical:
            return Grid::DamageType::Critical;
        default:
            return Grid::DamageType::None;
    }
}

}  // namespace

void UI_DamageValue_Ctrl::DescribeFields(Engine::FieldList<UI_DamageValue_Ctrl>& f) {
    f.Add("m_preDamage", &UI_DamageValue_Ctrl::m_preDamage)
        .Add("m_Canvas", &UI_DamageValue_Ctrl::m_Canvas, Engine::Need::Required)
        .Add("m_rcTransCanvas", &UI_DamageValue_Ctrl::m_rcTransCanvas, Engine::Need::Required);
}

void UI_DamageValue_Ctrl::ShowDamageText(Common::DamageType dt, bool isMan, std::int32_t nValue,
                                         const Engine::Vec3& v3WorldPos) {
    if (Grid::UIDamageText* text = GetDamageText()) text->Play(v3WorldPos, StyleOf(dt), isMan, nValue);
}

Grid::UIDamageText* UI_DamageValue_Ctrl::GetDamageText() {
    Grid::UIDamageText* text = nullptr;
    while (!text && !m_queueDamageText.empty()) {
        text = m_queueDamageText.front().Get();  // a number destroyed with its parent is skipped
        m_queueDamageText.pop_front();
    }
    if (!text) {
        // Reached when the queue held no live number. The set-up below runs once per clone; a
        // reused number skips it.
        Engine::Template* prefab = m_preDamage.Get();
        Engine::RectTransform* parent = m_rcTransCanvas.Get();
        if (!prefab || !parent) {
            DebugEx::LogError("UI_DamageValue_Ctrl GetDamageText, PreDamageText can not be null", CODE_NO_TEMPLATE);
            return nullptr;
        }
        Engine::GameObject* clone = prefab->Instantiate(parent->GetTransform());
        text = clone ? clone->GetComponent<Grid::UIDamageText>() : nullptr;
        if (!text) {
            DebugEx::LogError("UI_DamageValue_Ctrl GetDamageText, PreDamageText can not be null", CODE_NO_TEMPLATE);
            // Without this the clone would stay under the parent with nothing tracking it.
            if (clone) Engine::GameObject::Destroy(*clone);
            return nullptr;
        }
        Engine::Canvas* canvas = m_Canvas.Get();
        text->InitDamageText(parent, canvas ? canvas->EventCamera() : nullptr);
        Engine::Transform& t = clone->GetTransform();
        t.SetLocalRotation(Engine::Quat{1, 0, 0, 0});
        t.SetLocalScale({1, 1, 1});
    }
    m_listDamageTxt.emplace_back(text);
    return text;
}

// Finished and destroyed numbers are gathered first and removed after the loop, since erasing
// inside it would invalidate the iterators of the range-for.
void UI_DamageValue_Ctrl::Update() {
    m_listTemp.clear();
    for (const Engine::Ref<Grid::UIDamageText>& ref : m_listDamageTxt) {
        Grid::UIDamageText* text = ref.Get();
        if (!text) {
            m_listTemp.push_back(ref);
            continue;
        }
        text->OnUpdate();
        if (!text->IsPlaying()) m_listTemp.push_back(ref);
    }
    for (const Engine::Ref<Grid::UIDamageText>& done : m_listTemp) {
        m_listDamageTxt.erase(std::find(m_listDamageTxt.begin(), m_listDamageTxt.end(), done));
        // A destroyed number leaves the list but does not enter the free queue.
        if (done.Get()) m_queueDamageText.push_back(done);
    }
}

QEV_REGISTER_COMPONENT(UI_DamageValue_Ctrl)

}  // namespace Korvane::Qev::UIStructure
