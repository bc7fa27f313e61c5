/*
 * Shows a match's two teams, score and time in a header that shrinks from a tall picture to a
 * navigation bar. setOpts fills in the match, and setMaximizeProgression fades between the two
 * looks and picks the mode that layoutSubviews follows. Taps on a team go to the openTeam
 * callback, and both back buttons go to the delegate. Create it through initWithMatchOpts, because
 * the constructor makes the views without filling, connecting or adding them.
 */
#include "tournaments/match/KWTournamentMatchHeader.h"

#include <algorithm>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "tournaments/match/KWTournamentMatchLook.h"
#include "tournaments/match/KWTournamentTeamView.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/DateFormatting.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

using platform::ui::Rect;

std::shared_ptr<KWTournamentMatchHeader> KWTournamentMatchHeader::initWithMatchOpts(
    const KWTournamentMatchOpts& opts, OpenTeam openTeam) {
  auto header = std::make_shared<KWTournamentMatchHeader>(opts, std::move(openTeam));
  // Kept out of the constructor because setUp takes weak references to the header, which need a
  // shared owner first.
  header->setUp();
  // setUp has already applied the current theme, so the header is coloured before it is
  // registered.
  kwThemesOf(header.get())->registerThemeable(header);
  return header;
}

KWTournamentMatchHeader::KWTournamentMatchHeader(const KWTournamentMatchOpts& opts, OpenTeam openTeam)
    : opts_(opts),
      openTeam_(std::move(openTeam)),
      bg_(std::make_shared<platform::ui::ImageView>(
          platform::ui::ImageAssets::shared().named("bg_intro_head"))),
      navBar_(KWThemedNavigationBar::create()),
      contentView_(std::make_shared<platform::ui::View>()),
      leftTeamView_(std::make_shared<KWTournamentTeamView>()),
      rightTeamView_(std::make_shared<KWTournamentTeamView>()),
      centerView_(std::make_shared<platform::ui::View>()),
      vsLbl_(kwTournamentLabel(28)),
      timeView_(std::make_shared<platform::ui::View>()),
      dateLbl_(kwTournamentLabel(12)),
      divider_(std::make_shared<platform::ui::View>()),
      timeLbl_(kwTournamentLabel(12)),
      scoreLbl_(kwTournamentLabel(14)),
      separator_(std::make_shared<platform::ui::View>()),
      backBtn_(KWLayoutableButton::backButton()) {}

void KWTournamentMatchHeader::setUp() {
  // The actions below are stored in views the header owns; a strong reference in them would keep
  // the header alive for good.
  auto weak = platform::weakSelf(this);
  bg_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  bg_->setClipsToBounds(true);
  navBar_->setTitle(kwPhraseOf(this, "ky_tournament_match_details"));
  navBar_->addBackButton([weak] {
    if (auto self = weak.lock()) self->didTapBack();
  });
  leftTeamView_->setConfig(KWTournamentTeamViewConfig::initWithLR(true, mode_));
  rightTeamView_->setConfig(KWTournamentTeamViewConfig::initWithLR(false, mode_));
  auto leftTap = std::make_shared<platform::ui::TapGestureRecognizer>();
  leftTap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTapLeftTeam();
  });
  leftTeamView_->addGestureRecognizer(leftTap);
  auto rightTap = std::make_shared<platform::ui::TapGestureRecognizer>();
  rightTap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTapRightTeam();
  });
  rightTeamView_->addGestureRecognizer(rightTap);
  vsLbl_->setText("VS");
  vsLbl_->setTextColor(platform::ui::Color::whiteColor());
  vsLbl_->setHidden(true);
  const auto light = platform::ui::Color::fromRGBHex(0xf0f0f0);
  dateLbl_->setTextColor(light);
  timeLbl_->setTextColor(light);
  divider_->setBackgroundColor(platform::ui::Color::fromRGBHex(0xadafb1));
  scoreLbl_->setTextAlignment(platform::ui::TextAlignment::Center);
  backBtn_->setTintColor(platform::ui::Color::whiteColor());
  backBtn_->setAccessibilityIdentifier(kBackButtonID);
  backBtn_->addTarget(platform::weakSelf(this), platform::ui::ControlEventTouchUpInside,
                      [weak](platform::ui::Control&) {
                        if (auto self = weak.lock()) self->didTapBack();
                      });

  addSubview(bg_);
  addSubview(navBar_);
  addSubview(contentView_);
  // The teams are siblings of contentView_, not its children, so both layouts place them in the
  // header's own coordinates.
  addSubview(leftTeamView_);
  addSubview(rightTeamView_);
  addSubview(centerView_);
  centerView_->addSubview(vsLbl_);
  centerView_->addSubview(timeView_);
  timeView_->addSubview(dateLbl_);
  timeView_->addSubview(divider_);
  timeView_->addSubview(timeLbl_);
  addSubview(scoreLbl_);
  addSubview(separator_);
  addSubview(backBtn_);
  // The constructor has merely stored opts_; this call puts its values into the views and chooses
  // between "VS" and the score.
  setOpts(opts_);
  setMaximizeProgression(1);
  configureTheme();
}

