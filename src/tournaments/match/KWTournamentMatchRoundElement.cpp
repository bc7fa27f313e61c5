/*
 * Fills, measures and lays out a round's summary row with frames computed by hand. An element
 * holds the match and round and pushes them through setMatch into a cell, either the table's cell
 * for display or the shared sizing cell for a height. setMatch records in built_ which optional
 * areas are present, and fittingHeightForWidth and layoutSubviews both read that record, so
 * measured and drawn heights agree as long as their sums change together. Pictures arrive later
 * through didLoadIcon, which checks them against the round then held. Button taps run from the
 * cell's callbacks through the element to its delegate.
 */
#include "tournaments/match/KWTournamentMatchRoundElement.h"

#include <algorithm>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "tournaments/match/KWTournamentBannedHeroView.h"
#include "tournaments/match/KWTournamentMatchLook.h"
#include "tournaments/match/KWTournamentMatchStatsView.h"
#include "tournaments/match/KWTournamentMatchWinnerView.h"
#include "tournaments/screens/KWThemeTournament.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWScale.h"
#include "ui/views/KWTouchableOpacity.h"

namespace tolvan {

using platform::ui::Rect;

namespace {

// Vertical gaps from the top of the row to its bottom. Both fittingHeightForWidth and
// layoutSubviews add them up, so a new gap has to enter both or the reserved height no longer fits
// the content.
constexpr double kLabelTop = 28, kHeroGap = 19, kBannedGap = 9, kStatsGap = 22, kBottom = 21;
constexpr double kSide = 10;

// Treats an absent team, an absent list and an empty list alike, so callers can loop without
// checks. The result refers into the team passed in, so it must not outlive that team.
const std::vector<KWTournamentMatchRoundHero>& heroesOf(const std::optional<KWTournamentMatchRoundTeam>& team,
                                                        bool banned) {
  // Static because a reference to it is returned.
  static const std::vector<KWTournamentMatchRoundHero> none;
  if (!team) return none;
  const auto& list = banned ? team->bannedHeroes : team->heroes;
  return list ? *list : none;
}

}  // namespace

// Builds the fixed view tree, all hero and ban slots included, so a reused cell only has its
// content and visibility changed. configureTheme has to come after the slot loop: it dereferences
// the hero slots, which are null until then.
KWTournamentMatchRoundElementCell::KWTournamentMatchRoundElementCell(platform::ui::TableViewCellStyle style,
                                                                     const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier),
      leftTeamLbl_(kwTournamentLabel(14)),
      rightTeamLbl_(kwTournamentLabel(14)),
      leftWinner_(KWTournamentMatchWinnerView::make()),
      rightWinner_(KWTournamentMatchWinnerView::make()),
      leftHeroesCntr_(std::make_shared<platform::ui::View>()),
      rightHeroesCntr_(std::make_shared<platform::ui::View>()),
      leftBannedHeroesCntr_(std::make_shared<platform::ui::View>()),
      rightBannedHeroesCntr_(std::make_shared<platform::ui::View>()),
      leftStats_(std::make_shared<KWTournamentMatchStatsView>()),
      rightStats_(std::make_shared<KWTournamentMatchStatsView>()),
      replayBtn_(std::make_shared<KWTournamentMatchRoundStateButton>()),
      replayBtnLbl_(kwTournamentLabel(12)) {
  setBackgroundColor(platform::ui::Color::clear());
  contentView().setBackgroundColor(platform::ui::Color::clear());
  leftTeamLbl_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
  rightTeamLbl_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
  rightTeamLbl_->setTextAlignment(platform::ui::TextAlignment::Right);
  leftWinner_->setHidden(true);
  rightWinner_->setHidden(true);
  for (auto* v : {leftTeamLbl_.get(), rightTeamLbl_.get()}) contentView().addSubview(v->shared());
  contentView().addSubview(leftWinner_);
  contentView().addSubview(rightWinner_);
  for (auto* c : {leftHeroesCntr_.get(), rightHeroesCntr_.get(), leftBannedHeroesCntr_.get(),
                  rightBannedHeroesCntr_.get()})
    contentView().addSubview(c->shared());
  for (int team = 0; team < 2; ++team) {
    auto& heroes = team == 0 ? leftHeroes_ : rightHeroes_;
    auto& banned = team == 0 ? leftBannedHeroes_ : rightBannedHeroes_;
    for (auto& slot : heroes) {
      slot = std::make_shared<platform::ui::ImageView>();
      slot->layer()->setCornerRadius(2.5);
      slot->layer()->setBorderWidth(1);
      slot->setClipsToBounds(true);
      slot->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
      (team == 0 ? leftHeroesCntr_ : rightHeroesCntr_)->addSubview(slot);
    }
    for (auto& slot : banned) {
      slot = std::make_shared<KWTournamentBannedHeroView>();
      (team == 0 ? leftBannedHeroesCntr_ : rightBannedHeroesCntr_)->addSubview(slot);
    }
  }
  const auto& t = *kwAppThemeOf(this)->module<KWThemeTournament>();
  // Starting colours; setMatch replaces them with those of the round's two teams.
  leftStats_->setColor(t.winningBlue());
  rightStats_->setColor(t.losingRed());
  contentView().addSubview(leftStats_);
  contentView().addSubview(rightStats_);
  replayBtn_->layer()->setBorderWidth(KWTheme::pixel());
  replayBtn_->layer()->setCornerRadius(12);
  replayBtn_->setClipsToBounds(true);
  replayBtn_->setAccessibilityIdentifier(kReplayButtonID);
  replayBtnLbl_->setText(kwPhraseOf(this, "ky_replay"));
  replayBtn_->addSubview(replayBtnLbl_);
  contentView().addSubview(replayBtn_);
  configureTheme();
}

void KWTournamentMatchRoundElementCell::installReplayTap() {
  // Installed at the first configuration: the cell has no weak reference
  // to itself while it is being constructed.
  if (replayTapInstalled_) return;
  // setMatch runs again at each reuse of the cell. Without this flag every reuse would add another
  // recognizer, and one tap would be reported several times.
  replayTapInstalled_ = true;
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  // The cell owns the button, which holds the recognizer and its action; a strong reference here
  // would close a cycle and keep the cell alive.
  auto weak = platform::weakSelf(this);
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTapReplay();
  });
  replayBtn_->addGestureRecognizer(tap);
}

