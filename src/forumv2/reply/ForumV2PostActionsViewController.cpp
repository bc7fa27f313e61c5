/*
 * Shows a small dialog with reply, create and, when the request has a post, dislike buttons, and
 * reports one outcome through didFinish_. Reply and create close the dialog first and then connect
 * the composer's or editor's events to didFinish_. Dislikes are sent while the dialog stays open
 * and are reported when a tap outside closes it. closing_ lets only the first closing action
 * through, and dislikesOnTheWay_ delays the report until pending dislike requests have ended.
 */
#include "forumv2/reply/ForumV2PostActionsViewController.h"

#include <algorithm>
#include <string>

#include "forumv2/ForumV2Manager.h"
#include "forumv2/editor/screen/ForumV2EditorServices.h"
#include "forumv2/editor/screen/KWForumV2EditorNavigation.h"
#include "forumv2/reply/ForumV2ReplyCreateViewController.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeForum.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWButtonAdditions.h"
#include "ui/views/KWTransformAnimator.h"
#include "webapi/CommonWebResponses.h"

namespace tolvan {

using platform::ui::Button;
using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::Size;

namespace {

// Template mode makes the image take the tint colour that the theme code sets. A missing asset
// gives null, which actionButtonSize counts as an empty image.
std::shared_ptr<platform::ui::Image> templateImage(const char* name) {
  auto image = platform::ui::ImageAssets::shared().named(name);
  return image ? image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate) : nullptr;
}

// The icon above the title: as wide as the wider, as high as both and the gap.
Size actionButtonSize(const Button& button) {
  const auto image = button.currentImage();
  const Size imageSize = image ? image->size() : Size{};
  // The huge limits leave the title unconstrained, so this is its natural size. With a 24 by 24
  // icon and a 40 by 17 title the button becomes 40 wide and 41 plus the spacing high.
  const Size titleSize = button.titleLabel()->sizeThatFits({1e6, 1e6});
  return {std::max(imageSize.width, titleSize.width),
          imageSize.height + ForumV2PostActionsViewController::kButtonContentSpacingY + titleSize.height};
}

}  // namespace

std::shared_ptr<ForumV2PostActionsViewController> ForumV2PostActionsViewController::create(
    KWScreenContext context, KWJSBridgeForumV2PostActionAlert request) {
  auto dialog =
      KWViewController::make<ForumV2PostActionsViewController>(std::move(context), std::move(request));
  // Done here and not in the constructor, because the dialog is its own transitioning delegate and
  // needs a shared pointer to itself, which exists only after construction.
  dialog->setTransitioningDelegate(dialog);
  return dialog;
}

ForumV2PostActionsViewController::ForumV2PostActionsViewController(KWScreenContext context,
                                                                   KWJSBridgeForumV2PostActionAlert request)
    : context_(std::move(context)),
      buttonHorizontalSpace_(kButtonSpaceRatio * platform::ui::Screen::main().bounds().width()),
      dialogView_(std::make_shared<platform::ui::View>()),
      replyBtn_(Button::make()),
      createBtn_(Button::make()),
      dislikeBtn_(Button::make()),
      request_(std::move(request)),
      didFinish_(rx::HotSignal<PostActionsResult>::pipe()) {
  if (request_.post) originalDislikeState_ = request_.post->disliked;
  // Both states start equal, and both are empty without a post. Only an answer from the forum
  // changes the confirmed one, so comparing the two at closing tells whether anything really
  // changed.
  confirmedDislikeState_ = originalDislikeState_;
  setModalPresentationStyle(platform::ui::ModalPresentationStyle::Custom);
}

ForumV2PostActionsViewController::~ForumV2PostActionsViewController() {
  // A dialog that goes without an outcome of its own or of a child ends
  // empty, so its caller is not left waiting.
  if (!handedOver_) didFinish_.input.sendCompleted();
}

// False without a post or without a hub, so in those cases ownership never disables the dislike
// button.
bool ForumV2PostActionsViewController::isOwnPost() const {
  auto hub = context_.lockHub();
  return request_.post && hub && request_.post->uid == hub->currentUserID();
}

