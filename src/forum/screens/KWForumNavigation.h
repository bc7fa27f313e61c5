#pragma once
// The older forum's navigation from anywhere in the app: the thread editor
// for a new thread, an existing thread or a draft, a thread's page (its web
// page on the forum site in the in-app web screen), and the favourites
// list. The forum's feature module makes one per hub over the UI stack's
// services and provides it as a port; screens and the Me tab ask for it.
//
// Every operation is deferred: nothing happens until it is subscribed, and
// each subscription navigates again. Operations with a session rule run the
// guest login for anyone but a signed-in user and then fail with the
// wrong-session error (the favourites entry sends the login's value instead).

#include <cstdint>
#include <memory>

#include "forum/KWForumThread.h"
#include "forum/KWForumThreadObjectID.h"
#include "forum/KWForumUser.h"
#include "forum/screens/KWForumNavigationServices.h"
#include "hub/KWScreenContext.h"
#include "ports/KWForumOpts.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWClientStream;
class KWForumCreateThreadViewController;

class KWForumNavigation : public std::enable_shared_from_this<KWForumNavigation> {
 public:
  KWForumNavigation(KWScreenContext context, KWForumNavigationServices services);

  // The editor's result: the thread id each time one is sent; the cancel
  // error when the editor is left (the editor is popped on both while it is
  // still on top).
  rx::Signal<uint64_t> navigateToCreateThreadViewControllerWithForumIDSessionKey(
      uint64_t forumID, const std::string& sessionKey);
  rx::Signal<uint64_t> navigateToCreateThreadViewControllerWithForumID(uint64_t forumID);
  rx::Signal<uint64_t> navigateToUpdateThreadViewControllerWithThread(const KWForumThread& thread,
                                                                      const std::string& sessionKey);
  // The editor on the draft's newest content, under a loading HUD while the
  // detail and the key come; sends the editor's first appearance.
  rx::Signal<rx::Unit> navigateToForumThreadDraftFromDraftVC(const KWForumThread& draft,
                                                             const KWForumOpts& opts);
  rx::Signal<rx::Unit> navigateToForumThreadDetailWithThreadObjID(const KWForumThreadObjectID& objectID);
  // The page; its comment bar comes with the comment screens (an empty value, then completes).
  rx::Signal<rx::Unit> navigateToForumThreadDetailAndOpenCommentsThreadObjID(
      const KWForumThreadObjectID& objectID, uint64_t forumID);
  // The user's favourite threads of the options' forum.
  rx::Signal<rx::Unit> navigateToForumFavoritesWithOpts(const KWForumOpts& opts);
  // A forum user's threads of the options' forum under the user's header;
  // no session rule. Sends the screen's first appearance.
  rx::Signal<rx::Unit> navigateToForumUserThreadsWithForumOpts(const KWForumOpts& opts,
                                                               const KWForumUser& followee);
  // The users the signed-in user follows in the options' forum (a guest
  // gets the login and its value).
  rx::Signal<rx::Unit> navigateToForumFollowedWithOpts(const KWForumOpts& opts);
  // The user's posted threads and drafts in two tabs (a guest gets the
  // login and its value).
  rx::Signal<rx::Unit> navigateToForumMyThreadsWithOpts(const KWForumOpts& opts);
  // The drafts screen pushed; sends the full draft of the first one
  // picked, then completes. The screen is popped only while it is on top;
  // a failed detail takes its HUD away and fails the signal.
  rx::Signal<KWForumThread> navigateToForumDraftsAndSelectThreadWithOpts(const KWForumOpts& opts);
  // The newer forum's profile (its feature's screen, through the services);
  // without the services' entry the UI stack logs that it does not navigate,
  // and the signal completes empty.
  rx::Signal<rx::Unit> navigateToForumV2UserProfile(uint64_t userID);

  // Empty forum options with the forum and the portal's game (0 outside a portal).
  KWForumOpts madeForumOpts(uint64_t forumID) const;
  bool isUserSession() const;
  const KWForumNavigationServices& services() const { return services_; }
  const std::weak_ptr<KWClientStream>& hub() const { return context_.hub(); }
  const KWScreenContext& context() const { return context_; }
  // What the thread editor opens: the services' picker, camera and review,
  // and this navigation's drafts screen.
  KWForumCreateThreadServices editorServices() const;

 private:
  KWScreenContext screenContext() const;
  rx::Signal<uint64_t> pushEditor(std::function<std::shared_ptr<KWForumCreateThreadViewController>()> make);
  // The login offered to a guest (none wired: answered at once).
  rx::Signal<rx::Unit> guestLogin();
  // The guest login, then the wrong-session error.
  template <class T>
  rx::Signal<T> guestLoginThenFail();
  rx::Signal<std::string> forumSessionKey() const;
  rx::Signal<rx::Unit> pushAndAppear(const std::shared_ptr<platform::ui::ViewController>& screen);

  KWScreenContext context_;
  KWForumNavigationServices services_;
};

}  // namespace tolvan
