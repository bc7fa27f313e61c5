/*
 * Draws a video trimming strip and turns drags on it into start and end times for a delegate. One
 * scale, widthPerMilli_, ties points to time: layoutSubviews derives it from the strip's width,
 * and timeToX and xToTime use it with the scroll offset. A handle drag changes a time, tells the
 * delegate and then lays out, so the handles follow the times; a scroll goes the other way and
 * reads both times from where the handles stand. Pictures come from a generator, and each one asks
 * for another layout. Drags and conversions need a layout first, as the scale is zero before it.
 */
#include "media/video/KWVideoTrimView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/WeakSelf.h"
#include "platform/media/VideoFrameGenerator.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAssetEdit.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

namespace {

using platform::ui::Rect;

constexpr double kStripInsetX = 30;
constexpr double kStripTop = 5;
// The strip's top of 5 plus the handle picture's height of 31, so the pictures hung under the
// strip end exactly at the view's bottom edge.
constexpr double kStripHeightInset = 36;
constexpr double kBorderOutset = 6;
constexpr double kPointerWidth = 16;
constexpr double kPointerHeight = 31;
// Half of kPointerWidth: it centres a handle picture on its time.
constexpr double kPointerOffset = 8;
constexpr double kLabelHeight = 20;

// Whole milliseconds of a time in seconds, cut toward zero.
double wholeMillis(double seconds) {
  return std::trunc(seconds * 1000);
}

}  // namespace

// Registration for theme changes needs a shared pointer to the view, so it happens here and not in
// the constructor. A view made by calling the constructor directly is not registered.
std::shared_ptr<KWVideoTrimView> KWVideoTrimView::create(platform::media::VideoAsset video, double startTime,
                                                         double endTime, double currentPlayPosition,
                                                         double maxLength, double minLength,
                                                         double displayLength,
                                                         std::weak_ptr<KWVideoTrimViewDelegate> delegate) {
  auto view = std::make_shared<KWVideoTrimView>(std::move(video), startTime, endTime, currentPlayPosition,
                                                maxLength, minLength, displayLength, std::move(delegate));
  kwRegisterThemeable(view.get(), view);
  return view;
}

// displayLength_ reads the member video_ because the parameter has been moved from by then; this
// works as long as video_ stays declared before displayLength_. No frames are set here, since
// layoutSubviews places everything.
KWVideoTrimView::KWVideoTrimView(platform::media::VideoAsset video, double startTime, double endTime,
                                 double currentPlayPosition, double maxLength, double minLength,
                                 double displayLength, std::weak_ptr<KWVideoTrimViewDelegate> delegate)
    : delegate_(std::move(delegate)),
      video_(std::move(video)),
      startTime_(startTime),
      endTime_(endTime),
      currentPlayTime_(currentPlayPosition),
      maxLength_(maxLength),
      minLength_(minLength),
      // The window never spans more than the video: a short video is shown whole.
      displayLength_(video_.duration() > 0 ? std::min(video_.duration(), displayLength) : displayLength) {
  // The order of the addSubview calls is the stacking order: border at the back, then the strip,
  // the white frame, the play marker, the handles and the label.
  border_ = std::make_shared<platform::ui::View>();
  border_->layer()->setCornerRadius(3);
  border_->setClipsToBounds(true);
  addSubview(border_);

  timeline_ = std::make_shared<platform::ui::ScrollView>();
  timeline_->layer()->setCornerRadius(2);
  timeline_->setClipsToBounds(true);
  timeline_->setShowsHorizontalScrollIndicator(false);
  // Without bouncing, a drag cannot pull the content past its ends, where xToTime would give times
  // before zero or after the video.
  timeline_->setBounces(false);
  addSubview(timeline_);

  selectedFrame_ = std::make_shared<platform::ui::View>();
  selectedFrame_->setBackgroundColor(platform::ui::Color::clear());
  selectedFrame_->layer()->setBorderWidth(2);
  selectedFrame_->layer()->setBorderColor(platform::ui::Color::whiteColor());
  // The frame lies over the strip; taking touches here would keep the strip from being scrolled.
  selectedFrame_->setUserInteractionEnabled(false);
  addSubview(selectedFrame_);

  playPosition_ = std::make_shared<platform::ui::View>();
  playPosition_->setBackgroundColor(platform::ui::Color::whiteColor());
  playPosition_->setUserInteractionEnabled(false);
  playPosition_->setHidden(true);
  addSubview(playPosition_);

  auto handle = platform::ui::ImageAssets::shared().named("editvideo_nav_ic_dragicon");
  // The boxes that take the drags are 60 points wide and clear, the pictures only 16, so a finger
  // need not hit the picture itself. The pictures ignore touches for the same reason.
  for (auto* box : {&leftHitBox_, &rightHitBox_}) {
    *box = std::make_shared<platform::ui::View>();
    addSubview(*box);
  }
  leftHitBox_->setAccessibilityIdentifier("KWVideoTrimView.left");
  rightHitBox_->setAccessibilityIdentifier("KWVideoTrimView.right");
  for (auto* pointer : {&leftPointer_, &rightPointer_}) {
    *pointer = std::make_shared<platform::ui::ImageView>(handle);
    (*pointer)->setUserInteractionEnabled(false);
    addSubview(*pointer);
  }

  durationLabel_ = std::make_shared<platform::ui::Label>();
  durationLabel_->setFont(KWTheme::fontOfSize(12));
  durationLabel_->setUserInteractionEnabled(false);
  addSubview(durationLabel_);
  configureTheme();
}

