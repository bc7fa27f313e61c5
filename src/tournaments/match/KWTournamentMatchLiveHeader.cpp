/*
 * Builds the live header and its two team columns, fills them from a match and places them with
 * computed frames. Each factory constructs the object first and registers it with the theme
 * manager afterwards, and the header runs setUp between the two. From then on setMatch supplies
 * names, icons, score and pill text, while setLiveStream supplies the banner picture, and neither
 * depends on the other having run. New texts change the natural sizes that layoutSubviews reads,
 * so setMatch ends by asking for a layout pass.
 */
#include "tournaments/match/KWTournamentMatchLiveHeader.h"

#include <algorithm>

#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tournaments/match/KWTournamentLiveBanner.h"
#include "tournaments/match/KWTournamentMatchLook.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/PhraseFormatter.h"
#include "util/ui/KWImageViewLoading.h"

namespace tolvan {

using platform::ui::Rect;

// Registration takes the shared pointer, so it happens here and not in the constructor; a view
// made directly has its first colours but is not registered for theme changes.
std::shared_ptr<KWTournamentMatchLiveTeamView> KWTournamentMatchLiveTeamView::make() {
  auto view = std::make_shared<KWTournamentMatchLiveTeamView>();
  kwThemesOf(view.get())->registerThemeable(view);
  return view;
}

KWTournamentMatchLiveTeamView::KWTournamentMatchLiveTeamView()
    : icon_(std::make_shared<platform::ui::ImageView>()), nameLbl_(kwTournamentLabel(12)) {
  icon_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  nameLbl_->setTextAlignment(platform::ui::TextAlignment::Center);
  addSubview(icon_);
  addSubview(nameLbl_);
  configureTheme();
}

void KWTournamentMatchLiveTeamView::configureTheme() {
  nameLbl_->setTextColor(kwThemesOf(this)->app()->common()->primaryTextColor());
}

// The width is that of the wider part and the height is icon, gap and name. A name 60 wide and 15
// high gives 60 by 50, and a name narrower than the icon still gives a width of 25.
platform::ui::Size KWTournamentMatchLiveTeamView::intrinsicContentSize() const {
  const auto name = kwTournamentNaturalSize(*nameLbl_);
  return {std::max(25.0, name.width), 25 + 10 + name.height};
}

void KWTournamentMatchLiveTeamView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  icon_->setFrame(Rect{(b.width() - 25) / 2, 0, 25, 25});
  // The 35 is the 25-point icon plus the 10-point gap and must stay in step with
  // intrinsicContentSize. In a view lower than 35 the label gets height 0, not a negative one.
  nameLbl_->setFrame(Rect{0, 35, b.width(), std::max(0.0, b.height() - 35)});
}

std::shared_ptr<KWTournamentMatchLiveHeader> KWTournamentMatchLiveHeader::make() {
  auto header = std::make_shared<KWTournamentMatchLiveHeader>();
  header->setUp();
  kwThemesOf(header.get())->registerThemeable(header);
  return header;
}

KWTournamentMatchLiveHeader::KWTournamentMatchLiveHeader()
    : banner_(std::make_shared<KWTournamentLiveBanner>()),
      scoreView_(std::make_shared<platform::ui::View>()),
      leftTeam_(KWTournamentMatchLiveTeamView::make()),
      rightTeam_(KWTournamentMatchLiveTeamView::make()),
      scoreLbl_(kwTournamentLabel(28)) {}

// Kept out of the constructor because weakSelf needs an object that a shared pointer already owns.
// A header made without make has no subviews and no back action.
void KWTournamentMatchLiveHeader::setUp() {
  addSubview(banner_);
  addSubview(scoreView_);
  scoreView_->addSubview(leftTeam_);
  scoreView_->addSubview(rightTeam_);
  scoreView_->addSubview(scoreLbl_);
  configureTheme();
  // The header owns the banner and so its button; a strong capture here would form a cycle and
  // keep the header alive. Header and delegate are both locked for the call, and a tap does
  // nothing once either is gone.
  auto weak = platform::weakSelf(this);
  banner_->backBtn().addTarget(platform::weakSelf(this), platform::ui::ControlEventTouchUpInside,
                               [weak](platform::ui::Control&) {
                                 auto self = weak.lock();
                                 auto d = self ? self->delegate_.lock() : nullptr;
                                 if (d) d->liveHeaderDidTapBack(*self);
                               });
}