void ForumV2PostActionsViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  setupViews();
  configureTheme();
}

void ForumV2PostActionsViewController::setupViews() {
  auto root = view();
  // The animator transforms the dialog box only, not the root view that carries the dim.
  animator()->setTransformView(dialogView_);
  root->setBackgroundColor(Color::white(0, kDimAlpha));
  const auto font = KWTheme::fontOfSize(14);
  // Fonts are set before any layout, because the button sizes are measured from their titles.
  for (const auto& button : {replyBtn_, createBtn_, dislikeBtn_}) button->titleLabel()->setFont(font);
  dialogView_->setBackgroundColor(Color::white(1, 1));
  dialogView_->layer()->setCornerRadius(kDialogCornerRad);
  dialogView_->setAccessibilityIdentifier(kDialogID);
  root->addSubview(dialogView_);

  auto weak = platform::weakSelf(this);
  auto action = [&](const std::shared_ptr<Button>& button, void (ForumV2PostActionsViewController::*f)()) {
    // The returned subscriptions are collected in actions_ so that they last as long as the
    // dialog. The closures hold the dialog weakly, otherwise it would own itself through its
    // buttons.
    actions_.push_back(button->addAction(platform::ui::ControlEventTouchUpInside, [weak, f](auto&&...) {
      if (auto self = weak.lock()) ((*self).*f)();
    }));
  };
  replyBtn_->setImage(templateImage("forum_popup_nav_ic_comment"));
  replyBtn_->setTitle(kwPhraseOf(context_, "ky_create_reply"));
  replyBtn_->setAccessibilityIdentifier(kReplyButtonID);
  action(replyBtn_, &ForumV2PostActionsViewController::didClickReply);
  setImagePosition(*replyBtn_, KWImagePositionTop, kButtonContentSpacingY);
  dialogView_->addSubview(replyBtn_);

  createBtn_->setImage(templateImage("forum_popup_nav_ic_reply"));
  createBtn_->setTitle(kwPhraseOf(context_, "ky_create_post"));
  createBtn_->setAccessibilityIdentifier(kCreateButtonID);
  action(createBtn_, &ForumV2PostActionsViewController::didClickCreate);
  setImagePosition(*createBtn_, KWImagePositionTop, kButtonContentSpacingY);
  dialogView_->addSubview(createBtn_);

  // Without a post the dislike button is never added to the dialog, and the layout leaves it out
  // as well.
  if (request_.post) {
    dislikeBtn_->setAccessibilityIdentifier(kDislikeButtonID);
    action(dislikeBtn_, &ForumV2PostActionsViewController::didClickDislike);
    dialogView_->addSubview(dislikeBtn_);
    updateDislikeButton();
    // One's own post cannot be disliked.
    if (isOwnPost()) dislikeBtn_->setEnabled(false);
  }

  tap_ = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap_->addAction([weak](platform::ui::GestureRecognizer& g) {
    auto self = weak.lock();
    if (self && g.state() == platform::ui::GestureRecognizer::Recognized) self->didTapView();
  });
  // The recognizer sits on the root view and so covers the dialog too;
  // gestureRecognizerShouldBegin, asked through this delegate, keeps taps on the dialog from
  // closing it.
  tap_->setDelegate(weak.lock());
  root->addGestureRecognizer(tap_);
}

