/*
 * Shows a comment bar with two faces, a resting row with a fake input box and buttons, and a real
 * composer; inputState_ picks the one that is visible, and the delegate is asked for a new frame
 * after each switch. Moving to another object goes through setThreadID, which renews
 * objectGeneration_ and objectLifetime_ so that late answers for the former object are turned
 * away. Stats and favourite status are shown from the cache first and then refreshed. Sending is
 * tied to the bar's own lifetime_ instead. The comment sheet is made on demand and follows state_,
 * apart from inputState_.
 */
#include "comments/compose/KWCommentEntryBar.h"

#include "ui/KWScreenLooks.h"

#include <algorithm>

#include "comments/KWCommentManager.h"
#include "comments/KWCommentObjectID.h"
#include "comments/KWCommentUpdates.h"
#include "comments/compose/KWCommentErrorAlert.h"
#include "comments/compose/KWCommentToggleButton.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/UiNotifications.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeInput.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWScale.h"
#include "ui/views/ViewHud.h"
#include "util/PhraseLookup.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::ImageRenderingMode;

namespace {

// Visible buttons per mode: comment, favourite, share.
struct ModeButtons {
  // Flags for one mode; layoutSubviews uses them both to hide a button and to give it zero width.
  bool comment, favourite, share;
};
// Mode 3 is also what mode 0 turns into when there is no forum. Mode 2 leaves the input box alone
// in the row, and an unknown mode falls back to share only.
ModeButtons buttonsOf(uint32_t mode) {
  switch (mode) {
    case 0:
      return {true, true, true};
    case 1:
      return {false, true, true};
    case 2:
      return {false, false, false};
    case 3:
      return {true, false, true};
    default:
      return {false, false, true};
  }
}

// Gives null when there is no asset of that name, so users of the image have to cope with an empty
// one, as the icon layout does with its 14 by 14 fallback.
std::shared_ptr<platform::ui::Image> asset(const char* name, ImageRenderingMode mode) {
  auto image = platform::ui::ImageAssets::shared().named(name);
  return image ? image->withRenderingMode(mode) : nullptr;
}

}  // namespace

// Building is kept out of the constructor because weakSelf and sharedSelf need a shared_ptr that
// already owns the bar, and none does until make_shared returns.
std::shared_ptr<KWCommentEntryBar> KWCommentEntryBar::create(KWScreenContext context) {
  auto bar = std::make_shared<KWCommentEntryBar>(std::move(context));
  bar->build();
  return bar;
}

KWCommentEntryBar::KWCommentEntryBar(KWScreenContext context) : context_(std::move(context)) {
  services_ = context_.port<KWCommentComposeServices>();
}

// An open sheet is taken down with its bar. One that was made but is closed needs nothing.
KWCommentEntryBar::~KWCommentEntryBar() {
  if (sheet_ && state_ == 1) sheet_->dismiss();
}

// A hub that is already gone counts as signed out, so callers end up at the login screen instead
// of sending.
bool KWCommentEntryBar::signedIn() const {
  auto hub = context_.lockHub();
  return hub && hub->sessionType() == 1;
}