// Each caller overwrites what the last one left in this cell, so configure it with setMatch and
// read the height straight away, as requiredHeightForWidth does.
KWTournamentMatchRoundElementCell& KWTournamentMatchRoundElementCell::sizingCell() {
  static auto cell = RZElementCell::make<KWTournamentMatchRoundElementCell>(
      platform::ui::TableViewCellStyle::Value1, "KWTournamentMatchRoundElementSizing");
  // Has to be set before the first setMatch, which copies the flag into its loading step.
  cell->loadsIcons_ = false;
  return *cell;
}

// Five slots with four gaps of 7 take 168 points at size 28 and 138 at size 22. Half of a 320
// point row less the side margin is 150, so only the smaller size fits there.
double KWTournamentMatchRoundElementCell::heroSize() {
  return KWScale::screenType() < 2 ? 22 : 28;
}

void KWTournamentMatchRoundElementCell::configureReplayBtnWithText(const std::string& text, bool active) {
  const auto& common = *kwAppThemeOf(this)->common();
  // Kept so that configureTheme can pick the same text colour again when it runs later.
  replayActive_ = active;
  replayBtnLbl_->setText(text);
  replayBtnLbl_->setTextColor(active ? common.primaryTextColor() : common.primaryLighterTextColor());
  replayBtn_->layer()->setBorderWidth(active ? KWTheme::pixel() : 0);
  // Only the look follows the flag: taps still come through.
  replayBtn_->setDisabled(!active);
  // The button's width follows its text, and the names' room follows the button.
  setNeedsLayout();
}

