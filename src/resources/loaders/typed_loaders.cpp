#include "resources/loaders/typed_loaders.h"

namespace Korvane::Qev::Loader {

// Each loader is made on first use and lives for the whole run.
#define QEV_LOADER_INSTANCE(Loader) \
    Loader& Loader::Instance() {    \
        static Loader s_Instance;   \
        return s_Instance;          \
    }

QEV_LOADER_INSTANCE(EffectLoader)
QEV_LOADER_INSTANCE(AtlasLoader)
QEV_LOADER_INSTANCE(BlockLoader)
QEV_LOADER_INSTANCE(BoneLoader)
QEV_LOADER_INSTANCE(BoxLoader)
QEV_LOADER_INSTANCE(LampLoader)
QEV_LOADER_INSTANCE(MonsterLoader)
QEV_LOADER_INSTANCE(MusicLoader)
QEV_LOADER_INSTANCE(NPCLoader)
QEV_LOADER_INSTANCE(TextureLoader)
QEV_LOADER_INSTANCE(AnimalLoader)

#undef QEV_LOADER_INSTANCE

}  // namespace Korvane::Qev::Loader
