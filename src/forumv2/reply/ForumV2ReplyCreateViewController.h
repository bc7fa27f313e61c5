#pragma once
// The light modal screen in which the user answers one post of a Forum V2
// thread: over a dim, the reply input view rises with the keyboard from the
// bottom edge, sits on top of the keyboard and drops back to the bottom edge
// when the keyboard goes. A send makes the reply through the forum manager
// under the loading indicator; the reply's id, or the failure (then an alert
// with the error's text over the front-most screen once this one is gone),
// is `didFinish`'s one outcome. A tap on the dim before sending cancels
// (`CommonErrors.userCancelled`); once the reply is on its way the dim no
// longer cancels, so the caller always hears what became of the reply.
// A send with neither text nor template sends nothing. `didFinish`
// completes after its outcome, at the latest when the screen is released.

#include <cstdint>
#include <memory>
#include <optional>

#include "comments/KWCommentRequestParams.h"
#include "forumv2/ForumV2Payloads.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/ViewControllerTransitioning.h"
#include "rx/HotSignal.h"
#include "ui/screens/KWViewController.h"
#include "ui/views/KWFromBottomAnimator.h"
#include "ui/views/KWTransformTransitioning.h"
#include "web/bridge/KWJSBridgePost.h"

namespace platform {
class Notification;
}
namespace platform::ui {
class TapGestureRecognizer;
}

namespace tolvan {

class ForumV2ReplyInputView;

class ForumV2ReplyCreateViewController : public KWViewController,
                                         public KWTransformTransitioning<KWFromBottomAnimator> {
 public:
  static constexpr double kDimAlpha = 0.35;
  static constexpr const char* kDimID = "ForumV2ReplyCreate.dim";

  static std::shared_ptr<ForumV2ReplyCreateViewController> create(KWScreenContext context,
                                                                  KWJSBridgePost post, uint64_t threadID,
                                                                  uint64_t forumID);
  // For KWViewController::make; use create().
  ForumV2ReplyCreateViewController(KWScreenContext context, KWJSBridgePost post, uint64_t threadID,
                                   uint64_t forumID);
  ~ForumV2ReplyCreateViewController() override;
  std::string className() const override { return "ForumV2ReplyCreateViewController"; }

  rx::HotSignal<ForumV2ReplyCreateResponse> didFinish() const { return didFinish_.output; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidLayoutSubviews() override;
  // Keeps the dim behind the input view whatever the theme's screen colour.
  void configureTheme() override;
  // The dim's tap: a cancel unless a reply is on its way.
  void didTapView();
  // The input view's completion.
  void send(const std::optional<KWCommentCreateParams>& params);

  // The reply as it goes out: the template, else the text, with the mentioned
  // users as tag attachments in their keys' string order; any scope that is
  // not a user sends the reply without attachments.
  static ForumV2ReplyPayload makeReplyPayload(const KWCommentCreateParams& params);

  double keyboardHeight() const { return keyboardHeight_; }
  bool isSending() const { return sending_; }
  const KWJSBridgePost& post() const { return post_; }
  uint64_t forumID() const { return forumID_; }
  uint64_t threadID() const { return threadID_; }
  const std::shared_ptr<ForumV2ReplyInputView>& replyInputView() const { return replyInputView_; }
  const std::shared_ptr<platform::ui::View>& viewContainer();

 private:
  void keyboardChanged(const platform::Notification& n, bool shown);
  void placeInputView();
  void finished(const std::optional<platform::Error>& error);

  KWScreenContext context_;
  double keyboardHeight_ = 0;
  KWJSBridgePost post_;
  uint64_t forumID_;
  uint64_t threadID_;
  std::shared_ptr<ForumV2ReplyInputView> replyInputView_;
  std::shared_ptr<platform::ui::View> viewContainer_;
  rx::HotSignal<ForumV2ReplyCreateResponse>::Pipe didFinish_;
  std::shared_ptr<platform::ui::TapGestureRecognizer> tap_;
  bool sending_ = false;
  bool placed_ = false;
  platform::Subscription request_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
