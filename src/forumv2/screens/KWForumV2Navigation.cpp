/*
 * Opens Forum V2 threads, the thread editor and the draft picker through services of the older
 * forum's navigation port. Creating a thread checks the session first, then runs the editor, and
 * finally opens the new thread's web page by its id. The returned signals and producers capture a
 * weak hub and not this object, and build a short-lived navigation from it when they run. Where a
 * service or manager is absent they complete without a value.
 */
#include "forumv2/screens/KWForumV2Navigation.h"

#include "forum/screens/KWForumNavigation.h"
#include "forumv2/ForumV2Manager.h"
#include "forumv2/ForumV2Thread.h"
#include "forumv2/screens/ForumV2DraftsViewController.h"
#include "hub/KWClientStream.h"
#include "platform/ui/NavigationController.h"

namespace tolvan {

namespace {

constexpr int kSessionTypeUser = 1;

}  // namespace

KWForumV2Navigation::KWForumV2Navigation(KWScreenContext context) : context_(std::move(context)) {}

bool KWForumV2Navigation::isUserSession() const {
  auto hub = context_.lockHub();
  return hub && hub->sessionType() == kSessionTypeUser;
}

// Asks has before get, so that a hub without the port gives null, which callers must check.
std::shared_ptr<KWForumNavigation> KWForumV2Navigation::olderNavigation() const {
  auto hub = context_.lockHub();
  if (!hub || !hub->ports().has<KWForumNavigation>()) return nullptr;
  return hub->ports().get<KWForumNavigation>();
}

rx::Signal<rx::Unit> KWForumV2Navigation::navigateToForumV2ThreadWithThreadID(
    const ForumV2ThreadID& threadID) {
  auto hub = context_.lockHub();
  auto manager = hub ? hub->manager<ForumV2Manager>() : nullptr;
  auto older = olderNavigation();
  if (!manager || !older || !older->services().navigateToWebViewControllerWithURL)
    return rx::Signal<rx::Unit>::empty();
  return older->services().navigateToWebViewControllerWithURL(
      manager->threadWebURL(threadID).absoluteString());
}

rx::Signal<rx::Unit> KWForumV2Navigation::createThread(uint64_t forumID, bool voteOnly) {
  std::weak_ptr<KWClientStream> weakHub = context_.hub();
  // Copied now because the navigation rebuilt inside the signal is made from the hub alone and has
  // no opener. An opener set later does not reach signals already made.
  const ThreadEditorOpener opener = threadEditorOpener_;
  // The operations hold the hub weakly: a navigation that outlives it opens nothing.
  return rx::Signal<rx::Unit>::defer([weakHub, forumID, voteOnly, opener]() -> rx::Signal<rx::Unit> {
    KWForumV2Navigation self(KWScreenContext::of(weakHub));
    auto older = self.olderNavigation();
    if (!self.isUserSession()) {
      return older && older->services().presentLoginViewControllerForGuest
                 ? older->services().presentLoginViewControllerForGuest()
                 : rx::Signal<rx::Unit>::empty();
    }
    if (!opener) return rx::Signal<rx::Unit>::empty();
    // One thread id is enough: take(1) ends the editor's signal there, so a single page is opened.
    return opener(forumID, voteOnly).take(1).flattenMapLatest([weakHub, forumID](const uint64_t& threadID) {
      return KWForumV2Navigation(KWScreenContext::of(weakHub))
          .navigateToForumV2ThreadWithThreadID(ForumV2ThreadID(forumID, threadID));
    });
  });
}

rx::Signal<rx::Unit> KWForumV2Navigation::navigateToForumV2ThreadCreateWithForumID(uint64_t forumID) {
  return createThread(forumID, false);
}

rx::Signal<rx::Unit> KWForumV2Navigation::navigateToForumV2ThreadCreateVoteWithForumID(uint64_t forumID) {
  return createThread(forumID, true);
}

rx::SignalProducer<ForumV2Draft, rx::NoError> KWForumV2Navigation::presentForumV2DraftPickerProducer(
    std::shared_ptr<ForumV2Opts> opts, ForumV2DraftVCContentType contentType) {
  using Producer = rx::SignalProducer<ForumV2Draft, rx::NoError>;
  std::weak_ptr<KWClientStream> weakHub = context_.hub();
  return Producer::create([weakHub, opts, contentType](const rx::Emitter<ForumV2Draft, rx::NoError>& o) {
    auto hub = weakHub.lock();
    auto older = KWForumV2Navigation(KWScreenContext::of(weakHub)).olderNavigation();
    auto frontMost = older ? older->services().frontMostNavigationController : nullptr;
    auto* nav = frontMost ? frontMost() : nullptr;
    // Ends without a draft when there is nowhere to push the list.
    if (!hub || !nav) {
      o.sendCompleted();
      return rx::Disposable();
    }
    auto screen = ForumV2DraftsViewController::create(hub->screenContext(), opts, true);
    screen->setContentType(contentType);
    std::weak_ptr<platform::ui::ViewController> weakScreen = screen;
    // Made before the subscription exists so that both handlers can share it. The first to run
    // detaches it, and the other then finds it inactive and returns.
    auto picked = std::make_shared<platform::Subscription>();
    *picked = screen->didSelectDraft().observe(
        {.value =
             [o, weakScreen, frontMost, picked](const ForumV2Draft& d) {
               if (!picked->isActive()) return;
               // Detached before the pop: if popping the list ends its stream, the completed
               // handler must not complete the picker ahead of the chosen draft.
               picked->detach();
               // Popped only while the list is still the top screen.
               auto shown = weakScreen.lock();
               auto* front = frontMost ? frontMost() : nullptr;
               if (shown && front && front->topViewController() == shown.get())
                 front->popViewController(true);
               o.sendValue(d);
               o.sendCompleted();
             },
         // The list gone without a pick (its back button): the picker ends empty.
         .completed =
             [o, picked] {
               if (!picked->isActive()) return;
               picked->detach();
               o.sendCompleted();
             }});
    // Pushed only once the handlers are in place, so that no pick is missed.
    nav->pushViewController(screen, true);
    // Disposing stops the listening but does not pop the list.
    return rx::Disposable::action([picked] { picked->dispose(); });
  });
}

}  // namespace tolvan
