// The container behind every keyed table: rows in file order, found by key. Each row is owned here and keeps its
// address for the life of the table, so lookups can hand out plain pointers to const rows.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Korvane::Qev::Data {

template <class K, class Row>
class KeyedRows {
public:
    /// Adds the row unless its key is present; returns false (and keeps the first row) when it is.
    bool Add(const K& key, Row row) {
        if (m_index.contains(key)) return false;
        m_rows.push_back({key, std::make_unique<Row>(std::move(row))});
        m_index.emplace(key, m_rows.back().second.get());
        return true;
    }
    /// Replaces the row of a present key in place, or adds it at the end.
    void Put(const K& key, Row row) {
        if (auto it = m_index.find(key); it != m_index.end()) {
            *it->second = std::move(row);
            return;
        }
        Add(key, std::move(row));
    }
    bool Erase(const K& key) {
        if (m_index.erase(key) == 0) return false;
        std::erase_if(m_rows, [&](const auto& entry) { return entry.first == key; });
        return true;
    }
    const Row* Find(const K& key) const {
        const auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : it->second;
    }
    bool Contains(const K& key) const { return m_index.contains(key); }
    std::size_t Size() const { return m_rows.size(); }
    bool Empty() const { return m_rows.empty(); }
    void Clear() {
        m_rows.clear();
        m_index.clear();
    }

    /// Visits (key, row) in file order.
    template <class F>
    void ForEach(F visit) const {
        for (const auto& [key, row] : m_rows) visit(key, *row);
    }
    /// The first row in file order that satisfies `pred`, or null.
    template <class P>
    const Row* FindFirst(P pred) const {
        for (const auto& [key, row] : m_rows)
            if (pred(*row)) return row.get();
        return nullptr;
    }
    template <class P>
    std::vector<const Row*> FindAll(P pred) const {
        std::vector<const Row*> found;
        for (const auto& [key, row] : m_rows)
            if (pred(*row)) found.push_back(row.get());
        return found;
    }

private:
    std::vector<std::pair<K, std::unique_ptr<Row>>> m_rows;
    std::unordered_map<K, Row*> m_index;
};

}  // namespace Korvane::Qev::Data