// The team columns are absent here because they are registered as themeables of their own. The gap
// colour on the header itself is what shows in the strip below the band, which no subview covers.
void KWTournamentMatchLiveHeader::configureTheme() {
  const auto& common = *kwThemesOf(this)->app()->common();
  scoreView_->setBackgroundColor(common.bgColor());
  scoreLbl_->setTextColor(common.primaryTextColor());
  setBackgroundColor(common.tableGapColor());
}

std::string KWTournamentMatchLiveHeader::indicatorTextForMatch(const KWTournamentMatchDetailInfo& m,
                                                               KWLanguage& language) {
  const std::string live = language.localizedPhrase("ky_tournament_live");
  // This test has to come before back(), which is undefined on an empty vector. With three rounds
  // and the last in progress, the round phrase is filled with 3, the size of the list, and joined
  // to the live phrase.
  if (!m.rounds || m.rounds->empty()) return live;
  const auto state = m.rounds->back().roundState;
  if (state != KWTournamentMatchRoundStateInProgress &&
      state != KWTournamentMatchRoundStateInProgressShowDetail)
    return live;
  // The round phrase is filled by our formatter, never used as a printf format.
  const std::string round =
      formatPhrase(language.localizedPhrase("ky_round"), {static_cast<uint64_t>(m.rounds->size())});
  return formatPhrase("%@ - %@", {live, round});
}

// A missing team clears its name and passes no URL along with the placeholder, so the name from an
// earlier match does not stay on screen.
void KWTournamentMatchLiveHeader::setMatch(const KWTournamentMatchDetailInfo& m) {
  match_ = m;
  auto placeholder = platform::ui::ImageAssets::shared().named("tournament_nav_ic_default_team");
  leftTeam_->nameLbl().setText(m.team1 ? m.team1->teamName : std::string());
  kw_setImageWithURLPlaceholderImage(
      leftTeam_->icon(), m.team1 ? platform::URL::parse(m.team1->icon) : std::nullopt, placeholder);
  rightTeam_->nameLbl().setText(m.team2 ? m.team2->teamName : std::string());
  kw_setImageWithURLPlaceholderImage(
      rightTeam_->icon(), m.team2 ? platform::URL::parse(m.team2->icon) : std::nullopt, placeholder);
  scoreLbl_->setText(formatPhrase("%@ : %@", {m.team1Score, m.team2Score}));
  banner_->setIndicatorText(indicatorTextForMatch(m, *kwLanguageOf(this)));
  setNeedsLayout();
}

// Passing no stream also overwrites the banner's previous URL. No layout is requested, since the
// banner's frame depends on the header's width alone.
void KWTournamentMatchLiveHeader::setLiveStream(const std::optional<KWTournamentMatchLiveStream>& stream) {
  liveStream_ = stream;
  banner_->setThumbURL(stream ? stream->thumbURL : std::string());
}

void KWTournamentMatchLiveHeader::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  // At a width of 320 the banner is 200 high, the band ends at 270 and the strip at 281. The ratio
  // is repeated in requiredHeightForWidth, so both must change together.
  const double bannerH = b.width() / 1.6;
  banner_->setFrame(Rect{0, 0, b.width(), bannerH});
  scoreView_->setFrame(Rect{0, bannerH, b.width(), kScoreBand});
  const auto left = leftTeam_->intrinsicContentSize(), right = rightTeam_->intrinsicContentSize();
  const auto score = kwTournamentNaturalSize(*scoreLbl_);
  // Each team may use half the width less its inset, half the score and a 5-point gap. With a
  // width of 320 and a score 60 wide that is 160 - 45 - 30 - 5 = 80, so the left team ends at 125
  // and the score starts at 130. The floor of 0 covers narrow widths.
  const double maxTeam = std::max(0.0, b.width() / 2 - kTeamInset - score.width / 2 - 5);
  const double lw = std::min(left.width, maxTeam), rw = std::min(right.width, maxTeam);
  // These frames are in the band's own coordinates, so the banner's height does not enter; a team
  // 50 high sits at y 10.
  leftTeam_->setFrame(Rect{kTeamInset, (kScoreBand - left.height) / 2, lw, left.height});
  rightTeam_->setFrame(Rect{b.width() - kTeamInset - rw, (kScoreBand - right.height) / 2, rw, right.height});
  scoreLbl_->setFrame(
      Rect{(b.width() - score.width) / 2, (kScoreBand - score.height) / 2, score.width, score.height});
}

}  // namespace tolvan