// Brings a new or reused cell fully to the given round; nothing of the previous round may show
// through. The match may be null, in which case an empty one stands in and didTapReplay ignores
// taps. The new round is stored before any picture is requested, because didLoadIcon compares
// against it.
void KWTournamentMatchRoundElementCell::setMatch(std::shared_ptr<const KWTournamentMatchDetailInfo> shared,
                                                 size_t roundIdx, const KWTournamentMatchRound& r,
                                                 uint32_t mode) {
  static const KWTournamentMatchDetailInfo kNoMatch;
  const KWTournamentMatchDetailInfo& m = shared ? *shared : kNoMatch;
  installReplayTap();
  // Copied before built_ is replaced below, to tell whether the set of areas changed.
  const Shown before = built_;
  mode_ = mode;
  // Moving the pointer does not move the match itself: match_ now keeps it alive, so m stays valid
  // for the rest of the method.
  match_ = std::move(shared);
  roundIdx_ = roundIdx;
  round_ = r;
  leftTeamLbl_->setText(m.team1 ? m.team1->teamName : std::string());
  rightTeamLbl_->setText(m.team2 ? m.team2->teamName : std::string());
  if (mode == 0) {
    leftStats_->setHidden(false);
    rightStats_->setHidden(false);
    replayBtn_->setHidden(false);
  }
  // A team without overall statistics is given a default record, so a reused cell does not keep
  // the earlier round's numbers.
  const auto s1 =
      r.team1 && r.team1->overallStats ? *r.team1->overallStats : KWTournamentMatchRoundTeamStats{};
  const auto s2 =
      r.team2 && r.team2->overallStats ? *r.team2->overallStats : KWTournamentMatchRoundTeamStats{};
  leftStats_->setKillsCount(static_cast<int64_t>(s1.killsCount));
  leftStats_->setDeathsCount(static_cast<int64_t>(s1.deathsCount));
  leftStats_->setAssistsCount(static_cast<int64_t>(s1.assistsCount));
  rightStats_->setKillsCount(static_cast<int64_t>(s2.killsCount));
  rightStats_->setDeathsCount(static_cast<int64_t>(s2.deathsCount));
  rightStats_->setAssistsCount(static_cast<int64_t>(s2.assistsCount));
  leftWinner_->setHidden(!(r.team1 && r.team1->winner));
  rightWinner_->setHidden(!(r.team2 && r.team2->winner));

  const bool hasVideo = !r.videoURL.empty();
  // Cleared for the two states that have no statistics area; the others keep it, even if the
  // record above is a default one.
  bool stats = true;
  switch (r.roundState) {
    case KWTournamentMatchRoundStateVisible:
      configureReplayBtnWithText(kwPhraseOf(this, "ky_round_ended"), false);
      break;
    case KWTournamentMatchRoundStateInProgress:
      configureReplayBtnWithText(kwPhraseOf(this, "ky_tournament_in_progress"), false);
      stats = false;
      break;
    case KWTournamentMatchRoundStateInProgressShowDetail:
      configureReplayBtnWithText(kwPhraseOf(this, "ky_tournament_in_progress"), false);
      break;
    case KWTournamentMatchRoundStateFinishedNoDetail:
      // Differs from a finished round only in its statistics, so it shares the button's choice of
      // text below.
      stats = false;
      [[fallthrough]];
    case KWTournamentMatchRoundStateFinished:
    default:
      // Without a video the button turns into a plain inactive notice that the round has ended.
      configureReplayBtnWithText(kwPhraseOf(this, hasVideo ? "ky_replay" : "ky_round_ended"), hasVideo);
      break;
  }
  leftStats_->setHidden(!stats);
  rightStats_->setHidden(!stats);
  // One team's bans are enough to open the area for both, which keeps the two sides level. With
  // three bans on the left and none on the right, the row still takes the extra height.
  const bool banned = !heroesOf(r.team1, true).empty() || !heroesOf(r.team2, true).empty();
  leftBannedHeroesCntr_->setHidden(!banned);
  rightBannedHeroesCntr_->setHidden(!banned);
  built_ = Shown{banned, stats, mode};
  // built_ starts as bans and statistics shown in mode 0, so a first round of that shape does not
  // count as a rebuild. Layout is requested at the end in either case.
  if (!(built_ == before)) configureModeSpecificConstraints();

  const auto colors = kwTournamentRoundTeamColors(m, r, true);
  leftStats_->setColor(colors.team1);
  rightStats_->setColor(colors.team2);

  // Slots are emptied before loading starts: a reused cell would otherwise show old heroes until
  // the new pictures arrive, or for good in slots the new round does not fill. Doing it after the
  // loads could wipe a picture delivered at once.
  for (auto* list : {&leftHeroes_, &rightHeroes_})
    for (auto& slot : *list) slot->setImage(nullptr);
  for (auto* list : {&leftBannedHeroes_, &rightBannedHeroes_})
    for (auto& slot : *list) slot->setImage(nullptr);
  auto weak = platform::weakSelf(this);
  // Passes on the place in the hero or ban list, not the slot on screen; didLoadIcon does that
  // conversion. The weak reference lets the cell go away while a picture is loading.
  auto load = [weak, loads = loadsIcons_](Icon kind, int team, size_t index, const std::string& url) {
    if (!loads) return;
    kwTournamentLoadIcon(url, [weak, kind, team, index](const std::shared_ptr<platform::ui::Image>& image,
                                                        const std::string& loaded) {
      if (auto self = weak.lock()) self->didLoadIcon(kind, team, index, loaded, image);
    });
  };
  for (int team = 0; team < 2; ++team) {
    const auto& side = team == 0 ? r.team1 : r.team2;
    const auto& color = team == 0 ? colors.team1 : colors.team2;
    const auto& heroes = heroesOf(side, false);
    // Entries past the fifth are dropped, as there is no slot for them.
    for (size_t k = 0; k < std::min<size_t>(heroes.size(), kSlots); ++k) {
      heroSlot(team, k).layer()->setBorderColor(color);
      load(Icon::hero, team, k, heroes[k].iconURL);
    }
    // Both teams' bans gather towards the middle of the row.
    const auto& bans = heroesOf(side, true);
    // Capped at kSlots, so the unsigned kSlots - n below cannot wrap. With three bans, team 1
    // shows slots 2 to 4 and team 2 shows slots 0 to 2.
    const size_t n = std::min<size_t>(bans.size(), kSlots);
    for (size_t slot = 0; slot < static_cast<size_t>(kSlots); ++slot) {
      const bool shown = team == 0 ? slot >= kSlots - n : slot < n;
      bannedSlot(team, slot).setHidden(!shown);
    }
    for (size_t k = 0; k < n; ++k) load(Icon::ban, team, k, bans[k].iconURL);
  }
  setNeedsLayout();
}

