#pragma once
// Where a hosted screen sits on a game portal page: a tab of its own or a
// sub-tab inside one. The forum's and the tournaments' options share it, so
// the script host converts both in one place.

#include <cstdint>

namespace tolvan {

enum KWGamePortalNestLevel : uint32_t {
  KWGamePortalNestLevelTab = 0,
  KWGamePortalNestLevelSubtab = 1,
};

}  // namespace tolvan
