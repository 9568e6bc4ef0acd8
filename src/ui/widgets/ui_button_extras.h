// Small components that windows put on their controls in the templates: a click sound, a companion picture that
// follows the button's state, tabs that select on hover, a button that grows under the pointer, a grid that
// places added items in fixed cells, and a billboard that turns a world-space plate to face the main camera.
#pragma once

#include <cstdint>
#include <vector>

#include "core/events/callback.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"

namespace Korvane::Qev::UIStructure::UIEx {

// Adds feedback and placement to template objects through small components that work from their
// own fields. The hover toggle and its group are the two that refer to each other: a toggle holds
// its group, the group lists its toggles, and a toggle is handed to NotifyToggleOn. Outside code
// hears of a hover through the callback and number stored with SetPointerEnterEvent. Settings are
// public fields, while what changes as the pointer moves, such as the selection state and the
// group's count, stays private.
class UIButtonSound : public Engine::Component {
public:
    enum class Trigger : std::uint8_t { OnClick = 0, OnDoubleClick = 1 };

    void OnClickEvent(Engine::PointerEventData& data);
    static void DescribeFields(Engine::FieldList<UIButtonSound>& f);

    Engine::Ref<Engine::AudioClip> m_AudioClip;
    Trigger m_Trigger = Trigger::OnClick;
    float m_Volume = 1;
    float m_Pitch = 1;

protected:
    void Start() override;
};

class UIButtonStateAdditional : public Engine::Component {
public:
    enum class SelectionState : std::uint8_t { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

    bool Interactable() const { return m_selectionState == SelectionState::Normal; }
    void SetInteractable(bool on);
    void RefreshTaraget();
    SelectionState State() const { return m_selectionState; }

    void OnMousePointEnter(Engine::PointerEventData& data);
    void OnMousePointExit(Engine::PointerEventData& data);
    void OnMousePointUp(Engine::PointerEventData& data);
    void OnMousePointDown(Engine::PointerEventData& data);

    static void DescribeFields(Engine::FieldList<UIButtonStateAdditional>& f);

    Engine::Ref<Engine::Image> m_picTarget;
    /// The pictures of the highlighted, pressed and disabled states.
    struct SpriteState {
        Engine::Ref<Engine::Sprite> highlightedSprite;
        Engine::Ref<Engine::Sprite> pressedSprite;
        Engine::Ref<Engine::Sprite> disabledSprite;
    };
    SpriteState m_spriteState;

protected:
    void Start() override;
    void OnEnable() override;

private:
    void Become(SelectionState state);
    // Stores the picture and leaves m_picTarget alone, so this call by itself changes nothing on
    // screen, even when the button is in the highlighted state.
    void SetHighlightedSprite(Engine::Ref<Engine::Sprite> sprite) { m_spriteState.highlightedSprite = sprite; }
    void SetPressedSprite(Engine::Ref<Engine::Sprite> sprite) { m_spriteState.pressedSprite = sprite; }
    void SetDisabledSprite(Engine::Ref<Engine::Sprite> sprite) { m_spriteState.disabledSprite = sprite; }

    // The picture of the Normal state, for which SpriteState has no slot.
    Engine::Ref<Engine::Sprite> m_spNormal;
    // Kept beside m_selectionState because that holds one value at a time: while it reads Pressed
    // it can't also say whether the pointer is over the button.
    bool m_isHover = false;
    SelectionState m_selectionState = SelectionState::Normal;
};

// Declared ahead because a toggle refers to its group while the group's list refers to toggles.
class UIOnHoverToggleGroup;

class UIOnHoverToggle : public Engine::Component {
public:
    using EnterCallback = Common::Callback<std::int32_t>;

    // Replaces the callback and the number together, so a toggle has one listener at a time. The
    // number lets several tabs share one handler: the showcase page binds the same method to all
    // its tabs and passes 1 for the first, 2 for the second and so on.
    void SetPointerEnterEvent(EnterCallback callback, std::int32_t value) {
        m_OnPointEnter = std::move(callback);
        m_Value = value;
    }
    void HoverToggleSelected();
    void HoverToggleUnSelected();
    bool IsOn() const { return m_IsOn; }

