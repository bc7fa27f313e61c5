#pragma once
// The Me tab's forum bar (profiles/screens' port KWMeForumBarSource) as the
// forums answer it: which forum tabs the portal game's configuration has, and
// where each of the bar's lists goes. A game with a "ForumV2" tab opens the
// newer forum's screens (its tab wins when both exist, the Me tab decides);
// a game with only a "Forum" tab the older forum's, through that forum's
// navigation port (forum/screens' KWForumNavigation).

#include <memory>

#include "ports/KWMeForumBarSource.h"

namespace tolvan {

class KWClientStream;

class KWMeForumBarProvider : public KWMeForumBarSource {
 public:
  explicit KWMeForumBarProvider(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}
  // The configuration is the game's portal configuration as the script host
  // keeps it (KWGamePortalConfigs). A tab without a forum id of its own takes
  // the deployment's: "forum.portalForumID" for the older forum,
  // "forumV2.portalForums" (by game) for the newer one. None: no tab.
  std::optional<KWMeForumTabs> forumTabsForGameID(uint32_t gameID) override;
  void navigateToForumList(KWMeForumList list, bool forumV2, const KWMeForumTab& tab) override;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
