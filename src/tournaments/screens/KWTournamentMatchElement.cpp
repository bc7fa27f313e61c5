/*
 * Draws one match as a table row: an icon and a name at each side, and between them either "VS"
 * over the start time or two scores around a pill. The element holds the match and gives it to a
 * cell whenever the table asks for one. Binding sets texts, colours, visibility and badge flags by
 * match state, then requests a layout, which measures those texts and flags to place everything.
 * Cells are reused, so a binding has to replace what the previous match left behind.
 */
#include "tournaments/screens/KWTournamentMatchElement.h"

#include <algorithm>

#include <unicode/unistr.h>

#include "platform/foundation/URL.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "tournaments/screens/KWThemeTournament.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/DateFormatting.h"
#include "util/ui/KWImageViewLoading.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

namespace {

constexpr const char* kDefaultTeamImage = "tournament_nav_ic_default_team";
const platform::ui::Color kLiveRed = platform::ui::Color::fromRGBHex(0xff0000);

// Works on the decoded Unicode text, since changing case byte by byte would miss or damage letters
// that take several bytes in UTF-8. The result can be longer than the input: "ß" becomes "SS".
// Without a locale argument ICU uses its default locale.
std::string upperCased(const std::string& text) {
  std::string out;
  icu::UnicodeString::fromUTF8(text).toUpper().toUTF8String(out);
  return out;
}

std::shared_ptr<platform::ui::Label> makeLabel(double fontSize) {
  auto label = std::make_shared<platform::ui::Label>();
  label->setFont(KWTheme::fontOfSize(fontSize));
  return label;
}

// Negative sizes count as 0 so that they can't shrink the sums in layoutSubviews: {-1, 18} gives
// {0, 18}.
Size naturalSize(const platform::ui::View& view) {
  const Size s = view.intrinsicContentSize();
  return {std::max(0.0, s.width), std::max(0.0, s.height)};
}

// A missing team still reaches the loader, with no URL, instead of being skipped. The default
// picture is looked up inside the callback, so only when the loader asks for it.
void loadTeamIcon(const std::shared_ptr<platform::ui::ImageView>& view,
                  const std::optional<KWTournamentTeam>& team) {
  kw_setImageWithURLGetFailedImage(view, team ? platform::URL::parse(team->icon) : std::nullopt, [] {
    return platform::ui::ImageAssets::shared().named(kDefaultTeamImage);
  });
}

}  // namespace

