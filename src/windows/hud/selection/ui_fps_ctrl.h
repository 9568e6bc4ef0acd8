// A frame-rate label of the world view that is kept hidden: it hides its object when created and its per-frame
// step does nothing.
#pragma once

#include <cstdint>

#include "engine/scene/component_type.h"
#include "engine/widgets/text.h"
#include "net/net_msg_map.h"

namespace Korvane::Qev::UIStructure {

class UI_Fps_Ctrl : public Network::NetBehaviour {
public:
    static void DescribeFields(Engine::FieldList<UI_Fps_Ctrl>& f);

    Engine::Ref<Engine::Text> m_textFps;

protected:
    void Awake() override;
    void Update() override {}

private:
    std::int64_t m_nFrameCount = 0;
    float m_nLastFrameTime = 0;
    bool m_isNeedShow = true;
    float m_PingTimeTemp = 0;
    bool m_IsSending = false;
};

}  // namespace Korvane::Qev::UIStructure
