// A small map that walks its entries in the order they were first added: the bag model's maps, whose walking
// order decides which stack a search finds first. Lookups are linear, which suits a bag's few dozen grids.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace Korvane::Qev::Logic::ItemBag {

template <class K, class V>
class InsertionMap {
public:
    using Entry = std::pair<K, V>;

    V* Find(const K& key) {
        const auto it = Locate(key);
        return it == m_entries.end() ? nullptr : &it->second;
    }
    const V* Find(const K& key) const {
        const auto it =
            std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.first == key; });
        return it == m_entries.end() ? nullptr : &it->second;
    }
    bool Contains(const K& key) const { return Find(key) != nullptr; }
    /// The value under key, made (at the end of the order) when missing.
    V& GetOrAdd(const K& key) {
        if (V* found = Find(key)) return *found;
        return m_entries.emplace_back(key, V{}).second;
    }
    /// Sets key's value; a new key goes to the end, a known one keeps its place.
    void Set(const K& key, V value) { GetOrAdd(key) = std::move(value); }
    bool Erase(const K& key) {
        const auto it = Locate(key);
        if (it == m_entries.end()) return false;
        m_entries.erase(it);
        return true;
    }
    void Clear() { m_entries.clear(); }
    std::size_t Count() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }

    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    auto Locate(const K& key) {
        return std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.first == key; });
    }

    std::vector<Entry> m_entries;
};

}  // namespace Korvane::Qev::Logic::ItemBag
