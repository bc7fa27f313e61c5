/*
 * Keeps a player and a trim strip in step around one stretch, startTime_ to endTime_. The
 * constructors set the first stretch, viewDidLoad builds the views from it, and
 * viewWillLayoutSubviews places them. From then on a handle move arrives from the strip, is stored
 * here and passed to the player, while the player's position reports travel the other way. Done
 * reads the stored stretch, so the strip's callbacks have to keep it current.
 */
#include "media/video/KWVideoEditorViewController.h"

#include <algorithm>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAssetEdit.h"
#include "ui/theme/KWThemeManager.h"
#include "util/PhraseLookup.h"

namespace tolvan {

namespace {

// Distances for viewWillLayoutSubviews, which stacks the trim strip and the hint row up from the
// bottom edge and gives the player what is left below the bar.
constexpr double kPlayerGap = 5;
constexpr double kInstructionHeight = 25;
constexpr double kArrowSide = 10;
constexpr double kArrowGap = 5;
constexpr double kTrimGap = 10;
constexpr double kTrimBottom = 20;

}  // namespace

// maxTime comes before minTime, and as both are doubles the compiler won't notice a swap.
// videoURL_ stays empty here, and so does the URL in the result.
KWVideoEditorViewController::KWVideoEditorViewController(
    platform::media::VideoAsset video, double maxTime, double minTime,
    std::weak_ptr<KWVideoEditorViewControllerDelgate> delegate)
    : delegate_(std::move(delegate)), video_(std::move(video)), maxLength_(maxTime), minLength_(minTime) {
  commonInit();
}

// A URL that yields no asset does not make construction fail: the screen gets a default VideoAsset
// and still keeps the URL.
KWVideoEditorViewController::KWVideoEditorViewController(
    const platform::URL& videoURL, double maxTime, double minTime,
    std::weak_ptr<KWVideoEditorViewControllerDelgate> delegate)
    : delegate_(std::move(delegate)),
      video_(platform::media::VideoAsset::assetWithURL(videoURL.absoluteString())
                 .value_or(platform::media::VideoAsset())),
      videoURL_(videoURL),
      maxLength_(maxTime),
      minLength_(minTime) {
  commonInit();
}

// Runs in the constructor bodies because it reads video_ and maxLength_, which must be set by
// then.
void KWVideoEditorViewController::commonInit() {
  startTime_ = 0;
  // The first stretch is the whole video or its first maxLength_ seconds: with a maximum of 60, a
  // video of 8 ends at 8 and one of 70 at 60. minLength_ plays no part here.
  endTime_ = video_.duration() < maxLength_ ? video_.duration() : maxLength_;
  playerViewOverLay_ = std::make_shared<platform::ui::ImageView>(
      platform::ui::ImageAssets::shared().named("previewvideo_nav_ic_playbtn"));
  // The icon lies over the player, so it must let touches through to the tap recognizer on
  // playerView_.
  playerViewOverLay_->setUserInteractionEnabled(false);
}

void KWVideoEditorViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  auto root = view();
  auto self = std::static_pointer_cast<KWVideoEditorViewController>(platform::sharedSelf(this));
  // The recognizer and the bar belong to this screen and hold the closures below. A strong pointer
  // in them would form a cycle and keep the screen alive.
  std::weak_ptr<KWVideoEditorViewController> weak = self;

  playerView_ = std::make_shared<KWVideoPlayer>(std::static_pointer_cast<KWVideoPlayerDelegate>(self));
  playerView_->setAccessibilityIdentifier("KWVideoEditorViewController.player");
  playerView_->updateWithVideo(video_, std::nullopt, startTime_, endTime_);
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addAction([weak](platform::ui::GestureRecognizer& g) {
    if (g.state() != platform::ui::GestureRecognizer::Recognized) return;
    if (auto s = weak.lock()) s->tappedPlayer();
  });
  playerView_->addGestureRecognizer(tap);
  root->addSubview(playerView_);

  const auto language = kwLanguageOf(*this);
  navBar_ = KWThemedNavigationBar::create();
  navBar_->addBackButton([weak] {
    auto s = weak.lock();
    if (s && s->navigationController()) s->navigationController()->popViewController(true);
  });
  navBar_->addRightBarTitle(language->localizedPhrase("ky_bt_done"), [weak] {
    if (auto s = weak.lock()) s->didTapDone();
  });
  if (navBar_->hasRightBtn()) navBar_->rightBtn()->setAccessibilityIdentifier(kDoneButtonID);
  navBar_->setTitle(language->localizedPhrase("ky_edit_video"));
  root->addSubview(navBar_);

  // Added after playerView_ so that it is drawn above it.
  root->addSubview(playerViewOverLay_);
  instructionView_ = std::make_shared<platform::ui::View>();
  downArrow_ = std::make_shared<platform::ui::ImageView>(
      platform::ui::ImageAssets::shared().named("editvido_nav_ic_point"));
  lblInstruction_ = std::make_shared<platform::ui::Label>();
  lblInstruction_->setText(language->localizedPhrase("ky_drag_to_trim_video"));
  lblInstruction_->setTextColor(
      platform::ui::Color::fromHex("#0d8eff").value_or(platform::ui::Color::whiteColor()));
  lblInstruction_->setFont(KWTheme::fontOfSize(13));
  instructionView_->addSubview(downArrow_);
  instructionView_->addSubview(lblInstruction_);
  root->addSubview(instructionView_);

