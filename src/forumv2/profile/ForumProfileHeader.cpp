/*
 * Draws the top of a forum profile: a title bar with the game's name, a band with avatar, names
 * and rank badge over a gradient, and a row with reputation and level. create() builds the view
 * tree once; after that updateProfile() stores the data, updateGame() picks the figures and rank
 * of one game, and applyRank() dresses the band. layoutSubviews() places everything from the
 * current texts and images. Taps go to a weakly held delegate, which presents the popups, while a
 * game chosen from the title's list is applied here before the delegate hears of it.
 */
#include "forumv2/profile/ForumProfileHeader.h"

#include <algorithm>

#include "forumv2/ForumProfileManager.h"
#include "forumv2/profile/ForumProfilePopupDetailViewController.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeForum.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"
#include "ui/views/KWColorAdditions.h"
#include "ui/views/KWGradientView.h"
#include "ui/views/KWPopoverController.h"
#include "util/ui/KWImageViewLoading.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::ImageView;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;

namespace {

// Both the static height and the layout use this value, so they agree when the screen reports no
// status bar and 20 is assumed.
double statusBarHeight() {
  const double h = platform::ui::Screen::main().statusBarHeight();
  return h <= 0 ? 20 : h;
}

// Measures against a practically unlimited box to get the natural size; callers limit the width
// themselves where room is short.
Size fit(const View& v) {
  return v.sizeThatFits(Size{1e6, 1e6});
}

std::shared_ptr<Label> label(platform::ui::Font font) {
  auto l = std::make_shared<Label>();
  l->setFont(font);
  return l;
}

// An empty name or an unknown image gives null, which clears the image view it is set on. Template
// mode makes the picture take the view's tint colour, which configureTheme() relies on for the
// icons.
std::shared_ptr<platform::ui::Image> picture(const std::string& name, bool asTemplate = false) {
  auto image = name.empty() ? nullptr : platform::ui::ImageAssets::shared().named(name);
  if (image && asTemplate) return image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate);
  return image;
}

std::shared_ptr<ImageView> imageView(std::shared_ptr<platform::ui::Image> image = nullptr) {
  auto v = std::make_shared<ImageView>();
  v->setImage(std::move(image));
  return v;
}

// No image counts as zero size, so the layout needs no separate case for it.
Size imageSize(const ImageView& v) {
  return v.image() ? v.image()->size() : Size{};
}

// The band's two-colour gradient from the lower left towards the upper
// right; a colour that does not parse draws as clear rather than a guess.
std::shared_ptr<platform::ui::GradientLayer> rankGradient(const ForumProfileRankUIAssets& look) {
  auto layer = std::make_shared<platform::ui::GradientLayer>();
  layer->colors = {colorFromHexString(look.gradient1).value_or(Color::clear()),
                   colorFromHexString(look.gradient2).value_or(Color::clear())};
  layer->startPoint = {0, 1};
  layer->endPoint = {0.7, 0};
  return layer;
}

}  // namespace

// The order matters. The weak handles taken in build() need a shared_ptr that already owns the
// header, so this cannot happen in the constructor. updateGame() and configureTheme() write to
// views that build() creates. The first updateGame() runs without a profile and therefore shows
// zeros and the default rank.
std::shared_ptr<ForumProfileHeader> ForumProfileHeader::create(
    KWScreenContext context, uint64_t userID, uint32_t selectedGame,
    std::weak_ptr<ForumProfileHeaderDelegate> delegate) {
  auto header = std::make_shared<ForumProfileHeader>(context, userID, selectedGame, std::move(delegate));
  header->build();
  header->remakeLayout();
  header->updateGame(selectedGame);
  kwRegisterThemeable(context, header);
  header->configureTheme();
  return header;
}

