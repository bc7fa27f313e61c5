#pragma once
// The live streams' own app id. The games catalogue lists the live app among
// the games under it (a new user's portal list leaves it out), and the live
// feature's payments and stream shares are made on its behalf.

#include <cstdint>

namespace tolvan {

inline constexpr uint32_t kKWLiveAppID = 10042;

}  // namespace tolvan