    virtual void OnPointerEnter(Engine::PointerEventData& data);
    virtual void OnPointerExit(Engine::PointerEventData& data);

    static void DescribeFields(Engine::FieldList<UIOnHoverToggle>& f);

    Engine::Ref<Engine::Image> m_NormalImg;
    Engine::Ref<Engine::Image> m_SelectImg;
    bool m_IsOn = false;
    Engine::Ref<UIOnHoverToggleGroup> m_HoverToggleGroup;

protected:
    void Start() override;

private:
    EnterCallback m_OnPointEnter;
    std::int32_t m_Value = 0;
};

class UIOnHoverToggleGroup : public Engine::Component {
public:
    void NotifyToggleOn(UIOnHoverToggle& toggle);
    /// Whether the pointer is over one of the group's toggles.
    bool IsClicked() const { return m_ClickCount > 0; }
    std::int32_t ClickCount() const { return m_ClickCount; }
    // Stores the number unchecked, so callers must keep their additions and subtractions paired.
    // At -1 IsClicked reads false, and one more pointer entering would bring the count just to 0.
    void SetClickCount(std::int32_t count) { m_ClickCount = count; }

    static void DescribeFields(Engine::FieldList<UIOnHoverToggleGroup>& f);

    std::vector<Engine::Ref<UIOnHoverToggle>> m_HoverToggles;

protected:
    // Starts from 0 on each showing. A count of 1 left from before the group was hidden would keep
    // IsClicked true with no pointer over a toggle.
    void OnEnable() override { m_ClickCount = 0; }

private:
    std::int32_t m_ClickCount = 0;
};

class UIScaleButton : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<UIScaleButton>& f);

    Engine::Ref<Engine::RectTransform> m_RectTransform;
    // Starts equal to m_NormalScale; the two must differ for a change of size to be visible.
    Engine::Vec3 m_PressScale{1, 1, 1};
    Engine::Vec3 m_NormalScale{1, 1, 1};
    Engine::Ref<Engine::Selectable> m_Button;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Enlarge(Engine::PointerEventData& data);
    void Restore(Engine::PointerEventData& data);
};

class UISimpleGrid : public Engine::Component {
public:
    enum class Arrangement : std::uint8_t { Horizontal = 0, Vertical = 1 };

    void AddItemToGrid(Engine::GameObject& go) { AddItemToGrid(go, {0, 0, 0}); }
    void AddItemToGrid(Engine::GameObject& go, const Engine::Vec3& offset);
    /// Empties the list; the objects stay where they are.
    void Clear() { m_listGridItems.clear(); }

    std::int32_t MaxPerLine() const { return m_MaxPerLine; }
    float CellWidth() const { return m_CellWidth; }
    float CellHeight() const { return m_CellHeight; }
    /// Emptied places are null.
    const std::vector<Engine::Ref<Engine::GameObject>>& GridItems() const { return m_listGridItems; }

    static void DescribeFields(Engine::FieldList<UISimpleGrid>& f);

    Arrangement m_Arrangement = Arrangement::Horizontal;
    // Starts at 0, so code that divides an index by it must treat 0 apart, since integer division
    // by zero is undefined.
    std::int32_t m_MaxPerLine = 0;
    float m_CellWidth = 200;
    float m_CellHeight = 200;

private:
    // GridItems hands out this vector by reference. Adding an item can move the elements and Clear
    // drops them, so don't keep iterators or element references across either call, and test each
    // entry for null before using it.
    std::vector<Engine::Ref<Engine::GameObject>> m_listGridItems;
};

class BillBoard : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<BillBoard>& f);

    bool m_isLockX = false;
    Engine::Vec3 m_ConstVec{0, 180, 0};

protected:
    void Update() override;

private:
    Engine::Ref<Engine::GameObject> m_MainCamera;
    Engine::Vec3 m_CameraEuler{0, 0, 0};
    bool m_bFaced = false;
};

}  // namespace Korvane::Qev::UIStructure::UIEx
