/*
 * Small components that give widgets sounds, state sprites, hover effects and layout. The sound,
 * state, toggle and scale ones subscribe to a UIEventListener in Start and then act from its
 * pointer callbacks. A hover toggle reports entry to its group, which calls back into its listed
 * toggles to turn one on and the others off. The grid places items as they are added, and the
 * billboard follows the main camera's rotation in Update.
 */
#include "ui/widgets/ui_button_extras.h"

#include "core/audio/audio_system.h"
#include "engine/render/camera.h"
#include "ui/core/ui_event_listener.h"
#include "ui/widgets/ui_local_place.h"

namespace Korvane::Qev::UIStructure::UIEx {

using Engine::PointerEventData;

// ---- UIButtonSound

void UIButtonSound::DescribeFields(Engine::FieldList<UIButtonSound>& f) {
    f.Add("m_AudioClip", &UIButtonSound::m_AudioClip)
        .Add("m_Trigger", &UIButtonSound::m_Trigger)
        .Add("m_Volume", &UIButtonSound::m_Volume)
        .Add("m_Pitch", &UIButtonSound::m_Pitch);
}

void UIButtonSound::Start() {
    auto& listener = UIEventListener::Get(GetGameObject());
    const auto handler = PointerCallback::Bind(this, &UIButtonSound::OnClickEvent);
    // The trigger is read once, here; changing it after Start does not move the subscription.
    if (m_Trigger == Trigger::OnClick)
        listener.onClick += handler;
    else if (m_Trigger == Trigger::OnDoubleClick)
        listener.onDoubleClick += handler;
}

void UIButtonSound::OnClickEvent(PointerEventData&) {
    // The listener keeps its subscription while this component is disabled, so the check has to be
    // made on each event.
    if (!Enabled()) return;
    if (auto* audio = Common::AudioSystem::Instance()) audio->PlayUISound(m_AudioClip.Get(), m_Volume, m_Pitch);
}

// ---- UIButtonStateAdditional

void UIButtonStateAdditional::DescribeFields(Engine::FieldList<UIButtonStateAdditional>& f) {
    f.Add("m_picTarget", &UIButtonStateAdditional::m_picTarget)
        .AddSetter("m_highlightedSprite", &UIButtonStateAdditional::SetHighlightedSprite)
        .AddSetter("m_pressedSprite", &UIButtonStateAdditional::SetPressedSprite)
        .AddSetter("m_disabledSprite", &UIButtonStateAdditional::SetDisabledSprite);
}

void UIButtonStateAdditional::Start() {
    auto& listener = UIEventListener::Get(GetGameObject());
    listener.onPointEnter += PointerCallback::Bind(this, &UIButtonStateAdditional::OnMousePointEnter);
    listener.onPointExit += PointerCallback::Bind(this, &UIButtonStateAdditional::OnMousePointExit);
    listener.onPointUp += PointerCallback::Bind(this, &UIButtonStateAdditional::OnMousePointUp);
    listener.onPointDown += PointerCallback::Bind(this, &UIButtonStateAdditional::OnMousePointDown);
    // Start puts the state back to Normal, so a SetInteractable(false) meant to last has to come
    // after it.
    m_selectionState = SelectionState::Normal;
    // Must come before the refresh, which shows m_spNormal in the Normal state and hides the image
    // when that is null.
    if (m_picTarget) m_spNormal = m_picTarget->GetSprite();
    RefreshTaraget();
}

void UIButtonStateAdditional::OnEnable() {
    // A Disabled button stays so when it is switched back on; a highlight or press left from
    // before is forgotten. The image itself is not redrawn until the next refresh.
    if (m_selectionState != SelectionState::Disabled) m_selectionState = SelectionState::Normal;
}

void UIButtonStateAdditional::SetInteractable(bool on) {
    // Writes the state directly because Become refuses to leave Disabled; this is the way back out
    // of it.
    m_selectionState = on ? SelectionState::Normal : SelectionState::Disabled;
    RefreshTaraget();
}

// The gate for pointer events: while Disabled they change neither the state nor the image.
void UIButtonStateAdditional::Become(SelectionState state) {
    if (m_selectionState == SelectionState::Disabled) return;
    m_selectionState = state;
    RefreshTaraget();
}

void UIButtonStateAdditional::OnMousePointEnter(PointerEventData&) { Become(SelectionState::Highlighted); }
void UIButtonStateAdditional::OnMousePointExit(PointerEventData&) { Become(SelectionState::Normal); }
void UIButtonStateAdditional::OnMousePointDown(PointerEventData&) {
    // Become makes the same test, but too late to keep m_isHover from being set by a press on a
    // disabled button.
    if (m_selectionState == SelectionState::Disabled) return;
    m_isHover = true;  // never cleared: after the first press every release shows the highlight
    Become(SelectionState::Pressed);
}
void UIButtonStateAdditional::OnMousePointUp(PointerEventData&) {
    Become(m_isHover ? SelectionState::Highlighted : SelectionState::Normal);
}

// Shows the sprite of the current state. A state without a sprite hides the target's whole object,
// and the next state that has one shows it again.
void UIButtonStateAdditional::RefreshTaraget() {
    if (!m_picTarget) return;
    Engine::Sprite* sprite = nullptr;
    switch (m_selectionState) {
        case SelectionState::Normal:
            sprite = m_spNormal.Get();
            break;
        case SelectionState::Highlighted:
            sprite = m_spriteState.highlightedSprite.Get();
            break;
        case SelectionState::Pressed:
            sprite = m_spriteState.pressedSprite.Get();
            break;
        case SelectionState::Disabled:
            sprite = m_spriteState.disabledSprite.Get();
            break;
    }
    m_picTarget->GetGameObject().SetActive(sprite != nullptr);
    if (!sprite) return;
    m_picTarget->SetSprite(sprite);
    // Follows SetSprite because the size comes from the new sprite; state sprites of different
    // sizes therefore resize the image.
    m_picTarget->SetNativeSize();
}

// ---- UIOnHoverToggle and its group

void UIOnHoverToggle::DescribeFields(Engine::FieldList<UIOnHoverToggle>& f) {
    f.Add("m_NormalImg", &UIOnHoverToggle::m_NormalImg)
        .Add("m_SelectImg", &UIOnHoverToggle::m_SelectImg)
        .Add("m_IsOn", &UIOnHoverToggle::m_IsOn)
        .Add("m_HoverToggleGroup", &UIOnHoverToggle::m_HoverToggleGroup);
}

void UIOnHoverToggle::Start() {
    auto& listener = UIEventListener::Get(GetGameObject());
    listener.onPointEnter += PointerCallback::Bind(this, &UIOnHoverToggle::OnPointerEnter);
    listener.onPointExit += PointerCallback::Bind(this, &UIOnHoverToggle::OnPointerExit);
    // Brings both images in line with the stored flag. A toggle that starts on also fires
    // m_OnPointEnter here, so a listener that needs that first call must be attached before Start.
    if (m_IsOn)
        HoverToggleSelected();
    else
        HoverToggleUnSelected();
}

void UIOnHoverToggle::HoverToggleSelected() {
    m_IsOn = true;
    if (m_NormalImg) m_NormalImg->GetGameObject().SetActive(false);
    if (m_SelectImg) m_SelectImg->GetGameObject().SetActive(true);
    // Fires on each call, even when the toggle was already on, so entering a selected toggle again
    // repeats it. Turning off fires nothing.
    m_OnPointEnter(m_Value);
}

void UIOnHoverToggle::HoverToggleUnSelected() {
    m_IsOn = false;
    if (m_NormalImg) m_NormalImg->GetGameObject().SetActive(true);
    if (m_SelectImg) m_SelectImg->GetGameObject().SetActive(false);
}

void UIOnHoverToggle::OnPointerEnter(PointerEventData&) {
    if (!m_HoverToggleGroup) return;
    // The selection, with its callback, runs before the count goes up, so code called from it
    // still sees the old count. Without a group, entering has no effect.
    m_HoverToggleGroup->NotifyToggleOn(*this);
    m_HoverToggleGroup->SetClickCount(m_HoverToggleGroup->ClickCount() + 1);
}

void UIOnHoverToggle::OnPointerExit(PointerEventData&) {
    // Leaving lowers the count but keeps the selection: the last toggle entered stays on until
    // another of the group is entered.
    if (m_HoverToggleGroup) m_HoverToggleGroup->SetClickCount(m_HoverToggleGroup->ClickCount() - 1);
}

void UIOnHoverToggleGroup::DescribeFields(Engine::FieldList<UIOnHoverToggleGroup>& f) {
    f.Add("m_HoverToggles", &UIOnHoverToggleGroup::m_HoverToggles);
}

// The toggle must itself be in m_HoverToggles, or the others go off and nothing goes on. The work
// runs in list order: with A, B, C and B entered, A goes off, B goes on and fires its callback,
// and only then does C go off.
void UIOnHoverToggleGroup::NotifyToggleOn(UIOnHoverToggle& toggle) {
    for (auto& each : m_HoverToggles) {
        if (!each) continue;
        if (each.Get() == &toggle)
            each->HoverToggleSelected();
        else
            each->HoverToggleUnSelected();
    }
}

// ---- UIScaleButton

void UIScaleButton::DescribeFields(Engine::FieldList<UIScaleButton>& f) {
    f.Add("m_RectTransform", &UIScaleButton::m_RectTransform)
        .Add("m_PressScale", &UIScaleButton::m_PressScale)
        .Add("m_NormalScale", &UIScaleButton::m_NormalScale)
        .Add("m_Button", &UIScaleButton::m_Button);
}

void UIScaleButton::Start() {
    if (!m_Button) return;
    // Events come from the button's object, while the scaling applies to m_RectTransform, which
    // may be another one.
    auto& listener = UIEventListener::Get(m_Button->GetGameObject());
    listener.onPointEnter += PointerCallback::Bind(this, &UIScaleButton::Enlarge);
    listener.onPointExit += PointerCallback::Bind(this, &UIScaleButton::Restore);
}

void UIScaleButton::Enlarge(PointerEventData&) {
    // Runs when the pointer enters, not on a press, so m_PressScale is in effect the hover scale.
    if (m_RectTransform) m_RectTransform->GetTransform().SetLocalScale(m_PressScale);
}
void UIScaleButton::Restore(PointerEventData&) {
    if (m_RectTransform) m_RectTransform->GetTransform().SetLocalScale(m_NormalScale);
}
void UIScaleButton::OnDisable() {
    // An object hidden under the pointer may get no exit event; without this it could come back
    // still enlarged.
    if (m_RectTransform) m_RectTransform->GetTransform().SetLocalScale(m_NormalScale);
}

// ---- UISimpleGrid

void UISimpleGrid::DescribeFields(Engine::FieldList<UISimpleGrid>& f) {
    f.Add("m_Arrangement", &UISimpleGrid::m_Arrangement)
        .Add("m_MaxPerLine", &UISimpleGrid::m_MaxPerLine)
        .Add("m_CellWidth", &UISimpleGrid::m_CellWidth)
        .Add("m_CellHeight", &UISimpleGrid::m_CellHeight);
}

void UISimpleGrid::AddItemToGrid(Engine::GameObject& go, const Engine::Vec3& offset) {
    // The next free place, taken before the item is added. Emptied entries count too, so places
    // are not handed out twice.
    const auto n = static_cast<std::int32_t>(m_listGridItems.size());
    go.GetTransform().SetParent(&GetTransform(), false);
    go.SetActive(true);
    const std::int32_t line = m_MaxPerLine > 0 ? n / m_MaxPerLine : 0;
    const std::int32_t place = m_MaxPerLine > 0 ? n % m_MaxPerLine : n;
    const Engine::Vec3 at =
        m_Arrangement == Arrangement::Horizontal
            ? Engine::Vec3{m_CellWidth * static_cast<float>(place), -(static_cast<float>(line) * m_CellHeight), 0}
            : Engine::Vec3{static_cast<float>(line) * m_CellWidth, -(m_CellHeight * static_cast<float>(place)), 0};
    // Set after the reparenting, as the position is relative to the grid. The offset shifts this
    // item alone.
    SetLocalPosition(go.GetTransform(), at + offset);
    // Adding an item again moves it to a new place: with three entries, adding the first again
    // empties entry 0 and puts the object in entry 3.
    for (auto& item : m_listGridItems)
        if (item.Get() == &go) item = nullptr;  // its place stays taken
    m_listGridItems.emplace_back(&go);
}

// ---- BillBoard

void BillBoard::DescribeFields(Engine::FieldList<BillBoard>& f) {
    f.Add("m_isLockX", &BillBoard::m_isLockX).Add("m_ConstVec", &BillBoard::m_ConstVec);
}

void BillBoard::Update() {
    // The camera's object is looked up again only when the reference is empty, so a change of main
    // camera is not followed while the old object lives.
    if (!m_MainCamera) {
        Engine::Camera* main = Engine::Camera::Main();
        if (!main) return;
        m_MainCamera = &main->GetGameObject();
    }
    const Engine::Vec3 c = m_MainCamera->GetTransform().EulerAngles();
    // Skips the write while the camera has not turned. m_bFaced forces the first one, since the
    // stored angles might already equal the camera's.
    if (m_bFaced && c == m_CameraEuler) return;
    // With m_ConstVec (0, 180, 0) and the camera at (30, 45, 0) this gives (-30, 225, 0). Locking
    // x gives a plain 0 there, and m_ConstVec.x is ignored as well.
    GetTransform().SetEulerAngles({m_isLockX ? 0 : m_ConstVec.x - c.x, m_ConstVec.y + c.y, m_ConstVec.z - c.z});
    m_CameraEuler = c;
    m_bFaced = true;
}

QEV_REGISTER_COMPONENT(UIButtonSound)
QEV_REGISTER_COMPONENT(UIButtonStateAdditional)
QEV_REGISTER_COMPONENT(UIOnHoverToggle)
QEV_REGISTER_COMPONENT(UIOnHoverToggleGroup)
QEV_REGISTER_COMPONENT(UIScaleButton)
QEV_REGISTER_COMPONENT(UISimpleGrid)
QEV_REGISTER_COMPONENT(BillBoard)

}  // namespace Korvane::Qev::UIStructure::UIEx