// Creates both faces, then themes and registers the bar. The handlers hold it weakly, since the
// bar owns the controls that own them and strong captures would keep it alive for good.
void KWCommentEntryBar::build() {
  auto weak = platform::weakSelf(this);
  // The composer starts without options; toggleCommentInputWithOpts hands them over before it is
  // shown.
  composer_ = KWCommentInputBar::create(context_, nullptr, weak);
  composer_->setHidden(true);
  addSubview(composer_);

  rest_ = std::make_shared<platform::ui::View>();
  addSubview(rest_);
  fakeBox_ = std::make_shared<platform::ui::Control>();
  fakeBox_->layer()->setBorderWidth(KWTheme::pixel());
  fakeBox_->layer()->setCornerRadius(2);
  fakeBox_->setClipsToBounds(true);
  fakeBox_->setAccessibilityIdentifier("KWCommentEntryBar.input");
  fakeBox_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didTapInputView();
  });
  rest_->addSubview(fakeBox_);
  msgInputIcon_ = std::make_shared<platform::ui::ImageView>();
  msgInputIcon_->setImage(asset("ic_input", ImageRenderingMode::AlwaysTemplate));
  msgInputIcon_->setBackgroundColor(Color::clear());
  msgInputIcon_->setUserInteractionEnabled(false);
  fakeBox_->addSubview(msgInputIcon_);
  fakePlaceholder_ = std::make_shared<platform::ui::Label>();
  fakePlaceholder_->setText(kwPhraseOf(this, KWCommentInputBar::kPlaceholderKey));
  fakePlaceholder_->setBackgroundColor(Color::clear());
  fakePlaceholder_->setFont(KWTheme::fontOfSizeFor320(13, 14, 14));
  fakePlaceholder_->setUserInteractionEnabled(false);
  fakeBox_->addSubview(fakePlaceholder_);

  commentButton_ = KWCommentToggleButton::create();
  commentButton_->setAccessibilityIdentifier("KWCommentEntryBar.comment");
  commentButton_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didTapComment();
  });
  rest_->addSubview(commentButton_);

  // The filled icon keeps its own colours, while the empty one is a template and takes the tint
  // set in configureTheme. Swapping the image is therefore enough to show the status.
  imgFavorite_ = asset("ic_favorites_p", ImageRenderingMode::AlwaysOriginal);
  imgNotFavorite_ = asset("ic_favorites", ImageRenderingMode::AlwaysTemplate);
  favoriteButton_ = std::make_shared<platform::ui::Button>();
  favoriteButton_->setImage(imgNotFavorite_);
  favoriteButton_->setAccessibilityIdentifier("KWCommentEntryBar.favourite");
  favoriteButton_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didTapFavourite();
  });
  rest_->addSubview(favoriteButton_);

  shareButton_ = std::make_shared<platform::ui::Button>();
  shareButton_->setImage(asset("ic_share", ImageRenderingMode::AlwaysTemplate));
  shareButton_->setAccessibilityIdentifier("KWCommentEntryBar.share");
  shareButton_->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didTapShare();
  });
  rest_->addSubview(shareButton_);

  divider_ = std::make_shared<platform::ui::View>();
  rest_->addSubview(divider_);
  setShareURL(std::nullopt);
  // Has to come after the views above are created, because configureTheme uses them without
  // checking for null.
  configureTheme();
  setNeedsLayout();
  kwRegisterThemeable(this, platform::sharedSelf(this));

  auto& center = platform::NotificationCenter::defaultCenter();
  lifetime_.add(center.addObserverForName(platform::ui::kKeyboardWillShowNotification, nullptr,
                                          [weak](const platform::Notification& n) {
                                            if (auto self = weak.lock()) self->keyboardWillShow(n);
                                          }));
  lifetime_.add(center.addObserverForName(platform::ui::kKeyboardWillHideNotification, nullptr,
                                          [weak](const platform::Notification& n) {
                                            if (auto self = weak.lock()) self->keyboardWillDisappear(n);
                                          }));
}

// --- configuring -------------------------------------------------------------------

void KWCommentEntryBar::updateWithCommentObjectID(const std::string& objectID,
                                                  std::optional<uint64_t> forumID, uint32_t type,
                                                  KWCommentPtr rootComment,
                                                  std::optional<std::string> shareURL, uint32_t mode) {
  // type_ and rootComment_ together decide later whether a send is a reply or a new comment, and
  // which draft it belongs to.
  type_ = type;
  rootComment_ = std::move(rootComment);
  setShareURL(std::move(shareURL));
  // A favourite is stored per forum, so mode 0 without a forum becomes 3 and loses that button.
  // Other modes are kept as given: mode 1 stays 1.
  mode_ = (!forumID && mode == 0) ? 3 : mode;
  // The thread comes before the forum: setForumID asks for the favourite status with
  // unboxedThreadID_, on the objectLifetime_ and generation that setThreadID has just renewed.
  setThreadID(objectID);
  setForumID(forumID);
  setNeedsLayout();
}

