// The HUD's mission tracker: the dungeon's running timed mission with its description and progress, the time
// left as minutes and seconds, marks for a running, finished and last finished mission, the visit's total score,
// a five-second countdown before the next mission, the slide from one mission entry to the next, and the button
// that opens the result window once the dungeon is complete. It reads the mission logic and follows its events;
// it acts on it twice only: it reports the completion of the last mission, and it releases the next mission's
// monsters when the slide starts. Components of the HUD's layout; the HUD window calls Init at show and Destory
// at hide, and the mission part runs its own frame steps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "net/net_msg_map.h"

namespace Korvane::Qev::Data::Mission {
class MissionData;
}
namespace Korvane::Qev::UIStructure::Grid {
class UINumText;
}

namespace Korvane::Qev::UIStructure {

/// One mission entry: the description with its state text and progress.
class UI_World_Shortcut_Quest_MissionItem : public Engine::Component {
public:
    static constexpr std::string_view STATUS_TIP = "UI_MissionProgress_";
    /// Between the description and the state text.
    static constexpr std::string_view STATUS_GAP = "    ";

    /// The entry's text from its mission: "<description>    <state tip with the progress>"; the entry keeps its
    /// width, takes the text's height and is shown.
    void RefreshItem();
    void Init(std::shared_ptr<Data::Mission::MissionData> data);
    void HideItem();
    const std::shared_ptr<Data::Mission::MissionData>& CurData() const { return m_CurData; }
    void SetCurData(std::shared_ptr<Data::Mission::MissionData> data) { m_CurData = std::move(data); }
    /// The text RefreshItem draws for a mission.
    static std::string EntryText(const Data::Mission::MissionData& data);

    static void DescribeFields(Engine::FieldList<UI_World_Shortcut_Quest_MissionItem>& f);

    Engine::Ref<Engine::Text> m_DescText;
    Engine::Ref<Engine::RectTransform> m_ItemSize;

private:
    std::shared_ptr<Data::Mission::MissionData> m_CurData;
};

/// The running mission: timer, countdown, score, the two entries and the slide between them.
class UI_World_Shortcut_Quest_Mission : public Engine::Component {
public:
    /// Seconds the finished background keeps the success material.
    static constexpr float SUC_MAT_TIME = 1.3f;
    static constexpr std::string_view SUC_MAT_TASK = "SucMat";

    /// "mm:ss" from whole seconds: minutes get a leading zero below ten, seconds below ten (599 -> "09:59",
    /// 6000 -> "100:00").
    static std::string FormatTime(std::int32_t wholeSeconds);

    /// Takes the logic's current mission and redraws; without one only the result button is hidden.
    void SetCurMission();
    /// Shows the timer group with either the time left or the countdown, which then starts at five seconds.
    void ShowTimer(bool isOffsetTimer);
    /// The state marks and the background of the held mission.
    void RefreshEfect();
    /// The progress of the held mission changed.
    void OnProcessChange();
    /// The dungeon's result is up: timer hidden, the result button only for a completed dungeon.
    void OnMissionResult();
    void RefreshCore();
    void DestoryOnHideWnd() { m_CurMission.reset(); }

    const std::shared_ptr<Data::Mission::MissionData>& CurMission() const { return m_CurMission; }
    float OffsetTimer() const { return m_nOffsetTimer; }
    bool IsDoChangeEffect() const { return m_IsDoChangeEffect; }

    static void DescribeFields(Engine::FieldList<UI_World_Shortcut_Quest_Mission>& f);

    Engine::Ref<Engine::GameObject> m_MissionTimerObj;
    Engine::Ref<Engine::Text> m_MissionTimer;
    Engine::Ref<Engine::GameObject> m_OffsetObj;
    Engine::Ref<Engine::Text> m_OffsetTimer;
    Engine::Ref<Grid::UINumText> m_MissionCoreVal;
    Engine::Ref<UI_World_Shortcut_Quest_MissionItem> m_CurItem;
    Engine::Ref<UI_World_Shortcut_Quest_MissionItem> m_NextItem;
    Engine::Ref<Engine::RectTransform> m_CurEffectTrans;
    Engine::Ref<Engine::RectTransform> m_NextEffectTrans;
    float m_nEffectMoveSpeed = 0;  // interpolation factor per second
    float m_nOtherUpSpeed = 0;     // interpolation factor per second
    Engine::Ref<Engine::GameObject> m_DoingPoint;
    Engine::Ref<Engine::GameObject> m_FinishPoint;
    Engine::Ref<Engine::GameObject> m_CompletePoint;
    Engine::Ref<Engine::Material> m_SucMat;
    Engine::Ref<Engine::Image> m_BgImg;
    Engine::Ref<Engine::Button> m_LookResultBtn;
    Engine::Ref<Engine::Canvas> m_Canvas;

protected:
    void Awake() override;
    void Update() override;

private:
    void RunOffsetTimer();
    void RunMissionTimer();
    void RunMissionChangeEffect();
    void StartMissionChangeEffect();
    void OnLookResultClick();
    bool IsLastMission() const;

    std::shared_ptr<Data::Mission::MissionData> m_CurMission;
    float m_nOffsetTimer = 0;   // seconds of countdown left
    float m_nMissionTimer = 0;  // seconds left, as last read
    bool m_IsDoChangeEffect = false;
};

class UI_World_Shortcut_Quest : public Network::NetBehaviour {
public:
    /// The tracker's canvas order while the result window is open, and otherwise.
    static constexpr int RESULT_SORTING_ORDER = 34;
    static constexpr int NORMAL_SORTING_ORDER = 32;

    /// At the window's creation; the tracker has nothing to prepare then.
    void RegistMsg() {}
    /// At the window's show: listens to the mission events and shows the mission part inside a dungeon.
    void Init();
    void SetPartShow(bool isMission);
    /// At the window's hide: stops listening and forgets the mission.
    void Destory();

    static void DescribeFields(Engine::FieldList<UI_World_Shortcut_Quest>& f);

    Engine::Ref<Engine::GameObject> m_MainQuestPart;
    Engine::Ref<UI_World_Shortcut_Quest_Mission> m_MissionPart;
    Engine::Ref<Engine::GameObject> m_MissionCoreObj;

protected:
    /// A window destroyed while shown takes its listeners with it.
    void OnDestroy() override;

private:
    void Listen(bool add);
    void OnMissionChange();
    void OnMissionProcessChange();
    void OnMissionResult();
    void OnResultViewChange(bool show);
    void OnMissionCoreChange();

    bool m_bListening = false;
};

}  // namespace Korvane::Qev::UIStructure
