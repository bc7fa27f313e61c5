#pragma once
// The bar at the foot of a thread: the comment button on the left half and
// the like button on the right half, each an icon with a count (the caption
// when the count is 0), split by a short hairline. A comment tap opens the
// thread's page at its comments; a like tap likes or unlikes the thread (a
// guest gets the guest login).
//
// A like shows its outcome: the icon pulses to 1.5 times its size while the
// request runs and returns to its size when the answer comes; on success
// the bar shows the thread's new like state and count (the service's count
// when its answer holds one). A failure leaves the bar as it was. An answer
// for a thread the bar no longer shows changes nothing.

#include <functional>
#include <memory>
#include <optional>

#include "forum/KWForumThread.h"
#include "hub/KWScreenContext.h"
#include "platform/ui/View.h"
#include "rx/Disposable.h"
#include "rx/Signal.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWForumThreadBottomBarIconView;

class KWForumThreadBottomBar : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kDividerHeight = 14;
  static constexpr double kLikePulseScale = 1.5;
  static constexpr double kLikePulseDuration = 0.15;
  static constexpr const char* kLikeID = "KWForumThreadBottomBar.like";
  static constexpr const char* kCommentID = "KWForumThreadBottomBar.comment";

  static std::shared_ptr<KWForumThreadBottomBar> create(KWScreenContext context,
                                                        const platform::ui::Rect& frame = {});
  KWForumThreadBottomBar(KWScreenContext context, const platform::ui::Rect& frame);
  ~KWForumThreadBottomBar() override;
  std::string className() const override { return "KWForumThreadBottomBar"; }

  void setThread(const KWForumThread& thread);
  // Told the thread as it stands after a like the bar carried out.
  void setDidUpdateThread(std::function<void(const KWForumThread&)> f) { didUpdateThread_ = std::move(f); }
  const std::optional<KWForumThread>& thread() const { return thread_; }
  void didTapLike();
  void didTapComment();
  void configureTheme() override;
  void layoutSubviews() override;

  KWForumThreadBottomBarIconView& likeView() const { return *likeView_; }
  KWForumThreadBottomBarIconView& commentView() const { return *commentView_; }
  platform::ui::View& divider() const { return *divider_; }
  bool isLiking() const { return pendingLike_; }

 private:
  void addRecognisers();
  void likeDidFinish(const KWForumThreadObjectID& objectID, std::optional<KWForumThread> updated);

  KWScreenContext context_;
  std::optional<KWForumThread> thread_;
  std::shared_ptr<KWForumThreadBottomBarIconView> likeView_;
  std::shared_ptr<KWForumThreadBottomBarIconView> commentView_;
  std::shared_ptr<platform::ui::View> divider_;
  // The running like request, if any.
  std::optional<rx::Subscription> liking_;
  bool pendingLike_ = false;
  std::function<void(const KWForumThread&)> didUpdateThread_;
};

}  // namespace tolvan