void ForumV2PostActionsViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const Rect b = view()->bounds();
  const double gap = buttonHorizontalSpace_;
  // Left to right: create, reply, dislike (with a post), a gap before, between and after.
  std::vector<std::shared_ptr<Button>> row = {createBtn_, replyBtn_};
  if (request_.post) row.push_back(dislikeBtn_);
  // The dialog's width follows from its buttons. With a gap of 30 and widths 40, 40 and 50 it is
  // 30 + 70 + 70 + 80 = 250, and the buttons start at x = 30, 100 and 170. The height is that
  // width times kDialogRatioHW.
  double width = gap;
  std::vector<Size> sizes;
  for (const auto& button : row) {
    sizes.push_back(actionButtonSize(*button));
    width += sizes.back().width + gap;
  }
  const double height = width * kDialogRatioHW;
  // Bounds and centre are set instead of the frame because the animator may have a transform on
  // this view, and a frame depends on the transform.
  dialogView_->setBounds({0, 0, width, height});
  dialogView_->setCenter({b.midX(), b.midY()});
  double x = gap;
  for (size_t i = 0; i < row.size(); ++i) {
    row[i]->setFrame({x, (height - sizes[i].height) / 2, sizes[i].width, sizes[i].height});
    // Applied again after the frame is set, since the icon and title are arranged within the
    // button's current size.
    setImagePosition(*row[i], KWImagePositionTop, kButtonContentSpacingY);
    x += sizes[i].width + gap;
  }
}

void ForumV2PostActionsViewController::configureTheme() {
  KWViewController::configureTheme();
  auto theme = kwAppThemeOf(context_);
  if (!theme || !isViewLoaded()) return;
  // The dim behind the dialog, whatever the theme's screen colour.
  view()->setBackgroundColor(Color::white(0, kDimAlpha));
  const auto& forum = *theme->forum();
  dialogView_->setBackgroundColor(forum.colorPostActionsDialog());
  for (const auto& button : {replyBtn_, createBtn_}) {
    button->setTitleColor(forum.colorPostActionsText());
    button->imageView()->setTintColor(forum.colorPostActionsIconNormalTint());
  }
  if (request_.post) updateDislikeButton();
}

// Draws the button from request_.post, so callers change the post first and then call this.
// Without a theme only the title is updated.
void ForumV2PostActionsViewController::updateDislikeButton() {
  if (!request_.post) return;
  auto theme = kwAppThemeOf(context_);
  const auto& post = *request_.post;
  // A count below one shows the word, a higher one the number itself: 0 gives the phrase, 3 gives
  // "3".
  dislikeBtn_->setTitle(post.dislikeCount < 1 ? kwPhraseOf(context_, "ky_dislike")
                                              : std::to_string(post.dislikeCount));
  if (theme) {
    const auto& forum = *theme->forum();
    if (post.disliked) {
      dislikeBtn_->setTitleColor(forum.colorPostActionsIconDislikedTint());
      dislikeBtn_->setImage(forum.dislikedIcon());
    } else {
      dislikeBtn_->setTitleColor(forum.colorPostActionsText());
      dislikeBtn_->setImage(templateImage("forum_popup_nav_ic_unlike_n"));
      dislikeBtn_->imageView()->setTintColor(forum.colorPostActionsIconNormalTint());
    }
    // Runs after the branches above so that the disabled tint replaces the one they may have set.
    if (isOwnPost()) {
      dislikeBtn_->setTitleColor(forum.colorPostActionsDisable(), platform::ui::ControlStateDisabled);
      dislikeBtn_->imageView()->setTintColor(forum.colorPostActionsDisable());
    }
  }
  setImagePosition(*dislikeBtn_, KWImagePositionTop, kButtonContentSpacingY);
  // The new title may be wider or narrower than the old one, and the dialog's width depends on it.
  if (isViewLoaded()) view()->setNeedsLayout();
}

// Runs then after the dismissal has finished, or at once when nothing presents the dialog. Callers
// must therefore be ready for it to run before this method returns.
void ForumV2PostActionsViewController::dismissThen(std::function<void()> then) {
  if (auto* presenter = presentingViewController()) {
    presenter->dismissViewController(true, std::move(then));
  } else if (then) {
    then();
  }
}

