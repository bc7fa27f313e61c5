/*
 * Matches the view type against the known kinds one after another with dynamic_cast, and the first
 * match decides the screen. Both thread-list kinds end in the same screen class and differ in the
 * logic object, which is fully set up before the screen receives it. Nothing is kept between
 * calls, so two calls with the same view type make two screens, and reuse is up to the caller.
 */
#include "forum/screens/KWForumVCFactory.h"

#include "forum/screens/KWForumSearchViewController.h"
#include "forum/screens/KWForumThreadListLogicKinds.h"
#include "forum/screens/KWForumThreadListViewController.h"
#include "forum/screens/KWForumUserViewController.h"
#include "forum/screens/KWForumViewType.h"
#include "hub/KWClientStream.h"

namespace tolvan {

std::shared_ptr<KWViewController> KWForumVCFactory::forumVCWithOpts(const KWScreenContext& context,
                                                                    const KWForumOpts& opts,
                                                                    const KWForumViewType* viewType) {
  if (!viewType) return nullptr;
  if (auto* list = dynamic_cast<const KWForumViewTypeThreadList*>(viewType)) {
    auto logic = std::make_shared<KWForumThreadListLogicList>(context, opts.forumID, list->orderBy());
    logic->setShowUser(true);
    logic->setShowViewComment(true);
    // A forum's lists offer each thread's comments and like under its row.
    logic->setShowBottomBar(true);
    return KWViewController::make<KWForumThreadListViewController>(context, logic);
  }
  if (dynamic_cast<const KWForumViewTypeMyThreads*>(viewType)) {
    // The hub may already be gone; the list is then built for user ID 0 instead of failing.
    auto hub = context.lockHub();
    auto logic =
        std::make_shared<KWForumThreadListLogicUser>(context, opts.forumID, hub ? hub->currentUserID() : 0);
    logic->setShowUser(false);
    logic->setShowViewComment(true);
    return KWViewController::make<KWForumThreadListViewController>(context, logic);
  }
  // The search gets three fields of the options, the followed-users screen below the whole set.
  if (dynamic_cast<const KWForumViewTypeSearch*>(viewType))
    return KWForumSearchViewController::create(context, opts.forumID, opts.listItemBgColor, opts.gameID);
  if (dynamic_cast<const KWForumViewTypeFollowedUserList*>(viewType))
    return KWViewController::make<KWForumUserViewController>(context, opts);
  return nullptr;
}

}  // namespace tolvan
