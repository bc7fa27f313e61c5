/*
 * Shows one profile panel and measures it with the same arithmetic. configure stores the width,
 * the ratio and the flags and starts the picture load; framesForWidth turns them, with the labels'
 * measured sizes, into the frames that both requiredHeight and layoutSubviews read. The picture
 * arrives through didLoadImage, which drops it unless its URL is still the configured one.
 * configure must come before requiredHeight.
 */
#include "live/channel/ChannelProfilePanelCell.h"

#include <algorithm>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMeasurer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWGradientView.h"
#include "util/ui/KWImageViewLoading.h"

namespace tolvan {

using platform::ui::Rect;

// Registration needs the shared pointer, which does not exist yet inside the constructor, so it is
// done here. A cell made with make_shared directly, such as the sizing cell, skips this
// registration and theming but has the same geometry.
std::shared_ptr<ChannelProfilePanelCell> ChannelProfilePanelCell::create() {
  auto cell = std::make_shared<ChannelProfilePanelCell>();
  kwRegisterThemeable(cell.get(), cell);
  cell->configureTheme();
  return cell;
}

ChannelProfilePanelCell::ChannelProfilePanelCell()
    : imageView_(std::make_shared<platform::ui::ImageView>()),
      titleLb_(std::make_shared<platform::ui::Label>()),
      contentLb_(std::make_shared<platform::ui::Label>()),
      dividerView_(std::make_shared<platform::ui::View>()),
      titleGradient_(std::make_shared<KWGradientView>()) {
  imageView_->setClipsToBounds(true);
  imageView_->layer()->setCornerRadius(2);
  imageView_->layer()->setBorderWidth(KWTheme::pixel());
  titleLb_->setFont(KWTheme::fontOfSize(14));
  titleLb_->setNumberOfLines(kTitleLines);
  contentLb_->setFont(KWTheme::fontOfSize(12));
  contentLb_->setNumberOfLines(0);
  auto gradient = std::make_shared<platform::ui::GradientLayer>();
  gradient->colors = {platform::ui::Color::clear(), platform::ui::Color::clear(),
                      platform::ui::Color::rgba(0, 0, 0, 0.5)};
  gradient->locations = {0, 0.2, 1};
  titleGradient_->updateWithGradient(gradient);
  // As a subview the gradient is clipped to the picture's rounded corners and hidden along with
  // it.
  imageView_->addSubview(titleGradient_);
  // The title lies over the picture (in the cell, so that it also stands without one).
  for (const std::shared_ptr<platform::ui::View>& v :
       std::initializer_list<std::shared_ptr<platform::ui::View>>{dividerView_, imageView_, titleLb_,
                                                                  contentLb_})
    contentView().addSubview(v);
}

void ChannelProfilePanelCell::configure(const std::optional<std::string>& title,
                                        const std::optional<std::string>& content,
                                        const std::optional<platform::URL>& imageURL, bool hasImage,
                                        bool showDivider, double width, double imageRatio) {
  width_ = width;
  imageRatio_ = imageRatio;
  showDivider_ = showDivider;
  contentLb_->setPreferredMaxLayoutWidth(width);
  // Set before the load below starts: didLoadImage compares against imageURL_, so a completion
  // that ran at once would otherwise be judged by the previous panel's URL.
  imageURL_ = imageURL;
  hasImage_ = hasImage;
  imageDownloaded_ = false;
  const auto theme = kwAppThemeOf(this);
  std::shared_ptr<platform::ui::Image> placeholder;
  if (hasImage) {
    imageView_->setContentMode(platform::ui::ContentMode::Center);
    if (auto loading = platform::ui::ImageAssets::shared().named("live_nav_img_loading"))
      placeholder = loading->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate);
    imageView_->setTintColor(theme->live()->thumbnailPlaceholderTint());
  }
  if (imageURL && !imageURL->absoluteString().empty()) {
    // The callback holds the cell weakly, so a pending load does not keep it alive, and copies the
    // URL and ratio it was started with, because the members may describe another panel by then.
    auto weak = platform::weakSelf(this);
    const platform::URL requested = *imageURL;
    kw_setImageWithURLPlaceholderImageCompleted(
        imageView_, imageURL, placeholder,
        [weak, requested, imageRatio](
            const std::shared_ptr<platform::ui::Image>& image, const std::optional<platform::Error>&,
            platform::webimage::ImageCacheType, const std::optional<platform::URL>&) {
          if (auto self = weak.lock()) self->didLoadImage(requested, image, imageRatio);
        });
  } else {
    kw_setImageWithURLPlaceholderImage(imageView_, std::nullopt, placeholder);
  }
  // An empty string counts as no title here, which later gives the gradient a height of 0.
  hasTitle_ = title.has_value() && !title->empty();
  if (title) {
    const auto font = KWTheme::fontOfSize(14);
    platform::ui::ParagraphStyle style;
    // Equal minimum and maximum fix the line height: a font line of 15 gives 18.
    const double line =
        platform::ui::TextMeasurer::current().metrics(font).lineHeight * kTitleLineHeightMultiple;
    style.minimumLineHeight = line;
    style.maximumLineHeight = line;
    style.lineBreakMode = platform::ui::LineBreakMode::TruncateTail;
    platform::ui::TextAttributes attributes;
    attributes.font = font;
    attributes.paragraphStyle = style;
    titleLb_->setAttributedText(platform::ui::AttributedString(*title, attributes));
  } else {
    titleLb_->setAttributedText(std::nullopt);
  }
  titleLb_->setTextColor(hasImage ? platform::ui::Color::whiteColor() : theme->common()->primaryTextColor());
  contentLb_->setText(content.value_or(std::string()));
  setNeedsLayout();
}