void ForumV2PostActionsViewController::didClickReply() {
  if (closing_) return;
  closing_ = true;
  // A strong reference, because the presenter lets go of the dialog on dismissal while the closure
  // still needs its request and didFinish_.
  auto self = platform::weakSelf(this).lock();
  dismissThen([self] {
    const auto& r = self->request_;
    if (!r.post || !r.threadID || !r.forumID) {
      self->didFinish_.input.sendFailed(makeError(CommonErrors::invalidParams));
      return;
    }
    auto composer =
        ForumV2ReplyCreateViewController::create(self->context_, *r.post, *r.threadID, *r.forumID);
    // From here the composer's events decide the outcome. Without this flag the destructor would
    // complete didFinish_ as soon as the dialog is released, before the user has written anything.
    self->handedOver_ = true;
    // The callbacks copy the input and the dislike state instead of the dialog, so the dialog can
    // go while the composer is open.
    auto input = self->didFinish_.input;
    // The state the forum has confirmed by now, not the one on the button, so a dislike still
    // waiting for its answer is not counted.
    const auto disliked = self->confirmedDislikeState_;
    composer->didFinish()
        .observe({[input, disliked](const ForumV2ReplyCreateResponse& reply) {
                    PostActionsResult result;
                    result.type = PostActions::createdReply;
                    result.disliked = disliked;
                    result.reply = reply;
                    input.sendValue(result);
                  },
                  [input](const platform::Error& e) { input.sendFailed(e); },
                  [input] { input.sendCompleted(); }, [input] { input.sendInterrupted(); }})
        .detach();
    auto services = self->context_.port<ForumV2EditorServices>();
    auto* nav = services ? services->frontMostNavigationController() : nullptr;
    // Presenting needs a navigation controller; without one the composer would never appear or
    // finish, so the caller gets an error instead.
    if (!nav) {
      input.sendFailed(makeError(CommonErrors::unexpectedNil));
      return;
    }
    nav->presentViewController(composer, true);
  });
}

void ForumV2PostActionsViewController::didClickCreate() {
  if (closing_) return;
  closing_ = true;
  auto self = platform::weakSelf(this).lock();
  dismissThen([self] {
    const auto& r = self->request_;
    // Checked only after the dismissal, so a request without its IDs still closes the dialog and
    // then fails. A post is not required here, unlike for a reply.
    if (!r.forumID || !r.threadID) {
      self->didFinish_.input.sendFailed(makeError(CommonErrors::invalidParams));
      return;
    }
    auto editors = self->context_.port<KWForumV2EditorNavigation>();
    rx::Signal<KWDiscoverJSBridgeCreatePostResponse> editor;
    if (!editors) {
      // A missing editor port becomes a signal that fails, so the subscription below passes this
      // error on like any other.
      editor =
          rx::Signal<KWDiscoverJSBridgeCreatePostResponse>::error(makeError(CommonErrors::unexpectedNil));
    } else if (r.post) {
      // With a post the new one quotes it; without one the bridge request carries just the forum
      // and the thread.
      editor = editors->navigateToForumV2PostCreateQuotingPost(*r.forumID, *r.threadID, *r.post);
    } else {
      KWJSBridgeForumV2CreatePost create;
      create.forumID = r.forumID;
      create.threadID = r.threadID;
      editor = editors->navigateToForumV2PostCreateWithBridgeRequest(create);
    }
    self->handedOver_ = true;
    auto input = self->didFinish_.input;
    // Without a post there was nothing to dislike, so the result leaves the state empty.
    const auto disliked = r.post ? self->confirmedDislikeState_ : std::nullopt;
    // The editor closes on its first post (the entry point pops it); the
    // flow runs on by itself once the dialog has gone.
    editor
        .subscribe(
            [input, disliked](const KWDiscoverJSBridgeCreatePostResponse& created) {
              PostActionsResult result;
              result.type = PostActions::createdPost;
              result.disliked = disliked;
              result.post = ForumV2PostCreateResponse{created.postID, created.floor};
              input.sendValue(result);
            },
            [input](const platform::Error& e) { input.sendFailed(e); }, [input] { input.sendCompleted(); })
        .detach();
  });
}

