// Paging of the weapon panels' fixed grids: how many pages a list fills and which entries a page shows.
#pragma once

#include <cstdint>

namespace Korvane::Qev::View::Weapon {

/// Pages a list of count entries fills at perPage a page: rounded up, and at least one, so an empty list still
/// has its one empty page and a full last page adds no empty one after it.
constexpr std::int32_t PageCount(std::int32_t count, std::int32_t perPage) {
    if (perPage <= 0 || count <= 0) return 1;
    return (count + perPage - 1) / perPage;
}

/// Index in the whole list of cell `cell` on page `page` (both from 0).
constexpr std::int32_t PageEntryIndex(std::int32_t page, std::int32_t perPage, std::int32_t cell) {
    return page * perPage + cell;
}

/// Whether entry `index` of the whole list lies on page `page`.
constexpr bool IsOnPage(std::int32_t index, std::int32_t page, std::int32_t perPage) {
    return perPage > 0 && index >= page * perPage && index < (page + 1) * perPage;
}

}  // namespace Korvane::Qev::View::Weapon
