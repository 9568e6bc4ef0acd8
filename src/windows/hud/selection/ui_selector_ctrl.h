// The cross-hair control of the world view. It owns the cross-hair canvas and the 3D frame drawn round the usable
// object under the cross-hair, publishes the screen-centre marker that the player's selector aims through, and
// lets the camera turn only while the cross-hair shows (no cursor up). It must be enabled whenever a cursor is
// shown or hidden, so it belongs to the persistent UI and keeps its object over scene changes.
#pragma once

#include "engine/math/math.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/component_type.h"

namespace Korvane::Qev::Logic {
class SceneUsableObject;
}

namespace Korvane::Qev::UIStructure {

class UI_Selector_Ctrl : public Engine::Component {
public:
    /// Shows the cross-hair and frees the camera, or hides it and holds the camera still.
    void OnShowSelector(bool isShow);
    /// Follows the player's selection: the frame sits on the selected object as it gives its place and size.
    void OnMessengerPlayerSelect(bool isSelected, Engine::Ref<Logic::SceneUsableObject> usable, Engine::RaycastHit hit);
    /// A frame placed by an edge selection, at the position with unit scale; held until that selection ends.
    void OnEdageShowSelectedObject(bool isSelected, Engine::Vec3 position);

    bool IsSelectEdage() const { return m_IsSelectEdage; }

    static void DescribeFields(Engine::FieldList<UI_Selector_Ctrl>& f);

    Engine::Ref<Engine::GameObject> m_CenterDock;
    Engine::Ref<Engine::GameObject> m_SelectorCanvas;
    Engine::Ref<Engine::GameObject> m_Seoector3DObject;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool m_IsSelectEdage = false;
};

}  // namespace Korvane::Qev::UIStructure
