#pragma once
// The small dialog a forum page asks for on one post: over a dim, one row of
// three buttons: create post (a new post quoting the post, or a plain one
// without a post), reply (the reply composer) and dislike (with the count;
// disabled on the user's own post). It reports one outcome through
// `didFinish`: a dislike change when the dim is tapped, or the events of the
// composer or the post editor it opened (the dialog closes first). Taps on
// the dialog's empty area do nothing.
//
// A dislike counts once the forum has taken it: the button shows the change
// at once, a refused change is undone on the button, and the result reports
// the state the forum confirmed. Closing while a change is still on its way
// reports once it has been answered. Closing with no confirmed change is a
// cancel (`CommonErrors.userCancelled`). Without the thread and forum ids the
// forum cannot be told, so the dislike button does nothing.

#include <cstdint>
#include <memory>
#include <optional>

#include "forumv2/ForumV2BridgePayloads.h"
#include "hub/KWScreenContext.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewControllerTransitioning.h"
#include "rx/HotSignal.h"
#include "ui/screens/KWViewController.h"
#include "ui/views/KWTransformTransitioning.h"
#include "web/bridge/KWJSBridgeForumRequests.h"

namespace platform::ui {
class Button;
class TapGestureRecognizer;
}  // namespace platform::ui

namespace tolvan {

class ForumV2PostActionsViewController : public KWViewController,
                                         public KWTransformTransitioning<>,
                                         public platform::ui::GestureRecognizerDelegate {
 public:
  static constexpr double kDialogRatioHW = 2.0 / 3.0;
  static constexpr double kDialogCornerRad = 3;
  static constexpr double kButtonSpaceRatio = 0.12;
  static constexpr double kButtonContentSpacingY = 13;
  static constexpr double kDislikeScale = 1.3;
  static constexpr double kDislikeAnimation = 0.25;
  static constexpr double kDimAlpha = 0.35;
  static constexpr const char* kReplyButtonID = "ForumV2PostActions.reply";
  static constexpr const char* kCreateButtonID = "ForumV2PostActions.create";
  static constexpr const char* kDislikeButtonID = "ForumV2PostActions.dislike";
  static constexpr const char* kDialogID = "ForumV2PostActions.dialog";

  static std::shared_ptr<ForumV2PostActionsViewController> create(KWScreenContext context,
                                                                  KWJSBridgeForumV2PostActionAlert request);
  // For KWViewController::make; use create().
  ForumV2PostActionsViewController(KWScreenContext context, KWJSBridgeForumV2PostActionAlert request);
  ~ForumV2PostActionsViewController() override;
  std::string className() const override { return "ForumV2PostActionsViewController"; }

  rx::HotSignal<PostActionsResult> didFinish() const { return didFinish_.output; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;

  void didClickReply();
  void didClickCreate();
  void didClickDislike();
  void didTapView();
  bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override;

  const KWJSBridgeForumV2PostActionAlert& request() const { return request_; }
  double buttonHorizontalSpace() const { return buttonHorizontalSpace_; }
  const std::optional<bool>& originalDislikeState() const { return originalDislikeState_; }
  // The dislike state the forum has confirmed (the original until it answers).
  const std::optional<bool>& confirmedDislikeState() const { return confirmedDislikeState_; }
  // Dislike changes sent and not yet answered.
  int dislikesOnTheWay() const { return dislikesOnTheWay_; }
  const std::shared_ptr<platform::ui::View>& dialogView() const { return dialogView_; }
  const std::shared_ptr<platform::ui::Button>& replyBtn() const { return replyBtn_; }
  const std::shared_ptr<platform::ui::Button>& createBtn() const { return createBtn_; }
  const std::shared_ptr<platform::ui::Button>& dislikeBtn() const { return dislikeBtn_; }

 private:
  void setupViews();
  void updateDislikeButton();
  bool isOwnPost() const;
  void dismissThen(std::function<void()> then);
  // The close route's report, once no dislike is on its way.
  void reportClose();

  KWScreenContext context_;
  double buttonHorizontalSpace_;
  std::shared_ptr<platform::ui::View> dialogView_;
  std::shared_ptr<platform::ui::Button> replyBtn_;
  std::shared_ptr<platform::ui::Button> createBtn_;
  std::shared_ptr<platform::ui::Button> dislikeBtn_;
  KWJSBridgeForumV2PostActionAlert request_;
  std::optional<bool> originalDislikeState_;
  std::optional<bool> confirmedDislikeState_;
  rx::HotSignal<PostActionsResult>::Pipe didFinish_;
  std::shared_ptr<platform::ui::TapGestureRecognizer> tap_;
  int dislikesOnTheWay_ = 0;
  bool closing_ = false;
  bool reported_ = false;
  // Holds the dismissed dialog until a dislike on its way has been answered.
  std::shared_ptr<ForumV2PostActionsViewController> keepUntilReported_;
  // The outcome went to a composer or an editor: they end `didFinish`.
  bool handedOver_ = false;
  std::vector<platform::Subscription> actions_;
};

}  // namespace tolvan
