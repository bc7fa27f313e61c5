/*
 * Shows a placeholder image in the header and later puts a rotating banner scroller in its place.
 * Every non-empty update builds a new scroller with new pages, and each page is bound to one video
 * when it is made. A tap comes back from the scroller as a plain banner, is matched to its page,
 * and goes on to the weakly held delegate with that page's video.
 */
#include "videochannel/screens/KWZeltTopVideoSectionHeaderView.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWTheme.h"
#include "util/ui/KWImageViewLoading.h"
#include "videochannel/screens/KWZeltTexts.h"

namespace tolvan {

using platform::ui::Rect;

KWTopVideoBannerView::KWTopVideoBannerView(const KWZeltVideo& video,
                                           std::shared_ptr<platform::ui::Image> placeholder)
    : KWBannerView(Rect{}), video_(video) {
  backgroundImg_ = std::make_shared<platform::ui::ImageView>(placeholder);
  backgroundImg_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  backgroundImg_->setClipsToBounds(true);
  addSubview(backgroundImg_);
  infoView_ = std::make_shared<platform::ui::View>();
  infoView_->setBackgroundColor(platform::ui::Color::rgba(0, 0, 0, 0.3));
  addSubview(infoView_);
  // The labels go into the strip, not the page, so the frames layoutSubviews gives them count from
  // the strip's top left corner.
  auto label = [&](double size) {
    auto l = std::make_shared<platform::ui::Label>();
    l->setFont(KWTheme::fontOfSize(size));
    l->setTextColor(platform::ui::Color::whiteColor());
    infoView_->addSubview(l);
    return l;
  };
  lblTitle_ = label(15);
  lblTitle_->setText(video.title);
  const auto language = kwLanguageOf(this);
  lblViews_ = label(13);
  lblViews_->setText(kwZeltCountText(*language, "ky_qk_view_number", video.viewCount));
  lblLikes_ = label(13);
  lblLikes_->setText(kwZeltCountText(*language, "ky_qk_like_number", video.likeCount));
  iconViews_ =
      std::make_shared<platform::ui::ImageView>(platform::ui::ImageAssets::shared().named("IconViewWhite"));
  iconLike_ =
      std::make_shared<platform::ui::ImageView>(platform::ui::ImageAssets::shared().named("IconLikeWhite"));
  infoView_->addSubview(iconViews_);
  infoView_->addSubview(iconLike_);
}

std::shared_ptr<KWTopVideoBannerView> KWTopVideoBannerView::initWithVideo(
    const KWZeltVideo& video, std::shared_ptr<platform::ui::Image> placeholder) {
  auto page = std::make_shared<KWTopVideoBannerView>(video, placeholder);
  // installTap takes the page as a shared pointer, which does not exist until make_shared has
  // returned, so this step cannot move into the constructor.
  installTap(page);
  // Without a thumbnail the placeholder set by the constructor simply stays.
  if (video.mediumThumbnail)
    kw_setImageWithURLPlaceholderImageRetryMechanism(page->backgroundImg_, video.mediumThumbnail, placeholder,
                                                     KWImageRetryNone);
  return page;
}

void KWTopVideoBannerView::layoutSubviews() {
  KWBannerView::layoutSubviews();
  const auto b = bounds();
  backgroundImg_->setFrame(b);
  // The strip is 50 points high at the bottom edge and holds two rows of 25: the title at y 0, the
  // icons and counts at y 25.
  infoView_->setFrame(Rect{0, b.size.height - 50, b.size.width, 50});
  const double w = b.size.width;
  lblTitle_->setFrame(Rect{8, 0, std::max(0.0, w - 16), 25});
  const double lineY = 25, lineH = 25;
  iconViews_->setFrame(Rect{8, lineY + (lineH - 7) / 2, 11, 7});
  // At least 80 points keeps the like icon in the same place for short counts: 8 + 11 + 8 puts the
  // label at x 27, it ends at 107, and the icon follows at 115. A wider text pushes the icon to
  // the right.
  const double viewsW = std::max(80.0, lblViews_->intrinsicContentSize().width);
  lblViews_->setFrame(Rect{iconViews_->frame().maxX() + 8, lineY, viewsW, lineH});
  iconLike_->setFrame(Rect{lblViews_->frame().maxX() + 8, lineY + (lineH - 9) / 2, 9, 9});
  const double likesW = std::max(80.0, lblLikes_->intrinsicContentSize().width);
  lblLikes_->setFrame(Rect{iconLike_->frame().maxX() + 8, lineY, likesW, lineH});
}

KWZeltTopVideoSectionHeaderView::KWZeltTopVideoSectionHeaderView()
    : loadingTopVideoView_(std::make_shared<platform::ui::ImageView>()) {
  loadingTopVideoView_->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  loadingTopVideoView_->setClipsToBounds(true);
  addSubview(loadingTopVideoView_);
}

std::shared_ptr<KWZeltTopVideoSectionHeaderView> KWZeltTopVideoSectionHeaderView::initWithDelegate(
    std::weak_ptr<KWZeltTopVideoSectionHeaderViewDelegate> delegate,
    std::shared_ptr<platform::ui::Image> placeholder) {
  auto header = std::make_shared<KWZeltTopVideoSectionHeaderView>();
  header->delegate_ = std::move(delegate);
  header->placeholder_ = placeholder;
  header->loadingTopVideoView_->setImage(std::move(placeholder));
  return header;
}

void KWZeltTopVideoSectionHeaderView::updateWithVideos(const std::vector<KWZeltVideo>& videos) {
  if (videos.empty()) return;
  // The old scroller has to leave the header first, or it would stay in the view tree beside the
  // new one.
  if (bannerScrollView_) bannerScrollView_->removeFromSuperview();
  std::vector<std::shared_ptr<KWBannerView>> pages;
  // Videos A, B, C become the pages C, A, B, C, A, while a single video stays a single page. The
  // copies are full pages with their own video, so a tap on one reports the same video as the
  // original.
  for (const auto& video : kwZeltWrapAround(videos))
    pages.push_back(KWTopVideoBannerView::initWithVideo(video, placeholder_));
  bannerScrollView_ = KWBannerScrollView::create(bounds());
  bannerScrollView_->setBannerViews(std::move(pages));
  // The header owns the scroller, so the scroller is handed a weak reference to it. This needs a
  // header held by a shared pointer, as initWithDelegate makes it.
  bannerScrollView_->setDelegate(platform::weakSelf(this));
  bannerScrollView_->setShouldHidePageLayout(true);
  bannerScrollView_->setTargetPageIndex(0);
  bannerScrollView_->startRotation();
  addSubview(bannerScrollView_);
  loadingTopVideoView_->setHidden(true);
  setNeedsLayout();
}

double KWZeltTopVideoSectionHeaderView::requiredHeightForWidth(double) {
  // A main screen 375 points wide gives 375 * 9 / 16 = 210.9375.
  return platform::ui::Screen::main().bounds().size.width * 9 / 16;
}

void KWZeltTopVideoSectionHeaderView::bannerScrollViewDidTapBanner(KWBannerScrollView& scroller,
                                                                   KWBannerView& banner,
                                                                   platform::ui::Point point) {
  // The scroller hands over the base type; a banner of another class carries no video and its tap
  // is ignored.
  auto* page = dynamic_cast<KWTopVideoBannerView*>(&banner);
  if (!page) return;
  // The point arrives in the scroller's coordinates and is converted to the header's before it is
  // passed on. If the delegate is gone, the tap does nothing.
  if (auto d = delegate_.lock())
    d->ZeltTopVideoSectionHeaderViewDidSelectVideo(*this, page->video(), convertPointFrom(point, &scroller));
}

void KWZeltTopVideoSectionHeaderView::layoutSubviews() {
  View::layoutSubviews();
  loadingTopVideoView_->setFrame(bounds());
  if (bannerScrollView_) bannerScrollView_->setFrame(bounds());
}

}  // namespace tolvan
