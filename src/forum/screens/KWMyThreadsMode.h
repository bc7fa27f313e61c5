#pragma once
// The two modes of the my-threads screen, its tabs and the drafts screen:
// a tap opens the row, or rows carry ticks for deletion. Any other value
// installs no datasource and titles no button.

#include <cstdint>

namespace tolvan {

enum KWMyThreadsMode : uint32_t {
  KWMyThreadsModeList = 0,
  KWMyThreadsModeSelect = 1,
};

}  // namespace tolvan
