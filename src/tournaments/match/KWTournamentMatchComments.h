#pragma once
// A tournament match's comment thread is an object of its own kind,
// "tournament" ("testTournament" on the test servers): the tournaments'
// module adds the kind to the hub's comment-object kinds, and the match
// screens name a match's thread by it.

#include "comments/KWCommentObjectID.h"

namespace tolvan {

inline constexpr KWCommentObjectKind kKWTournamentMatchCommentKind{"tournament", "testTournament"};

}  // namespace tolvan
