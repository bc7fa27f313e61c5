/*
 * Shows one pill per stream and keeps the chosen one marked. updateWithStreams rebuilds the pills
 * and their tap actions; a tap goes through choose, which moves the mark and sends the stream to
 * subscribers. streamArr_ and streamViewArr_ run in parallel, so one index serves both and they
 * must be replaced together. layoutSubviews breaks the pills into rows, and drawViewFrame places
 * each finished row.
 */
#include "live/player/KWTVStreamChooseResolutionView.h"

#include "platform/foundation/WeakSelf.h"
#include "ui/KWScreenLooks.h"

#include "live/player/KWTVStreamResolutionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/theme/KWTheme.h"
#include "util/PhraseLookup.h"

namespace tolvan {

namespace {
constexpr double kGap = 20;
constexpr double kPillHeight = KWTVStreamResolutionView::requiredHeight;
}  // namespace

std::string KWTVResolutionText(const platform::ui::View* view, uint32_t resolution) {
  return resolution != 0 ? std::to_string(resolution) + "p" : kwPhraseOf(view, "ky_auto");
}

KWTVStreamChooseResolutionView::KWTVStreamChooseResolutionView()
    : container_(std::make_shared<platform::ui::View>()),
      title_(std::make_shared<platform::ui::Label>()),
      titleLeftLine_(std::make_shared<platform::ui::View>()),
      titleRightLine_(std::make_shared<platform::ui::View>()) {
  setBackgroundColor(platform::ui::Color::rgba(0, 0, 0, 0.75));
  title_->setTextColor(platform::ui::Color::whiteColor());
  title_->setFont(KWTheme::fontOfSize(14));
  title_->setText(kwPhraseOf(this, "ky_resolution"));
  titleLeftLine_->setBackgroundColor(platform::ui::Color::white(1, 0.45));
  titleRightLine_->setBackgroundColor(platform::ui::Color::white(1, 0.45));
  container_->addSubview(title_);
  container_->addSubview(titleLeftLine_);
  container_->addSubview(titleRightLine_);
  addSubview(container_);
}

KWTVStreamChooseResolutionView::~KWTVStreamChooseResolutionView() {
  didChooseStream_.sendCompleted();
}

void KWTVStreamChooseResolutionView::updateWithStreams(
    const std::vector<KWTVChannelStreamInfo>& streams,
    const std::optional<KWTVChannelStreamInfo>& chosenStream) {
  streamArr_ = streams;
  chosenStream_ = chosenStream;
  // Old pills must leave the container as well as the list: one left behind would still react to
  // taps with an index into the old streams.
  for (auto& pill : streamViewArr_) pill->removeFromSuperview();
  streamViewArr_.clear();
  // Without a matching chosen stream no pill is marked, and choose must not find a removed pill
  // here.
  chosenStreamView_.reset();
  for (size_t i = 0; i < streams.size(); ++i) {
    auto pill = std::make_shared<KWTVStreamResolutionView>();
    pill->setText(KWTVResolutionText(this, streams[i].resolution));
    if (chosenStream && streams[i] == *chosenStream) {
      pill->setIsSelected(true);
      chosenStreamView_ = pill;
    }
    auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
    // The view reaches this action through container, pill and recognizer, so a strong handle
    // would close a cycle.
    auto weak = platform::weakSelf(this);
    tap->addAction([weak, i](platform::ui::GestureRecognizer& g) {
      if (g.state() != platform::ui::GestureRecognizer::Recognized) return;
      if (auto self = weak.lock()) self->choose(i);
    });
    pill->addGestureRecognizer(tap);
    container_->addSubview(pill);
    streamViewArr_.push_back(pill);
  }
  setNeedsLayout();
}

void KWTVStreamChooseResolutionView::choose(size_t index) {
  // Guards outside callers, since this method is public.
  if (index >= streamViewArr_.size()) return;
  // Cleared before the new mark is set, so choosing the marked pill again leaves it marked.
  if (chosenStreamView_) chosenStreamView_->setIsSelected(false);
  chosenStreamView_ = streamViewArr_[index];
  chosenStream_ = streamArr_[index];
  chosenStreamView_->setIsSelected(true);
  didChooseStream_.sendNext(streamArr_[index]);
}

void KWTVStreamChooseResolutionView::drawViewFrame(size_t fromIdx, std::ptrdiff_t toIdx, double totalWidth,
                                                   double y) {
  // toIdx is inclusive and signed: an empty list passes -1 and ends here.
  if (toIdx < static_cast<std::ptrdiff_t>(fromIdx)) return;
  // Uses this view's width although the pills sit in container_; the two agree because
  // layoutSubviews gives the container x 0 and the full width.
  double x = (bounds().size.width - totalWidth) / 2;
  for (size_t i = fromIdx; i <= static_cast<size_t>(toIdx) && i < streamViewArr_.size(); ++i) {
    const double w = streamViewArr_[i]->requiredWidth();
    streamViewArr_[i]->setFrame({{x, y}, {w, kPillHeight}});
    x += w + kGap;
  }
}

void KWTVStreamChooseResolutionView::layoutSubviews() {
  View::layoutSubviews();
  const double W = bounds().size.width, H = bounds().size.height;
  const auto titleSize = title_->sizeThatFits({W, 1000});
  // Placed before the two lines, which take their position from its frame.
  title_->setFrame({{(W - titleSize.width) / 2, 0}, titleSize});
  const double lineY = titleSize.height / 2, px = KWTheme::pixel();
  titleRightLine_->setFrame({{title_->frame().maxX() + 10, lineY}, {50, px}});
  titleLeftLine_->setFrame({{title_->frame().origin.x - 10 - 50, lineY}, {50, px}});
  double y = titleSize.height + kGap;
  size_t rowStart = 0;
  double rowWidth = 0;
  for (size_t i = 0; i < streamViewArr_.size(); ++i) {
    const double w = streamViewArr_[i]->requiredWidth();
    const bool first = i == rowStart;
    const double candidate = first ? w : rowWidth + kGap + w;
    // Example: at W = 320 the limit is 280. Pills 80 wide add up to 80, 180 and 280, which still
    // fits; a fourth would make 380, so the first three are drawn from x = 20 and it starts a new
    // row. A pill wider than the limit gets a row of its own, because the first in a row never
    // wraps.
    if (candidate > W - 40 && !first) {
      drawViewFrame(rowStart, static_cast<std::ptrdiff_t>(i) - 1, rowWidth, y);
      y += kPillHeight + kGap;
      rowStart = i;
      rowWidth = w;
    } else {
      rowWidth = candidate;
    }
  }
  // The loop draws a row when the next pill overflows it, so the last row is still to be drawn.
  drawViewFrame(rowStart, static_cast<std::ptrdiff_t>(streamViewArr_.size()) - 1, rowWidth, y);
  // y is the top of the last row here, so that row's height is added when there is one.
  const double content = streamViewArr_.empty() ? y : y + kPillHeight;
  container_->setFrame({{0, (H - content) / 2}, {W, content}});
}

}  // namespace tolvan
