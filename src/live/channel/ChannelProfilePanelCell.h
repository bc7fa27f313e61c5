#pragma once
// One panel of a channel's profile in the grid: a picture (as wide as the
// cell, as high as the width times the picture's ratio, square while the
// ratio is unknown) with the title over a dark gradient at its bottom, the
// text under it, and a hairline along the top. Without a picture the title
// and the text stand one under the other. The same geometry measures the
// cell (requiredHeight), so a measured height is the shown one.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/URL.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Forward.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWGradientView;

class ChannelProfilePanelCell : public platform::ui::CollectionViewCell, public KWThemeable {
 public:
  static constexpr double kMargin = 12;
  static constexpr double kGradientAboveTitle = 15;
  static constexpr double kTitleLineHeightMultiple = 1.2;
  static constexpr uint32_t kTitleLines = 2;

  // Made, registered with the theme manager and themed.
  static std::shared_ptr<ChannelProfilePanelCell> create();
  ChannelProfilePanelCell();
  std::string className() const override { return "ChannelProfilePanelCell"; }

  void configure(const std::optional<std::string>& title, const std::optional<std::string>& content,
                 const std::optional<platform::URL>& imageURL, bool hasImage, bool showDivider, double width,
                 double imageRatio);
  // The height the configured cell needs at its configured width.
  double requiredHeight() const;

  // Told of an arrived picture when the configuration's ratio was 0.
  std::function<void(const std::shared_ptr<platform::ui::Image>&)> cellDidLoadImage;

  const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<platform::ui::Label>& titleLb() const { return titleLb_; }
  const std::shared_ptr<platform::ui::Label>& contentLb() const { return contentLb_; }
  const std::shared_ptr<platform::ui::View>& dividerView() const { return dividerView_; }
  const std::shared_ptr<KWGradientView>& titleGradient() const { return titleGradient_; }
  const std::optional<platform::URL>& imageURL() const { return imageURL_; }
  bool hasImage() const { return hasImage_; }
  bool imageDownloaded() const { return imageDownloaded_; }

  void prepareForReuse() override;
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  struct Frames {
    platform::ui::Rect divider, image, gradient, title, content;
  };
  Frames framesForWidth(double width) const;
  void didLoadImage(const platform::URL& url, const std::shared_ptr<platform::ui::Image>& image,
                    double ratio);

  std::shared_ptr<platform::ui::ImageView> imageView_;
  std::shared_ptr<platform::ui::Label> titleLb_, contentLb_;
  std::shared_ptr<platform::ui::View> dividerView_;
  std::shared_ptr<KWGradientView> titleGradient_;
  double width_ = 0;
  double imageRatio_ = 0;
  bool showDivider_ = true;
  bool hasTitle_ = false;
  std::optional<platform::URL> imageURL_;
  bool hasImage_ = false;
  bool imageDownloaded_ = false;
};

}  // namespace tolvan
