/*
 * Shows live matches one at a time by swapping two prebuilt rows, so the next match is already
 * filled in before its turn comes. setOpts copies the list, fills the rows and starts a repeating
 * timer when there are at least two matches. Each tick runs rotateMatch, which flips the
 * foreground flag and animates the rows; finishRotation then refills the row that left. Rows carry
 * a Place instead of a position, and layoutSubviews turns it into a frame, so a change of Place
 * needs a layout pass.
 */
#include "tournaments/match/KWRCTLiveMatchView.h"

#include <algorithm>

#include "live/pip/KWTVStreamPlayObjects.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "tournaments/data/KWTournamentAnalytics.h"
#include "tournaments/screens/KWTournamentPIPViewingRecord.h"
#include "tournaments/screens/KWTournamentScreenServices.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/KWAnalyticsModels.h"
#include "util/KWTimerSignals.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

namespace {

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

std::shared_ptr<platform::ui::Label> rowLabel(double size, bool bold) {
  auto label = std::make_shared<platform::ui::Label>();
  label->setFont(bold ? KWTheme::boldFontOfSize(size) : KWTheme::fontOfSize(size));
  label->setTextAlignment(platform::ui::TextAlignment::Center);
  return label;
}

}  // namespace

// Registration and the weak pointer need a shared_ptr that already owns the view, which does not
// exist inside the constructor, so they happen here. A view built with the constructor alone gets
// no tap handling.
std::shared_ptr<KWRCTLiveMatchView> KWRCTLiveMatchView::create(KWScreenContext context) {
  auto view = std::make_shared<KWRCTLiveMatchView>(std::move(context));
  kwThemesOf(view.get())->registerThemeable(view);
  auto weak = platform::weakSelf(view.get());
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTapMatch();
  });
  view->addGestureRecognizer(tap);
  return view;
}

KWRCTLiveMatchView::KWRCTLiveMatchView(KWScreenContext context)
    : View(Rect{}),
      context_(std::move(context)),
      bannerLeft_(std::make_shared<platform::ui::ImageView>()),
      bannerCenter_(std::make_shared<platform::ui::ImageView>()),
      bannerRight_(std::make_shared<platform::ui::ImageView>()),
      title1_(rowLabel(12, false)),
      title2_(rowLabel(12, false)),
      contentContainer_(std::make_shared<platform::ui::View>()),
      liveContainer_(std::make_shared<platform::ui::View>()),
      liveDot_(std::make_shared<platform::ui::View>()),
      lblLive_(std::make_shared<platform::ui::Label>()) {
  setClipsToBounds(true);
  auto& assets = platform::ui::ImageAssets::shared();
  bannerCenter_->setImage(assets.named("homepage_live_img_tips_middle"));
  // The side strips stretch between their caps (the middle column across,
  // the top row down) to reach the view's edges.
  const auto stretched = [](const std::shared_ptr<platform::ui::Image>& image) {
    if (!image) return image;
    const Size size = image->size();
    // Leaves a single column and a single row to stretch. A 12 x 30 image gets insets top 0, left
    // 5, bottom 29, right 6: 12 - 5 - 6 = 1 column and 30 - 29 = 1 row.
    return image->resizableWithCapInsets({0, size.width / 2 - 1, size.height - 1, size.width / 2},
                                         platform::ui::ImageResizingMode::Stretch);
  };
  bannerLeft_->setImage(stretched(assets.named("homepage_live_img_tips_left")));
  bannerRight_->setImage(stretched(assets.named("homepage_live_img_tips_right")));
  const auto accent = platform::ui::Color::fromRGBHex(kAccentRGB);
  for (auto* title : {title1_.get(), title2_.get()}) title->setTextColor(platform::ui::Color::whiteColor());
  title2_->setAlpha(0);
  liveContainer_->setClipsToBounds(true);
  liveContainer_->layer()->setCornerRadius(kLiveHeight / 2);
  liveContainer_->layer()->setBorderWidth(KWTheme::pixel());
  liveContainer_->layer()->setBorderColor(accent);
  liveDot_->layer()->setCornerRadius(2);
  liveDot_->setBackgroundColor(accent);
  lblLive_->setText(upper(kwPhraseOf(context_, "ky_zq_title_live")));
  lblLive_->setTextColor(accent);
  lblLive_->setFont(KWTheme::fontOfSize(12));
  liveContainer_->addSubview(liveDot_);
  liveContainer_->addSubview(lblLive_);
  contentContainer_->addSubview(liveContainer_);

  addSubview(bannerLeft_);
  addSubview(bannerCenter_);
  addSubview(bannerRight_);
  addSubview(title1_);
  addSubview(title2_);
  addSubview(contentContainer_);
  for (int i = 0; i < 2; ++i) {
    auto& row = rows_[i];
    row.container = std::make_shared<platform::ui::View>();
    row.container->setUserInteractionEnabled(false);
    row.team1 = rowLabel(16, false);
    row.team2 = rowLabel(16, false);
    row.team1Score = rowLabel(24, true);
    row.team2Score = rowLabel(24, true);
    for (auto* label : {row.team1.get(), row.team1Score.get(), row.team2.get(), row.team2Score.get()})
      row.container->addSubview(label->shared_from_this());
    row.title = i == 0 ? title1_ : title2_;
    row.place = i == 0 ? Place::resting : Place::waiting;
    addSubview(row.container);
  }
  // Row 1 and title2_ start transparent to agree with isContainer1Foreground_, which starts true;
  // rotateMatch swaps these alphas from turn to turn.
  rows_[1].container->setAlpha(0);
  showMatches(false);
  configureTheme();
}

