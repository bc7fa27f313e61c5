/*
 * Shows a profile picture with a badge over its corner and keeps it in step with the profile id.
 * create builds the view, colours the border from the theme and registers it for theming;
 * setFbProfileID turns the id into a picture address and starts the load. The load's answer comes
 * back through a weak pointer and is checked against fbProfileID_ as it stands then, so the order
 * in which answers arrive does not matter.
 */
#include "ui/views/KWFBAvatarView.h"

#include "platform/facebook/FBGraphRequest.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/webimage/ImageViewWebImage.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using namespace platform::ui;

std::shared_ptr<KWFBAvatarView> KWFBAvatarView::create(const Rect& frame) {
  auto view = std::make_shared<KWFBAvatarView>(frame);
  view->configureTheme();
  kwRegisterThemeable(view.get(), view);
  return view;
}

KWFBAvatarView::KWFBAvatarView(const Rect& frame) : View(frame) {
  avatar_ = std::make_shared<ImageView>(ImageAssets::shared().named("fbPortrait_Default"));
  avatar_->layer()->setBorderWidth(KWTheme::pixel());
  avatar_->setClipsToBounds(true);
  addSubview(avatar_);
  // The badge is a sibling of the picture and is added after it, so it draws on top and the
  // picture's own clipping does not cut it.
  fbIcon_ = std::make_shared<ImageView>(ImageAssets::shared().named("icon_facebook36x36"));
  addSubview(fbIcon_);
}

void KWFBAvatarView::setFbProfileID(std::optional<std::string> fbProfileID) {
  fbProfileID_ = std::move(fbProfileID);
  auto placeholder = ImageAssets::shared().named("fbPortrait_Default");
  const auto url =
      fbProfileID_ ? platform::facebook::FBGraphRequest::profilePictureURL(*fbProfileID_) : std::nullopt;
  if (!url) {
    // No id, or no address for it: a load still running for the earlier id is stopped before the
    // placeholder goes back.
    platform::webimage::cancelCurrentImageLoad(*avatar_);
    avatar_->setImage(placeholder);
    return;
  }
  std::weak_ptr<KWFBAvatarView> weak = platform::weakSelf(this);
  // Shown only while the id it was loaded for is still the view's id.
  platform::webimage::setImageWithURL(
      avatar_, url, placeholder, platform::webimage::WebImageRetryFailed,
      [weak](const std::shared_ptr<Image>& image, const std::optional<platform::Error>&,
             platform::webimage::ImageCacheType, const std::optional<platform::URL>& loaded) {
        auto me = weak.lock();
        if (!me || !image || !loaded || !me->fbProfileID_) return;
        // The address is built afresh from the present id, so an answer for one id that arrives
        // after the view moved on to another compares unequal and is dropped.
        const auto current = platform::facebook::FBGraphRequest::profilePictureURL(*me->fbProfileID_);
        if (current && current->absoluteString() == loaded->absoluteString()) me->avatar_->setImage(image);
      });
}

bool KWFBAvatarView::fbIconHidden() const {
  return fbIcon_->isHidden();
}

void KWFBAvatarView::setFbIconHidden(bool hidden) {
  fbIcon_->setHidden(hidden);
}

void KWFBAvatarView::configureTheme() {
  auto themes = kwThemesOf(this);
  if (themes) avatar_->layer()->setBorderColor(themes->app()->avatar()->colorBorder());
}

void KWFBAvatarView::layoutSubviews() {
  View::layoutSubviews();
  const Rect b = bounds();
  avatar_->setFrame(b);
  // Half the height makes a circle when the view is square: 40 × 40 gives radius 20, and the badge
  // lands at (22, 22).
  avatar_->layer()->setCornerRadius(b.height() / 2);
  fbIcon_->setFrame({b.width() - kBadgeSide, b.height() - kBadgeSide, kBadgeSide, kBadgeSide});
}

}  // namespace tolvan
