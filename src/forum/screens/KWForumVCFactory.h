#pragma once
// Turns forum options and a view type into the screen that shows it: a
// forum's thread list in the view type's sort order, the user's own threads
// (an author list of the signed-in user), the search screen, or the users
// one follows. Any other view type, or none, makes no screen.

#include <memory>

#include "hub/KWScreenContext.h"
#include "ports/KWForumOpts.h"

namespace tolvan {

class KWForumViewType;
class KWViewController;

class KWForumVCFactory {
 public:
  static std::shared_ptr<KWViewController> forumVCWithOpts(const KWScreenContext& context,
                                                           const KWForumOpts& opts,
                                                           const KWForumViewType* viewType);
};

}  // namespace tolvan
