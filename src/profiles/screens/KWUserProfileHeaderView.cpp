/*
 * Builds the profile header and keeps it in step with its user. A new user, a store update and a
 * theme switch all end in updateWithUser, which refills the avatar and labels, asks for a layout
 * and reloads the blurred band. The band picture arrives asynchronously, so each reload first
 * cancels the load before it. Layout and requiredHeight work from the same constants and label
 * sizes and have to be changed together.
 */
#include "profiles/screens/KWUserProfileHeaderView.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>

#include "contacts/screens/KWContactAvatarSources.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimage/WebImageOperation.h"
#include "profiles/screens/KWImageBlur.h"
#include "profiles/screens/KWProfileScreenServices.h"
#include "rx/Signal.h"
#include "store/KWStoreObserver.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/MoxCoreDataStack.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Rect;

// Two-step construction: setUp takes a weak reference to the view, which exists only once a
// shared_ptr owns it, so it can't run in the constructor. configureTheme comes last because it
// writes to the subviews that setUp makes.
std::shared_ptr<KWUserProfileHeaderView> KWUserProfileHeaderView::create(KWScreenContext context) {
  auto view = std::make_shared<KWUserProfileHeaderView>(context);
  view->setUp();
  kwRegisterThemeable(context, view);
  view->configureTheme();
  return view;
}

KWUserProfileHeaderView::KWUserProfileHeaderView(KWScreenContext context) : context_(std::move(context)) {}

KWUserProfileHeaderView::~KWUserProfileHeaderView() {
  // The completion holds the view weakly, so this only stops work whose result nobody would show.
  if (bandLoad_) bandLoad_->cancel();
}

void KWUserProfileHeaderView::setUp() {
  blurredAvatarView_ = std::make_shared<platform::ui::ImageView>();
  blurredAvatarView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  blurredAvatarView_->setClipsToBounds(true);
  addSubview(blurredAvatarView_);
  greyLayer_ = std::make_shared<platform::ui::View>();
  greyLayer_->setBackgroundColor(Color::rgba(0, 0, 0, 0.25));
  // The dimming view is a child of the band's image view, so it lies over the picture but under
  // the avatar and buttons, which are added to the header later.
  blurredAvatarView_->addSubview(greyLayer_);
  avatarView_ = KWAvatarView::create(Rect{0, 0, kAvatarSide, kAvatarSide});
  // The header already belongs to this user's profile, so a tap on the avatar must not open it
  // again.
  avatarView_->setShouldNavigateToProfile(false);
  avatarView_->setShowBorder(true);
  avatarView_->setSingleBorderWidth(2);
  avatarView_->setSingleBorderColor(Color::whiteColor());
  addSubview(avatarView_);
  nicknameLbl_ = std::make_shared<platform::ui::Label>();
  nicknameLbl_->setFont(KWTheme::fontOfSize(18));
  nicknameLbl_->setTextAlignment(platform::ui::TextAlignment::Center);
  addSubview(nicknameLbl_);
  usernameLbl_ = std::make_shared<platform::ui::Label>();
  usernameLbl_->setFont(KWTheme::fontOfSize(12));
  usernameLbl_->setTextAlignment(platform::ui::TextAlignment::Center);
  addSubview(usernameLbl_);

  // The button actions and the store subscription capture this weak reference. A strong one in a
  // button's action would make the view own itself through its own subview and never be freed.
  auto weak = platform::weakSelf(this);
  // Takes the handler as a member pointer, so both buttons share one setup. They are added after
  // the band and therefore receive the touches above it.
  auto makeButton = [&](const char* image, const char* id, void (KWUserProfileHeaderView::*tap)()) {
    auto button = platform::ui::Button::make();
    button->setImage(platform::ui::ImageAssets::shared().named(image));
    button->setAccessibilityIdentifier(id);
    button->addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak, tap](platform::ui::Control&) {
      if (auto self = weak.lock()) ((*self).*tap)();
    });
    addSubview(button);
    return button;
  };
  backBtn_ = makeButton("ele_nav_ic_return", kBackButtonID, &KWUserProfileHeaderView::didTapBackBtn);
  moreBtn_ = makeButton("ele_nav_ic_more", kMoreButtonID, &KWUserProfileHeaderView::didTapMoreBtn);

  // Updates of the shown user's record redraw the header; inserts do not.
  auto hub = context_.lockHub();
  if (hub && hub->moxStorage()) {
    hub->moxStorage()->observer().notifUser().subscribe(lifetime_, [weak](const KWIDChangeSet& changes) {
      auto self = weak.lock();
      auto updated = changes.find(KWStoreChangeKind::Updated);
      if (!self || updated == changes.end()) return;
      std::vector<uint64_t> ids;
      for (const auto& [id, object] : updated->second) ids.push_back(id);
      self->applyUpdatedUserIDs(ids);
    });
  }
}

void KWUserProfileHeaderView::applyUpdatedUserIDs(const std::vector<uint64_t>& userIDs) {
  // Most store updates concern other users: with user 7 shown, a change to 5 and 9 ends here
  // without a redraw or a new image load.
  if (!user_ || std::find(userIDs.begin(), userIDs.end(), user_->userId) == userIDs.end()) return;
  auto hub = context_.lockHub();
  const auto& users = hub ? hub->manager<KWUserManager>() : nullptr;
  if (!users) return;
  // When the manager finds no record, the present one stays and is simply drawn again.
  if (auto fresh = users->userVMForUserID(user_->userId)) user_ = fresh;
  updateWithUser();
}

