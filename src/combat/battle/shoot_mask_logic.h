// Impact marks: where a player's weapon shot strikes a block, a mark stands at the hit point, facing the player,
// for a fixed time. ShootMaskLogic keeps the marks, in use and free, and counts their time down every frame;
// ShootMaskNode is one mark with its scene object, made on first use and reused. The logic owns the marks, which
// never destroy their objects; the objects have no parent. Used through class-wide operations only. Main thread.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/logic/base_logic.h"
#include "engine/math/math.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"

namespace Korvane::Engine {
class Template;
}

namespace Korvane::Qev::Logic::Battle {

class ShootMaskNode {
public:
    /// The name of a mark's object begins so; the ammunition id follows.
    static constexpr std::string_view kMaskPrefix = "ShotMask_";

    /// Set up for the shot at once (RefreshAmmo).
    ShootMaskNode(std::int32_t ammoId, const Engine::Vec3& pos);

    /// Takes the shot's ammunition and point; shows the mark for the kinds that leave one.
    void RefreshAmmo(std::int32_t ammoId, const Engine::Vec3& pos);
    /// Shows the object at the point, facing the main player; makes it first when there is none.
    void LoadMask();
    /// Counts the frame's time; takes the mark down when its lifetime is over.
    void OnUpdate(float deltaTime);
    /// Lifetime and time 0, the model's reference dropped, the object hidden.
    void DeatroyMask();
    /// Shows the ammunition's own model as the mark, one unit up and aside from the point.
    Engine::Task<> LoadAmmoSync();

    std::int32_t m_nAmmoId = 0;
    float m_nTime = 0;  // seconds shown so far
    Engine::Vec3 m_vectorPos{0, 0, 0};
    float m_nTotalTime = 0;  // seconds; 0: not shown
    Engine::Ref<Engine::GameObject> m_objMask;
    std::string m_strModel;  // set only for an ammunition-model mark
};

class ShootMaskLogic : public BaseLogic {
public:
    using BaseLogic::BaseLogic;

    /// A free mark, or a new one, put in use and set up for the shot.
    static ShootMaskNode& GetMaskNode(std::int32_t ammoId, const Engine::Vec3& pos);
    /// Every frame: each mark in use is ticked once; those no longer shown go to the free queue, in order.
    static void OnUpdate();
    static void OnUpdate(float deltaTime);

    static const std::vector<std::unique_ptr<ShootMaskNode>>& UsingMaskList() { return m_UsingMaskList; }
    static const std::deque<std::unique_ptr<ShootMaskNode>>& FreeMaskList() { return m_FreeMaskList; }
    /// The mark template in place of the resident "pr_block_mask" (tests); null restores the resident one.
    static void SetMaskTemplate(const Engine::Template* mask) { s_MaskTemplate = mask; }
    static const Engine::Template* MaskTemplate();
    /// Drops every mark and its object (tests).
    static void ResetForTests();

private:
    inline static std::vector<std::unique_ptr<ShootMaskNode>> m_UsingMaskList;
    inline static std::deque<std::unique_ptr<ShootMaskNode>> m_FreeMaskList;
    inline static ShootMaskNode* m_CurNode = nullptr;  // the mark being ticked
    inline static const Engine::Template* s_MaskTemplate = nullptr;
};

}  // namespace Korvane::Qev::Logic::Battle
