/*
 * Preloads its effects, starts the storage effect once, then replays the fire effect every
 * m_fInterval seconds while the task runs.
 */
#include "player/fire/fire_effect_showcase.h"

namespace Korvane::Qev::Logic::Player {

void FireEffectShowcase::Start() { StartTask(Show(), "Show"); }

Engine::Task<> FireEffectShowcase::Show() {
    co_await PreLoadEffectSync();
    PlayStorageEffect();
    while (true) {
        PlayFireEffect();
        co_await Engine::Seconds{m_fInterval};
    }
}

QEV_REGISTER_COMPONENT(FireEffectShowcase)

}  // namespace Korvane::Qev::Logic::Player