ForumProfileHeader::ForumProfileHeader(KWScreenContext context, uint64_t userID, uint32_t selectedGame,
                                       std::weak_ptr<ForumProfileHeaderDelegate> delegate)
    : context_(std::move(context)),
      delegate_(std::move(delegate)),
      userID_(userID),
      selectedGame_(selectedGame) {
  // The rank table and the default look are read once, here. Without a hub or manager the members
  // keep their initial values.
  auto h = context_.lockHub();
  if (auto manager = h ? h->manager<ForumProfileManager>() : nullptr) {
    profileRankInfo_ = manager->profileRankInfo();
    defaultAssets_ = manager->defaultProfileAssets();
  }
}

ForumProfileHeader::~ForumProfileHeader() = default;

// Static, so an owner can reserve the height before a header exists. The layout hangs some parts
// from the top and others from the bottom, and they meet as intended at this height; a new row
// must be added to both.
double ForumProfileHeader::forumProfileHeaderTitleBarHeight() {
  return kTitleRowHeight + kBandHeight + kStatsRowHeight + KWTheme::pixel() + statusBarHeight();
}

void ForumProfileHeader::build() {
  // The header owns the buttons and they own these closures, so a strong capture would keep the
  // header alive for ever.
  auto weak = platform::weakSelf(this);
  bg_ = std::make_shared<KWGradientView>();
  backBtn_ = platform::ui::Button::make();
  backBtn_->setImage(picture("ele_nav_ic_return", true));
  backBtn_->setContentEdgeInsets({kBackInset, kBackInset, kBackInset, kBackInset});
  backBtn_->setAccessibilityIdentifier(kBackButtonID);
  backTap_ = backBtn_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    if (auto s = weak.lock()) s->didTapBack();
  });
  titleHeaderContainer_ = platform::ui::Button::make();
  titleHeaderContainer_->setAccessibilityIdentifier(kTitleButtonID);
  titleTap_ = titleHeaderContainer_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    if (auto s = weak.lock()) s->didTapTitle();
  });
  lblTitle_ = label(KWTheme::fontOfSize(18));
  iconDropDown_ = imageView(picture("profile_forum_ic_titlebar", true));
  headerBottomContainer_ = std::make_shared<View>();
  avatarViewBorder_ = std::make_shared<View>();
  avatarViewBorder_->setClipsToBounds(true);
  // Half the side of the ring's square, which makes it a circle: with a picture of 60 and a ring
  // of 3 the square is 66 and the radius 33.
  avatarViewBorder_->layer()->setCornerRadius(kAvatarSize / 2 + kAvatarRing);
  auto theme = kwAppThemeOf(context_);
  avatarView_ = imageView(theme ? theme->avatar()->iconDefault() : nullptr);
  avatarView_->setClipsToBounds(true);
  avatarView_->layer()->setCornerRadius(kAvatarSize / 2);
  textContainer_ = std::make_shared<View>();
  ivMeteor_ = imageView();
  ivShadow_ = imageView();
  ivBadge_ = imageView();
  for (auto* v : {ivMeteor_.get(), ivShadow_.get(), ivBadge_.get()})
    v->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  lblUsername_ = label(KWTheme::fontOfSize(18));
  lblUserID_ = label(KWTheme::fontOfSize(12));
  lblUserID_->setTextColor(Color::white(1, 0.75));
  infoContainer_ = std::make_shared<View>();
  lblRank_ = label(KWTheme::fontOfSize(12));
  // The theme never recolours this label, so the translucent white set here is the one it keeps;
  // lblUserID_ gets the theme's colour later.
  lblRank_->setTextColor(Color::white(1, 0.75));
  iconInfo_ = imageView();
  btnInfo_ = platform::ui::Button::make();
  btnInfo_->setAccessibilityIdentifier(kInfoButtonID);
  infoTap_ = btnInfo_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&&...) {
    if (auto s = weak.lock()) s->didTapInfo();
  });
  statsContainer_ = std::make_shared<View>();
  statsDivider_ = std::make_shared<View>();
  levelContainer_ = std::make_shared<View>();
  reputationContainer_ = std::make_shared<View>();
  levelTitleContainer_ = std::make_shared<View>();
  lblLevel_ = label(KWTheme::fontOfSize(12));
  lblLevel_->setText(kwPhraseOf(context_, "ky_label_level"));
  iconLevel_ = imageView(picture("profile_forum_ic_prestige", true));
  lblLevelValue_ = label(KWTheme::mediumFontOfSize(27));
  reputationTitleContainer_ = std::make_shared<View>();
  lblReputation_ = label(KWTheme::fontOfSize(12));
  lblReputation_->setText(kwPhraseOf(context_, "ky_reputation"));
  iconReputation_ = imageView(picture("profile_forum_ic_data_level", true));
  lblReputationValue_ = label(KWTheme::mediumFontOfSize(27));
  bottomDivider_ = std::make_shared<View>();

  // Siblings added later lie on top, so the gradient goes in first and everything else is drawn
  // over it.
  addSubview(bg_);
  addSubview(backBtn_);
  addSubview(titleHeaderContainer_);
  titleHeaderContainer_->addSubview(lblTitle_);
  titleHeaderContainer_->addSubview(iconDropDown_);
  addSubview(headerBottomContainer_);
  headerBottomContainer_->addSubview(avatarViewBorder_);
  avatarViewBorder_->addSubview(avatarView_);
  headerBottomContainer_->addSubview(textContainer_);
  addSubview(ivMeteor_);
  addSubview(ivShadow_);
  addSubview(ivBadge_);
  textContainer_->addSubview(lblUsername_);
  textContainer_->addSubview(lblUserID_);
  addSubview(infoContainer_);
  infoContainer_->addSubview(lblRank_);
  infoContainer_->addSubview(iconInfo_);
  // Has no image or title of its own: it is a tap area laid over the badge pictures and the rank
  // line, so it must be added after them.
  addSubview(btnInfo_);
  addSubview(statsContainer_);
  statsContainer_->addSubview(statsDivider_);
  statsContainer_->addSubview(levelContainer_);
  statsContainer_->addSubview(reputationContainer_);
  levelContainer_->addSubview(levelTitleContainer_);
  levelTitleContainer_->addSubview(lblLevel_);
  levelTitleContainer_->addSubview(iconLevel_);
  levelContainer_->addSubview(lblLevelValue_);
  reputationContainer_->addSubview(reputationTitleContainer_);
  reputationTitleContainer_->addSubview(lblReputation_);
  reputationTitleContainer_->addSubview(iconReputation_);
  reputationContainer_->addSubview(lblReputationValue_);
  addSubview(bottomDivider_);
}