// The cell may have moved on to another round since the request. A picture asked for at index 4 is
// dropped if the list now has three entries, and one for index 1 is dropped if that entry now has
// another URL.
void KWTournamentMatchRoundElementCell::didLoadIcon(Icon kind, int team, size_t index, const std::string& url,
                                                    const std::shared_ptr<platform::ui::Image>& image) {
  if (!image || !round_) return;
  const auto& list = heroesOf(team == 0 ? round_->team1 : round_->team2, kind == Icon::ban);
  if (index >= static_cast<size_t>(kSlots) || index >= list.size() || list[index].iconURL != url) return;
  if (kind == Icon::hero) {
    heroSlot(team, index).setImage(image);
    return;
  }
  const size_t n = std::min<size_t>(list.size(), kSlots);
  // Must mirror the slot choice in setMatch: with three bans, team 1's index 0 goes to slot 2,
  // while team 2's index 0 goes to slot 0.
  bannedSlot(team, team == 0 ? kSlots - n + index : index).setImage(image);
}

// Decides by the round's state rather than by replayActive_, since the button looks inactive
// during a round in progress yet still opens the live channel. A channel ID of 0 or an empty video
// URL makes the tap do nothing, as do the states not listed.
void KWTournamentMatchRoundElementCell::didTapReplay() {
  if (!round_ || !match_) return;
  switch (round_->roundState) {
    case KWTournamentMatchRoundStateInProgress:
    case KWTournamentMatchRoundStateInProgressShowDetail:
      if (match_->tarpoChannelID != 0 && onLiveTap) onLiveTap();
      break;
    case KWTournamentMatchRoundStateFinished:
    case KWTournamentMatchRoundStateFinishedNoDetail:
      if (!round_->videoURL.empty() && onReplayTap) onReplayTap();
      break;
    default:
      break;
  }
}

// Holds no geometry: it counts the change and asks for a layout, and layoutSubviews then works the
// positions out from built_.
void KWTournamentMatchRoundElementCell::configureModeSpecificConstraints() {
  ++verticalLayouts_;
  setNeedsLayout();
}

// The width plays no part, since layoutSubviews shortens long names but keeps their height. With a
// name 17 high, slots of 28 and statistics 30 high, the sum is 92 down to the heroes, 129 with
// bans, 181 with statistics and 202 with the bottom gap; with neither area it is 113.
double KWTournamentMatchRoundElementCell::fittingHeightForWidth(double) const {
  const double hs = heroSize();
  double h = kLabelTop + kwTournamentNaturalSize(*leftTeamLbl_).height + kHeroGap + hs;
  if (built_.banned) h += kBannedGap + hs;
  if (built_.stats) h += kStatsGap + kwTournamentNaturalSize(*leftStats_).height;
  return h + kBottom;
}

