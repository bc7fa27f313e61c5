/*
 * Builds the live carousel and passes its taps on. The header's factory picks a picture that is
 * ready at once, makes the pages with it, starts the rotation and only then asks for the download,
 * which later swaps the picture on the existing pages. A tap comes back from the scroller with the
 * page it hit, and that page's channel goes to the delegate. Both views have to be made through
 * their static factories, because the tap and delegate wiring needs a shared_ptr to the finished
 * object.
 */
#include "videochannel/screens/KWZeltLiveChannelSectionHeaderView.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "ui/KWScreenLooks.h"
#include "videochannel/screens/KWZeltImages.h"
#include "videochannel/screens/KWZeltTopVideoSectionHeaderView.h"

namespace tolvan {

using platform::ui::Rect;

// Starts with an empty frame; layoutSubviews gives the parts their sizes. The picture is added
// before the strip so that the strip lies over it.
KWZeltLiveChannelBannerView::KWZeltLiveChannelBannerView(const KWZeltChannel& channel,
                                                         std::shared_ptr<platform::ui::Image> background)
    : KWBannerView(Rect{}), channel_(channel) {
  ivBackground_ = std::make_shared<platform::ui::ImageView>(std::move(background));
  ivBackground_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  // Aspect fill can make the picture larger than the page, and without clipping it would spill
  // over the neighbouring pages.
  ivBackground_->setClipsToBounds(true);
  addSubview(ivBackground_);
  infoContainerView_ = std::make_shared<platform::ui::View>();
  infoContainerView_->setBackgroundColor(platform::ui::Color::rgba(0, 0, 0, 0.3));
  addSubview(infoContainerView_);
  titleLabel_ = std::make_shared<platform::ui::Label>();
  titleLabel_->setTextColor(platform::ui::Color::whiteColor());
  titleLabel_->setText(channel.title);
  infoContainerView_->addSubview(titleLabel_);
}

std::shared_ptr<KWZeltLiveChannelBannerView> KWZeltLiveChannelBannerView::initWithChannel(
    const KWZeltChannel& channel, std::shared_ptr<platform::ui::Image> background) {
  auto page = std::make_shared<KWZeltLiveChannelBannerView>(channel, std::move(background));
  installTap(page);
  return page;
}

void KWZeltLiveChannelBannerView::updateWithBackgroundImage(std::shared_ptr<platform::ui::Image> image) {
  ivBackground_->setImage(std::move(image));
}

void KWZeltLiveChannelBannerView::layoutSubviews() {
  KWBannerView::layoutSubviews();
  const auto b = bounds();
  ivBackground_->setFrame(b);
  // A 375 by 210 page gets its strip at y 180. The label sits inside the strip, so its own y is 0,
  // and it is 355 wide with 10 free on each side.
  infoContainerView_->setFrame(Rect{0, b.size.height - 30, b.size.width, 30});
  // A page not yet sized has width 0, which would give the label a width of -20.
  titleLabel_->setFrame(Rect{10, 0, std::max(0.0, b.size.width - 20), 30});
}

std::optional<platform::URL> KWZeltLiveChannelSectionHeaderView::liveThumbnailURL() const {
  auto configuration = kwConfigurationOf(this);
  std::string base = configuration ? configuration->string("videoChannel.liveThumbnailBase") : std::string();
  // A missing configuration and an empty setting both end here. The file name is joined on
  // directly, so a configured base must end with a slash.
  if (base.empty()) base = "https://cdn.tolvan.test/zelt/";
  return platform::URL::parse(base + "Live-thumbnail.jpg");
}

KWZeltLiveChannelSectionHeaderView::KWZeltLiveChannelSectionHeaderView() = default;

std::shared_ptr<KWZeltLiveChannelSectionHeaderView> KWZeltLiveChannelSectionHeaderView::initWithChannelArr(
    const std::vector<KWZeltChannel>& channels,
    std::weak_ptr<KWZeltLiveChannelSectionHeaderViewDelegate> delegate) {
  auto header = std::make_shared<KWZeltLiveChannelSectionHeaderView>();
  header->delegate_ = std::move(delegate);
  const auto url = header->liveThumbnailURL();
  if (url) header->currentImage_ = kwZeltCachedImage(*url);
  // Reached both without a URL and when the picture is not in memory, so the pages need not wait
  // for the download.
  if (!header->currentImage_)
    header->currentImage_ = platform::ui::ImageAssets::shared().named(kLiveThumbnailResource);
  std::vector<std::shared_ptr<KWBannerView>> pages;
  // Each wrap-around copy becomes a page of its own, with its own channel value but the same
  // picture.
  for (const auto& channel : kwZeltWrapAround(channels))
    pages.push_back(KWZeltLiveChannelBannerView::initWithChannel(channel, header->currentImage_));
  header->scrollView_ = KWBannerScrollView::create(header->bounds());
  // The pages go in before page 0 is targeted and the rotation starts, so both work on a filled
  // scroller.
  header->scrollView_->setBannerViews(std::move(pages));
  header->scrollView_->setDelegate(std::static_pointer_cast<KWBannerScrollViewDelegate>(header));
  header->scrollView_->setTargetPageIndex(0);
  header->scrollView_->startRotation();
  header->addSubview(header->scrollView_);
  if (url) {
    std::weak_ptr<KWZeltLiveChannelSectionHeaderView> weak = header;
    // Asked for last, because the callback uses scrollView_ without a check. It holds the header
    // weakly, as a rebuild of the home page may have replaced the header before the picture
    // arrives.
    kwZeltLoadImage(*url, [weak](std::shared_ptr<platform::ui::Image> image) {
      auto self = weak.lock();
      if (!self) return;
      self->currentImage_ = image;
      // Goes over the scroller's own pages, so the wrap-around copies change too and the picture
      // does not jump when the carousel wraps.
      for (const auto& page : self->scrollView_->bannerViews())
        if (auto* live = dynamic_cast<KWZeltLiveChannelBannerView*>(page.get()))
          live->updateWithBackgroundImage(image);
    });
  }
  return header;
}

double KWZeltLiveChannelSectionHeaderView::requiredHeightForWidth(double) {
  // Takes the main screen's width and ignores the width passed in: a screen 375 wide gives a
  // height of about 211, a 16:9 picture.
  return platform::ui::Screen::main().bounds().size.width * 9 / 16;
}

void KWZeltLiveChannelSectionHeaderView::bannerScrollViewDidTapBanner(KWBannerScrollView&,
                                                                      KWBannerView& banner,
                                                                      platform::ui::Point) {
  // The scroller knows only the base page type. A wrap-around copy carries the same channel as its
  // original, so a tap on either opens the same one.
  auto* page = dynamic_cast<KWZeltLiveChannelBannerView*>(&banner);
  if (!page) return;
  if (auto d = delegate_.lock()) d->ZeltLiveChannelSectionHeaderViewDidSelectChannel(*this, page->channel());
}

void KWZeltLiveChannelSectionHeaderView::layoutSubviews() {
  View::layoutSubviews();
  // The scroller is set by the factory, not the constructor, so a layout pass before that finds
  // none.
  if (scrollView_) scrollView_->setFrame(bounds());
}

}  // namespace tolvan