// A null user is allowed and empties both labels; create also passes through that state before the
// first user is set.
void KWUserProfileHeaderView::setUser(std::shared_ptr<KWUserVM> user) {
  user_ = std::move(user);
  updateWithUser();
}

void KWUserProfileHeaderView::updateWithUser() {
  avatarView_->setUser(user_ ? std::make_shared<KWContactAvatarUser>(user_) : nullptr);
  nicknameLbl_->setText(user_ ? user_->displayName() : std::string());
  // The zub ID is a buddy's to see; the phrase is filled by the safe formatter.
  if (user_ && user_->isBuddy) {
    auto language = kwLanguageOf(this);
    usernameLbl_->setText(language ? language->localizedFormat("ky_label_profile_zub_id", {user_->zubID()})
                                   : user_->zubID());
  } else {
    // The empty text is also what layoutSubviews and requiredHeight test to give this line no
    // height.
    usernameLbl_->setText("");
  }
  // The label heights depend on the texts just set, so the frames have to be worked out again.
  setNeedsLayout();
  loadBand();
}

void KWUserProfileHeaderView::loadBand() {
  if (bandLoad_) bandLoad_->cancel();
  bandLoad_.reset();
  KWContactAvatarUser avatar(user_);
  const auto avatarId = avatar.avatar_avatarId();
  const auto services = kwHubProvider<KWProfileScreenServices>(context_.lockHub());
  auto url = avatarId && services ? services->urlForAvatarId(*avatarId, false) : std::nullopt;
  auto manager = platform::webimage::WebImageManager::shared();
  if (!url || !manager) {
    // With no address or no image manager the band shows the theme's default avatar, blurred, and
    // no load is started.
    auto icon = kwThemesOf(this)->app()->avatar()->iconDefault();
    blurredAvatarView_->setImage(icon ? kw_blurredImage(*icon, 5, 1) : nullptr);
    return;
  }
  // A result for a user who is no longer shown is dropped.
  const uint64_t forUser = user_ ? user_->userId : 0;
  auto weak = platform::weakSelf(this);
  bandLoad_ = manager->loadImage(
      *url, platform::webimage::WebImageRetryFailed,
      [weak, forUser](const std::shared_ptr<platform::ui::Image>& image,
                      const std::optional<platform::Error>&, platform::webimage::ImageCacheType,
                      const std::optional<platform::URL>&) {
        auto self = weak.lock();
        // Cancelling may come too late for a completion already on its way: a picture requested
        // for user 7 that lands after the switch to 9 stops here. A load without an image leaves
        // the band as it is.
        if (!self || !image || !self->user_ || self->user_->userId != forUser) return;
        self->blurredAvatarView_->setImage(kw_blurredImage(*image, 10, 3));
      });
}

void KWUserProfileHeaderView::didTapBackBtn() {
  if (auto d = delegate_.lock()) d->headerViewDidTapBack(*this);
}

void KWUserProfileHeaderView::didTapMoreBtn() {
  if (auto d = delegate_.lock()) d->headerViewDidTapMore(*this);
}

void KWUserProfileHeaderView::configureTheme() {
  const auto& common = *kwThemesOf(this)->app()->common();
  setBackgroundColor(common.bgColor());
  nicknameLbl_->setTextColor(common.primaryTextColor());
  usernameLbl_->setTextColor(common.primaryLighterTextColor());
  // The fallback band picture comes from the theme, so a switch must refill the content as well as
  // the colours.
  updateWithUser();
}

// Adds up the same chain as layoutSubviews plus 20 below it. With a name 22 high and an ID line of
// 15: 116 + 51.5 + 15 + 22 + 7 + 15 + 20 = 246.5. Without the ID line it is 231.5, as the gap of 7
// stays.
double KWUserProfileHeaderView::requiredHeight() const {
  const double name = nicknameLbl_->intrinsicContentSize().height;
  const double zub = usernameLbl_->text().empty() ? 0 : usernameLbl_->intrinsicContentSize().height;
  return kBandHeight + kAvatarSide / 2 + 15 + name + 7 + zub + 20;
}

void KWUserProfileHeaderView::layoutSubviews() {
  View::layoutSubviews();
  const double w = bounds().size.width;
  blurredAvatarView_->setFrame(Rect{0, 0, w, kBandHeight});
  greyLayer_->setFrame(Rect{0, 0, w, kBandHeight});
  // Centres the avatar on the band's lower edge: at width 375 its x is (375 - 103) / 2 = 136 and
  // its y is 116 - 51.5 = 64.5, so half of it hangs below. The corner radius of half the side
  // makes it round.
  avatarView_->setFrame(Rect{(w - kAvatarSide) / 2, kBandHeight - kAvatarSide / 2, kAvatarSide, kAvatarSide});
  avatarView_->layer()->setCornerRadius(kAvatarSide / 2);
  const auto name = nicknameLbl_->intrinsicContentSize();
  const double nameTop = kBandHeight + kAvatarSide / 2 + 15;
  nicknameLbl_->setFrame(Rect{0, nameTop, w, name.height});
  const double zub = usernameLbl_->text().empty() ? 0 : usernameLbl_->intrinsicContentSize().height;
  usernameLbl_->setFrame(Rect{0, nameTop + name.height + 7, w, zub});
  backBtn_->setFrame(Rect{10, 35, 30, 30});
  // Mirrors the back button's margin of 10: at width 375 the button starts at 335 and ends at 365.
  moreBtn_->setFrame(Rect{w - 10 - 30, 35, 30, 30});
}

}  // namespace tolvan