KWRCTLiveMatchView::~KWRCTLiveMatchView() {
  timerInvalidate_.sendCompleted();
}

// Until a match is known (the file of live matches comes after the page) and
// when there is none, the strip shows nothing: no empty banner tab, no
// "live" pill over no match, no 0 : 0.
void KWRCTLiveMatchView::showMatches(bool shown) {
  // Uses the hidden flag and leaves alpha alone, because alpha records which row and title are in
  // front and must survive an empty list.
  for (auto* part : std::initializer_list<platform::ui::View*>{
           bannerLeft_.get(), bannerCenter_.get(), bannerRight_.get(), title1_.get(), title2_.get(),
           contentContainer_.get(), rows_[0].container.get(), rows_[1].container.get()})
    part->setHidden(!shown);
}

void KWRCTLiveMatchView::configureTheme() {
  const auto& text = kwThemesOf(context_)->app()->common()->primaryTextColor();
  for (auto& row : rows_)
    for (auto* label : {row.team1.get(), row.team1Score.get(), row.team2.get(), row.team2Score.get()})
      label->setTextColor(text);
}

const KWRCTLiveMatch* KWRCTLiveMatchView::matchAt(uint64_t index) const {
  return index < opts_.matches.size() ? &opts_.matches[index] : nullptr;
}

// Writes into the given row whatever its state, so callers choose the index from
// isContainer1Foreground_. The layout request is needed because the score widths decide where the
// names begin and end.
void KWRCTLiveMatchView::populate(int i, const KWRCTLiveMatch& match) {
  auto& row = rows_[i];
  row.team1->setText(match.team1Name);
  row.team2->setText(match.team2Name);
  row.team1Score->setText(std::to_string(match.team1Score));
  row.team2Score->setText(std::to_string(match.team2Score));
  row.title->setText(match.tournamentName ? *match.tournamentName : match.title);
  setNeedsLayout();
}

void KWRCTLiveMatchView::populateContainer1WithMatch(const KWRCTLiveMatch& match) {
  populate(0, match);
}

void KWRCTLiveMatchView::populateContainer2WithMatch(const KWRCTLiveMatch& match) {
  populate(1, match);
}

void KWRCTLiveMatchView::languageDidChange() {
  lblLive_->setText(upper(kwPhraseOf(context_, "ky_zq_title_live")));
  setNeedsLayout();
}