void KWTournamentMatchHeader::setOpts(const KWTournamentMatchOpts& opts) {
  opts_ = opts;
  // The match info may be absent, and so may either team or the time. Each missing part shows as
  // blank text, no winner or a score of 0, which also wipes what an earlier match left.
  const auto& info = opts.matchInfo();
  const auto* team1 = info && info->team1 ? &*info->team1 : nullptr;
  const auto* team2 = info && info->team2 ? &*info->team2 : nullptr;
  leftTeamView_->setName(team1 ? team1->teamName : std::string());
  leftTeamView_->setIconURL(team1 ? team1->icon : std::string());
  leftTeamView_->setIsWinner(info && info->team1Win);
  rightTeamView_->setName(team2 ? team2->teamName : std::string());
  rightTeamView_->setIconURL(team2 ? team2->icon : std::string());
  rightTeamView_->setIsWinner(info && info->team2Win);
  dateLbl_->setText(info && info->matchTime ? formattedDayAndMonth(*info->matchTime) : std::string());
  timeLbl_->setText(info && info->matchTime ? formattedTime(*info->matchTime) : std::string());
  // Scores of 2 and 1 give "2 : 1".
  scoreLbl_->setText(formatPhrase(
      "%@ : %@", {info ? info->team1Score : uint64_t{0}, info ? info->team2Score : uint64_t{0}}));
  // "VS" and the score exclude each other: "VS" shows while the info is missing or the state is
  // KWTournamentMatchStateVisible, the score in any other state.
  const bool notStarted = !info || info->matchState == KWTournamentMatchStateVisible;
  vsLbl_->setHidden(!notStarted);
  scoreLbl_->setHidden(notStarted);
  setNeedsLayout();
}

// Takes 1 for the full header and 0 for the compact one. The value isn't clamped, so callers must
// keep it from 0 to 1.
void KWTournamentMatchHeader::setMaximizeProgression(double p) {
  maximizeProgression_ = p;
  bg_->setAlpha(p);
  timeView_->setAlpha(p);
  vsLbl_->setAlpha(p);
  backBtn_->setAlpha(p);
  // The bar fades in as the picture, the time, "VS" and the white back button fade out; at 0.25
  // the bar stands at 0.75 and they stand at 0.25.
  navBar_->setAlpha(1 - p);
  // Runs from 14 points when compact to 28 when full; 0.5 gives 21.
  scoreLbl_->setFont(KWTheme::fontOfSize(14 + 14 * p));
  // The layout switches at the halfway point, and exactly 0.5 still counts as full (mode 0).
  const uint32_t mode = p < 0.5 ? 1 : 0;
  leftTeamView_->setConfig(KWTournamentTeamViewConfig::initWithLR(true, mode));
  rightTeamView_->setConfig(KWTournamentTeamViewConfig::initWithLR(false, mode));
  scoreLbl_->setTextColor(mode == 1 ? kwThemesOf(this)->app()->common()->primaryTextColor()
                                    : platform::ui::Color::whiteColor());
  setMode(mode);
  // Needed even when setMode finds no change, since the new font size changes the score's width
  // and height.
  setNeedsLayout();
}