  // Gets the same stretch as the player did above, so the two start out in agreement.
  trimView_ = KWVideoTrimView::create(video_, startTime_, endTime_, startTime_, maxLength_, minLength_,
                                      maxLength_, std::static_pointer_cast<KWVideoTrimViewDelegate>(self));
  root->addSubview(trimView_);
  configureTheme();
}

// Works upwards from the bottom edge. At 375x667 the strip starts at 667 - 20 - 90 = 557 and the
// hint row at 557 - 10 - 25 = 522; the player ends where the hint row begins.
void KWVideoEditorViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const auto b = view()->bounds();
  const double W = b.width(), H = b.height();
  const double barHeight = KWThemedNavigationBar::requiredHeight();
  navBar_->setFrame({0, 0, W, barHeight});
  const double trimY = H - kTrimBottom - kTrimViewHeight;
  trimView_->setFrame({0, trimY, W, kTrimViewHeight});
  const double instructionY = trimY - kTrimGap - kInstructionHeight;
  const auto fit = lblInstruction_->sizeThatFits({W, kInstructionHeight});
  // Arrow, gap and text are centred as one block: a text 180 wide makes 195, so the block starts
  // at x = 90 on a width of 375. min keeps a long translation within the screen, and the label
  // then gets the rest.
  const double instructionWidth = std::min(W, kArrowSide + kArrowGap + fit.width);
  instructionView_->setFrame(
      {(W - instructionWidth) / 2, instructionY, instructionWidth, kInstructionHeight});
  downArrow_->setFrame({0, (kInstructionHeight - kArrowSide) / 2, kArrowSide, kArrowSide});
  lblInstruction_->setFrame(
      {kArrowSide + kArrowGap, 0, instructionWidth - kArrowSide - kArrowGap, kInstructionHeight});
  const double playerY = barHeight + kPlayerGap;
  // In a very low window the hint row can end up above playerY; max stops the height from going
  // negative.
  playerView_->setFrame({0, playerY, W, std::max(0.0, instructionY - playerY)});
  const auto icon = playerViewOverLay_->image();
  const auto size = icon ? icon->size() : platform::ui::Size{};
  // Reads the frame set just above, so this has to follow the player's layout. Both views are
  // children of the root and share its coordinates.
  const auto c = playerView_->frame().center();
  playerViewOverLay_->setFrame({c.x - size.width / 2, c.y - size.height / 2, size.width, size.height});
}

// playerView_ is null until viewDidLoad has run, hence the check before pausing.
void KWVideoEditorViewController::viewWillDisappear(bool animated) {
  KWViewController::viewWillDisappear(animated);
  // Nothing keeps playing behind the screen that comes next.
  if (playerView_) playerView_->pause();
}

void KWVideoEditorViewController::configureTheme() {
  KWViewController::configureTheme();
  auto theme = kwAppThemeOf(this);
  // isViewLoaded is asked before view(), so a theme change ahead of loading leaves the view alone;
  // viewDidLoad calls this method at its end to set the colour.
  if (theme && isViewLoaded()) view()->setBackgroundColor(theme->assetEdit()->colorVideoBG());
}

// The play icon is not touched here. It follows the player's callbacks, so it also reacts when
// something other than a tap stops playback.
void KWVideoEditorViewController::tappedPlayer() {
  if (playerView_->isPlaying())
    playerView_->pause();
  else
    playerView_->play();
}

void KWVideoEditorViewController::didTapDone() {
  // The lock keeps the delegate alive during the call. If it is already gone, Done does nothing.
  auto d = delegate_.lock();
  if (!d) return;
  KWVideoTrimResult result;
  result.videoURL = videoURL_;
  result.video = video_;
  result.startTime = startTime_;
  result.endTime = endTime_;
  d->videoEditorViewControllerDidFinishEditWithResult(*this, result);
}

void KWVideoEditorViewController::videoPlayerDidPausePlayback(KWVideoPlayer&) {
  playerViewOverLay_->setHidden(false);
}

// Also brings back the position marker, which the trim callbacks hide when a handle moves.
void KWVideoEditorViewController::videoPlayerDidResumePlayback(KWVideoPlayer&) {
  playerViewOverLay_->setHidden(true);
  trimView_->showPlayPosition();
}

void KWVideoEditorViewController::videoPlayerDidFinishPlayback(KWVideoPlayer&) {
  playerViewOverLay_->setHidden(false);
}

void KWVideoEditorViewController::videoPlayerDidUpdatePlayingPosition(KWVideoPlayer&, double seconds) {
  trimView_->updatePlayPosition(seconds);
}

// Here view is the trim strip, not the screen's own view(). startTime_ must be stored as well as
// passed on, or Done would hand over the old start. The marker stays hidden until playback
// resumes.
void KWVideoEditorViewController::videoTrimViewDidShiftStartTime(KWVideoTrimView& view, double startTime) {
  view.hidePlayPosition();
  startTime_ = startTime;
  playerView_->updateStartTimeTo(startTime);
}

void KWVideoEditorViewController::videoTrimViewDidShiftEndTime(KWVideoTrimView& view, double endTime) {
  view.hidePlayPosition();
  endTime_ = endTime;
  playerView_->updateEndTimeTo(endTime);
}

void KWVideoEditorViewController::videoTrimViewDidShiftStartTimeEndTime(KWVideoTrimView& view,
                                                                        double startTime, double endTime) {
  view.hidePlayPosition();
  startTime_ = startTime;
  endTime_ = endTime;
  // Both ends go over in one call. Moving from 0-10 to 20-30 in two steps would give the player a
  // stretch of 20-10 in between.
  playerView_->updateStartTimeToEndTime(startTime, endTime);
}

}  // namespace tolvan