// Stands in for a rank whenever the game has none or its tag falls outside the table.
ForumProfileRankInfo ForumProfileHeader::defaultEntry() const {
  return ForumProfileRankInfo{ForumProfileRank{"Details", "-"}, defaultAssets_};
}

// Shows the figures of one game without recording it as selected; selectGame() does that first. A
// game missing from the profile gets "0" for both figures and the default rank, and the title
// keeps its text.
void ForumProfileHeader::updateGame(uint32_t gameID) {
  rank_.reset();
  bool matched = false;
  int64_t level = 0, reputation = 0;
  if (profile_) {
    // The loop runs to the end, so if an id occurs twice the last entry wins.
    for (const auto& game : profile_->gameProfileArr) {
      if (game.gameID != gameID) continue;
      matched = true;
      lblTitle_->setText(game.gameName);
      // A game without forum statistics still sets the title, but has no rank and zero figures.
      rank_ = game.forumStats ? std::optional<int64_t>(game.forumStats->tagID) : std::nullopt;
      level = game.forumStats ? game.forumStats->level : 0;
      reputation = game.forumStats ? game.forumStats->reputation : 0;
    }
  }
  lblLevelValue_->setText(matched ? std::to_string(level) : "0");
  lblReputationValue_->setText(matched ? std::to_string(reputation) : "0");
  const auto count = static_cast<int64_t>(profileRankInfo_.rankArr.size());
  // The tag is used directly as an index into the rank table. With 5 entries, tags 0 to 4 pick an
  // entry, while -1 or 5 falls back to the default one. rank_ keeps the raw tag, so every other
  // use must check the range again.
  applyRank(rank_ && *rank_ >= 0 && *rank_ < count ? profileRankInfo_.rankArr[static_cast<size_t>(*rank_)]
                                                   : defaultEntry());
  // The title, figures, rank text and pictures may all have changed size, and the frames are
  // computed from those sizes.
  setNeedsLayout();
}

