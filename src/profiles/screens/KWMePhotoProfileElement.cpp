/*
 * Draws the profile row and passes taps on its theme switch to a callback. The cell's constructor
 * builds the view tree once; cellForTableView then fills in the user and the callback,
 * configureTheme sets the colours and the switch's picture and text, and layoutSubviews works out
 * the frames from the resulting text and image sizes. For that reason update and configureTheme
 * both end by asking for a new layout.
 */
#include "profiles/screens/KWMePhotoProfileElement.h"

#include <algorithm>

#include "contacts/screens/KWContactAvatarSources.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "store/KWCurrentUser.h"
#include "store/KWUserVM.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeType.h"
#include "ui/views/KWTouchableOpacity.h"

namespace tolvan {

using platform::ui::Rect;

namespace {
// Counts as light when no theme manager is found for the view, so the switch then offers the night
// mode.
uint32_t currentThemeType(const platform::ui::View* view) {
  auto manager = kwThemesOf(view);
  return manager ? manager->currentThemeType() : KWThemeTypeLight;
}
}  // namespace

KWMePhotoProfileElementCell::KWMePhotoProfileElementCell(platform::ui::TableViewCellStyle style,
                                                         const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier) {
  avatar_ = KWAvatarView::create(Rect{0, 0, 63, 63});
  avatar_->setShouldNavigateToProfile(false);
  avatar_->setShowBorder(true);
  avatar_->setSingleBorderWidth(KWTheme::pixel());
  // The avatar takes no touches itself, so a tap on the picture counts as a tap on the row.
  avatar_->setUserInteractionEnabled(false);
  contentView().addSubview(avatar_);
  detailContainer_ = std::make_shared<platform::ui::View>();
  contentView().addSubview(detailContainer_);
  lblName_ = std::make_shared<platform::ui::Label>();
  lblName_->setFont(KWTheme::fontOfSize(18));
  lblName_->setNumberOfLines(1);
  detailContainer_->addSubview(lblName_);
  lblCheckInfo_ = std::make_shared<platform::ui::Label>();
  lblCheckInfo_->setFont(KWTheme::fontOfSize(12));
  detailContainer_->addSubview(lblCheckInfo_);
  divider_ = std::make_shared<platform::ui::View>();
  contentView().addSubview(divider_);
  themeChangeBtn_ = std::make_shared<KWTouchableOpacity>();
  themeChangeBtn_->setAccessibilityIdentifier(kThemeSwitchID);
  contentView().addSubview(themeChangeBtn_);
  themeChangeIcon_ = std::make_shared<platform::ui::ImageView>();
  themeChangeBtn_->addSubview(themeChangeIcon_);
  themeChangeLbl_ = std::make_shared<platform::ui::Label>();
  themeChangeLbl_->setFont(KWTheme::fontOfSize(12));
  themeChangeLbl_->setTextAlignment(platform::ui::TextAlignment::Center);
  themeChangeBtn_->addSubview(themeChangeLbl_);
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  // The action holds a bare pointer to the cell. It relies on the recognizer, which is attached to
  // the cell's own button, not outliving the cell.
  tap->addAction([this](platform::ui::GestureRecognizer&) { didChangeTheme(); });
  themeChangeBtn_->addGestureRecognizer(tap);
  // The switch names the next theme from the start, not only after a switch.
  configureTheme();
}

// A null hub, a session that is not a user's and a missing user model all lead to the guest
// picture and name. The hub is tested first because the session type is read through it.
void KWMePhotoProfileElementCell::update(KWClientStream* hub) {
  auto user = hub && hub->sessionType() == KWSessionTypeUser ? kw_currentUserVM(*hub) : nullptr;
  if (user) {
    avatar_->setUser(std::make_shared<KWContactAvatarUser>(user));
    lblName_->setText(user->displayName());
  } else {
    avatar_->setType(KWAvatarView::Guest);
    lblName_->setText(kwPhraseOf(this, "ky_guest"));
  }
  lblCheckInfo_->setText(kwPhraseOf(this, "ky_bt_details"));
  setNeedsLayout();
}

// Only the light type gives the dark picture; every other value gives the light one.
// textForChangeTheme splits the types the same way, so picture and words agree, and a change to
// one needs the same change in the other.
std::string KWMePhotoProfileElementCell::imageNameForChangeTheme(uint32_t themeType) {
  return themeType == KWThemeTypeLight ? "me_nav_ic_dark" : "me_nav_ic_light";
}

std::string KWMePhotoProfileElementCell::textForChangeTheme(uint32_t themeType) const {
  return kwPhraseOf(this, themeType == KWThemeTypeLight ? "ky_night_mode" : "ky_day_mode");
}

void KWMePhotoProfileElementCell::didChangeTheme() {
  if (!onChangeTheme_) return;
  // The icon's bounds are converted, not its frame, because the conversion starts from the icon's
  // own coordinates. The null target stands for the window.
  onChangeTheme_(themeChangeIcon_->convertRect(themeChangeIcon_->bounds(), nullptr));
}

// Also runs at the end of the constructor, so a view used here must be created before that call.
void KWMePhotoProfileElementCell::configureTheme() {
  RZElementCell::configureTheme();
  auto theme = kwThemesOf(this)->app();
  const auto& common = *theme->common();
  contentView().setBackgroundColor(common.bgColor());
  avatar_->setSingleBorderColor(theme->avatar()->colorBorder());
  lblName_->setTextColor(common.primaryTextColor());
  lblCheckInfo_->setTextColor(common.primaryLighterTextColor());
  themeChangeLbl_->setTextColor(common.primaryLighterTextColor());
  divider_->setBackgroundColor(common.separatorColor());
  const auto type = currentThemeType(this);
  themeChangeIcon_->setImage(platform::ui::ImageAssets::shared().named(imageNameForChangeTheme(type)));
  themeChangeLbl_->setText(textForChangeTheme(type));
  // The switch is as wide as its text or its image, so new ones can move the divider and the name
  // column too.
  setNeedsLayout();
}

void KWMePhotoProfileElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  const double h = b.size.height;
  // 25 above, 63 for the picture and 25 below make up the element's height of 113, so the avatar
  // is centred at that height only.
  avatar_->setFrame(Rect{15, 25, 63, 63});
  // The switch keeps its whole text; the name column gives way.
  const auto switchText = themeChangeLbl_->intrinsicContentSize();
  // Without an image the size is zero and the text alone sets the switch's width.
  const auto iconSize = themeChangeIcon_->image() ? themeChangeIcon_->image()->size() : platform::ui::Size{};
  // The row is measured from the right end inwards. In a cell 375 wide with a text of 48, an icon
  // of 24 and a pixel of 0.5, the switch is 48 wide at x 312, the divider is at 296.5, and the
  // name column runs from 96 with a width of 185.5.
  const double switchWidth = std::max(switchText.width, iconSize.width);
  const double switchX = b.size.width - 15 - switchWidth;
  const double dividerX = switchX - 15 - KWTheme::pixel();
  const double containerX = 15 + 63 + 18;
  // In a very narrow cell the column shrinks to 0 instead of getting a negative width.
  const double containerW = std::max(0.0, dividerX - 15 - containerX);
  const double nameH = lblName_->intrinsicContentSize().height;
  const double infoH = lblCheckInfo_->intrinsicContentSize().height;
  const double containerH = nameH + 4 + infoH;
  // With a height of 113, a name line of 22 and a details line of 15, the block is 41 high and
  // starts at y 36; the switch label then starts at 62, level with the details.
  const double containerY = (h - containerH) / 2;
  detailContainer_->setFrame(Rect{containerX, containerY, containerW, containerH});
  lblName_->setFrame(Rect{0, 0, containerW, nameH});
  lblCheckInfo_->setFrame(Rect{0, nameH + 4, containerW, infoH});
  divider_->setFrame(Rect{dividerX, containerY, KWTheme::pixel(), containerH});
  // The button fills the row's height, which makes it easier to hit than its icon and label. Since
  // it starts at y 0, containerY holds inside it unchanged for the two frames below.
  themeChangeBtn_->setFrame(Rect{switchX, 0, switchWidth, h});
  // The icon is centred on the name line, the label on the details line.
  themeChangeIcon_->setFrame(Rect{(switchWidth - iconSize.width) / 2,
                                  containerY + (nameH - iconSize.height) / 2, iconSize.width,
                                  iconSize.height});
  themeChangeLbl_->setFrame(Rect{0, containerY + nameH + 4, switchWidth, infoH});
}

std::shared_ptr<RZElementCell> KWMePhotoProfileElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWMePhotoProfileElementCell>(platform::ui::TableViewCellStyle::Default,
                                                          reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWMePhotoProfileElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  if (auto* me = dynamic_cast<KWMePhotoProfileElementCell*>(cell.get())) {
    // Once the hub has gone the pointer is null, and update shows the guest.
    auto hub = context_.lockHub();
    me->update(hub.get());
    // Set on every request, even when empty, so a reused cell does not report to an earlier
    // element's callback.
    me->setOnChangeTheme(onChangeTheme_);
  }
  return cell;
}

}  // namespace tolvan
