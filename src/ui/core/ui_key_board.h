// The on-screen numeric keypad that windows open to let the player type a count (how many items to split off,
// how many times to craft). Ten digit keys, a key that deletes the last digit and OK, which hands the number to
// the opener and closes the keypad; a press outside it closes it without an answer. One keypad lives in the
// persistent UI scene and keeps its instance class-wide. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "core/events/callback.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "ui/core/ui_event_listener.h"

namespace Korvane::Engine {
class Text;
}

namespace Korvane::Qev::UIStructure {

enum class KeyBoardKey : std::uint8_t {
    Zero = 0,
    One,
    Two,
    Three,
    Four,
    Five,
    Six,
    Seven,
    Eight,
    Nine,
    Cancel = 10,  // deletes the last digit
    Ok = 11,
};

/// One key. It acts on release, not on press, and shows its pressed look while held.
class UIKeyBoardKey : public Engine::Component {
public:
    void InitKey(Common::Callback<KeyBoardKey> cb);
    void OnPointerDown(PointerEventData& data);
    void OnPointerUp(PointerEventData& data);
    KeyBoardKey CurKeyVal() const { return m_CurKeyVal; }
    static void DescribeFields(Engine::FieldList<UIKeyBoardKey>& f);

protected:
    void Start() override;

private:
    KeyBoardKey m_CurKeyVal = KeyBoardKey::Zero;
    Engine::Ref<Engine::GameObject> m_PointDownImg;
    Common::Callback<KeyBoardKey> m_PressCallBack;
};

class UIKeyBoard : public Engine::Component {
public:
    /// Opens the keypad at 0 with this OK callback and maximum (0: none; the maximum itself is refused).
    static void ShowKeyBoard(Common::Callback<std::int32_t> cb, std::int32_t maxCount);
    static void HideKeyBoard();
    static bool IsShowing();
    static UIKeyBoard* Instance() { return m_Instance.Get(); }

    void Show(Common::Callback<std::int32_t> cb, std::int32_t maxCount);
    void Hide();
    void AddOneNum(std::int32_t digit);
    void DelOneNum();
    void OnKeyPressCallBack(KeyBoardKey key);
    void OnBlockClick(PointerEventData& data);
    bool IsKeyBoardShowing() const;
    std::int32_t CurNum() const { return m_nCurNum; }

    static void DescribeFields(Engine::FieldList<UIKeyBoard>& f);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowNum();

    std::vector<Engine::Ref<UIKeyBoardKey>> m_Keys;
    Engine::Ref<Engine::Text> m_CurNumTxt;
    Engine::Ref<Engine::GameObject> m_BlockObj;
    Common::Callback<std::int32_t> m_OnOkCallBack;
    std::int32_t m_nCurNum = 0;
    std::int32_t m_nMaxCount = 0;

    inline static Engine::Ref<UIKeyBoard> m_Instance;
};

}  // namespace Korvane::Qev::UIStructure
