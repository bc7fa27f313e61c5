/*
 * Runs a modal reply screen from presentation to its reported outcome. The input view is parked
 * below the bottom edge at load, takes focus on appearance, and is then moved by the keyboard
 * notifications this focus brings. Its completion leads into `send`, which starts the request; the
 * answer goes to `didFinish_` first and then to `finished`, which dismisses the screen and shows
 * an error, if there is one. `sending_` ties these paths together: while it is set, taps on the
 * dim and further sends are ignored.
 */
#include "forumv2/reply/ForumV2ReplyCreateViewController.h"

#include <nlohmann/json.hpp>

#include "comments/KWCommentTemplateScope.h"
#include "forumv2/ForumProfileWebService.h"
#include "forumv2/ForumV2Manager.h"
#include "forumv2/editor/screen/ForumV2EditorServices.h"
#include "forumv2/reply/ForumV2ReplyInputView.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/UiNotifications.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWFromBottomAnimator.h"
#include "ui/views/ViewHud.h"
#include "util/KWErrorUtility.h"
#include "webapi/CommonWebResponses.h"

namespace tolvan {

using platform::ui::Color;

std::shared_ptr<ForumV2ReplyCreateViewController> ForumV2ReplyCreateViewController::create(
    KWScreenContext context, KWJSBridgePost post, uint64_t threadID, uint64_t forumID) {
  auto screen = KWViewController::make<ForumV2ReplyCreateViewController>(std::move(context), std::move(post),
                                                                         threadID, forumID);
  // Wired here and not in the constructor: both the delegate and the weak pointer need a
  // shared_ptr owning the screen, and during construction there is none yet.
  screen->setTransitioningDelegate(screen);
  std::weak_ptr<ForumV2ReplyCreateViewController> weak = screen;
  // The screen owns the input view, which stores this closure, so a strong capture would be a
  // cycle that keeps both alive.
  screen->replyInputView_->setCompletion([weak](const std::optional<KWCommentCreateParams>& params) {
    if (auto self = weak.lock()) self->send(params);
  });
  return screen;
}

ForumV2ReplyCreateViewController::ForumV2ReplyCreateViewController(KWScreenContext context,
                                                                   KWJSBridgePost post, uint64_t threadID,
                                                                   uint64_t forumID)
    : context_(std::move(context)),
      post_(std::move(post)),
      forumID_(forumID),
      threadID_(threadID),
      didFinish_(rx::HotSignal<ForumV2ReplyCreateResponse>::pipe()) {
  // Reads the members, not the parameters of nearly the same name, which have been moved from by
  // now.
  replyInputView_ = ForumV2ReplyInputView::create(context_, post_);
  setModalPresentationStyle(platform::ui::ModalPresentationStyle::Custom);
}

ForumV2ReplyCreateViewController::~ForumV2ReplyCreateViewController() {
  // Ends the signal for a screen released without a send or a cancel, so its observers are not
  // left waiting.
  didFinish_.input.sendCompleted();
}

const std::shared_ptr<platform::ui::View>& ForumV2ReplyCreateViewController::viewContainer() {
  // Built on first use, since this public getter may be called before the view loads.
  // `viewDidLoad` goes through it once; the layout code then uses the member directly and relies
  // on that.
  if (!viewContainer_) {
    viewContainer_ = std::make_shared<platform::ui::View>();
    viewContainer_->setBackgroundColor(Color::clear());
  }
  return viewContainer_;
}

void ForumV2ReplyCreateViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  auto root = view();
  root->setBackgroundColor(Color::white(0, kDimAlpha));
  root->setAccessibilityIdentifier(kDimID);
  root->addSubview(viewContainer());
  viewContainer_->addSubview(replyInputView_);
  // The transition gets the container, not the root: the dim is the root's own background and so
  // stays out of what is transformed.
  animator()->setTransformView(viewContainer_);
  animator()->setAnimation(KWFromBottomAnimator::Animation::Linear);
  viewContainer_->setFrame(root->bounds());
  // Just below the bottom edge until the keyboard says where it goes.
  replyInputView_->setFrame(
      {0, root->bounds().maxY(), root->bounds().width(), ForumV2ReplyInputView::requiredHeight()});
  root->setNeedsLayout();
  root->layoutIfNeeded();