KWVideoTrimView::~KWVideoTrimView() {
  // Drops pictures still being made; one that came anyway would find its weak pointer empty.
  if (imageGenerator_) imageGenerator_->cancelAllImageGeneration();
}

// Called from layout because a shared pointer to the view does not exist while its constructor
// runs. The flag keeps later layouts from adding a second pair of recognizers, which would handle
// each drag twice.
void KWVideoTrimView::attachGestures() {
  if (gesturesAttached_) return;
  gesturesAttached_ = true;
  auto self = platform::sharedSelf(this);
  timeline_->setDelegate(std::static_pointer_cast<platform::ui::ScrollViewDelegate>(self));
  auto left = std::make_shared<platform::ui::PanGestureRecognizer>();
  left->addTarget<KWVideoTrimView>(
      self, [](KWVideoTrimView& v, platform::ui::GestureRecognizer& g) { v.leftPointerPan(g); });
  leftHitBox_->addGestureRecognizer(left);
  auto right = std::make_shared<platform::ui::PanGestureRecognizer>();
  right->addTarget<KWVideoTrimView>(
      self, [](KWVideoTrimView& v, platform::ui::GestureRecognizer& g) { v.rightPointerPan(g); });
  rightHitBox_->addGestureRecognizer(right);
}

// Example at 0.021 points a millisecond with the strip at x 30: 12 s scrolled by 210 points lies
// at 252 − 210 + 30 = 72. The result is not clamped and may lie outside the strip.
double KWVideoTrimView::timeToX(double time) const {
  return time * 1000 * widthPerMilli_ - timeline_->contentOffset().x + timeline_->frame().x();
}

double KWVideoTrimView::xToTime(double x) const {
  // No scale yet, so there is nothing sensible to divide by.
  if (widthPerMilli_ <= 0) return 0;
  // Cut to whole milliseconds; the nudge keeps a point that is exactly on a
  // millisecond (315 ÷ 0.021) from falling one below it in floating point.
  const double millis =
      std::trunc((timeline_->contentOffset().x + x - timeline_->frame().x()) / widthPerMilli_ + 1e-6);
  return millis / 1000;
}