// Leaves the statistics' colours and the slots' borders alone, because those depend on the round
// and come from setMatch.
void KWTournamentMatchRoundElementCell::configureTheme() {
  RZElementCell::configureTheme();
  const auto theme = kwAppThemeOf(this);
  const auto& common = *theme->common();
  leftTeamLbl_->setTextColor(common.primaryLighterTextColor());
  rightTeamLbl_->setTextColor(common.primaryLighterTextColor());
  replayBtnLbl_->setTextColor(replayActive_ ? common.primaryTextColor() : common.primaryLighterTextColor());
  replayBtn_->layer()->setBorderColor(common.separatorColor());
  for (auto* list : {&leftHeroes_, &rightHeroes_})
    for (auto& slot : *list)
      slot->setBackgroundColor(theme->module<KWThemeTournament>()->heroPlaceholderColor());
}

void KWTournamentMatchRoundElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  const double w = b.width(), cx = w / 2, hs = heroSize();

  // The state button in the middle of the names' line.
  const auto lblSize = kwTournamentNaturalSize(*replayBtnLbl_);
  // Padding of 11 points at each side and 5 above and below the text. A label 60 by 14 gives a
  // button 82 by 24, whose ends the corner radius of 12 makes fully round.
  const Rect button{cx - (lblSize.width + 22) / 2, 0, lblSize.width + 22, lblSize.height + 10};
  const auto name1 = kwTournamentNaturalSize(*leftTeamLbl_), name2 = kwTournamentNaturalSize(*rightTeamLbl_);
  // The left name's height sets the middle line for the button and both badges.
  const double nameMid = kLabelTop + name1.height / 2;
  // Placed before the names, whose room is measured from this frame.
  replayBtn_->setFrame(button.offsetBy(0, nameMid - button.height() / 2));
  replayBtnLbl_->setFrame(Rect{11, 5, lblSize.width, lblSize.height});
  // The names give way so that each badge stays 8 points clear of the button.
  const auto badge1 =
      leftWinner_->isHidden() ? platform::ui::Size{0, 0} : kwTournamentNaturalSize(*leftWinner_);
  const auto badge2 =
      rightWinner_->isHidden() ? platform::ui::Size{0, 0} : kwTournamentNaturalSize(*rightWinner_);
  // On a 320 point row with an 82 point button starting at 119, the left name gets 101 points, or
  // 78 beside a 20 point badge. That badge then spans 91 to 111.
  const double room1 = replayBtn_->frame().minX() - 8 - kSide - (badge1.width > 0 ? badge1.width + 3 : 0);
  const double room2 =
      w - kSide - (replayBtn_->frame().maxX() + 8) - (badge2.width > 0 ? badge2.width + 3 : 0);
  // A long button text can make the room negative; the name then shrinks to nothing instead of
  // getting a negative width.
  const double w1 = std::max(0.0, std::min(name1.width, room1)),
               w2 = std::max(0.0, std::min(name2.width, room2));
  leftTeamLbl_->setFrame(Rect{kSide, kLabelTop, w1, name1.height});
  rightTeamLbl_->setFrame(Rect{w - kSide - w2, kLabelTop, w2, name2.height});
  leftWinner_->setFrame(Rect{kSide + w1 + 3, nameMid - badge1.height / 2, badge1.width, badge1.height});
  rightWinner_->setFrame(
      Rect{w - kSide - w2 - 3 - badge2.width, nameMid - badge2.height / 2, badge2.width, badge2.height});

  const double heroTop = kLabelTop + name1.height + kHeroGap;
  // An absent area adds neither its height nor the gap above it, matching fittingHeightForWidth.
  const double bannedTop = built_.banned ? heroTop + hs + kBannedGap : heroTop + hs;
  const double bannedH = built_.banned ? hs : 0;
  leftHeroesCntr_->setFrame(Rect{kSide, heroTop, cx - kSide, hs});
  rightHeroesCntr_->setFrame(Rect{cx, heroTop, cx - kSide, hs});
  leftBannedHeroesCntr_->setFrame(Rect{kSide, bannedTop, cx - kSide, bannedH});
  rightBannedHeroesCntr_->setFrame(Rect{cx, bannedTop, cx - kSide, bannedH});
  const double rightW = cx - kSide;
  for (size_t k = 0; k < static_cast<size_t>(kSlots); ++k) {
    const double leftX = k * (hs + kSlotGap);
    // Counts back from the right edge so the right side mirrors the left. On a 400 point row with
    // slots of 28, rightW is 190 and the slots start at 22, 57, 92, 127 and 162, the last ending
    // at 190. The subtraction is unsigned but stops at 0 for the last slot.
    const double rightX = rightW - (kSlots - k) * hs - (kSlots - 1 - k) * kSlotGap;
    leftHeroes_[k]->setFrame(Rect{leftX, 0, hs, hs});
    rightHeroes_[k]->setFrame(Rect{rightX, 0, hs, hs});
    leftBannedHeroes_[k]->setFrame(Rect{leftX, 0, hs, bannedH});
    rightBannedHeroes_[k]->setFrame(Rect{rightX, 0, hs, bannedH});
  }
  const auto stats1 = kwTournamentNaturalSize(*leftStats_), stats2 = kwTournamentNaturalSize(*rightStats_);
  const double statsTop = built_.stats ? bannedTop + bannedH + kStatsGap : bannedTop + bannedH;
  // The left statistics' height serves both sides, as it does when the row is measured.
  const double statsH = built_.stats ? stats1.height : 0;
  leftStats_->setFrame(Rect{kSide, statsTop, stats1.width, statsH});
  rightStats_->setFrame(Rect{w - kSide - stats2.width, statsTop, stats2.width, statsH});
}

