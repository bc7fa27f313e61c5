#pragma once
// The splash banner: pushed without animation over the portal home, it shows
// the banner picture above a white footer and counts its time down on a
// pill-shaped skip button, then takes itself away. A tap anywhere but on the
// skip button opens the banner's link (only web pages and the app's own deep
// links). When it has left the screen a due pop-up banner may follow.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "deeplink/KWBannerConfig.h"
#include "ui/screens/KWViewController.h"

namespace platform {
class Timer;
namespace ui {
class Button;
class Image;
class ImageView;
class Label;
}  // namespace ui
}  // namespace platform

namespace tolvan {

// The white footer: the app's logo and its name, centred at the bottom.
class KWFullBannerFooterView : public platform::ui::View {
 public:
  KWFullBannerFooterView();
  void layoutSubviews() override;
  platform::ui::Label& poweredByLabel() const { return *poweredByLabel_; }

 private:
  std::shared_ptr<platform::ui::View> container_;
  std::shared_ptr<platform::ui::ImageView> zubLogo_;
  std::shared_ptr<platform::ui::Label> poweredByLabel_;
};

class KWFullBannerViewController : public KWViewController {
 public:
  // What the screen needs of the app, filled in by whoever creates it.
  struct Services {
    std::function<std::shared_ptr<platform::ui::Image>(const std::string& bannerURL)> imageForBannerURL;
    std::function<void(const std::string& url)> openLink;  // an allowed tap target
    std::function<void()> didLeave;                        // the banner manager's pop-up chance
  };
  explicit KWFullBannerViewController(Services services) : services_(std::move(services)) {}
  ~KWFullBannerViewController() override;

  std::string className() const override { return "KWFullBannerViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "ads"; }
  bool showNavigationBar() const override { return false; }
  bool allowFullScreenMode() const override { return true; }

  void setBannerItem(const KWFullBannerItem& item);
  const KWFullBannerItem& bannerItem() const { return item_; }
  int64_t timeToLive() const { return timeToLive_; }
  void setTimeToLive(int64_t seconds);

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  void didTapSkip();
  void didTap();
  void removeFromNavigationStack();

  platform::ui::Button& skipButton() const { return *skipButton_; }
  platform::ui::ImageView& banner() const { return *banner_; }
  KWFullBannerFooterView& footerView() const { return *footerView_; }

 private:
  Services services_;
  KWFullBannerItem item_;
  int64_t timeToLive_ = 3;
  std::shared_ptr<platform::ui::ImageView> banner_;
  std::shared_ptr<platform::ui::Button> skipButton_;
  std::shared_ptr<KWFullBannerFooterView> footerView_;
  std::shared_ptr<platform::Timer> timer_;
};

}  // namespace tolvan