void ChannelProfilePanelCell::didLoadImage(const platform::URL& url,
                                           const std::shared_ptr<platform::ui::Image>& image, double ratio) {
  // The cell may show another panel by now.
  if (!image || !imageURL_ || imageURL_->absoluteString() != url.absoluteString()) return;
  imageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  imageDownloaded_ = true;
  // With a known ratio the cell already has its height; only at 0, where the picture was laid out
  // square, must the owner hear of the real one.
  if (ratio == 0 && cellDidLoadImage) cellDidLoadImage(image);
}

// For w = 160, ratio 0.5, no divider and a title 20 high, the picture is 80 high, the title is 136
// wide at y = max(12, 80 - 12 - 20) = 48, the gradient runs from 33 to 80, and the text starts at
// 92.
ChannelProfilePanelCell::Frames ChannelProfilePanelCell::framesForWidth(double w) const {
  Frames f;
  const double px = KWTheme::pixel();
  f.divider = {0, 0, w, showDivider_ ? px : 0};
  const double imageTop = showDivider_ ? f.divider.maxY() + kMargin : 0;
  const double imageH = hasImage_ ? w * (imageRatio_ == 0 ? 1 : imageRatio_) : 0;
  f.image = {0, imageTop, w, imageH};
  if (hasImage_) {
    const double tw = std::max(0.0, w - 2 * kMargin);
    const double th = titleLb_->sizeThatFits({tw, 0}).height;
    // At the picture's bottom, never above 12 from its top.
    const double ty = std::max(kMargin, imageH - kMargin - th);
    f.title = {kMargin, imageTop + ty, tw, th};
    // The gradient is in the picture's coordinates.
    const double gradientTop = hasTitle_ ? std::max(0.0, ty - kGradientAboveTitle) : imageH;
    f.gradient = {0, gradientTop, w, imageH - gradientTop};
  } else {
    const double th = titleLb_->sizeThatFits({w, 0}).height;
    // Without a picture the title starts at 12 whether or not the divider is shown; the hairline
    // lies inside that margin.
    f.title = {0, kMargin, w, th};
    f.gradient = {0, 0, w, 0};
  }
  const double contentTop = (hasImage_ ? f.image.maxY() : f.title.maxY()) + kMargin;
  f.content = {0, contentTop, w, contentLb_->sizeThatFits({w, 0}).height};
  return f;
}

double ChannelProfilePanelCell::requiredHeight() const {
  // Without a picture, a title 20 high and a text 30 high give 12 + 20 + 12 + 30 + 12 = 86.
  return framesForWidth(width_).content.maxY() + kMargin;
}

void ChannelProfilePanelCell::prepareForReuse() {
  CollectionViewCell::prepareForReuse();
  // Drops the former panel's picture; the URL and the flags stand until the next configure.
  imageView_->setImage(nullptr);
}

void ChannelProfilePanelCell::configureTheme() {
  const auto theme = kwAppThemeOf(this);
  const auto& common = *theme->common();
  setBackgroundColor(common.bgColor());
  contentView().setBackgroundColor(common.bgColor());
  dividerView_->setBackgroundColor(common.cellSeparatorColor());
  // The same choice as in configure. Both are needed, as the theme can change after a configure,
  // and a configure can switch between a picture and none.
  titleLb_->setTextColor(hasImage_ ? platform::ui::Color::whiteColor() : common.primaryTextColor());
  contentLb_->setTextColor(common.primaryLighterTextColor());
  imageView_->setBackgroundColor(theme->live()->thumbnailPlaceholderBG());
  if (!imageDownloaded_) imageView_->setTintColor(theme->live()->thumbnailPlaceholderTint());
  imageView_->layer()->setBorderColor(common.separatorColor());
}

void ChannelProfilePanelCell::layoutSubviews() {
  CollectionViewCell::layoutSubviews();
  // The real width counts here, not width_. At another width than the configured one the text may
  // wrap differently and requiredHeight no longer matches.
  const auto f = framesForWidth(contentView().bounds().width());
  dividerView_->setFrame(f.divider);
  imageView_->setFrame(f.image);
  // A panel without a picture shows no empty frame (its border would draw a hairline).
  imageView_->setHidden(f.image.size.height <= 0);
  titleGradient_->setFrame(f.gradient);
  titleLb_->setFrame(f.title);
  contentLb_->setFrame(f.content);
}

}  // namespace tolvan