// The rank's title is a phrase key, looked up in the app's language. The look's picture fields are
// names of image assets and are not downloaded; an empty one clears its view.
void ForumProfileHeader::applyRank(const ForumProfileRankInfo& entry) {
  shownRank_ = entry;
  lblRank_->setText(kwPhraseOf(context_, entry.rankInfo.title));
  const auto& look = entry.rankUIAssets;
  bg_->updateWithGradient(rankGradient(look));
  ivMeteor_->setImage(picture(look.badgeMeteorURL));
  ivShadow_->setImage(picture(look.badgeShadowURL));
  ivBadge_->setImage(picture(look.badgeURL));
  iconInfo_->setImage(picture(look.infoIconURL));
}

// Without a profile the game list is emptied, which also disables the title's game menu, and the
// labels are left as they are.
void ForumProfileHeader::updateProfile(const std::optional<ForumProfile>& profile) {
  profile_ = profile;
  gameNameMap_.clear();
  if (!profile_) return;
  lblUsername_->setText(profile_->userProfile.nickname);
  lblUserID_->setText(profile_->userProfile.username);
  if (const auto& avatar = profile_->userProfile.avatarURL) {
    auto theme = kwAppThemeOf(context_);
    std::weak_ptr<ForumProfileHeader> weak = platform::weakSelf(this);
    // The default avatar shows until the download ends. The flag is set only when an image really
    // arrived, so after a failure a theme change may still replace the placeholder. The weak
    // handle lets the header go away during the load.
    kw_setImageWithURLPlaceholderImageCompleted(
        avatarView_, platform::URL::parse(*avatar), theme ? theme->avatar()->iconDefault() : nullptr,
        [weak](const std::shared_ptr<platform::ui::Image>& image, auto&&...) {
          if (auto self = weak.lock(); self && image) self->avatarDownloaded_ = true;
        });
  }
  for (const auto& game : profile_->gameProfileArr) gameNameMap_[game.gameID] = game.gameName;
  // Uses the remembered game, which may have been chosen before any profile arrived; this is where
  // its real figures first appear.
  updateGame(selectedGame_);
  remakeLayout();
}

// Runs at creation and again for theme changes, so it must set colours only and leave the content
// alone. Without a theme the colours stay as they are.
void ForumProfileHeader::configureTheme() {
  auto theme = kwAppThemeOf(context_);
  if (!theme) return;
  const auto& forum = *theme->forum();
  const auto& common = *theme->common();
  lblTitle_->setTextColor(forum.profilePrimaryColor());
  lblUsername_->setTextColor(forum.profilePrimaryColor());
  iconDropDown_->setTintColor(forum.profilePrimaryColor());
  backBtn_->setTintColor(forum.profilePrimaryColor());
  avatarViewBorder_->setBackgroundColor(forum.profileAvatarBorder());
  // A downloaded avatar must survive a theme change; just the placeholder belongs to the theme.
  if (!avatarDownloaded_) avatarView_->setImage(theme->avatar()->iconDefault());
  lblUserID_->setTextColor(forum.profileLighterColor());
  statsContainer_->setBackgroundColor(common.bgColor());
  statsDivider_->setBackgroundColor(common.cellSeparatorColor());
  bottomDivider_->setBackgroundColor(common.cellSeparatorColor());
  lblLevel_->setTextColor(forum.profileStatsTitleColor());
  lblReputation_->setTextColor(forum.profileStatsTitleColor());
  iconLevel_->setTintColor(forum.profileStatsTitleColor());
  iconReputation_->setTintColor(forum.profileStatsTitleColor());
  lblLevelValue_->setTextColor(common.primaryTextColor());
  lblReputationValue_->setTextColor(common.primaryTextColor());
}