void KWRCTLiveMatchView::setOpts(const KWRCTLiveMatchOpts& opts) {
  opts_ = opts;
  // The old timer is ended first, through the subject and by dropping the subscription, so that
  // ticks of the former rotation do not advance the new list.
  timerInvalidate_.sendNext(rx::Unit());
  timer_ = platform::Subscription();
  rotating_ = false;
  currentIndex_ = 0;
  // The foreground flag is not reset, so the first match goes into whichever row is in front now:
  // after one turn that is row 1, and the second match goes into row 0.
  const int front = isContainer1Foreground_ ? 0 : 1;
  const KWRCTLiveMatch none;
  populate(front, opts_.matches.empty() ? none : opts_.matches.front());
  showMatches(!opts_.matches.empty());
  if (opts_.matches.size() < 2) return;
  populate(1 - front, opts_.matches[1]);
  auto weak = platform::weakSelf(this);
  rotating_ = true;
  timer_ = sig_repeatedScheduledTimerWithInterval(kRotationInterval, false)
               .takeUntil(timerInvalidate_.signal())
               .subscribe([weak](const rx::Unit&) {
                 if (auto self = weak.lock()) self->rotateMatch();
               });
}

void KWRCTLiveMatchView::rotateMatch() {
  if (opts_.matches.empty()) return;
  // Out of the window or under a hidden view (the portal keeps the pages of
  // the tabs behind in the window, hidden) nothing turns where nobody sees
  // it, and nothing animates at rest; the next period after the page shows
  // again turns it.
  if (!window()) return;
  // Checks the ancestors too, since hiding a parent does not set the child's own flag. Returning
  // before currentIndex_ changes keeps the index in step with the shown match.
  for (const platform::ui::View* v = this; v; v = v->superview())
    if (v->isHidden() || v->alpha() < 0.01) return;
  // Wraps at the end: with three matches the index goes 0, 1, 2, 0. No text is set here; the
  // incoming row was filled by setOpts or by the previous finishRotation.
  currentIndex_ = currentIndex_ + 1 >= opts_.matches.size() ? 0 : currentIndex_ + 1;
  isContainer1Foreground_ = !isContainer1Foreground_;
  auto& incoming = rows_[isContainer1Foreground_ ? 0 : 1];
  auto& outgoing = rows_[isContainer1Foreground_ ? 1 : 0];
  auto weak = platform::weakSelf(this);
  platform::ui::View::animate(
      kRotationDuration,
      [&incoming, &outgoing, this] {
        incoming.title->setAlpha(1);
        outgoing.title->setAlpha(0);
        outgoing.container->setAlpha(0);
        outgoing.place = Place::outgoing;
        incoming.container->setAlpha(1);
        incoming.place = Place::resting;
        // Places become frames only in layoutSubviews, so the layout is forced inside the block;
        // left to a later pass, the rows would jump instead of slide.
        setNeedsLayout();
        layoutIfNeeded();
      },
      [weak](bool) {
        if (auto self = weak.lock()) self->finishRotation();
      });
}

void KWRCTLiveMatchView::finishRotation() {
  auto& hidden = rows_[isContainer1Foreground_ ? 1 : 0];
  // The list may have changed while the rows moved: the next match comes
  // from the options of now, by a checked index.
  const uint64_t next = currentIndex_ + 1 >= opts_.matches.size() ? 0 : currentIndex_ + 1;
  // With three matches and index 2 the hidden row receives match 0. If the list was emptied during
  // the move, matchAt gives null and the row keeps its text.
  if (const auto* match = matchAt(next)) populate(isContainer1Foreground_ ? 1 : 0, *match);
  // The row went out at the top and has to wait below. It jumps there without animation and at
  // alpha 0, so the move is not seen.
  platform::ui::View::performWithoutAnimation([&hidden, this] {
    hidden.container->setAlpha(0);
    hidden.place = Place::waiting;
    setNeedsLayout();
    layoutIfNeeded();
  });
}

// Both log calls come before the destination is chosen, so a tap on a match with no channel, id or
// link is still logged.
void KWRCTLiveMatchView::didTapMatch() {
  const auto* match = matchAt(currentIndex_);
  if (!match) return;
  const auto services = context_.port<KWTournamentScreenServices>();
  const uint32_t gameID = services->portalGameID().value_or(0);
  services->logTap(formatPhrase("games_homepage_%@_%@", {uint64_t{gameID}, match->title}));
  services->logAnalytics(KWAnalyticsWithGameID(gameID, kKWTournamentHomeViewKey));
  // Channel 0 names no channel: such a match opens as one without a channel.
  if (match->tarpoChannelID && *match->tarpoChannelID != 0) {
    auto play = std::make_shared<KWTVChannelPlayObject>();
    play->channelID = *match->tarpoChannelID;
    // The superview does the conversion because frame() is expressed in its coordinates; with no
    // superview the frame is passed as it is.
    play->triggerRectInWindow = superview() ? superview()->convertRect(frame(), nullptr) : frame();
    if (match->matchID) play->viewingRecord = std::make_shared<KWTournamentPIPViewingRecord>(*match->matchID);
    services->presentPIPStreamPlay(std::move(play));
  } else if (match->matchID) {
    services->openMatch(*match->matchID, match->tournamentID, gameID);
  } else if (match->linkURL) {
    services->openWebPage(match->linkURL->absoluteString());
  }
}