void KWVideoTrimView::layoutSubviews() {
  View::layoutSubviews();
  attachGestures();
  ++layoutCount_;
  const double W = bounds().width(), H = bounds().height();
  const Rect strip(kStripInsetX, kStripTop, W - 2 * kStripInsetX, H - kStripHeightInset);
  timeline_->setFrame(strip);
  // On the first pass the scale is still zero, and so is this width; the block below sets it again
  // once the scale is known.
  timeline_->setContentSize({wholeMillis(video_.duration()) * widthPerMilli_, strip.height()});
  border_->setFrame(strip.insetBy(-kBorderOutset, -kBorderOutset));

  // The width check is what ends the cycle: addFrame asks for a layout, and grabbing again in each
  // layout would throw away the pictures just received. A change of height alone therefore does
  // not fetch new pictures.
  if (strip.width() != 0 && strip.width() != currentWidth_) {
    currentWidth_ = strip.width();
    const double displayMillis = wholeMillis(displayLength_);
    // 315 points for 15 s give 315 / 15000 = 0.021. An 8 s video gets 315 / 8000, so its content
    // is just as wide as the strip and does not scroll.
    widthPerMilli_ = displayMillis > 0 ? strip.width() / displayMillis : 0;
    timeline_->setContentSize({wholeMillis(video_.duration()) * widthPerMilli_, strip.height()});
    grabImages();
  }

  // Frames left to right, each as wide as its picture at the strip's height,
  // the last one cut at the content's end.
  const double contentWidth = timeline_->contentSize().width;
  double x = 0;
  for (const auto& frame : frames_) {
    const auto image = frame->image();
    const double ratio = image && image->size().height > 0 ? image->size().width / image->size().height : 0;
    double w = strip.height() * ratio;
    // With 96-point frames in 1260 points of content, thirteen take 1248 and the fourteenth is cut
    // to 12. Frames past the end get width zero.
    if (x + w > contentWidth) w = std::max(0.0, contentWidth - x);
    frame->setFrame({x, 0, w, strip.height()});
    x += w;
  }

  const double handleTop = strip.y();
  const double handleHeight = H - strip.y();
  // The boxes reach from the strip's top to the view's bottom, so both the strip's edge and the
  // picture below it can be dragged. Everything placed after this reads the boxes' middles, so
  // they must come first.
  rightHitBox_->setFrame({timeToX(endTime_) - kHitBoxWidth / 2, handleTop, kHitBoxWidth, handleHeight});
  leftHitBox_->setFrame({timeToX(startTime_) - kHitBoxWidth / 2, handleTop, kHitBoxWidth, handleHeight});
  for (const auto& [box, pointer] :
       {std::pair{leftHitBox_, leftPointer_}, std::pair{rightHitBox_, rightPointer_}})
    pointer->setFrame({box->frame().midX() - kPointerOffset, strip.maxY(), kPointerWidth, kPointerHeight});

  selectedFrame_->setFrame({leftHitBox_->frame().midX(), strip.y(),
                            rightHitBox_->frame().midX() - leftHitBox_->frame().midX(), strip.height()});
  // Uses the new frames of the white frame and the right handle, so it has to follow both.
  updatePlayPositionFrame();

  // Only full seconds count: 12.9 s reads as 12. A negative length shows as zero.
  const int seconds = static_cast<int>(std::floor(std::max(0.0, endTime_ - startTime_)));
  const std::string length = formatPhrase("%ds", {seconds});
  // Set only when it changes: a new text asks this view for another layout.
  const std::string text = formatPhrase(kwPhraseOf(this, "ky_duration_selected"), {length});
  if (durationLabel_->text() != text) durationLabel_->setText(text);
  const auto fit = durationLabel_->sizeThatFits({std::numeric_limits<double>::max(), kLabelHeight});
  durationLabel_->setFrame({selectedFrame_->frame().midX() - fit.width / 2,
                            rightPointer_->frame().midY() - fit.height / 2, fit.width, fit.height});
  // The label is centred between the handles, so the gap on the right is the same and one check is
  // enough. It fades in over 30 points: a gap of 15 gives an alpha of 0.5, and an overlap hides
  // it.
  const double gap = durationLabel_->frame().x() - leftPointer_->frame().maxX();
  durationLabel_->setAlpha(gap < 0 ? 0 : std::min(1.0, gap / kFullLabelGap));
}