// Expects the half's x and width to be set, and works out its y and height. Example: a 12x12 icon,
// a 40x15 title and a value 32 high in a half 187 wide give a title row of 57x15 starting at x 65,
// the title 17 into that row, and a half 15 + 18 + 32 = 65 high, centred in the stats row.
void ForumProfileHeader::layoutStatsHalf(View& half, View& titleRow, ImageView& icon, Label& title,
                                         Label& value) {
  const Size iconSize = imageSize(icon);
  const Size titleSize = fit(title);
  const double rowH = std::max(iconSize.height, titleSize.height);
  const double rowW = iconSize.width + 5 + titleSize.width;
  const Size valueSize = fit(value);
  const double halfH = rowH + 18 + valueSize.height;
  const Rect b = half.frame();
  half.setFrame(Rect{b.x(), (statsContainer_->bounds().height() - halfH) / 2, b.width(), halfH});
  titleRow.setFrame(Rect{(b.width() - rowW) / 2, 0, rowW, rowH});
  icon.setFrame(Rect{0, (rowH - iconSize.height) / 2, iconSize.width, iconSize.height});
  title.setFrame(Rect{iconSize.width + 5, (rowH - titleSize.height) / 2, titleSize.width, titleSize.height});
  // The figure is centred across the whole half, so a longer number never gets cut.
  value.setTextAlignment(platform::ui::TextAlignment::Center);
  value.setFrame(Rect{0, rowH + 18, b.width(), valueSize.height});
}