// The cell copes with a null match, but the element's match() dereferences it, so pass a real one
// wherever that getter is used.
KWTournamentMatchRoundElement::KWTournamentMatchRoundElement(
    std::shared_ptr<const KWTournamentMatchDetailInfo> match, KWTournamentMatchRound round, size_t roundIdx)
    : match_(std::move(match)), round_(std::move(round)), roundIdx_(roundIdx) {}

std::shared_ptr<RZElementCell> KWTournamentMatchRoundElement::makeCell(
    const std::string& reuseIdentifier) const {
  // The same class and style as the sizing cell, so that the measured and the displayed cell are
  // built alike.
  return RZElementCell::make<KWTournamentMatchRoundElementCell>(platform::ui::TableViewCellStyle::Value1,
                                                                reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWTournamentMatchRoundElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  auto own = std::dynamic_pointer_cast<KWTournamentMatchRoundElementCell>(cell);
  // A cell of another type is returned as the base made it, without round data or callbacks.
  if (!own) return cell;
  own->setMatch(match_, roundIdx_, round_, mode());
  std::weak_ptr<KWTournamentMatchRoundElement> weakElement = platform::weakSelf(this);
  std::weak_ptr<KWTournamentMatchRoundElementCell> weakCell = own;
  // Replaced at each configuration, so a reused cell reports to the element it now shows. The cell
  // stores this callback, so a strong pointer to the cell would keep it alive forever. The
  // delegate is looked up at tap time, which lets setDelegate take effect afterwards.
  own->onReplayTap = [weakElement, weakCell] {
    auto element = weakElement.lock();
    auto c = weakCell.lock();
    auto d = element ? element->delegate_.lock() : nullptr;
    if (d && c) d->matchRoundElementDidTapVideoReplay(*element, c->replayBtn());
  };
  own->onLiveTap = [weakElement, weakCell] {
    auto element = weakElement.lock();
    auto c = weakCell.lock();
    auto d = element ? element->delegate_.lock() : nullptr;
    if (d && c) d->matchRoundElementDidTapTarpo(*element, c->replayBtn());
  };
  return cell;
}

double KWTournamentMatchRoundElement::requiredHeightForWidth(double width) {
  // Only the latest width is remembered: asking for 320, 375 and 320 again measures three times.
  // The stored height stays usable because the element has no setter for its match or round.
  if (cachedSize_ && cachedSize_->first == width) return cachedSize_->second;
  auto& sizing = KWTournamentMatchRoundElementCell::sizingCell();
  sizing.setMatch(match_, roundIdx_, round_, mode());
  const double height = sizing.fittingHeightForWidth(width);
  cachedSize_ = std::make_pair(width, height);
  return height;
}

}  // namespace tolvan
