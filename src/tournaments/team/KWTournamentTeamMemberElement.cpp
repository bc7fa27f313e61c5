/*
 * Shows a team member as a table row with up to two actions, watching live and opening an assist
 * page. The element keeps the member and writes it into whichever cell the table hands back;
 * setTeamMember then decides which buttons are visible and what the right one means. A tap travels
 * from the button to the cell, from the cell to the element, and from there to the element's
 * delegate, with weak links on the way, so it is dropped if a receiver is gone. Two free functions
 * decide whether each action exists, and both display and tap handling depend on them.
 */
#include "tournaments/team/KWTournamentTeamMemberElement.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWButtonAdditions.h"
#include "util/PhraseFormatter.h"
#include "util/ui/KWImageViewLoading.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

// Turns the optional floating-point id into a usable channel number, or nothing. 42.0 gives 42,
// while 0, negatives, 7.5 and anything too large give nothing. Writing the first test as a negated
// comparison also rejects NaN, for which every ordering comparison is false; the range check must
// come before the cast, which is undefined for values that do not fit.
std::optional<uint64_t> kwTournamentMemberLiveChannel(const KWTournamentTeamMember& member) {
  if (!member.tarpoChannelID) return std::nullopt;
  const double id = *member.tarpoChannelID;
  // 2^64 itself is out of range; every double below it converts exactly.
  if (!(id >= 1) || id >= 18446744073709551616.0 || std::floor(id) != id) return std::nullopt;
  return static_cast<uint64_t>(id);
}

// Both the button setup and the right tap use this test, so the action performed matches the label
// shown.
bool kwTournamentMemberHasAssist(const KWTournamentTeamMember& member) {
  return !member.assistURL.empty();
}

// --- Cell ---------------------------------------------------------------------------------

const std::shared_ptr<platform::ui::Image>& KWTournamentTeamMemberElementCell::liveBtnImage() {
  // Looked up once, on the first call, and shared by the cells afterwards. A failed lookup is
  // remembered too, which is why the users check for null.
  static const auto image = platform::ui::ImageAssets::shared().named("tournament_team_ic_live");
  return image;
}

const std::shared_ptr<platform::ui::Image>& KWTournamentTeamMemberElementCell::assistBtnImage() {
  static const auto image = platform::ui::ImageAssets::shared().named("tournament_team_ic_assist");
  return image;
}

KWTournamentTeamMemberElementCell::KWTournamentTeamMemberElementCell(platform::ui::TableViewCellStyle style,
                                                                     const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier),
      avatar_(std::make_shared<platform::ui::ImageView>()),
      contentContainer_(std::make_shared<platform::ui::View>()),
      lblNickname_(std::make_shared<platform::ui::Label>()),
      lblName_(std::make_shared<platform::ui::Label>()),
      containerPosition_(std::make_shared<platform::ui::View>()),
      lblPosition_(std::make_shared<platform::ui::Label>()),
      liveAssistDivider_(std::make_shared<platform::ui::View>()),
      btnRight_(platform::ui::Button::make()),
      btnLeft_(platform::ui::Button::make()) {
  avatar_->setImage(kwAppThemeOf(this)->avatar()->iconDefault());
  avatar_->setClipsToBounds(true);
  // Half the side as radius makes the avatar a circle; clipping to bounds is what cuts the image
  // to it.
  avatar_->layer()->setCornerRadius(kAvatarSide / 2);
  avatar_->layer()->setBorderWidth(KWTheme::pixel());
  lblNickname_->setFont(KWTheme::fontOfSize(16));
  lblName_->setFont(KWTheme::fontOfSize(12));
  lblPosition_->setFont(KWTheme::fontOfSize(11));
  containerPosition_->layer()->setBorderWidth(1);
  containerPosition_->layer()->setCornerRadius(2);
  containerPosition_->setClipsToBounds(true);
  containerPosition_->addSubview(lblPosition_);
  for (auto* button : {btnRight_.get(), btnLeft_.get()})
    button->titleLabel()->setFont(KWTheme::fontOfSize(12));
  // The subscriptions live in the cell, so the actions never outlive it.
  rightTap_ = btnRight_->addAction(platform::ui::ControlEventTouchUpInside,
                                   [this](platform::ui::Control&) { didTapRightBtn(); });
  leftTap_ = btnLeft_->addAction(platform::ui::ControlEventTouchUpInside,
                                 [this](platform::ui::Control&) { didTapLeftBtn(); });
  // The left button stands for live in every case, so it is set up once here. The right one
  // changes its meaning with the member and is set up in setTeamMember.
  makeLiveButton(*btnLeft_);
  btnLeft_->setAccessibilityIdentifier(kLiveButtonID);
  auto& content = contentView();
  content.addSubview(avatar_);
  content.addSubview(contentContainer_);
  contentContainer_->addSubview(lblNickname_);
  contentContainer_->addSubview(lblName_);
  contentContainer_->addSubview(containerPosition_);
  content.addSubview(liveAssistDivider_);
  content.addSubview(btnRight_);
  content.addSubview(btnLeft_);
  configureTheme();
}