void KWTournamentMatchHeader::setMode(uint32_t mode) {
  // A drag calls this many times with the same mode; returning here makes layoutChanges_ count
  // real switches alone.
  if (mode == mode_) return;
  mode_ = mode;
  ++layoutChanges_;
  setNeedsLayout();
}

void KWTournamentMatchHeader::didTapLeftTeam() {
  const auto& info = opts_.matchInfo();
  // 0 stands for a team that isn't known yet. The callback may be empty too, and then the tap does
  // nothing.
  const uint64_t teamID = info && info->team1 ? info->team1->teamID : 0;
  // Before the team is known there is no team screen to open.
  if (teamID != 0 && openTeam_) openTeam_(opts_.gameID(), teamID);
}

void KWTournamentMatchHeader::didTapRightTeam() {
  const auto& info = opts_.matchInfo();
  const uint64_t teamID = info && info->team2 ? info->team2->teamID : 0;
  if (teamID != 0 && openTeam_) openTeam_(opts_.gameID(), teamID);
}

void KWTournamentMatchHeader::didTapBack() {
  // The delegate is held weakly; once it is gone the tap is ignored.
  if (auto d = delegate_.lock()) d->headerDidTapBack(*this);
}

void KWTournamentMatchHeader::configureTheme() {
  auto theme = kwThemesOf(this)->app();
  separator_->setBackgroundColor(theme->common()->cellSeparatorColor());
  scoreLbl_->setTextColor(theme->common()->primaryTextColor());
}

void KWTournamentMatchHeader::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  const double barHeight = KWThemedNavigationBar::requiredHeight();
  navBar_->setFrame(Rect{0, 0, b.width(), barHeight});
  // The area below the navigation bar, which the compact layout centres on; its height stops at 0
  // when the header is shorter than the bar.
  contentView_->setFrame(Rect{0, barHeight, b.width(), std::max(0.0, b.height() - barHeight)});
  separator_->setFrame(Rect{0, b.height() - KWTheme::pixel(), b.width(), KWTheme::pixel()});
  // The frames set above serve both modes; the rest depends on the mode.
  if (mode_ == 0)
    layOutMaximized();
  else if (mode_ == 1)
    layOutMinimized();
}