// Starts over for a new object: requests, favourite lock, numeric id, sheet and stats. It does so
// even when the id is the same as before, so a repeated call also closes an open sheet.
void KWCommentEntryBar::setThreadID(const std::string& objectID) {
  threadID_ = objectID;
  // Callbacks carry the generation they were started with and compare it on arrival. Raising it
  // here makes those of the former object do nothing, even if one still gets through.
  ++objectGeneration_;
  objectLifetime_ = std::make_unique<platform::Lifetime>();
  // The answer that would have released the lock now fails the generation check, so it is released
  // here; otherwise the favourite button would stay dead on the new object.
  favoriteBusy_ = false;
  const auto resource = comment_resourceID(objectID);
  unboxedThreadID_ = 0;
  // Only plain digits are converted, so stoull cannot throw. The limit of 19 digits keeps the
  // value in 64 bits: the largest, 9999999999999999999, is below 18446744073709551615. "42" gives
  // 42; "a42", an empty id or 20 digits leave 0, which shareURL() takes as no thread.
  if (resource && !resource->empty() &&
      std::all_of(resource->begin(), resource->end(), [](char c) { return c >= '0' && c <= '9'; }) &&
      resource->size() <= 19)
    unboxedThreadID_ = std::stoull(*resource);
  // A new object gets a new sheet when next needed.
  if (sheet_ && state_ == 1) sheet_->dismiss();
  // Dropped without going through setState, which would do nothing without a presenting view.
  // state_ and the button are therefore reset by hand.
  sheet_.reset();
  state_ = 0;
  commentButton_->changeActiveState(false, false);

  auto hub = context_.lockHub();
  auto manager = hub ? hub->manager<KWCommentManager>() : nullptr;
  // The cached count appears at once, or 0 if there is none. The request below replaces it when it
  // succeeds; a failure is silent and leaves the cached count.
  setStats(manager ? manager->cachedStatsForThreadID(objectID) : nullptr);
  if (!manager) return;
  auto weak = platform::weakSelf(this);
  const uint64_t generation = objectGeneration_;
  manager->requestUpdateObjectStats(objectID, false)
      .subscribeObserver(*objectLifetime_, rx::Observer<KWCommentThreadStatsPtr>{
                                               [weak, generation](const KWCommentThreadStatsPtr& stats) {
                                                 auto self = weak.lock();
                                                 if (self && generation == self->objectGeneration_ && stats)
                                                   self->setStats(stats);
                                               },
                                               [](const platform::Error&) {},
                                               {}});
}

// Null stats mean a count of 0 and no subscription. Otherwise the count is shown and followed
// through the manager's updates.
void KWCommentEntryBar::setStats(KWCommentThreadStatsPtr stats) {
  stats_ = std::move(stats);
  if (!stats_) {
    commentButton_->setCommentAndReplyCount(0);
    return;
  }
  commentButton_->setCommentAndReplyCount(stats_->commentAndReplyCount);
  auto hub = context_.lockHub();
  auto manager = hub ? hub->manager<KWCommentManager>() : nullptr;
  if (!manager) return;
  auto weak = platform::weakSelf(this);
  const uint64_t generation = objectGeneration_;
  kwCommentThreadStatsDidUpdate(stats_, *manager)
      .subscribe(*objectLifetime_, [weak, generation](const KWCommentThreadStatsPtr& s) {
        auto self = weak.lock();
        // Each call adds a subscription on the same object lifetime. Comparing the pointer with
        // stats_ silences those made for stats that have since been replaced.
        if (self && generation == self->objectGeneration_ && s && s == self->stats_)
          self->commentButton_->setCommentAndReplyCount(s->commentAndReplyCount);
      });
}

// Shows the cached status, then asks the service. Without a forum there is nothing to ask for.
void KWCommentEntryBar::setForumID(std::optional<uint64_t> forumID) {
  forumID_ = forumID;
  if (!forumID_) return;
  setFavoriteStatus(services_->cachedFavoriteStatus(unboxedThreadID_, *forumID_));
  auto weak = platform::weakSelf(this);
  const uint64_t generation = objectGeneration_;
  services_->favoriteStatus(unboxedThreadID_, *forumID_)
      .subscribeObserver(*objectLifetime_, rx::Observer<std::optional<bool>>{
                                               [weak, generation](const std::optional<bool>& status) {
                                                 auto self = weak.lock();
                                                 if (self && generation == self->objectGeneration_ &&
                                                     status && !self->favoriteBusy_)
                                                   self->setFavoriteStatus(*status);
                                               },
                                               [](const platform::Error&) {},
                                               {}});
}

