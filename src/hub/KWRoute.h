#pragma once
// The typed name of a route: its path, the parameters its caller builds and
// the value its signal sends (none for a screen, which sends once when it
// has first appeared). The routes other features open are declared in
// src/ports (one header per provider, below every feature, so that any
// feature may open any other's), the rest in the provider's own folder; the
// provider registers each in its module (shell/KWRoutes.h):
//
//   struct KWMatchParams { uint64_t matchID = 0; uint64_t tournamentID = 0; uint32_t gameID = 0; };
//   inline constexpr KWRoute<KWMatchParams> kMatchRoute{"tournaments/match"};
//   ...
//   ui->navigate(kMatchRoute, {.matchID = 9001, .gameID = 7});
//
// A caller that holds no struct (a deep link, a page's bridge, a script)
// opens the route by its path with a JSON object instead, which the route's
// registered converter reads (KWRoutes::Rules::fromJSON).

#include <string_view>

#include "rx/Unit.h"

namespace tolvan {

// The parameters of a route that takes none.
struct KWNoParams {};

template <class Params, class Result = rx::Unit>
struct KWRoute {
  using ParamsType = Params;
  using ResultType = Result;
  std::string_view path;
};

}  // namespace tolvan
