#include "engine/scene/object.h"

#include <vector>

namespace Korvane::Engine {
namespace {

struct Slot {
    Object* m_object = nullptr;
    std::uint32_t m_nGeneration = 0;
};

struct Registry {
    std::vector<Slot> m_slots{Slot{}};  // slot 0 stays empty so a zero id never resolves
    std::vector<std::uint32_t> m_free;
    std::size_t m_nLive = 0;
};

Registry& Slots() {
    // Never destroyed: objects still owned by other statics at exit (bundles' assets) leave it during static
    // destruction, whatever the order.
    static auto* registry = new Registry();
    return *registry;
}

}  // namespace

Object::Object() {
    auto& r = Slots();
    std::uint32_t index;
    if (!r.m_free.empty()) {
        index = r.m_free.back();
        r.m_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.m_slots.size());
        r.m_slots.push_back({});
    }
    Slot& slot = r.m_slots[index];
    slot.m_object = this;
    if (++slot.m_nGeneration == 0) slot.m_nGeneration = 1;
    m_id = {index, slot.m_nGeneration};
    ++r.m_nLive;
}

Object::~Object() {
    auto& r = Slots();
    Slot& slot = r.m_slots[m_id.m_nIndex];
    slot.m_object = nullptr;
    if (++slot.m_nGeneration == 0) slot.m_nGeneration = 1;
    r.m_free.push_back(m_id.m_nIndex);
    --r.m_nLive;
}

Object* Object::Find(ObjectId id) {
    if (id.m_nGeneration == 0) return nullptr;
    auto& r = Slots();
    if (id.m_nIndex >= r.m_slots.size()) return nullptr;
    const Slot& slot = r.m_slots[id.m_nIndex];
    return slot.m_nGeneration == id.m_nGeneration ? slot.m_object : nullptr;
}

std::size_t Object::LiveCount() { return Slots().m_nLive; }

}  // namespace Korvane::Engine