void KWCommentEntryBar::setFavoriteStatus(bool status) {
  favoriteStatus_ = status;
  favoriteButton_->setImage(status ? imgFavorite_ : imgNotFavorite_);
}

// Builds the link on first need and keeps it; a link given from outside takes precedence. Without
// a forum or a numeric thread id the result stays empty, and didTapShare then does nothing.
std::optional<std::string> KWCommentEntryBar::shareURL() {
  if (!shareURL_ && forumID_ && unboxedThreadID_ != 0)
    setShareURL(services_->threadDetailURL(*forumID_, unboxedThreadID_));
  return shareURL_;
}

void KWCommentEntryBar::setShareURL(std::optional<std::string> url) {
  shareURL_ = std::move(url);
  setNeedsLayout();
}

// The app id within the object id as decimal text, or an empty string when there is none.
std::string KWCommentEntryBar::gameID() const {
  const auto app = comment_appID(threadID_);
  return app ? std::to_string(*app) : std::string();
}

platform::ui::Color KWCommentEntryBar::currentBackgroundColor() const {
  return kwAppThemeOf(this)->common()->bgColor();
}

// Depends on inputState_, so that has to be current before the delegate is asked for a new frame.
double KWCommentEntryBar::requiredHeight() const {
  return inputState_ == 1 ? KWCommentInputBar::requiredHeight() : kRestHeight + KWTheme::pixel();
}

// --- writing -----------------------------------------------------------------------

void KWCommentEntryBar::didTapInputView() {
  toggleDefaultCommentInput();
}

// Guests are sent to the login screen and the composer stays closed. For others, fresh options are
// made on each tap.
void KWCommentEntryBar::toggleDefaultCommentInput() {
  if (!signedIn()) {
    services_->presentLoginViewControllerForGuest();
    return;
  }
  auto opts = std::make_shared<KWCommentCreateOpts>();
  // A reply's draft is kept under the root comment's id, a new comment's under 0, so the two do
  // not overwrite each other within one thread. The condition matches the one in send().
  opts->draftID = KWCommentDraftID(threadID_, type_ == 1 && rootComment_ ? rootComment_->commentID : 0, 0);
  opts->maxWordLimit = 300;
  auto weak = platform::weakSelf(this);
  // The options own the send block, so a strong capture of them inside it would be a cycle that
  // never frees.
  std::weak_ptr<const KWCommentCreateOpts> weakOpts = opts;
  opts->sendBlock = [weak, weakOpts](const std::shared_ptr<platform::ui::View>& view,
                                     const KWCommentCreateParams& p) {
    auto self = weak.lock();
    auto o = weakOpts.lock();
    if (self && o) self->send(view, p, o);
  };
  toggleCommentInputWithOpts(opts);
}

void KWCommentEntryBar::toggleCommentInputWithOpts(KWCommentCreateOptsPtr opts) {
  // The options are handed over even when the composer is already open, where setInputState(1)
  // returns early.
  composer_->updateWithOpts(std::move(opts));
  setInputState(1);
}