// Works outward from the pill, whose frame must already be set. Its x is used directly because
// contentContainer_ and the rows both start at x 0 with the view's width. With the pill at x 150
// and a score 15 wide, the score starts at 123 and the name spans 12 to 111, leaving 12 between
// them.
void KWRCTLiveMatchView::layOutRow(Row& row, const Rect& frame) {
  row.container->setFrame(frame);
  const auto pill = liveContainer_->frame();
  const double midY = frame.height() / 2;
  auto place = [midY](platform::ui::Label& label, double x, double w) {
    const double h = label.sizeThatFits({1e6, 1e6}).height;
    label.setFrame(Rect{x, midY - h / 2, std::max(0.0, w), h});
  };
  const double s1 = row.team1Score->sizeThatFits({1e6, 1e6}).width;
  const double s2 = row.team2Score->sizeThatFits({1e6, 1e6}).width;
  const double score1X = pill.minX() - 12 - s1;
  place(*row.team1Score, score1X, s1);
  place(*row.team1, 12, score1X - 12 - 12);
  const double score2X = pill.maxX() + 12;
  place(*row.team2Score, score2X, s2);
  const double name2X = score2X + s2 + 12;
  place(*row.team2, name2X, frame.width() - 12 - name2X);
}

void KWRCTLiveMatchView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const auto image = bannerCenter_->image();
  const Size tab = image ? image->size() : Size{180, 30};
  bannerCenter_->setFrame(Rect{b.midX() - tab.width / 2, 0, tab.width, tab.height});
  const auto c = bannerCenter_->frame();
  bannerLeft_->setFrame(Rect{0, 0, std::max(0.0, c.minX()), tab.height});
  bannerRight_->setFrame(Rect{c.maxX(), 0, std::max(0.0, b.width() - c.maxX()), tab.height});
  for (auto* title : {title1_.get(), title2_.get()}) {
    const double h = title->sizeThatFits({1e6, 1e6}).height;
    const double w = 0.46 * tab.width;
    title->setFrame(Rect{c.midX() - w / 2, 0.8 * c.midY() - h / 2, w, h});
  }
  const double contentH = std::max(0.0, b.height() - c.maxY());
  contentContainer_->setFrame(Rect{0, c.maxY(), b.width(), contentH});
  const double liveW = lblLive_->sizeThatFits({1e6, 1e6}).width;
  // Left margin, dot, gap, word and right margin: a word 27 wide gives a pill of 52.
  const double pillW = 9 + 4 + 3 + liveW + 9;
  liveContainer_->setFrame(Rect{(b.width() - pillW) / 2, (contentH - kLiveHeight) / 2, pillW, kLiveHeight});
  liveDot_->setFrame(Rect{9, kLiveHeight / 2 - 2, 4, 4});
  const double liveH = lblLive_->sizeThatFits({1e6, 1e6}).height;
  lblLive_->setFrame(Rect{9 + 4 + 3, (kLiveHeight - liveH) / 2, liveW, liveH});
  // Comes last because layOutRow reads the pill's frame. In a view 96 high with a 30 high tab,
  // contentH is 66: a resting row spans 30 to 96, a waiting one starts at 48 and an outgoing one
  // at 30 + 10 - 33 = 7.
  for (auto& row : rows_) {
    double y = c.maxY();  // resting: the bottom on the view's bottom
    if (row.place == Place::waiting) y = b.midY();
    if (row.place == Place::outgoing) y = c.maxY() + 10 - contentH / 2;
    layOutRow(row, Rect{0, y, b.width(), contentH});
  }
}

}  // namespace tolvan
