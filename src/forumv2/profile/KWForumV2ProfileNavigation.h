#pragma once
// The ways into the newer forum's user pages from anywhere in the app: a
// user's forum profile (the profile screens' game profile row, the older
// forum's avatar taps, the profile itself after a guest's login), a user's
// threads in one forum (the profile's threads row, the following list, the
// script bridge) and the followed users of a forum. The profile feature
// module provides one per hub as a port. It reaches the UI stack through
// the older forum's navigation services (front-most navigation controller,
// guest login, web page, portal game), read at each call.
//
// Every operation is deferred: nothing happens until it is subscribed, and
// each subscription pushes a new screen on the front-most navigation
// controller and sends that screen's first appearance. With no hub or no
// navigation controller it fails with the nil-parameter error. There is no
// session rule: a guest sees profiles and threads too.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "forum/KWForumUser.h"
#include "forumv2/ForumV2Follow.h"
#include "hub/KWScreenContext.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace platform::ui {
class ViewController;
}

namespace tolvan {

class ForumV2Opts;
class KWClientStream;
class KWForumNavigation;

class KWForumV2ProfileNavigation {
 public:
  explicit KWForumV2ProfileNavigation(std::weak_ptr<KWClientStream> hub);

  rx::Signal<rx::Unit> navigateToForumV2UserProfile(uint64_t userID);
  rx::Signal<rx::Unit> navigateToForumV2UserThreadsWithForumID(uint64_t forumID, const KWForumUser& user);
  rx::Signal<rx::Unit> navigateToForumV2UserThreads(const ForumV2Opts& opts, const ForumV2ForumUser& user);
  // Titled with the phrase "ky_following_users".
  rx::Signal<rx::Unit> navigateToForumV2FollowedWithOpts(const ForumV2Opts& opts);

  // What the UI stack offers the screens here (through the older forum's
  // navigation services): none, or an empty signal, when it is not there.
  rx::Signal<rx::Unit> navigateToWebViewControllerWithURL(const std::string& url) const;
  rx::Signal<rx::Unit> presentLoginViewControllerForGuest() const;
  std::optional<uint32_t> portalGameID() const;

 private:
  using ScreenMaker = std::function<std::shared_ptr<platform::ui::ViewController>(const KWScreenContext&)>;
  rx::Signal<rx::Unit> pushAndAppear(ScreenMaker make) const;
  std::shared_ptr<KWForumNavigation> olderNavigation() const;

  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