void ForumProfileHeader::layoutSubviews() {
  View::layoutSubviews();
  const double W = bounds().width();
  const double H = bounds().height();
  const double S = statusBarHeight();
  const double px = KWTheme::pixel();

  // Placed first and from the bottom edge up, because the gradient ends at the stats row's top and
  // the rank line is measured from it.
  statsContainer_->setFrame(Rect{0, H - px - kStatsRowHeight, W, kStatsRowHeight});
  bottomDivider_->setFrame(Rect{0, H - px, W, px});
  bg_->setFrame(Rect{0, 0, W, statsContainer_->frame().y()});

  const Size backImage = backBtn_->currentImage() ? backBtn_->currentImage()->size() : Size{};
  // The frame grows by the inset on each side, matching the content insets set in build(), so the
  // touch area is larger than the arrow while the picture keeps its size.
  backBtn_->setFrame(Rect{14, S + 9, backImage.width + 2 * kBackInset, backImage.height + 2 * kBackInset});

  // The name is centred on the header; the drop-down icon follows it only
  // when there is more than one game profile to choose from.
  const bool dropDown = profile_ && profile_->gameProfileArr.size() > 1;
  const Size titleSize = fit(*lblTitle_);
  const Size iconSize = dropDown ? imageSize(*iconDropDown_) : Size{};
  // The back button's room is reserved on both sides to keep the name centred. With a width of 375
  // and the button ending at 58, the name gets at most 375 - 2 * 62 = 251 and then starts at x 62,
  // just clear of the button. The inner max keeps a very narrow header from giving a negative
  // width.
  const double titleW = std::min(titleSize.width, std::max(0.0, W - 2 * (backBtn_->frame().maxX() + 4)));
  const double containerW = titleW + (dropDown ? 4 + iconSize.width : 0);
  // Centres the name alone, not name plus icon, so the name does not shift when the drop-down icon
  // appears.
  const double containerX = (W - titleW) / 2;
  const double centreY = backBtn_->frame().midY();
  titleHeaderContainer_->setFrame(
      Rect{containerX, centreY - kTitleRowHeight / 2, containerW, kTitleRowHeight});
  lblTitle_->setFrame(Rect{0, 0, titleW, kTitleRowHeight});
  iconDropDown_->setFrame(Rect{titleW + (dropDown ? 4 : 0), (kTitleRowHeight - iconSize.height) / 2,
                               iconSize.width, iconSize.height});

  const double titleBottom = titleHeaderContainer_->frame().maxY();
  // The band overlaps the bottom 12 points of the title row.
  headerBottomContainer_->setFrame(Rect{0, titleBottom - 12, W, kBandHeight});
  const double ring = kAvatarSize + 2 * kAvatarRing;
  avatarViewBorder_->setFrame(Rect{21, (kBandHeight - ring) / 2, ring, ring});
  avatarView_->setFrame(Rect{kAvatarRing, kAvatarRing, kAvatarSize, kAvatarSize});
  const Size nameSize = fit(*lblUsername_);
  const Size idSize = fit(*lblUserID_);
  // Subtracting the ring makes the gap of 18 count from the picture's edge instead of the ring's
  // outer edge.
  const double textX = avatarViewBorder_->frame().maxX() + 18 - kAvatarRing;
  // The wider of the two names sets the width, cut so that 15 points stay free at the right and
  // never below zero.
  const double textW = std::min(std::max(nameSize.width, idSize.width), std::max(0.0, W - textX - 15));
  const double textH = nameSize.height + 12 + idSize.height;
  textContainer_->setFrame(Rect{textX, (kBandHeight - textH) / 2, textW, textH});
  lblUsername_->setFrame(Rect{0, 0, textW, nameSize.height});
  lblUserID_->setFrame(Rect{0, nameSize.height + 12, textW, idSize.height});

  // The three pictures share one frame as layers of a single badge. At a width of 375 it runs from
  // x 246 to 391, so 16 points hang over the right edge.
  const Rect badge{W + 16 - 145, titleBottom - 4, 145, 110};
  ivMeteor_->setFrame(badge);
  ivShadow_->setFrame(badge);
  ivBadge_->setFrame(badge);

  const Size rankSize = fit(*lblRank_);
  const Size infoSize = imageSize(*iconInfo_);
  const double infoW = rankSize.width + 4 + infoSize.width;
  const double infoH = std::max(rankSize.height, infoSize.height);
  const double infoBottom = statsContainer_->frame().y() - 18;
  infoContainer_->setFrame(Rect{W - 58 - infoW / 2, infoBottom - infoH, infoW, infoH});
  lblRank_->setFrame(Rect{0, 0, rankSize.width, infoH});
  iconInfo_->setFrame(
      Rect{infoW - infoSize.width, (infoH - infoSize.height) / 2, infoSize.width, infoSize.height});
  btnInfo_->setFrame(Rect{W - 58 - 31, infoBottom - 112, 62, 112});

  statsDivider_->setFrame(Rect{(W - px) / 2, (kStatsRowHeight - 46) / 2, px, 46});
  // The heights of 0 are placeholders: layoutStatsHalf() keeps x and width and replaces the rest.
  // Reputation takes the left half and level the right, each up to the divider.
  reputationContainer_->setFrame(Rect{0, 0, statsDivider_->frame().x(), 0});
  levelContainer_->setFrame(Rect{statsDivider_->frame().maxX(), 0, W - statsDivider_->frame().maxX(), 0});
  layoutStatsHalf(*reputationContainer_, *reputationTitleContainer_, *iconReputation_, *lblReputation_,
                  *lblReputationValue_);
  layoutStatsHalf(*levelContainer_, *levelTitleContainer_, *iconLevel_, *lblLevel_, *lblLevelValue_);
}

void ForumProfileHeader::didTapBack() {
  if (auto d = delegate_.lock()) d->forumProfileHeaderDidTapBack(*this);
}