// Walks the tracks from `start`, adding a frame and stepping on by the time its width covers,
// until the widths reach the content's width or the tracks run out. Time and total carry over from
// one track to the next. Without a scale or a height the plan is empty.
std::vector<KWVideoTrimView::PlannedFrame> KWVideoTrimView::planFrames(
    const platform::media::VideoAsset& video, double stripHeight, double widthPerMilli, double start) {
  std::vector<PlannedFrame> planned;
  if (widthPerMilli <= 0 || stripHeight <= 0) return planned;
  const double target = widthPerMilli * wholeMillis(video.duration());
  double total = 0;
  double t = start;
  for (const auto& track : video.videoTracks()) {
    if (total >= target) break;
    // A side of zero would end up as a divisor below.
    if (track.naturalWidth <= 0 || track.naturalHeight <= 0) continue;
    // For 1920×1080 at a height of 54 this gives 96 points, and 30.375 when the track is turned by
    // a quarter.
    const double width = track.preferredTransform.isQuarterTurn()
                             ? stripHeight * track.naturalHeight / track.naturalWidth
                             : stripHeight * track.naturalWidth / track.naturalHeight;
    while (track.containsTime(t)) {
      planned.push_back({t, width});
      total += width;
      if (total >= target) break;
      // The step is cut to whole milliseconds: 96 / 0.021 = 4571.4 moves on by 4.571 s.
      t += std::trunc(width / widthPerMilli) / 1000;
      if (width / widthPerMilli < 1) break;  // no progress: a degenerate strip
    }
  }
  return planned;
}

void KWVideoTrimView::grabImages() {
  if (imageGenerator_) imageGenerator_->cancelAllImageGeneration();
  // Raised before the early return below, so pictures of the old batch are refused even when no
  // new batch starts.
  ++grabGeneration_;
  for (const auto& frame : frames_) frame->removeFromSuperview();
  frames_.clear();
  planned_ = planFrames(video_, timeline_->frame().height(), widthPerMilli_, startTime_);
  if (planned_.empty() || video_.path().empty()) return;
  if (!imageGenerator_) {
    imageGenerator_ = platform::media::VideoFrameGenerator::create(video_);
    imageGenerator_->appliesPreferredTrackTransform = true;
  }
  // Pictures as sharp as the strip on a 2× screen, no larger.
  const double h = timeline_->frame().height() * 2;
  // For a strip of 54 points this allows 432 × 108, so the height stays the limit for pictures up
  // to four times as wide as high.
  imageGenerator_->maximumSize = {h * 4, h};
  std::vector<double> times;
  times.reserve(planned_.size());
  for (const auto& p : planned_) times.push_back(p.time);
  auto weak = platform::weakSelf(this);
  const uint64_t generation = grabGeneration_;
  imageGenerator_->generateImages(std::move(times),
                                  [weak, generation](double t, std::shared_ptr<platform::ui::Image> image) {
                                    auto self = weak.lock();
                                    // A picture from a batch that has since been replaced must not
                                    // join the new row, and cancelling alone may come too late for
                                    // one already on its way.
                                    if (!self || self->grabGeneration_ != generation || !image)
                                      return;  // a failed frame is left out
                                    self->addFrame(t, image);
                                  });
}

// The time is not used: pictures join the row in the order they arrive, and the next layout places
// them in that order.
void KWVideoTrimView::addFrame(double, const std::shared_ptr<platform::ui::Image>& image) {
  auto view = std::make_shared<platform::ui::ImageView>(image);
  view->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  view->setClipsToBounds(true);
  frames_.push_back(view);
  timeline_->addSubview(view);
  setNeedsLayout();
}