// Posts a reply when type_ is 1 and there is a root comment, otherwise a new comment. Success
// closes the composer and clears the draft; failure leaves it open, saves the current draft and
// shows the error.
void KWCommentEntryBar::send(const std::shared_ptr<platform::ui::View>& view,
                             const KWCommentCreateParams& sent, const KWCommentCreateOptsPtr& opts) {
  auto hub = context_.lockHub();
  auto manager = hub ? hub->manager<KWCommentManager>() : nullptr;
  if (!manager) return;
  // Comes after the manager check, because the indicator is hidden only by the two handlers below
  // and an early return would leave it up.
  if (view) hudShowLoadingInView(*view);
  KWCommentCreateParams params = sent;
  // The bar's own thread decides where the comment goes, whatever object id the params came with.
  params.objectID = threadID_;
  std::weak_ptr<platform::ui::View> weakView = view;
  auto weak = platform::weakSelf(this);
  // Copied now, so that the draft that was sent is the one cleared, even if the composer has been
  // given other options by then.
  const auto draftID = opts->draftID;
  auto done = [weak, weakView, draftID, manager = std::weak_ptr<KWCommentManager>(manager)] {
    if (auto v = weakView.lock()) hudHideInView(*v);
    auto self = weak.lock();
    if (self) self->setInputState(0);
    // Does not depend on the bar: a comment that went through loses its draft as long as the
    // manager is alive.
    if (auto m = manager.lock()) m->clearDraftForID(draftID);
  };
  auto failed = [weak, weakView](const platform::Error& error) {
    if (auto v = weakView.lock()) hudHideInView(*v);
    auto self = weak.lock();
    if (!self) return;
    if (auto hub = self->context_.lockHub())
      if (auto m = hub->manager<KWCommentManager>()) m->saveCommentDraft(self->currentDraft());
    kwCommentPresentErrorAlert(self->services_.get(), error);
  };
  if (type_ == 1 && rootComment_) {
    manager->requestCreateCommentReplyWithParams(params, rootComment_)
        .subscribeObserver(lifetime_, rx::Observer<KWCommentReplyPtr>{
                                          [done](const KWCommentReplyPtr&) { done(); }, failed, {}});
  } else {
    manager->requestCreateCommentWithParams(params).subscribeObserver(
        lifetime_, rx::Observer<rx::Unit>{[done](const rx::Unit&) { done(); }, failed, {}});
  }
}

// Switches between the resting row (0) and the composer (1). Setting the current state again does
// nothing, so a success after the composer was closed causes no second frame change.
void KWCommentEntryBar::setInputState(uint64_t state) {
  if (state == inputState_) return;
  // Set before the delegate is called, because requiredHeight() reads it.
  inputState_ = state;
  composer_->setHidden(state == 0);
  rest_->setHidden(state == 1);
  if (state == 1)
    composer_->becomeFirstResponder();
  else
    composer_->resignFirstResponder();
  requireFrameChange();
}

void KWCommentEntryBar::requireFrameChange() {
  if (auto d = delegate_.lock()) d->commentEntryBarRequireFrameChange(*this);
}

std::shared_ptr<platform::ui::View> KWCommentEntryBar::commentInputNeedsPresentorView(KWCommentInputBar&) {
  return commentsBottomViewNeedsPresentorView();
}

std::shared_ptr<platform::ui::View> KWCommentEntryBar::commentsBottomViewNeedsPresentorView() {
  auto d = delegate_.lock();
  return d ? d->commentEntryBarNeedsPresentorView(*this) : nullptr;
}

void KWCommentEntryBar::keyboardWillShow(const platform::Notification& n) {
  // Keyboards raised for other inputs on the screen are not this bar's concern.
  if (!composer_->isFirstResponder()) return;
  auto info = platform::ui::KeyboardInfo::from(n.userInfo());
  if (!info) return;
  keyboardH_ = info->endFrame.height();
  auto weak = platform::weakSelf(this);
  // The delegate changes the frame inside the animation block, so the bar moves with the
  // keyboard's own duration and curve.
  platform::ui::View::animate(
      info->duration,
      [weak] {
        if (auto self = weak.lock()) self->requireFrameChange();
      },
      {}, 0, info->curve);
}

void KWCommentEntryBar::keyboardWillDisappear(const platform::Notification& n) {
  // The composer has given the keyboard up by the time it goes: the room
  // kept for it is given back all the same.
  if (!composer_->isFirstResponder() && keyboardH_ == 0) return;
  auto info = platform::ui::KeyboardInfo::from(n.userInfo());
  keyboardH_ = 0;
  auto weak = platform::weakSelf(this);
  // Without keyboard details the move is made with a duration of 0 instead of being skipped.
  platform::ui::View::animate(
      info ? info->duration : 0,
      [weak] {
        if (auto self = weak.lock()) self->requireFrameChange();
      },
      {}, 0, info ? info->curve : 0);
}

// --- the sheet ---------------------------------------------------------------------

std::shared_ptr<KWCommentEntryBarSheet> KWCommentEntryBar::fromBottomView() {
  if (!sheet_)
    if (auto maker = context_.port<KWCommentEntryBarSheetMaker>())
      sheet_ = maker->makeCommentsSheet(threadID_, platform::sharedSelf(this));
  return sheet_;
}