// Used for the left button at construction and for the right one when a member has no assist page.
void KWTournamentTeamMemberElementCell::makeLiveButton(platform::ui::Button& button) {
  button.setImage(liveBtnImage()
                      ? liveBtnImage()->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate)
                      : nullptr);
  button.setTitle(kwPhraseOf(this, "ky_team_member_live"));
  setImagePosition(button, KWImagePositionLeft, 0);
}

void KWTournamentTeamMemberElementCell::configureTheme() {
  RZElementCell::configureTheme();
  const auto& theme = *kwAppThemeOf(this);
  const auto& common = *theme.common();
  contentView().setBackgroundColor(common.bgColor());
  avatar_->layer()->setBorderColor(theme.avatar()->colorBorder());
  lblName_->setTextColor(common.primaryLighterTextColor());
  lblNickname_->setTextColor(common.primaryTextColor());
  lblPosition_->setTextColor(common.highlightContentColor());
  containerPosition_->layer()->setBorderColor(common.highlightContentColor());
  for (auto* button : {btnRight_.get(), btnLeft_.get()}) {
    button->setTitleColor(common.primaryTextColor());
    button->setTintColor(common.colorIconTint());
  }
  liveAssistDivider_->setBackgroundColor(common.cellSeparatorColor());
  // A theme change swaps the default picture but leaves a loaded avatar alone.
  if (!downloadedAvatar_) avatar_->setImage(theme.avatar()->iconDefault());
}

// Must set everything that depends on the member, including hidden flags, because a reused cell
// still carries the previous member's state.
void KWTournamentTeamMemberElementCell::setTeamMember(const KWTournamentTeamMember& member) {
  teamMember_ = member;
  // Cleared before the load starts, so a theme change during loading still refreshes the
  // placeholder.
  downloadedAvatar_ = false;
  const auto placeholder = kwAppThemeOf(this)->avatar()->iconDefault();
  const auto language = kwLanguageOf(this);
  auto weak = platform::weakSelf(this);
  const std::string icon = member.icon;
  // The view keeps only the image of the URL it was last given; the flag
  // follows the member the cell shows when the load ends.
  kw_setImageWithURLPlaceholderImageCompleted(
      avatar_, platform::URL::parse(icon), placeholder,
      [weak, icon](const std::shared_ptr<platform::ui::Image>& image, const std::optional<platform::Error>&,
                   platform::webimage::ImageCacheType, const std::optional<platform::URL>& url) {
        // Three cases end here without effect: the cell is gone, the load brought no image, or the
        // cell has moved on. If it was reused for member B while A's picture was loading, A's URL
        // no longer equals the stored icon and B's avatar stays untouched.
        auto self = weak.lock();
        if (!self || !image || !url || url->absoluteString() != self->teamMember_.icon) return;
        self->downloadedAvatar_ = true;
        self->avatar_->setImage(image);
      });
  lblNickname_->setText(member.nickname);
  // An empty name is shown as a dash, so the line keeps its place under the nickname.
  lblName_->setText(formatPhrase("%@: %@", {language->localizedPhrase("ky_kelmo_lbl_name"),
                                            member.name.empty() ? std::string("-") : member.name}));
  lblPosition_->setText(member.position);
  containerPosition_->setHidden(member.position.empty());

  // The cases are: assist and live show assist on the right, live on the left and the divider
  // between; assist alone shows just the right button; live alone moves live to the right button;
  // with neither, both buttons and the divider are hidden.
  const bool live = kwTournamentMemberLiveChannel(member).has_value();
  if (kwTournamentMemberHasAssist(member)) {
    btnRight_->setImage(assistBtnImage() ? assistBtnImage()->withRenderingMode(
                                               platform::ui::ImageRenderingMode::AlwaysTemplate)
                                         : nullptr);
    btnRight_->setTitle(language->localizedPhrase("ky_assist"));
    btnRight_->setAccessibilityIdentifier(kAssistButtonID);
    btnRight_->setHidden(false);
    liveAssistDivider_->setHidden(!live);
    btnLeft_->setHidden(!live);
  } else {
    liveAssistDivider_->setHidden(true);
    btnLeft_->setHidden(true);
    makeLiveButton(*btnRight_);
    // The identifier moves with the meaning, so the live button is found under the same name on
    // either side. The left button, which carries it too, is hidden in this branch.
    btnRight_->setAccessibilityIdentifier(kLiveButtonID);
    btnRight_->setHidden(!live);
  }
  setImagePosition(*btnRight_, KWImagePositionLeft, 0);
  contentView().setNeedsLayout();
  setNeedsLayout();
}

// Chooses by the stored member and not by the button's title. With neither action the live branch
// would be taken, but the button is then hidden.
void KWTournamentTeamMemberElementCell::didTapRightBtn() {
  auto delegate = delegate_.lock();
  if (!delegate) return;
  if (kwTournamentMemberHasAssist(teamMember_))
    delegate->tournamentTeamMemberElementCellDidTapAssist(*this);
  else
    delegate->tournamentTeamMemberElementCellDidTapLive(*this);
}

