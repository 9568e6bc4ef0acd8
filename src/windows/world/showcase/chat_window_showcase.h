// Opens the chat window through the window manager for the fixture page that shows it, with a main player made
// from a login record and a few messages of the system, the team and the horn channels; optionally with its input
// line open and a command typed. Nothing in the game opens the chat window.
#pragma once

#include <string>

#include "engine/scene/component_type.h"
#include "engine/tasks/task.h"

namespace Korvane::Qev::UIStructure {

class ChatWindowShowcase : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<ChatWindowShowcase>& f) {
        f.Add("m_bOpenInput", &ChatWindowShowcase::m_bOpenInput).Add("m_strTyped", &ChatWindowShowcase::m_strTyped);
    }

protected:
    void Start() override;

private:
    Engine::Task<> Open();

    bool m_bOpenInput = false;
    std::string m_strTyped;
};

}  // namespace Korvane::Qev::UIStructure
