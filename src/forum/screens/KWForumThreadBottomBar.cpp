/*
 * Runs the like and comment buttons of a thread. setThread stores the thread and draws its counts
 * and like state; the taps then act on that stored copy. A like goes from didTapLike to the forum
 * manager, and its answer or error ends in likeDidFinish, which redraws through setThread and
 * tells the owner. Callbacks hold the bar weakly, so a bar that is gone is left alone. Bars are to
 * be made with create, since the constructor does not attach the taps or register for theme
 * changes.
 */
#include "forum/screens/KWForumThreadBottomBar.h"

#include <nlohmann/json.hpp>

#include "forum/KWForumManager.h"
#include "forum/screens/KWForumNavigation.h"
#include "forum/screens/KWForumThreadBottomBarIconView.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeForum.h"
#include "ui/theme/KWThemeManager.h"
#include "util/JSONNumbers.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

using platform::ui::AffineTransform;
using platform::ui::Rect;

namespace {

std::shared_ptr<platform::ui::Image> barIcon(const char* name) {
  return platform::ui::ImageAssets::shared().named(name);
}

// The count as a plain number, or the caption when there is none.
std::string countOrCaption(const KWScreenContext& context, uint64_t count, const char* caption) {
  return count ? std::to_string(count) : kwPhraseOf(context, caption);
}

// The like count the service answered ("result.like_count" or "like_count");
// none when the answer holds no whole number there.
std::optional<uint64_t> answeredLikeCount(const nlohmann::json& reply) {
  const nlohmann::json* result = jsonMember(reply, "result");
  // When "result" is an object the count is looked for there and nowhere else; otherwise the reply
  // itself is searched. Both {"result":{"like_count":5}} and {"result":true,"like_count":5} give
  // 5.
  const nlohmann::json& holder = result && result->is_object() ? *result : reply;
  const nlohmann::json* count = jsonMember(holder, "like_count");
  return count ? jsonUInt64(*count) : std::nullopt;
}

}  // namespace

std::shared_ptr<KWForumThreadBottomBar> KWForumThreadBottomBar::create(KWScreenContext context,
                                                                       const Rect& frame) {
  // The context is copied here, not moved, because the theme registration below still needs it.
  auto bar = std::make_shared<KWForumThreadBottomBar>(context, frame);
  // Done after construction because the tap actions take a weak pointer to the bar, which needs a
  // shared_ptr that already owns it.
  bar->addRecognisers();
  kwRegisterThemeable(context, bar);
  bar->configureTheme();
  return bar;
}

// Shows the captions and the unliked icon until setThread brings a thread.
KWForumThreadBottomBar::KWForumThreadBottomBar(KWScreenContext context, const Rect& frame)
    : context_(std::move(context)) {
  setFrame(frame);
  likeView_ = std::make_shared<KWForumThreadBottomBarIconView>(barIcon("forum_bar_ic_like_default"));
  likeView_->lbl().setText(kwPhraseOf(context_, "ky_bt_like"));
  likeView_->setAccessibilityIdentifier(kLikeID);
  commentView_ = std::make_shared<KWForumThreadBottomBarIconView>(barIcon("forum_bar_ic_comment"));
  commentView_->lbl().setText(kwPhraseOf(context_, "ky_bt_comment"));
  commentView_->setAccessibilityIdentifier(kCommentID);
  divider_ = std::make_shared<platform::ui::View>();
  addSubview(likeView_);
  addSubview(commentView_);
  addSubview(divider_);
}

KWForumThreadBottomBar::~KWForumThreadBottomBar() = default;

void KWForumThreadBottomBar::addRecognisers() {
  // The recognisers belong to the bar's own subviews, so a strong pointer in their actions would
  // form a cycle and keep the bar alive.
  auto weak = platform::weakSelf(this);
  auto like = std::make_shared<platform::ui::TapGestureRecognizer>();
  like->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTapLike();
  });
  likeView_->addGestureRecognizer(like);
  auto comment = std::make_shared<platform::ui::TapGestureRecognizer>();
  comment->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTapComment();
  });
  commentView_->addGestureRecognizer(comment);
}

void KWForumThreadBottomBar::setThread(const KWForumThread& thread) {
  thread_ = thread;
  likeView_->lbl().setText(countOrCaption(context_, thread.likeCount(), "ky_bt_like"));
  commentView_->lbl().setText(countOrCaption(context_, thread.commentCount(), "ky_bt_comment"));
  // Both branches set colour and icon, because the same bar is reused for other threads and must
  // lose the look of the previous one.
  if (thread.liked()) {
    likeView_->lbl().setTextColor(*platform::ui::Color::fromHex("#eb3737"));
    likeView_->icon().setImage(barIcon("forum_bar_ic_like_active"));
  } else {
    likeView_->lbl().setTextColor(*platform::ui::Color::fromHex("#676e76"));
    likeView_->icon().setImage(barIcon("forum_bar_ic_like_default"));
  }
  setNeedsLayout();
  likeView_->setNeedsLayout();
  commentView_->setNeedsLayout();
}