void KWTournamentTeamMemberElementCell::didTapLeftBtn() {
  if (auto delegate = delegate_.lock()) delegate->tournamentTeamMemberElementCellDidTapLive(*this);
}

// Works inward from the right edge: right button, divider, left button, then the text between
// avatar and left button. The order matters, since each step reads a frame set before it. With a
// width of 375 and both buttons 50 wide, the right one starts at 310, the divider at 295 and the
// left one at 230.
void KWTournamentTeamMemberElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  const double m = b.midY();
  const Size unbounded{1e6, b.height()};
  // Hidden buttons keep their frames, so the text width never depends on them.
  const Size right = btnRight_->sizeThatFits(unbounded);
  btnRight_->setFrame(Rect{b.maxX() - 15 - right.width, m - right.height / 2, right.width, right.height});
  liveAssistDivider_->setFrame(Rect{btnRight_->frame().minX() - 15, m - 7, KWTheme::pixel(), 14});
  const Size left = btnLeft_->sizeThatFits(unbounded);
  btnLeft_->setFrame(Rect{liveAssistDivider_->frame().minX() - 15 - left.width, m - left.height / 2,
                          left.width, left.height});
  avatar_->setFrame(Rect{12, m - kAvatarSide / 2, kAvatarSide, kAvatarSide});
  // Leaves a gap of 12 after the avatar and 20 before the left button. In the example above that
  // is 186 minus kAvatarSide, and never less than 0.
  const double textWidth = std::max(0.0, btnLeft_->frame().minX() - 20 - avatar_->frame().maxX() - 12);
  const Size position = lblPosition_->sizeThatFits(Size{1e6, 1e6});
  lblPosition_->setFrame(Rect{3, 2, position.width, position.height});
  // Reserves room for the position badge before measuring the nickname: the text, 3 points of
  // padding on both sides and a gap of 9. With 150 points of text width and a position 30 wide the
  // nickname gets at most 105, so the badge starts at 114 or earlier and ends at 150 or earlier.
  // The room is kept even when the badge is hidden.
  const double nicknameMax = std::max(0.0, textWidth - position.width - 6 - 9);
  const Size nickname = lblNickname_->sizeThatFits(Size{nicknameMax, 1e6});
  lblNickname_->setFrame(Rect{0, 0, std::min(nickname.width, nicknameMax), nickname.height});
  // The box is 4 points higher than its text and centred on the nickname's line; the label's
  // offset of 3 and 2 inside it gives equal margins.
  containerPosition_->setFrame(Rect{lblNickname_->frame().maxX() + 9,
                                    lblNickname_->frame().midY() - position.height / 2 - 2,
                                    position.width + 6, position.height + 4});
  const Size name = lblName_->sizeThatFits(Size{textWidth, 1e6});
  lblName_->setFrame(Rect{0, lblNickname_->frame().maxY() + 10, textWidth, name.height});
  // The container starts at 0 with the nickname, so the bottom of the name is the height of the
  // whole block. That height is needed to centre the block vertically beside the avatar, and it is
  // known only after both labels are measured.
  const double blockHeight = lblName_->frame().maxY();
  contentContainer_->setFrame(
      Rect{avatar_->frame().maxX() + 12, m - blockHeight / 2, textWidth, blockHeight});
}

// --- Row ----------------------------------------------------------------------------------

KWTournamentTeamMemberElement::KWTournamentTeamMemberElement(
    KWTournamentTeamMember member, std::weak_ptr<KWTournamentTeamMemberElementDelegate> delegate)
    : teamMember_(std::move(member)), delegate_(std::move(delegate)) {}

std::shared_ptr<RZElementCell> KWTournamentTeamMemberElement::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWTournamentTeamMemberElementCell>(platform::ui::TableViewCellStyle::Default,
                                                                reuseIdentifier);
}

// The member and the delegate are both replaced on each request. A reused cell would otherwise
// show this row's member while sending its taps to the row it served before.
std::shared_ptr<platform::ui::TableViewCell> KWTournamentTeamMemberElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  if (auto* own = dynamic_cast<KWTournamentTeamMemberElementCell*>(cell.get())) {
    own->setTeamMember(teamMember_);
    own->setDelegate(platform::sharedSelf(this));
  }
  return cell;
}

// Passes on the element instead of the cell, so the receiver gets the row that holds the member
// and does not depend on a cell that may be reused.
void KWTournamentTeamMemberElement::tournamentTeamMemberElementCellDidTapLive(
    KWTournamentTeamMemberElementCell&) {
  if (auto delegate = delegate_.lock()) delegate->tournamentTeamMemberElementDidTapLive(*this);
}

void KWTournamentTeamMemberElement::tournamentTeamMemberElementCellDidTapAssist(
    KWTournamentTeamMemberElementCell&) {
  if (auto delegate = delegate_.lock()) delegate->tournamentTeamMemberElementDidTapAssist(*this);
}

}  // namespace tolvan