// Opens the sheet at 1 and closes it otherwise. Without a presenting view or a sheet it returns
// before state_ changes, so state_ does not claim a sheet that was not shown.
void KWCommentEntryBar::setState(uint64_t state, bool animated) {
  auto presenting = presentingView_.lock();
  if (!presenting || state == state_) return;
  auto sheet = fromBottomView();
  if (!sheet) return;
  state_ = state;
  if (state == 1) {
    commentButton_->changeActiveState(true, animated);
    sheet->presentInView(*presenting);
    // Puts the bar in front of its siblings again, so that a sheet presented in the same parent
    // does not cover it.
    if (auto* parent = superview()) parent->bringSubviewToFront(this);
  } else {
    commentButton_->changeActiveState(false, animated);
    sheet->dismiss();
  }
}

void KWCommentEntryBar::toggleCommentList() {
  if (state_ == 0)
    setState(1, true);
  else if (state_ == 1)
    setState(0, true);
}

void KWCommentEntryBar::didMoveToSuperview() {
  View::didMoveToSuperview();
  // A bar taken out of its parent closes its sheet without animating the button.
  if (!superview() && state_ == 1) setState(0, false);
}

// --- favourite and share -----------------------------------------------------------

void KWCommentEntryBar::didTapFavourite() {
  // The lock is taken at the tap and held through both animations, 0.15 + 0.15 = 0.3 seconds, and
  // the request after them, so quick taps do not start a second change.
  if (favoriteButton_->layer()->hasAnimations() || favoriteBusy_) return;
  favoriteBusy_ = true;
  auto weak = platform::weakSelf(this);
  platform::ui::View::animate(
      0.15,
      [weak] {
        if (auto self = weak.lock())
          self->favoriteButton_->setTransform(platform::ui::AffineTransform::scale(1.5, 1.5));
      },
      [weak](bool) {
        platform::ui::View::animate(
            0.15,
            [weak] {
              if (auto self = weak.lock())
                self->favoriteButton_->setTransform(platform::ui::AffineTransform::identity());
            },
            [weak](bool) {
              if (auto self = weak.lock()) self->sendFavourite();
            });
      });
}

// Runs when the button has shrunk back. Each way out has to release favoriteBusy_, or the button
// would ignore later taps.
void KWCommentEntryBar::sendFavourite() {
  if (!signedIn()) {
    favoriteBusy_ = false;
    services_->presentLoginViewControllerForGuest();
    return;
  }
  // Mode 1 keeps its favourite button without a forum, so a tap can end here.
  if (!forumID_) {
    favoriteBusy_ = false;
    return;
  }
  // The button changes only once the service has taken the change.
  const bool wanted = !favoriteStatus_;
  auto weak = platform::weakSelf(this);
  const uint64_t generation = objectGeneration_;
  services_->updateFavorite(wanted, unboxedThreadID_, *forumID_)
      .subscribeObserver(*objectLifetime_,
                         rx::Observer<rx::Unit>{[weak, generation, wanted](const rx::Unit&) {
                                                  auto self = weak.lock();
                                                  if (!self || generation != self->objectGeneration_) return;
                                                  self->favoriteBusy_ = false;
                                                  self->setFavoriteStatus(wanted);
                                                  if (!wanted) return;
                                                  if (auto d = self->delegate_.lock())
                                                    d->commentEntryBarShowSuccessHudWithText(
                                                        *self, kwPhraseOf(self.get(), "ky_added_to_fav"));
                                                },
                                                [weak, generation](const platform::Error& error) {
                                                  auto self = weak.lock();
                                                  if (!self || generation != self->objectGeneration_) return;
                                                  self->favoriteBusy_ = false;
                                                  // favoriteStatus_ was not touched by the attempt, so
                                                  // this puts back the icon for the status still in
                                                  // force.
                                                  self->setFavoriteStatus(self->favoriteStatus_);
                                                  kwCommentPresentErrorAlert(self->services_.get(), error);
                                                },
                                                {}});
}