void ForumV2PostActionsViewController::didClickDislike() {
  // Own posts are refused here as well, so the rule does not rest on the disabled button alone.
  if (!request_.post || closing_ || isOwnPost()) return;
  if (!request_.forumID || !request_.threadID) return;
  auto hub = context_.lockHub();
  auto manager = hub ? hub->manager<ForumV2Manager>() : nullptr;
  if (!manager) return;
  auto& post = *request_.post;
  // Taken before the toggle: it is the state this tap asks for, and the callbacks compare against
  // it.
  const bool add = !post.disliked;
  // Shown at once; undone below when the forum refuses it.
  post.toggleDislike();
  // Counts requests without a final event. The value callback does not lower it; failure,
  // completion and interruption do, each being the end of its request. The one that brings it to
  // zero after closing began sends the report.
  ++dislikesOnTheWay_;
  auto weak = platform::weakSelf(this);
  manager
      ->requestEmotionalAction(*request_.forumID, *request_.threadID, post.postID, EmotionalAction::dislike,
                               add)
      .start({[weak, add](const auto&) {
                if (auto self = weak.lock()) self->confirmedDislikeState_ = add;
              },
              [weak, add](const platform::Error&) {
                auto self = weak.lock();
                if (!self) return;
                // Undone only while the post still shows what this request asked for. If a first
                // tap asks for true and a second for false before the first is refused, the flag
                // is already false and stays as it is.
                if (self->request_.post->disliked == add) {
                  self->request_.post->toggleDislike();
                  self->updateDislikeButton();
                }
                if (--self->dislikesOnTheWay_ == 0 && self->closing_) self->reportClose();
              },
              [weak] {
                auto self = weak.lock();
                if (self && --self->dislikesOnTheWay_ == 0 && self->closing_) self->reportClose();
              },
              [weak] {
                auto self = weak.lock();
                if (self && --self->dislikesOnTheWay_ == 0 && self->closing_) self->reportClose();
              }})
      .detach();
  // The button is redrawn from the toggled post when this animation ends. The closures hold the
  // icon itself, so its scale is put back even if the dialog has gone by then.
  auto icon = dislikeBtn_->imageView();
  platform::ui::View::animate(
      kDislikeAnimation,
      [icon] { icon->setTransform(platform::ui::AffineTransform::scale(kDislikeScale, kDislikeScale)); },
      [weak, icon](bool) {
        icon->setTransform(platform::ui::AffineTransform::identity());
        if (auto self = weak.lock()) self->updateDislikeButton();
      });
}

void ForumV2PostActionsViewController::didTapView() {
  if (closing_) return;
  closing_ = true;
  // The dialog is held until the report is out (a dislike may still be answered).
  auto self = platform::weakSelf(this).lock();
  // After the dismissal the report goes out only if no dislike is pending; otherwise the last
  // request to end sends it.
  dismissThen([self] {
    if (self->dislikesOnTheWay_ == 0) self->reportClose();
  });
  // The dialog deliberately holds itself here, because the request callbacks have only weak
  // references and would find nothing to report through. reportClose breaks this cycle.
  if (dislikesOnTheWay_ > 0) keepUntilReported_ = self;
}

void ForumV2PostActionsViewController::reportClose() {
  // Two paths can arrive here: the last answer may come while the dialog is still being dismissed,
  // and the dismissal then finds no request pending and calls again. Only the first call reports.
  if (reported_) return;
  reported_ = true;
  // From false to a confirmed true, the caller gets a disliked result carrying true. A dislike
  // that was added and taken back, both confirmed, ends equal to the start and counts as
  // cancelled.
  if (originalDislikeState_ != confirmedDislikeState_) {
    PostActionsResult result;
    result.type = PostActions::disliked;
    result.disliked = confirmedDislikeState_;
    didFinish_.input.sendValue(result);
    didFinish_.input.sendCompleted();
  } else {
    didFinish_.input.sendFailed(makeError(CommonErrors::userCancelled));
  }
  // Comes last, since it ends the dialog's hold on itself.
  keepUntilReported_.reset();
}

bool ForumV2PostActionsViewController::gestureRecognizerShouldBegin(
    platform::ui::GestureRecognizer& recognizer) {
  // Other recognizers are not restricted. The dialog is a direct subview of the root view, so its
  // frame and the tap's location are in the same coordinates.
  if (&recognizer != tap_.get()) return true;
  return !dialogView_->frame().contains(recognizer.locationInView(view().get()));
}

}  // namespace tolvan