// Holds the marker between the middles of the two handles. The right limit is applied last and so
// wins if the two ever cross.
void KWVideoTrimView::updatePlayPositionFrame() {
  double x = timeToX(currentPlayTime_);
  x = std::max(x, selectedFrame_->frame().x());
  x = std::min(x, rightPointer_->frame().midX());
  const Rect strip = timeline_->frame();
  playPosition_->setFrame({x, strip.y(), 1, strip.height()});
}

void KWVideoTrimView::showPlayPosition() {
  // While hidden, updatePlayPosition only stores the time, so the marker's place may be out of
  // date until this call.
  updatePlayPositionFrame();
  playPosition_->setHidden(false);
}

void KWVideoTrimView::hidePlayPosition() {
  playPosition_->setHidden(true);
}

void KWVideoTrimView::updatePlayPosition(double time) {
  if (time == currentPlayTime_) return;
  currentPlayTime_ = time;
  // A hidden marker costs no layout, which matters as playback may report times often.
  if (!playPosition_->isHidden()) {
    setNeedsLayout();
    layoutIfNeeded();
  }
}

void KWVideoTrimView::leftPointerPan(platform::ui::GestureRecognizer& pan) {
  // The drag's position is taken as it is, not as a distance from its start, so the handle's
  // middle goes to the finger.
  if (pan.state() != platform::ui::GestureRecognizer::State::Changed) return;
  moveLeftPointerTo(pan.locationInView(this).x);
}

void KWVideoTrimView::rightPointerPan(platform::ui::GestureRecognizer& pan) {
  if (pan.state() != platform::ui::GestureRecognizer::State::Changed) return;
  moveRightPointerTo(pan.locationInView(this).x);
}

// The start is kept between the first visible time and minLength_ before the end. With an end of
// 15 and a minimum of 3, a drag to x 400 means 17.619 s and is held at 12.
void KWVideoTrimView::moveLeftPointerTo(double x) {
  double start = xToTime(x);
  // If the chosen part is already shorter than the minimum, the limit is the present start: the
  // handle may move left but not further right.
  const double latest = std::max(endTime_ - minLength_, startTime_);
  const double earliest = xToTime(timeline_->frame().x());
  start = std::min(std::max(start, earliest), latest);
  if (start != startTime_) {
    startTime_ = start;
    // The delegate is called with the time already stored but before the layout, so the frames it
    // could read are still the old ones.
    if (auto d = delegate_.lock()) d->videoTrimViewDidShiftStartTime(*this, start);
  }
  setNeedsLayout();
  layoutIfNeeded();
}

void KWVideoTrimView::moveRightPointerTo(double x) {
  double end = xToTime(x);
  // Mirrors the left handle: a part that is already too short may grow but not shrink.
  const double earliest = std::min(startTime_ + minLength_, endTime_);
  const double latest = xToTime(timeline_->frame().maxX());
  end = std::max(std::min(end, latest), earliest);
  if (end != endTime_) {
    endTime_ = end;
    if (auto d = delegate_.lock()) d->videoTrimViewDidShiftEndTime(*this, end);
  }
  setNeedsLayout();
  layoutIfNeeded();
}

// The handles stay still on the screen while the video moves beneath them. At 0.021 points a
// millisecond, an offset of 210 turns 0–15 s into 10–25 s. No layout is asked for here, and the
// delegate hears of each scroll without a check for change.
void KWVideoTrimView::scrollViewDidScroll(platform::ui::ScrollView&) {
  startTime_ = xToTime(leftPointer_->frame().midX());
  endTime_ = xToTime(rightPointer_->frame().midX());
  if (auto d = delegate_.lock()) d->videoTrimViewDidShiftStartTimeEndTime(*this, startTime_, endTime_);
}

void KWVideoTrimView::configureTheme() {
  // The constructor calls this too; without a theme the colours stay as they are.
  auto theme = kwAppThemeOf(this);
  if (!theme) return;
  border_->setBackgroundColor(theme->assetEdit()->colorTrimBorder());
  durationLabel_->setTextColor(theme->common()->primaryLighterTextColor());
}

}  // namespace tolvan
