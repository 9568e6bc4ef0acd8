/*
 * Drives the cross-hair canvas and the 3D frame from three messenger events, subscribed in
 * OnEnable and dropped in OnDisable. Ordinary selection and edge selection share the one frame,
 * and m_IsSelectEdage decides whether an ordinary deselection may hide it. Awake publishes the
 * centre dock through GameValue and hides both canvas and frame; OnDestroy withdraws the dock.
 */
#include "windows/hud/selection/ui_selector_ctrl.h"

#include "core/common/game_value.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "world/scene_objects/scene_usable_object.h"

namespace Korvane::Qev::UIStructure {

using Common::MessengerEventDef;
using Engine::Vec3;
using Logic::SceneUsableObject;

namespace {

using SelectBus = Common::Messenger<bool, Engine::Ref<SceneUsableObject>, Engine::RaycastHit>;
using SelectCallback = Common::Callback<bool, Engine::Ref<SceneUsableObject>, Engine::RaycastHit>;
using EdgeBus = Common::Messenger<bool, Vec3>;
using EdgeCallback = Common::Callback<bool, Vec3>;
using ShowBus = Common::Messenger<bool>;
using ShowCallback = Common::Callback<bool>;

constexpr Vec3 kUnitScale{1, 1, 1};

// Accepts null and calls SetActive only on a real change, so repeated events with the same state
// do not touch the object.
void SetShown(Engine::GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace

void UI_Selector_Ctrl::DescribeFields(Engine::FieldList<UI_Selector_Ctrl>& f) {
    f.Add("m_CenterDock", &UI_Selector_Ctrl::m_CenterDock, Engine::Need::Required)
        .Add("m_SelectorCanvas", &UI_Selector_Ctrl::m_SelectorCanvas, Engine::Need::Required)
        .Add("m_Seoector3DObject", &UI_Selector_Ctrl::m_Seoector3DObject, Engine::Need::Required);
}

void UI_Selector_Ctrl::Awake() {
    // Cursors come and go from the first window on, over every scene change.
    Engine::GameObject::DontDestroyOnLoad(GetGameObject());
    if (Engine::GameObject* dock = m_CenterDock.Get()) Common::GameValue::SetScreenCenterPoint(&dock->GetTransform());
    // Sets the starting state through the same handlers the events use, so the camera is held as
    // well if a main player already exists.
    OnShowSelector(false);
    if (Engine::GameObject* frame = m_Seoector3DObject.Get()) frame->GetTransform().SetLocalScale(kUnitScale);
    OnMessengerPlayerSelect(false, nullptr, Engine::RaycastHit{});
}

void UI_Selector_Ctrl::OnEnable() {
    SelectBus::AddListener(MessengerEventDef::PLAYER_SELECTED_OBJECT,
                           SelectCallback::Bind(this, &UI_Selector_Ctrl::OnMessengerPlayerSelect));
    EdgeBus::AddListener(MessengerEventDef::PLAYER_EDAGE_SELECTED_OBJECT,
                         EdgeCallback::Bind(this, &UI_Selector_Ctrl::OnEdageShowSelectedObject));
    ShowBus::AddListener(MessengerEventDef::PLAYER_SELECTED_SHOW,
                         ShowCallback::Bind(this, &UI_Selector_Ctrl::OnShowSelector));
}

void UI_Selector_Ctrl::OnDisable() {
    // The callback is bound anew here, so removal depends on it matching the added one by event,
    // object and method. Keep these three calls in step with OnEnable.
    SelectBus::RemoveListener(MessengerEventDef::PLAYER_SELECTED_OBJECT,
                              SelectCallback::Bind(this, &UI_Selector_Ctrl::OnMessengerPlayerSelect));
    EdgeBus::RemoveListener(MessengerEventDef::PLAYER_EDAGE_SELECTED_OBJECT,
                            EdgeCallback::Bind(this, &UI_Selector_Ctrl::OnEdageShowSelectedObject));
    ShowBus::RemoveListener(MessengerEventDef::PLAYER_SELECTED_SHOW,
                            ShowCallback::Bind(this, &UI_Selector_Ctrl::OnShowSelector));
}

void UI_Selector_Ctrl::OnDestroy() {
    Engine::GameObject* dock = m_CenterDock.Get();
    // Another dock may have been published since Awake; clearing the point only when it is still
    // ours leaves that one in place.
    if (dock && Common::GameValue::ScreenCenterPoint() == &dock->GetTransform())
        Common::GameValue::SetScreenCenterPoint(nullptr);
}

void UI_Selector_Ctrl::OnShowSelector(bool isShow) {
    SetShown(m_SelectorCanvas.Get(), isShow);
    // Without a main player only the canvas changes, and the camera state is not remembered for a
    // player who appears later.
    if (Logic::Player::MainPlayer* main = Logic::Player::PlayerLogic::GetMainPlayer()) main->SetCameraRotWork(isShow);
}

// An ordinary selection may take over a frame held by an edge selection, but the flag stays set.
// After edge on, select, deselect, the frame is still shown; it goes when the edge selection ends.
void UI_Selector_Ctrl::OnMessengerPlayerSelect(bool isSelected, Engine::Ref<SceneUsableObject> usable,
                                               Engine::RaycastHit hit) {
    // A frame placed by an edge selection stays until that selection ends.
    if (!isSelected && m_IsSelectEdage) return;
    Engine::GameObject* frame = m_Seoector3DObject.Get();
    SetShown(frame, isSelected);
    SceneUsableObject* object = usable.Get();
    if (!isSelected || !object || !frame) return;
    Engine::Transform& t = frame->GetTransform();
    t.SetPosition(object->GetPositon(hit));
    t.SetLocalScale(object->GetLocalScale(hit));
}

void UI_Selector_Ctrl::OnEdageShowSelectedObject(bool isSelected, Vec3 position) {
    // Returns before the flag is written, so an event without a main player leaves both frame and
    // flag as they were.
    if (!Logic::Player::PlayerLogic::GetMainPlayer()) return;
    Engine::GameObject* frame = m_Seoector3DObject.Get();
    SetShown(frame, isSelected);
    if (isSelected && frame) {
        frame->GetTransform().SetPosition(position);
        // Clears the scale that an ordinary selection may have left from its object's size.
        frame->GetTransform().SetLocalScale(kUnitScale);
    }
    m_IsSelectEdage = isSelected;
}

QEV_REGISTER_COMPONENT(UI_Selector_Ctrl)

}  // namespace Korvane::Qev::UIStructure