// The view tree is built once here, and bindings later change only its content and visibility.
// Each side nests two containers: the outer one spans the room available to the side, the inner
// one wraps just the name and badge, so the pair can be moved as a unit.
KWTournamentMatchElementCell::KWTournamentMatchElementCell(platform::ui::TableViewCellStyle style,
                                                           const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier),
      centerContentContainer_(std::make_shared<platform::ui::View>()),
      vsContainer_(std::make_shared<platform::ui::View>()),
      lblTime_(makeLabel(12)),
      lblVS_(makeLabel(26)),
      btnTournamentDetails_(platform::ui::Button::make()),
      lblTeam1Score_(makeLabel(28)),
      lblTeam2Score_(makeLabel(28)),
      team1PositionContainer_(std::make_shared<platform::ui::View>()),
      team1Container_(std::make_shared<platform::ui::View>()),
      lblTeam1_(makeLabel(15)),
      team1WinnerBadge_(std::make_shared<platform::ui::ImageView>(
          platform::ui::ImageAssets::shared().named("tournament_battlewin_ic"))),
      team2PositionContainer_(std::make_shared<platform::ui::View>()),
      team2Container_(std::make_shared<platform::ui::View>()),
      lblTeam2_(makeLabel(15)),
      team2WinnerBadge_(std::make_shared<platform::ui::ImageView>(
          platform::ui::ImageAssets::shared().named("tournament_battlewin_ic"))),
      team1IconView_(std::make_shared<platform::ui::ImageView>()),
      team2IconView_(std::make_shared<platform::ui::ImageView>()) {
  lblTime_->setTextAlignment(platform::ui::TextAlignment::Center);
  lblVS_->setText("VS");
  lblVS_->setTextAlignment(platform::ui::TextAlignment::Center);
  // The pill's fill is a background image, so clipping is what cuts it to the rounded corners. The
  // radius of 12 is half the height of 24 set in layoutSubviews; change them together to keep the
  // ends round.
  btnTournamentDetails_->setClipsToBounds(true);
  btnTournamentDetails_->layer()->setCornerRadius(12);
  btnTournamentDetails_->layer()->setBorderWidth(KWTheme::pixel());
  btnTournamentDetails_->titleLabel()->setFont(KWTheme::fontOfSize(12));
  btnTournamentDetails_->setContentEdgeInsets({0, 13, 0, 13});
  // A touch on the pill is a touch on the row.
  btnTournamentDetails_->setUserInteractionEnabled(false);
  // The scores hug the pill between them.
  lblTeam1Score_->setTextAlignment(platform::ui::TextAlignment::Right);
  lblTeam2Score_->setTextAlignment(platform::ui::TextAlignment::Left);
  lblTeam2_->setTextAlignment(platform::ui::TextAlignment::Right);
  // A name too long for its side takes a second line (the row has the
  // height) before it is cut.
  for (auto* name : {lblTeam1_.get(), lblTeam2_.get()}) name->setNumberOfLines(2);
  team1IconView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  team2IconView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);

  contentView().addSubview(centerContentContainer_);
  // "VS" and the time share a container so that one flag hides both. The scores and the pill are
  // its siblings and are hidden one by one.
  centerContentContainer_->addSubview(vsContainer_);
  vsContainer_->addSubview(lblTime_);
  vsContainer_->addSubview(lblVS_);
  centerContentContainer_->addSubview(btnTournamentDetails_);
  centerContentContainer_->addSubview(lblTeam1Score_);
  centerContentContainer_->addSubview(lblTeam2Score_);
  contentView().addSubview(team1PositionContainer_);
  team1PositionContainer_->addSubview(team1Container_);
  team1Container_->addSubview(lblTeam1_);
  team1Container_->addSubview(team1WinnerBadge_);
  contentView().addSubview(team2PositionContainer_);
  team2PositionContainer_->addSubview(team2Container_);
  team2Container_->addSubview(lblTeam2_);
  team2Container_->addSubview(team2WinnerBadge_);
  contentView().addSubview(team1IconView_);
  contentView().addSubview(team2IconView_);
  configureTheme();
}

// The label colours are set only here, not while binding, so a theme change needs no new binding.
// The pill of an ended match is coloured both here and in setTournamentMatch, and the two places
// must agree.
void KWTournamentMatchElementCell::configureTheme() {
  RZElementCell::configureTheme();
  auto theme = kwAppThemeOf(this);
  const auto& common = *theme->common();
  lblTime_->setTextColor(common.primaryLighterTextColor());
  for (auto* label :
       {lblVS_.get(), lblTeam1_.get(), lblTeam2_.get(), lblTeam1Score_.get(), lblTeam2Score_.get()})
    label->setTextColor(common.primaryTextColor());
  // A finished match's pill follows the theme; a live one keeps the colours
  // of its binding.
  if (hasMatch_ && tournamentMatch_.matchState == KWTournamentMatchStateEnded) {
    btnTournamentDetails_->setTitleColor(common.primaryTextColor());
    btnTournamentDetails_->layer()->setBorderColor(
        theme->module<KWThemeTournament>()->colorMatchDetailBtnBorder());
  }
}

// Shared by the live and ended states. It brings back everything the upcoming state hides, but
// leaves the pill's title and colours and the badge flags to the caller.
void KWTournamentMatchElementCell::showScores(const KWTournamentMatchBasicInfo& match) {
  vsContainer_->setHidden(true);
  lblTeam1Score_->setHidden(false);
  lblTeam2Score_->setHidden(false);
  lblTeam1Score_->setText(std::to_string(match.team1Score));
  lblTeam2Score_->setText(std::to_string(match.team2Score));
  btnTournamentDetails_->setHidden(false);
}