  auto weak = platform::weakSelf(this);
  tap_ = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap_->addAction([weak](platform::ui::GestureRecognizer& g) {
    auto self = weak.lock();
    if (self && g.state() == platform::ui::GestureRecognizer::Recognized) self->didTapView();
  });
  root->addGestureRecognizer(tap_);

  auto& center = platform::NotificationCenter::defaultCenter();
  lifetime_.add(center
                    .addObserverForName(platform::ui::kKeyboardWillShowNotification, nullptr,
                                        [weak](const platform::Notification& n) {
                                          if (auto self = weak.lock()) self->keyboardChanged(n, true);
                                        })
                    .release());
  lifetime_.add(center
                    .addObserverForName(platform::ui::kKeyboardWillHideNotification, nullptr,
                                        [weak](const platform::Notification& n) {
                                          if (auto self = weak.lock()) self->keyboardChanged(n, false);
                                        })
                    .release());
}

void ForumV2ReplyCreateViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  auto root = view();
  viewContainer_->setFrame(root->bounds());
  auto frame = replyInputView_->frame();
  frame.size.width = root->bounds().width();
  frame.size.height = ForumV2ReplyInputView::requiredHeight();
  // Until the keyboard has placed the view once, each layout pass parks it below the edge again,
  // at y = 667 in a root 667 high. After that y is left alone, so a layout pass does not undo the
  // keyboard's placement.
  if (!placed_) frame.origin.y = root->bounds().maxY();
  replyInputView_->setFrame(frame);
}

void ForumV2ReplyCreateViewController::configureTheme() {
  KWViewController::configureTheme();
  // Comes after the base call so that the dim has the last word on the background. A theme change
  // before loading needs nothing here, as `viewDidLoad` sets the same colour.
  if (isViewLoaded()) view()->setBackgroundColor(Color::white(0, kDimAlpha));
}

void ForumV2ReplyCreateViewController::viewDidAppear(bool animated) {
  KWViewController::viewDidAppear(animated);
  // The keyboard observers are in place since `viewDidLoad`, so the notification that follows this
  // focus request is caught and lifts the view into sight.
  replyInputView_->becomeFirstResponder();
}

void ForumV2ReplyCreateViewController::placeInputView() {
  auto root = view();
  auto frame = replyInputView_->frame();
  // With a root 667 high, a keyboard of 260 and a view of 204, y is 667 - 260 - 204 = 203. With
  // the keyboard gone it is 463, flush with the bottom edge.
  frame.origin.y = root->bounds().maxY() - keyboardHeight_ - frame.height();
  replyInputView_->setFrame(frame);
  placed_ = true;
}

void ForumV2ReplyCreateViewController::keyboardChanged(const platform::Notification& n, bool shown) {
  // Keyboard notifications are not specific to this screen; only those that arrive while its own
  // bar has focus may move the view.
  if (!replyInputView_->isFirstResponder()) return;
  auto info = platform::ui::KeyboardInfo::from(n.userInfo());
  // Groups as `(shown && info) ? height : 0`, so a hide counts as zero even when its end frame
  // still has a height.
  keyboardHeight_ = shown && info ? info->endFrame.height() : 0;
  auto weak = platform::weakSelf(this);
  // Borrows the keyboard's duration and curve so that both move together; without keyboard info
  // the duration is 0.
  platform::ui::View::animate(
      info ? info->duration : 0,
      [weak] {
        if (auto self = weak.lock()) self->placeInputView();
      },
      {}, 0, info ? info->curve : 0);
}

