#pragma once
// One banner: an image loaded from a URL (the loading picture meanwhile, the
// broken picture when it fails), reporting taps with their position. Data for
// the owner's tap handling is only stored here.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace platform::webimage {
class WebImageOperation;
}

namespace tolvan {

class KWBannerView;

class KWBannerViewDelegate {
 public:
  virtual ~KWBannerViewDelegate() = default;
  virtual void didTapBannerView(KWBannerView& banner, platform::ui::Point point) = 0;
};

class KWBannerView : public platform::ui::View {
 public:
  static std::shared_ptr<KWBannerView> create(const platform::ui::Rect& frame);
  explicit KWBannerView(const platform::ui::Rect& frame);  // for make_shared; use create()
  std::string className() const override { return "KWBannerView"; }

  const std::shared_ptr<platform::ui::ImageView>& banner() const { return banner_; }
  const std::string& imageURL() const { return imageURL_; }
  // Shows the placeholder and loads http(s) URLs; an empty URL keeps the image.
  void setImageURL(std::string url);
  void setDelegate(std::weak_ptr<KWBannerViewDelegate> d) { delegate_ = std::move(d); }
  // The tap that reports to the delegate; create() adds it, a subclass's
  // maker calls it once its banner is owned.
  static void installTap(const std::shared_ptr<KWBannerView>& view);

  std::string redirectURL;
  std::string jsScript;
  std::string title;
  std::optional<int64_t> appId;

 private:
  std::shared_ptr<platform::ui::ImageView> banner_;
  std::shared_ptr<platform::ui::Image> placeholder_;
  std::string imageURL_;
  std::weak_ptr<KWBannerViewDelegate> delegate_;
  std::shared_ptr<platform::webimage::WebImageOperation> load_;
};

}  // namespace tolvan