void KWTournamentMatchElementCell::setTournamentMatch(const KWTournamentMatchBasicInfo& match) {
  tournamentMatch_ = match;
  hasMatch_ = true;
  auto theme = kwAppThemeOf(this);
  // The three cases each set the visibility of the centre parts, the pill's background and both
  // badge flags, even to their plain values, because the cell may last have shown a match in
  // another state.
  switch (match.matchState) {
    case KWTournamentMatchStateVisible:
      vsContainer_->setHidden(false);
      lblTeam1Score_->setHidden(true);
      lblTeam2Score_->setHidden(true);
      btnTournamentDetails_->setHidden(true);
      btnTournamentDetails_->setBackgroundImage(nullptr);
      badge1Shown_ = badge2Shown_ = false;
      break;
    case KWTournamentMatchStatePlaying:
      showScores(match);
      btnTournamentDetails_->setBackgroundImage(KWTheme::imageForColor(kLiveRed));
      btnTournamentDetails_->setTitleColor(theme->module<KWThemeTournament>()->liveTextColor());
      btnTournamentDetails_->layer()->setBorderColor(kLiveRed);
      // Only the live title is upper-cased: a phrase "Live" would show as "• LIVE", while the
      // ended phrase is used as it comes.
      btnTournamentDetails_->setTitle("\u2022 " + upperCased(kwPhraseOf(this, "ky_tournament_live")));
      badge1Shown_ = badge2Shown_ = false;
      break;
    case KWTournamentMatchStateEnded:
      showScores(match);
      btnTournamentDetails_->setBackgroundImage(nullptr);
      btnTournamentDetails_->setTitleColor(theme->common()->primaryTextColor());
      btnTournamentDetails_->layer()->setBorderColor(
          theme->module<KWThemeTournament>()->colorMatchDetailBtnBorder());
      btnTournamentDetails_->setTitle(kwPhraseOf(this, "ky_round_ended"));
      // The badges follow the win flags, not the scores, so a finished 2:2 with neither flag set
      // shows none. The flags take effect in layoutSubviews, which gives an unflagged badge an
      // empty frame.
      badge1Shown_ = match.team1Win;
      badge2Shown_ = match.team2Win;
      break;
    default:
      break;
  }
  loadTeamIcon(team1IconView_, match.team1);
  loadTeamIcon(team2IconView_, match.team2);
  // A missing team or time writes an empty string, which also clears the text of the match shown
  // before.
  lblTeam1_->setText(match.team1 ? match.team1->teamName : std::string());
  lblTeam2_->setText(match.team2 ? match.team2->teamName : std::string());
  lblTime_->setText(match.matchTime ? formatted24HTimeOnly(*match.matchTime) : std::string());
  setNeedsLayout();
}

// Clears only texts that a binding writes again. "VS" is left out on purpose: it is set once in
// the constructor, so clearing it here would lose it for good. The stored match, badge flags and
// visibility stay until the next binding.
void KWTournamentMatchElementCell::prepareForReuse() {
  RZElementCell::prepareForReuse();
  btnTournamentDetails_->setTitle(std::nullopt);
  for (auto* label :
       {lblTeam1_.get(), lblTeam2_.get(), lblTime_.get(), lblTeam1Score_.get(), lblTeam2Score_.get()})
    label->setText(std::string());
}

void KWTournamentMatchElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  const double w = b.width(), h = b.height();

  // The centre column: as wide as what it shows, at least 110 points.
  const Size vs = naturalSize(*lblVS_), time = naturalSize(*lblTime_);
  const Size pill = naturalSize(*btnTournamentDetails_);
  const Size score1 = naturalSize(*lblTeam1Score_), score2 = naturalSize(*lblTeam2Score_);
  // Hidden parts don't widen the column. With scores 17 wide and a pill of 60, the sum 17 + 10 +
  // 60 + 10 + 17 = 114 beats the minimum of 110; with a pill of 50 the sum is 104 and the column
  // stays at 110.
  double centreWidth = kCentreMinWidth;
  if (!vsContainer_->isHidden()) centreWidth = std::max(centreWidth, std::max(vs.width, time.width));
  if (!btnTournamentDetails_->isHidden())
    centreWidth = std::max(centreWidth, score1.width + 10 + pill.width + 10 + score2.width);
  centerContentContainer_->setFrame(Rect{(w - centreWidth) / 2, 0, centreWidth, h});
  // The two lines are centred as one block: heights 31 and 15 make 31 + 3 + 15 = 49, so in a row
  // 80 high the block starts at 15.5. The label frames below are relative to this container.
  const double vsHeight = vs.height + 3 + time.height;
  vsContainer_->setFrame(Rect{0, (h - vsHeight) / 2, centreWidth, vsHeight});
  lblVS_->setFrame(Rect{0, 0, centreWidth, vs.height});
  lblTime_->setFrame(Rect{0, vs.height + 3, centreWidth, time.height});
  btnTournamentDetails_->setFrame(Rect{(centreWidth - pill.width) / 2, (h - 24) / 2, pill.width, 24});
  const double pillX = btnTournamentDetails_->frame().minX();
  // Each score label fills the space from the column's edge to 10 points short of the pill, and
  // its text alignment puts the digits at the pill's side. The floor of 0 avoids a negative width.
  lblTeam1Score_->setFrame(Rect{0, (h - score1.height) / 2, std::max(0.0, pillX - 10), score1.height});
  const double score2X = btnTournamentDetails_->frame().maxX() + 10;
  lblTeam2Score_->setFrame(
      Rect{score2X, (h - score2.height) / 2, std::max(0.0, centreWidth - score2X), score2.height});

  // This frame and the icon frames are all in the content view's coordinates, so the sides can be
  // measured between them. The icons take the full row height, and their aspect-fit mode keeps the
  // pictures in proportion.
  const auto centre = centerContentContainer_->frame();
  team1IconView_->setFrame(Rect{13, 0, 30, h});
  team2IconView_->setFrame(Rect{w - 13 - 30, 0, 30, h});

  // A side: the name and its badge, pushed to the outer edge of the room
  // between the icon and the centre column (10 points short of it).
  auto layOutSide = [h](platform::ui::View& position, platform::ui::View& container,
                        platform::ui::Label& name, platform::ui::ImageView& badge, bool badgeShown,
                        double left, double right, bool mirrored) {
    const double room = std::max(0.0, right - left);
    position.setFrame(Rect{left, 0, room, h});
    // A badge that isn't shown takes neither width nor gap, so the name gets the whole room.
    Size badgeSize = badgeShown ? naturalSize(badge) : Size{0, 0};
    const double gap = badgeShown ? kBadgeGap : 0;
    Size nameSize = naturalSize(name);
    // The badge keeps its size and the name gives way. In a room of 74.5 with a badge of 16 and a
    // gap of 4, a name 70 wide is cut to 54.5.
    const double nameWidth = std::max(0.0, std::min(nameSize.width, room - gap - badgeSize.width));
    // A narrowed name may wrap, so its height is measured again at the new width; the old height
    // would leave no space for the second line.
    if (nameWidth < nameSize.width) nameSize.height = name.sizeThatFits({nameWidth, h}).height;
    // The limit matters when the badge and gap alone exceed the room: the name is then 0 wide and
    // the container still ends at the room's edge.
    const double width = std::min(room, nameWidth + gap + badgeSize.width);
    const double height = std::min(h, std::max(nameSize.height, badgeSize.height));
    // For the mirrored side, a room of 74.5 and a width of 60 (name 40, gap 4, badge 16) put the
    // container at 14.5. Inside it the badge starts at 0 and the name at 20, so the badge is on
    // the side facing the centre.
    container.setFrame(Rect{mirrored ? room - width : 0, (h - height) / 2, width, height});
    if (mirrored) {
      name.setFrame(Rect{width - nameWidth, 0, nameWidth, height});
      badge.setFrame(Rect{0, (height - badgeSize.height) / 2, badgeSize.width, badgeSize.height});
    } else {
      name.setFrame(Rect{0, 0, nameWidth, height});
      badge.setFrame(
          Rect{nameWidth + gap, (height - badgeSize.height) / 2, badgeSize.width, badgeSize.height});
    }
  };
  // In a row 375 wide with a centre column of 110, the left side runs from 43 + 5 = 48 to 132.5 -
  // 10 = 122.5, and the right side from 252.5 to 327. Both get 74.5.
  layOutSide(*team1PositionContainer_, *team1Container_, *lblTeam1_, *team1WinnerBadge_, badge1Shown_,
             team1IconView_->frame().maxX() + 5, centre.minX() - 10, false);
  layOutSide(*team2PositionContainer_, *team2Container_, *lblTeam2_, *team2WinnerBadge_, badge2Shown_,
             centre.maxX() + 10, team2IconView_->frame().minX() - 5, true);
}

KWTournamentMatchElement::KWTournamentMatchElement(KWTournamentMatchBasicInfo match)
    : tournamentMatch_(std::move(match)) {}

// Builds an unbound cell; the match is put in by cellForTableView, so a cell isn't tied to the
// element that made it.
std::shared_ptr<RZElementCell> KWTournamentMatchElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWTournamentMatchElementCell>(platform::ui::TableViewCellStyle::Value1,
                                                           reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWTournamentMatchElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // Binding happens at every request, for new and reused cells alike. A cell of another type fails
  // the cast and is returned as the base class gave it.
  if (auto* own = dynamic_cast<KWTournamentMatchElementCell*>(cell.get()))
    own->setTournamentMatch(tournamentMatch_);
  return cell;
}

}  // namespace tolvan