void ForumV2ReplyCreateViewController::didTapView() {
  // A reply on its way may yet be made: the caller waits for its outcome.
  if (sending_) return;
  // Does not go through `finished`, which would raise an alert for the error: a cancel closes the
  // screen silently.
  didFinish_.input.sendFailed(makeError(CommonErrors::userCancelled));
  if (auto* presenter = presentingViewController()) presenter->dismissViewController(true, {});
}

ForumV2ReplyPayload ForumV2ReplyCreateViewController::makeReplyPayload(const KWCommentCreateParams& params) {
  ForumV2ReplyPayload payload;
  // A template that is set wins over the plain text, even when it is empty.
  payload.content = params.contentTemplate ? *params.contentTemplate : params.content;
  std::vector<ForumV2Attachment> attachments;
  // The scopes are keyed in string order ("1" < "10" < "2"), the order of the
  // placeholders as the composer numbered them.
  for (const auto& [key, scope] : params.scopes) {
    auto* user = dynamic_cast<const KWCommentTemplateUser*>(scope.get());
    if (!user) {
      // All or nothing: with a user under "1" and another kind of scope under "2", the user
      // already collected is dropped too. The content still goes out unchanged.
      attachments.clear();
      break;
    }
    attachments.push_back(ForumV2Attachment::tag({user->userID, user->displayName}));
  }
  payload.attachments = ForumV2AttachmentList(std::move(attachments));
  return payload;
}

void ForumV2ReplyCreateViewController::send(const std::optional<KWCommentCreateParams>& params) {
  if (!params || sending_) return;
  // Nothing to say: nothing is sent and no indicator is left behind.
  if (!params->contentTemplate && params->content.empty()) return;
  auto hub = context_.lockHub();
  auto manager = hub ? hub->manager<ForumV2Manager>() : nullptr;
  // No hub or no manager ends the screen like a failed request: the observer gets the error, then
  // the screen closes and the alert follows.
  if (!manager) {
    const auto error = KWErrorUtility::wrongSessionError();
    didFinish_.input.sendFailed(error);
    finished(error);
    return;
  }
  // Set before the request starts, so that an answer delivered during `start` itself finds the
  // flag and the indicator in place for `finished` to clear.
  sending_ = true;
  hudShowLoadingInView(*view());
  auto weak = platform::weakSelf(this);
  // The callbacks hold their own copy of the input, so reporting the outcome does not depend on
  // locking the screen.
  auto input = didFinish_.input;
  request_ = manager->createReply(forumID_, threadID_, post_.postID, makeReplyPayload(*params))
                 .start({[input, weak](const ForumV2ReplyCreateResponse& reply) {
                           // Must precede `finished`: the dismissal there can release the screen,
                           // whose destructor completes the signal, and a value sent after that
                           // would come too late.
                           input.sendValue(reply);
                           if (auto self = weak.lock()) self->finished(std::nullopt);
                         },
                         [input, weak](const platform::Error& error) {
                           input.sendFailed(error);
                           if (auto self = weak.lock()) self->finished(error);
                         },
                         [input] { input.sendCompleted(); }, [input] { input.sendInterrupted(); }});
}

void ForumV2ReplyCreateViewController::finished(const std::optional<platform::Error>& error) {
  sending_ = false;
  if (isViewLoaded()) hudHideInView(*view());
  auto services = context_.port<ForumV2EditorServices>();
  std::function<void()> afterDismissal;
  if (error) {
    const std::string message = errorUIMessage(*error);
    // Captures the services and the text by value, as the screen may be gone when this runs. The
    // front-most screen is looked up only then; asked for now, it could still be this one, which
    // is about to go.
    afterDismissal = [services, message] {
      auto* front = services ? services->frontMostPresentedViewController() : nullptr;
      if (front) front->presentViewController(KWAlertViewController::alertWithMessage(message), true);
    };
  }
  // Without a presenter there is no dismissal to wait for, so the alert is shown at once. After a
  // success `afterDismissal` is empty, hence the check before calling it.
  if (auto* presenter = presentingViewController())
    presenter->dismissViewController(true, afterDismissal);
  else if (afterDismissal)
    afterDismissal();
}

}  // namespace tolvan
