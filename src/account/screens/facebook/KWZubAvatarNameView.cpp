/*
 * Shows the current user's avatar above a label and reloads the picture whenever the hub reports a
 * change. The constructor only builds the subviews; create then starts following the user and
 * registers the view for theme changes. Sizing and layout both go through kLayout, so the size
 * asked for and the frames set agree.
 */
#include "account/screens/facebook/KWZubAvatarNameView.h"

#include "account/screens/KWAccountAvatarUser.h"
#include "account/screens/facebook/KWAvatarNameLayout.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Label.h"
#include "store/KWCurrentUser.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

namespace {

// The same side of 80 also sizes the avatar when it is created.
constexpr KWAvatarNameLayout kLayout{80, 16};

}  // namespace

std::shared_ptr<KWZubAvatarNameView> KWZubAvatarNameView::create(KWScreenContext context) {
  auto view = std::make_shared<KWZubAvatarNameView>(context);
  // Done after construction because following takes a weak reference to the view, which needs a
  // shared pointer that already owns it.
  view->followCurrentUser();
  view->configureTheme();
  kwRegisterThemeable(context, view);
  return view;
}

KWZubAvatarNameView::KWZubAvatarNameView(KWScreenContext context) : context_(std::move(context)) {
  profilePic_ = KWAvatarView::create({0, 0, kLayout.side, kLayout.side});
  profilePic_->setShouldNavigateToProfile(false);
  profilePic_->setShowBorder(true);
  profilePic_->setSingleBorderColor(platform::ui::Color::white(1));
  profilePic_->setSingleBorderWidth(2);
  addSubview(profilePic_);
  name_ = std::make_shared<platform::ui::Label>();
  name_->setFont(KWTheme::fontOfSize(12));
  name_->setTextAlignment(platform::ui::TextAlignment::Center);
  name_->setNumberOfLines(0);
  addSubview(name_);
}

void KWZubAvatarNameView::showCurrentUser() {
  auto hub = context_.lockHub();
  // Without a current user the avatar view shows its own empty state.
  profilePic_->setUser(hub ? std::make_shared<KWAccountAvatarUser>(kw_currentUserVM(*hub)) : nullptr);
}

void KWZubAvatarNameView::followCurrentUser() {
  // Fills the avatar at once; the subscription below only reports later changes.
  showCurrentUser();
  auto hub = context_.lockHub();
  if (!hub) return;
  std::weak_ptr<KWZubAvatarNameView> weak = platform::weakSelf(this);
  // A weak reference, since the view itself holds the subscription.
  userSubscription_ = hub->didUpdateCurrentUser().subscribeNext([weak](const rx::Unit&) {
    if (auto me = weak.lock()) me->showCurrentUser();
  });
}

platform::ui::Size KWZubAvatarNameView::sizeThatFits(platform::ui::Size) const {
  // The offered size is ignored: the result depends on the label and the fixed layout alone.
  return kLayout.fittingSize(*name_);
}

void KWZubAvatarNameView::layoutSubviews() {
  View::layoutSubviews();
  kLayout.apply(bounds(), *profilePic_, *name_, false);
}

void KWZubAvatarNameView::configureTheme() {
  if (auto themes = kwThemesOf(this)) name_->setTextColor(themes->app()->common()->primaryTextColor());
}

}  // namespace tolvan