void ForumProfileHeader::didTapInfo() {
  const auto count = static_cast<int64_t>(profileRankInfo_.rankArr.size());
  // An empty table has no rank and no overview to show.
  if (count == 0) return;
  std::shared_ptr<ForumProfilePopupDetailViewController> popup;
  // Index 0 opens the overview of the whole table, as does a missing or out-of-range rank,
  // although updateGame() does use entry 0 for the band. With 5 entries, ranks 1 to 4 open their
  // own popup.
  if (rank_ && *rank_ >= 1 && *rank_ < count)
    popup =
        ForumProfilePopupDetailViewController::create(profileRankInfo_.rankArr[static_cast<size_t>(*rank_)]);
  else
    popup = ForumProfilePopupDetailViewController::create(profileRankInfo_);
  if (auto d = delegate_.lock()) d->forumPorfileHeaderDidRequirePresentViewController(*this, popup);
}

// With fewer than two games there is nothing to choose. The datasource and popover are made on the
// first tap and reused, and the delegate does the presenting.
void ForumProfileHeader::didTapTitle() {
  if (gameNameMap_.size() < 2) return;
  auto d = delegate_.lock();
  auto theme = kwAppThemeOf(context_);
  if (!chooseGameDatasource_) {
    std::weak_ptr<ForumProfileHeader> weak = platform::weakSelf(this);
    // The header owns the datasource, so the closure holds it weakly. It reads the game list, the
    // selection and the theme each time it runs, not when it is created.
    chooseGameDatasource_ = RZElementsDatasource::create([weak](RZRootElement& root) {
      auto self = weak.lock();
      if (!self) return;
      auto t = kwAppThemeOf(self->context_);
      RZElement::Elements rows;
      for (const auto& [id, name] : self->gameNameMap_) {
        auto row = KWLabelElement::create(name);
        row->setTitleAlignment(platform::ui::TextAlignment::Center);
        row->setTitleFont(KWTheme::fontOfSize(14));
        if (t) {
          row->setBottomSeparatorColor(t->popover()->cellSeparatorColor());
          row->setTitleColor(id == self->selectedGame_ ? t->common()->highlightContentColor()
                                                       : t->common()->primaryTextColor());
        }
        // The row keeps its own copy of the id, since the tap comes long after the loop has ended.
        const uint32_t game = id;
        row->setOnTap([weak, game](RZElement&) {
          if (auto s = weak.lock()) s->selectGame(game);
        });
        rows.push_back(row);
      }
      root.setSections({RZSectionElement::create(rows)});
    });
  }
  if (!chooseGamePopover_) {
    const double bottom = titleHeaderContainer_->frame().maxY();
    const auto windows = platform::ui::Application::shared().windows();
    const auto* window = windows.empty() ? nullptr : windows.front();
    const double windowH =
        window ? window->bounds().height() : platform::ui::Screen::main().bounds().height();
    // The list area runs from under the title to the window's bottom with 12 points free at each
    // side: at a width of 375, a title bottom of 64 and a window height of 667 it is 351 wide and
    // 603 high.
    chooseGamePopover_ = KWPopoverController::create(
        frame().midX(), Rect{12, bottom, bounds().width() - 24, windowH - bottom}, chooseGameDatasource_,
        theme ? theme->popover()->bgColor() : Color::white(1));
  }
  // Rebuilds the rows before each showing, so new games and the highlight of the current one are
  // up to date.
  chooseGameDatasource_->refresh();
  if (d) d->forumPorfileHeaderDidRequirePresentViewController(*this, chooseGamePopover_);
}

// The selection is stored first, so a later updateProfile() and the menu's highlight follow it,
// even with no delegate. The delegate hears of the new game before it is asked to dismiss the
// popover.
void ForumProfileHeader::selectGame(uint32_t gameID) {
  selectedGame_ = gameID;
  updateGame(gameID);
  auto d = delegate_.lock();
  if (!d) return;
  d->forumPorfileHeaderDidUpdateSelectedGame(*this, gameID);
  d->forumProfileHeaderDidRequireDismiss(*this);
}

}  // namespace tolvan