void KWForumThreadBottomBar::didTapLike() {
  auto hub = context_.lockHub();
  // A hub that is gone is treated like a guest session: the tap offers the login, if the
  // navigation supplies one, and sends no like. This comes before the thread check, so a guest
  // gets the login even on a bar without a thread.
  if (!hub || hub->sessionType() != KWSessionTypeUser) {
    auto navigation = context_.port<KWForumNavigation>();
    if (navigation && navigation->services().presentLoginViewControllerForGuest)
      kw_subscribeEmpty(navigation->services().presentLoginViewControllerForGuest());
    return;
  }
  auto forum = hub->manager<KWForumManager>();
  if (!thread_ || !forum) return;
  // The animation holds the icon itself, so it does not depend on the bar living on. The enlarged
  // scale stays until likeDidFinish sets the identity transform.
  auto icon = platform::sharedSelf(&likeView_->icon());
  platform::ui::View::animate(kLikePulseDuration, [icon] {
    icon->setTransform(AffineTransform::scale(kLikePulseScale, kLikePulseScale));
  });
  // The request works on a copy, since setThread may give the bar another thread before the answer
  // comes. The new state is built from the thread that was tapped.
  const KWForumThread thread = *thread_;
  const bool like = !thread.liked();
  const KWForumThreadObjectID objectID = thread.threadObjectID();
  auto weak = platform::weakSelf(this);
  // Set before subscribing, because the answer may arrive inside subscribe. likeDidFinish then
  // clears the flag and the finished subscription is not stored; setting it afterwards would leave
  // the bar marked as liking.
  pendingLike_ = true;
  auto subscription = forum->like(like, objectID)
                          .take(1)
                          .subscribe(
                              [weak, thread, like, objectID](const nlohmann::json& reply) {
                                auto self = weak.lock();
                                if (!self) return;
                                KWForumThreadBuilder b(thread);
                                b.liked = like;
                                // The service's count wins; without one the count moves by one
                                // from the tapped thread. From 7, a like gives 8 and an unlike
                                // gives 6. An unlike at 0 stays 0, as the check keeps the unsigned
                                // count from wrapping round.
                                if (auto count = answeredLikeCount(reply))
                                  b.likeCount = *count;
                                else if (like)
                                  b.likeCount = thread.likeCount() + 1;
                                else if (thread.likeCount() > 0)
                                  b.likeCount = thread.likeCount() - 1;
                                self->likeDidFinish(objectID, KWForumThread(b));
                              },
                              [weak, objectID](const rx::Error&) {
                                // An error passes no thread, so the pulse ends and the shown state
                                // stays.
                                if (auto self = weak.lock()) self->likeDidFinish(objectID, std::nullopt);
                              });
  // An answer at once has finished the like already.
  if (pendingLike_) liking_ = std::move(subscription);
}

// Common end of a like, for success and error alike. The pending state and the pulse are cleared
// in any case, even if the bar has moved to another thread.
void KWForumThreadBottomBar::likeDidFinish(const KWForumThreadObjectID& objectID,
                                           std::optional<KWForumThread> updated) {
  pendingLike_ = false;
  liking_.reset();
  auto icon = platform::sharedSelf(&likeView_->icon());
  platform::ui::View::animate(kLikePulseDuration,
                              [icon] { icon->setTransform(AffineTransform::identity()); });
  // The object IDs are compared because the bar may have been given another thread meanwhile; its
  // state must not be replaced by this answer. The bar is updated before the callback runs, so the
  // callback finds thread() already new.
  if (updated && thread_ && thread_->threadObjectID() == objectID) {
    setThread(*updated);
    if (didUpdateThread_) didUpdateThread_(*updated);
  }
}

// Needs no session check here, unlike the like. Without a thread or a navigation port the tap does
// nothing.
void KWForumThreadBottomBar::didTapComment() {
  if (!thread_) return;
  if (auto navigation = context_.port<KWForumNavigation>())
    kw_subscribeEmpty(navigation->navigateToForumThreadDetailAndOpenCommentsThreadObjID(
        thread_->threadObjectID(), thread_->forumID()));
}

void KWForumThreadBottomBar::configureTheme() {
  auto theme = kwAppThemeOf(context_);
  if (!theme) return;
  // Just the divider follows the theme; the labels' colours are fixed and set by setThread.
  divider_->setBackgroundColor(theme->forum()->colorBottomBarDivider());
}

void KWForumThreadBottomBar::layoutSubviews() {
  View::layoutSubviews();
  const Rect b = bounds();
  const double half = b.width() / 2;
  commentView_->setFrame(Rect{0, 0, half, b.height()});
  // Stands at the left edge of the like half, and is drawn over it because it was added last. In a
  // bar 36 points high its top is (36 - 14) / 2 = 11.
  divider_->setFrame(Rect{half, (b.height() - kDividerHeight) / 2, KWTheme::pixel(), kDividerHeight});
  likeView_->setFrame(Rect{half, 0, half, b.height()});
}

}  // namespace tolvan