void KWCommentEntryBar::didTapShare() {
  const auto url = shareURL();
  if (!url) return;
  const auto app = comment_appID(threadID_);
  // 0 stands for an object id without an app.
  services_->presentShareViewControllerWithURL(*url, app ? static_cast<uint32_t>(*app) : 0);
}

// --- look --------------------------------------------------------------------------

void KWCommentEntryBar::configureTheme() {
  const auto theme = kwAppThemeOf(this);
  const auto& common = theme->common();
  setBackgroundColor(common->bgColor());
  rest_->setBackgroundColor(common->bgColor());
  fakeBox_->setBackgroundColor(theme->input()->colorInputBG());
  fakeBox_->layer()->setBorderColor(theme->input()->colorInputBorder());
  msgInputIcon_->setTintColor(common->primaryLighterTextColor());
  fakePlaceholder_->setTextColor(common->primaryLighterTextColor());
  shareButton_->setTintColor(common->colorIconTint());
  favoriteButton_->setTintColor(common->colorIconTint());
  divider_->setBackgroundColor(common->separatorColor());
}

// Lays the row out from the right: share, favourite, comment, then the box in what is left. At
// width 375 in mode 0, with button width B, share starts at 372 - B, favourite at 372 - 2B and
// comment at 369 - 3B, and the box ends at 364 - 3B. Both faces are pinned to the bottom edge
// whichever is visible, so a switch needs only the new height.
void KWCommentEntryBar::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const double w = b.width();
  const double px = KWTheme::pixel();
  const double x = KWScale::scaleCGFloatWidth375(8);
  const double composerH = KWCommentInputBar::requiredHeight();
  composer_->setFrame({0, b.height() - composerH, w, composerH});
  const double restH = kRestHeight + px;
  rest_->setFrame({0, b.height() - restH, w, restH});
  divider_->setFrame({0, 0, w, px});

  const auto visible = buttonsOf(mode_);
  commentButton_->setHidden(!visible.comment);
  favoriteButton_->setHidden(!visible.favourite);
  shareButton_->setHidden(!visible.share);
  // Hidden buttons take no width, so their neighbours close up without separate cases per mode.
  const double commentW = visible.comment ? kButtonWidth : 0;
  const double favouriteW = visible.favourite ? kButtonWidth : 0;
  const double shareW = visible.share ? kButtonWidth : 0;
  const double buttonsTop = px;
  const double buttonsH = restH - px;
  const double shareRight = w - (mode_ == 2 ? 0 : 3);
  shareButton_->setFrame({shareRight - shareW, buttonsTop, shareW, buttonsH});
  const double favouriteX = shareButton_->frame().x() - favouriteW;
  favoriteButton_->setFrame({favouriteX, buttonsTop, favouriteW, buttonsH});
  const double gap = mode_ <= 1 ? 3 : 0;
  const double commentX = favouriteX - gap - commentW;
  commentButton_->setFrame({commentX, buttonsTop, commentW, buttonsH});
  // In mode 2 the box runs to the same margin on both sides: with a width of 375 and x of 8 it
  // spans 8 to 367.
  const double boxRight = commentX - (mode_ == 2 ? x : 5);
  const double boxTop = px + x;
  // Clamped at zero because a bar that has no size yet would give negative sizes: at width 0 in
  // mode 2 the width would be -2x.
  fakeBox_->setFrame({x, boxTop, std::max(0.0, boxRight - x), std::max(0.0, restH - x - boxTop)});

  const auto box = fakeBox_->bounds();
  const auto iconSize = msgInputIcon_->image() ? msgInputIcon_->image()->size() : platform::ui::Size{14, 14};
  msgInputIcon_->setFrame({10, (box.height() - iconSize.height) / 2, iconSize.width, iconSize.height});
  // With a 14-point icon the label starts at 10 + 14 + 5 = 29, and below its width is cut to what
  // the box has left.
  const double labelX = msgInputIcon_->frame().maxX() + 5;
  const auto fit = fakePlaceholder_->sizeThatFits({std::max(0.0, box.width() - labelX), box.height()});
  fakePlaceholder_->setFrame({labelX, (box.height() - fit.height) / 2,
                              std::min(fit.width, std::max(0.0, box.width() - labelX)), fit.height});
}

}  // namespace tolvan