void KWTournamentMatchHeader::layOutMaximized() {
  const auto b = bounds();
  const double cx = b.width() / 2, cy = b.height() / 2;
  bg_->setFrame(b);
  backBtn_->setFrame(Rect{5, 25, 36, 36});
  // Measured even while "VS" hides the score, so the time row keeps the same place before and
  // after the start.
  const auto score = kwTournamentNaturalSize(*scoreLbl_);
  // The date, a divider 8 points either side, the time: never squeezed.
  const auto date = kwTournamentNaturalSize(*dateLbl_), time = kwTournamentNaturalSize(*timeLbl_);
  // A 40-point date, a 30-point time and a 0.5-point divider make 40 + 8 + 0.5 + 8 + 30 = 86.5.
  const double timeW = date.width + 8 + KWTheme::pixel() + 8 + time.width;
  const double timeH = std::max(date.height, time.height);
  const double scoreBottom = cy + score.height / 2;
  const double timeTop = scoreBottom + 20, timeBottom = timeTop + timeH;
  // Makes the centre view symmetric about the header's middle with the time row at its bottom.
  // With a height of 200, a 30-point score and a 14-point row, the score ends at 115 and the row
  // runs from 135 to 149, so the view is 98 high and starts at 51.
  const double centreH = 2 * (timeBottom - cy);
  centerView_->setFrame(Rect{cx - timeW / 2, cy - centreH / 2, timeW, centreH});
  const auto vs = kwTournamentNaturalSize(*vsLbl_);
  vsLbl_->setFrame(Rect{(timeW - vs.width) / 2, 0, vs.width, vs.height});
  timeView_->setFrame(Rect{0, centreH - timeH, timeW, timeH});
  dateLbl_->setFrame(Rect{0, 0, date.width, timeH});
  // The line stops 2 points short of the row at both ends.
  divider_->setFrame(Rect{date.width + 8, 2, KWTheme::pixel(), std::max(0.0, timeH - 4)});
  timeLbl_->setFrame(Rect{date.width + 16 + KWTheme::pixel(), 0, time.width, timeH});
  const auto centre = centerView_->frame();
  // Each team fills the space between its outer inset and 10 points from the centre view, with its
  // bottom level with the time row. If a wide centre view leaves no space the width becomes 0, not
  // negative.
  for (auto* team : {leftTeamView_.get(), rightTeamView_.get()}) {
    const bool left = team == leftTeamView_.get();
    const double x0 = left ? kTeamInset : centre.maxX() + 10;
    const double x1 = left ? centre.minX() - 10 : b.width() - kTeamInset;
    const double h = kwTournamentNaturalSize(*team).height;
    team->setFrame(Rect{x0, centre.maxY() - h, std::max(0.0, x1 - x0), h});
  }
  // Centred on the header, at least 10 points inside both teams' outer edges.
  const double scoreW = std::min(score.width, b.width() - 2 * (kTeamInset + 10));
  scoreLbl_->setFrame(Rect{cx - scoreW / 2, cy - score.height / 2, scoreW, score.height});
}

void KWTournamentMatchHeader::layOutMinimized() {
  const auto b = bounds();
  const double cx = b.width() / 2;
  const auto content = contentView_->frame();
  // The score comes first, because its width decides how much room the teams get.
  const auto score = kwTournamentNaturalSize(*scoreLbl_);
  const double scoreW = std::min(score.width, b.width() - 2 * (kCompactTeamInset + 10));
  const double scoreY = content.midY() - score.height / 2;
  scoreLbl_->setFrame(Rect{cx - scoreW / 2, scoreY, scoreW, score.height});
  // The space on one side, from the inset to 10 points before the score. In a 320-point header
  // with a 40-point score that is 160 - 20 - 10 = 130 less the inset, the same for both teams.
  const double room = std::max(0.0, cx - scoreW / 2 - 10 - kCompactTeamInset);
  const double teamY = content.midY() - kCompactTeamHeight / 2;
  // A short name takes its natural width, a long one stops at the room; both teams keep to their
  // outer edges.
  const double leftW = std::min(room, kwTournamentNaturalSize(*leftTeamView_).width);
  const double rightW = std::min(room, kwTournamentNaturalSize(*rightTeamView_).width);
  leftTeamView_->setFrame(Rect{kCompactTeamInset, teamY, leftW, kCompactTeamHeight});
  rightTeamView_->setFrame(Rect{b.width() - kCompactTeamInset - rightW, teamY, rightW, kCompactTeamHeight});
  // The time row keeps its place under the score while it fades out.
  const auto t = timeView_->frame();
  // The sizes come from the last full layout, where the time row sits at the centre view's bottom.
  // Taking off the space above the row puts its top 20 points under the score, the same gap as in
  // the full layout: with a 98-point view, a 14-point row and a score ending at 60, the view
  // starts at 80 - 84 = -4 and the row at 80.
  centerView_->setFrame(Rect{cx - t.width() / 2,
                             scoreY + score.height + 20 - (centerView_->bounds().height() - t.height()),
                             t.width(), centerView_->bounds().height()});
}

}  // namespace tolvan
