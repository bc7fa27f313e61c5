#pragma once
// The pop-up banner: a card with the banner picture and a close button over
// the dimmed portal home, presented with the pop-ups' grow-and-fade spring
// (the card grows from 0.7 while the screen fades in; closing fades it out
// while the card shrinks to 0.9). A tap on the dimmed area or the close
// button closes it; a tap on the picture opens the banner's web link (only
// web pages and the app's own deep links) and closes it, and without a link
// it stays. The portal's tab bar stays clear of it, neither dimmed nor
// covered: a tab tapped while the card shows takes the person to that tab,
// also when the bar is drawn after the card came (a game switch).
// The close button is named "Close" in the app's language.

#include <functional>
#include <memory>
#include <string>

#include "deeplink/KWBannerConfig.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "ui/screens/KWViewController.h"
#include "ui/views/KWTransformTransitioningDelegate.h"

namespace tolvan {

class KWPopupBannerViewController : public KWViewController, public KWTransformTransitioningDelegate {
 public:
  struct Services {
    std::function<std::shared_ptr<platform::ui::Image>(const std::string& bannerURL)> imageForBannerURL;
    std::function<void(const std::string& url)> openLink;  // an allowed tap target
    // The part of the window the card leaves clear (the portal's tab bar), in
    // window coordinates; null or absent: the card dims the whole window.
    std::function<platform::ui::Rect()> keptClear;
    // Sends when that part has moved (a portal shown after a game switch
    // draws its tab bar a moment after the card came): the card lays itself
    // out again, so the bar it left dimmed while there was none is clear.
    std::function<rx::Signal<rx::Unit>()> keptClearChanged;
  };
  // The screen, its own transitioning delegate.
  static std::shared_ptr<KWPopupBannerViewController> initWithPopupBanner(KWPopupBannerItem item,
                                                                          Services services);
  KWPopupBannerViewController(KWPopupBannerItem item, Services services);

  std::string className() const override { return "KWPopupBannerViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "popup_ads"; }
  bool showNavigationBar() const override { return false; }

  const KWPopupBannerItem& bannerItem() const { return item_; }
  void loadView() override;
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

  void dismiss();
  void tappedPicture();

  platform::ui::View& container() const { return *container_; }
  platform::ui::View& ground() const { return *ground_; }
  platform::ui::ImageView& banner() const { return *banner_; }
  platform::ui::Button& btnClose() const { return *btnClose_; }
  const std::shared_ptr<KWTransformAnimator>& animator() const { return animator_; }

 private:
  KWPopupBannerItem item_;
  Services services_;
  std::shared_ptr<platform::ui::View> ground_;
  std::shared_ptr<platform::ui::View> container_;
  std::shared_ptr<platform::ui::ImageView> banner_;
  std::shared_ptr<platform::ui::Button> btnClose_;
  std::shared_ptr<KWTransformAnimator> animator_;
  rx::Subscription keptClearWatch_;
};

}  // namespace tolvan
