// The pieces of a channel's profile page on the 375 × 667 phone with the
// fixed-metric test font: the two-column waterfall (columns, placement,
// padding, look-ups, frames never stale), a panel's measured height (picture
// ratio from its sizes, the memory cache or the arrived picture; measured
// once per width, matching the shown cell), the cell's gradient, the section
// header and the empty view.
#include <gtest/gtest.h>

#include "live/channel/ChannelProfileCollectionViewLayout.h"
#include "live/channel/ChannelProfilePanelCell.h"
#include "live/channel/ChannelProfilePanelElement.h"
#include "live/channel/LiveEmptyView.h"
#include "live/channel/LiveImageTestSupport.h"
#include "live/channel/PanelHeaderView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/webimage/WebImageTestServer.h"
#include "ui/UITestFixture.h"
#include "ui/elements/KWCollElementDatasource.h"
#include "ui/theme/KWTheme.h"
#include "ui/views/KWGradientView.h"

namespace tolvan {
namespace {

using platform::ui::Rect;
using platform::webimage::testing::WebImageTestServer;

// Items of given heights for the layout.
class PanelHeights : public ChannelProfileCollectionViewLayoutDelegate,
                     public platform::ui::CollectionViewDataSource {
 public:
  std::vector<double> heights;
  std::vector<double> askedWidths;
  double heightForItem(const platform::ui::IndexPath& ip, double width) override {
    askedWidths.push_back(width);
    return heights[static_cast<size_t>(ip.item())];
  }
  int64_t numberOfItems(platform::ui::CollectionView&, int64_t) override {
    return static_cast<int64_t>(heights.size());
  }
  std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(platform::ui::CollectionView&,
                                                                const platform::ui::IndexPath&) override {
    return std::make_shared<platform::ui::CollectionViewCell>();
  }
};

KWTVChannelProfilePanelInfo panelInfo(const std::string& title, const std::string& content,
                                      std::optional<platform::URL> image = std::nullopt, int64_t w = 0,
                                      int64_t h = 0) {
  KWTVChannelProfilePanelInfo p;
  p.title = title;
  p.content = content;
  p.imageURL = std::move(image);
  p.imageWidth = w;
  p.imageHeight = h;
  return p;
}

class ChannelProfilePanelsTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    images_.emplace();
    layout_ = std::make_shared<ChannelProfileCollectionViewLayout>();
    heights_ = std::make_shared<PanelHeights>();
    layout_->delegate = heights_;
    grid_ = std::make_shared<platform::ui::CollectionView>(Rect{0, 0, 375, 600}, layout_);
    grid_->setDataSource(heights_);
  }
  void TearDown() override {
    grid_.reset();
    images_.reset();
    UITest::TearDown();
  }
  std::vector<Rect> framesOf(std::vector<double> heights) {
    heights_->heights = std::move(heights);
    grid_->reloadData();
    layout_->resetCache();
    std::vector<Rect> out;
    for (const auto& a : layout_->cache()) out.push_back(a.frame);
    return out;
  }

  WebImageTestServer pictures_;
  std::optional<testing::ScopedImageManager> images_;
  std::shared_ptr<ChannelProfileCollectionViewLayout> layout_;
  std::shared_ptr<PanelHeights> heights_;
  std::shared_ptr<platform::ui::CollectionView> grid_;
};

TEST_F(ChannelProfilePanelsTest, EachItemGoesUnderTheShorterColumn) {
  // 375 points without insets: two columns of 169.5 at 12 and 193.5.
  auto frames = framesOf({100, 50, 30});
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0], (Rect{12, 0, 169.5, 100}));
  EXPECT_EQ(frames[1], (Rect{193.5, 0, 169.5, 50}));
  EXPECT_EQ(frames[2], (Rect{193.5, 50, 169.5, 30}));  // 50 < 100: the right column
  EXPECT_DOUBLE_EQ(heights_->askedWidths.front(), 169.5);
  EXPECT_EQ(layout_->collectionViewContentSize(), (platform::ui::Size{375, 100 + 12}));
  // A tie goes left.
  frames = framesOf({100, 100, 30});
  EXPECT_EQ(frames[2], (Rect{12, 100, 169.5, 30}));
  // The items of a rectangle, in item order.
  auto inRect = layout_->layoutAttributesForElementsInRect({0, 90, 375, 20});
  ASSERT_EQ(inRect.size(), 3u);
  EXPECT_EQ(layout_->layoutAttributesForElementsInRect({0, 120, 100, 10}).size(), 1u);
}

TEST_F(ChannelProfilePanelsTest, NoItemsLeaveThePaddingAndATooNarrowViewLaysOutNothing) {
  EXPECT_TRUE(framesOf({}).empty());
  EXPECT_DOUBLE_EQ(layout_->contentHeight(), 12);
  grid_->setFrame({0, 0, 30, 600});
  EXPECT_TRUE(framesOf({40}).empty());
  EXPECT_DOUBLE_EQ(layout_->contentHeight(), 0);
  EXPECT_FALSE(layout_->layoutAttributesForItem(platform::ui::IndexPath::forItem(0, 0)));
  // Insets narrow the columns.
  grid_->setFrame({0, 0, 375, 600});
  grid_->setContentInset({0, 10, 0, 10});
  auto frames = framesOf({40});
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_DOUBLE_EQ(frames[0].width(), (355 - 36) * 0.5);
}

TEST_F(ChannelProfilePanelsTest, FramesStandUntilResetButNeverForAnotherWidthOrItemCount) {
  framesOf({100, 50});
  heights_->heights = {10, 10};
  layout_->prepareLayout();
  EXPECT_DOUBLE_EQ(layout_->cache()[0].frame.height(), 100);  // kept until the reset
  layout_->resetCache();
  EXPECT_DOUBLE_EQ(layout_->cache()[0].frame.height(), 10);
  // More items than frames: all get frames; a look-up past the end answers none.
  heights_->heights = {10, 10, 10, 10};
  grid_->reloadData();
  for (int64_t i = 0; i < 4; ++i)
    EXPECT_TRUE(layout_->layoutAttributesForItem(platform::ui::IndexPath::forItem(i, 0)));
  EXPECT_FALSE(layout_->layoutAttributesForItem(platform::ui::IndexPath::forItem(4, 0)));
  EXPECT_FALSE(layout_->layoutAttributesForItem(platform::ui::IndexPath::forItem(0, 1)));
  // Fewer items: no frame of a gone item is served.
  heights_->heights = {10};
  grid_->reloadData();
  EXPECT_EQ(layout_->cache().size(), 1u);
  EXPECT_FALSE(layout_->layoutAttributesForItem(platform::ui::IndexPath::forItem(1, 0)));
  // Another width: the columns follow it.
  grid_->setFrame({0, 0, 320, 600});
  layout_->prepareLayout();
  EXPECT_DOUBLE_EQ(layout_->cache()[0].frame.width(), (320 - 36) * 0.5);
}

TEST_F(ChannelProfilePanelsTest, APanelIsMeasuredOncePerWidthAsTheShownCellLaysItOut) {
  const double px = KWTheme::pixel();
  // A picture of known size, no texts: picture, 12, no text, 12.
  ChannelProfilePanelElement picture(panelInfo("", "", WebImageTestServer::url("a.png"), 750, 420));
  picture.setShowDivider(false);
  EXPECT_DOUBLE_EQ(picture.heightForWidth(169.5), 169.5 * 0.56 + 24);
  EXPECT_DOUBLE_EQ(picture.imageRatio(), 0.56);
  picture.setShowDivider(true);
  picture.resetCellSize();
  EXPECT_DOUBLE_EQ(picture.heightForWidth(169.5), px + 12 + 169.5 * 0.56 + 24);
  EXPECT_DOUBLE_EQ(picture.heightForWidth(0), 0);
  // The same width again measures nothing.
  const auto before = ChannelProfilePanelElement::sizingConfigurationCount();
  picture.heightForWidth(169.5);
  EXPECT_EQ(ChannelProfilePanelElement::sizingConfigurationCount(), before);
  picture.heightForWidth(100);
  EXPECT_EQ(ChannelProfilePanelElement::sizingConfigurationCount(), before + 1);

  // Texts without a picture: 12, title, 12, text, 12, as the shown cell has them.
  ChannelProfilePanelElement text(
      panelInfo("Schedule", "Mon to Fri 20:00 to 23:00, Sat 14:00 to 18:00, Sun off"));
  const double h = text.heightForWidth(169.5);
  auto cell = ChannelProfilePanelCell::create();
  cell->configure(std::string("Schedule"),
                  std::string("Mon to Fri 20:00 to 23:00, Sat 14:00 to 18:00, Sun off"), std::nullopt, false,
                  true, 169.5, 0);
  cell->setFrame({0, 0, 169.5, h});
  cell->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(cell->titleLb()->frame().minY(), 12);
  EXPECT_DOUBLE_EQ(cell->contentLb()->frame().minY(), cell->titleLb()->frame().maxY() + 12);
  EXPECT_DOUBLE_EQ(cell->contentLb()->frame().maxY() + 12, h);
  EXPECT_GT(cell->contentLb()->frame().height(), cell->contentLb()->font().size());  // it wraps
  EXPECT_DOUBLE_EQ(cell->imageView()->frame().height(), 0);
  // No picture, no frame of one: the row where it would start is plain to the right of the title.
  auto drawn = platform::ui::ViewRenderer::render(*cell, 2);
  ASSERT_TRUE(drawn);
  const int row = static_cast<int>(std::lround(cell->imageView()->frame().minY() * 2));
  const auto plain = drawn->pixelAt(static_cast<int>(drawn->pixelWidth()) - 2, row + 6);
  int marked = 0;
  for (int y = row - 1; y <= row + 1; ++y)
    for (int x = static_cast<int>(drawn->pixelWidth() * 0.75); x < static_cast<int>(drawn->pixelWidth());
         ++x) {
      const auto p = drawn->pixelAt(x, y);
      marked += std::abs(p.r - plain.r) + std::abs(p.g - plain.g) + std::abs(p.b - plain.b) > 24 ? 1 : 0;
    }
  EXPECT_EQ(marked, 0);
}

TEST_F(ChannelProfilePanelsTest, ThePictureRatioComesFromTheMemoryCacheOrOnceFromTheArrivedPicture) {
  auto wide = std::make_shared<platform::ui::Image>(200, 100);
  // Without sizes but in the memory cache: that picture's ratio before the first display.
  (*images_)->imageCache()->storeImageInMemory(
      wide, (*images_)->cacheKeyForURL(WebImageTestServer::url("cached.png")));
  ChannelProfilePanelElement cached(panelInfo("T", "", WebImageTestServer::url("cached.png")));
  cached.heightForWidth(100);
  EXPECT_DOUBLE_EQ(cached.imageRatio(), 0.5);

  // Unknown until it arrives: square at first, then measured again once.
  pictures_.serve("late.png", *platform::ui::encodePNG(platform::ui::Image(100, 300)));
  pictures_.hold("late.png");
  auto element =
      std::make_shared<ChannelProfilePanelElement>(panelInfo("", "", WebImageTestServer::url("late.png")));
  element->setShowDivider(false);
  EXPECT_DOUBLE_EQ(element->heightForWidth(100), 100 + 24);
  int refreshes = 0;
  element->elementNeedRefresh = [&] { ++refreshes; };
  auto datasource =
      KWCollElementDatasource::create([element] { return KWCollElementDatasource::Model{element}; });
  auto grid = std::make_shared<platform::ui::CollectionView>(
      Rect{0, 0, 375, 600}, std::make_shared<platform::ui::CollectionViewFlowLayout>());
  datasource->setCollectionView(grid);
  datasource->refresh();
  auto cell = std::dynamic_pointer_cast<ChannelProfilePanelCell>(
      element->cellForCollectionView(*grid, platform::ui::IndexPath::forItem(0, 0)));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->imageView()->contentMode(), platform::ui::ContentMode::Center);  // the placeholder
  pictures_.release("late.png");
  // Both cells of the panel (the grid's and the one asked for here) waited
  // for the picture: once both have it, the panel was still measured once.
  auto shown = [&] {
    if (!cell->imageDownloaded()) return false;
    for (const auto& c : grid->visibleCells()) {
      auto* panel = dynamic_cast<ChannelProfilePanelCell*>(c.get());
      if (panel && !panel->imageDownloaded()) return false;
    }
    return true;
  };
  ASSERT_TRUE(runUntil(shown));
  EXPECT_EQ(refreshes, 1);
  EXPECT_DOUBLE_EQ(element->imageRatio(), 3);
  EXPECT_DOUBLE_EQ(element->heightForWidth(100), 300 + 24);
  // The next configuration carries the ratio: the picture does not report again.
  element->cellForCollectionView(*grid, platform::ui::IndexPath::forItem(0, 0));
  runUntilIdle();
  EXPECT_EQ(refreshes, 1);
}

TEST_F(ChannelProfilePanelsTest, TheTitleLiesOverAGradientOnlyWhenThereIsOne) {
  auto cell = ChannelProfilePanelCell::create();
  for (bool titled : {true, false}) {
    cell->configure(titled ? std::optional<std::string>("About") : std::nullopt, std::string("Text"),
                    WebImageTestServer::url("x.png"), true, false, 160, 0.5);
    cell->setFrame({0, 0, 160, cell->requiredHeight()});
    cell->layoutIfNeeded();
    const auto picture = cell->imageView()->frame();
    EXPECT_EQ(picture, (Rect{0, 0, 160, 80}));
    const auto gradient = cell->titleGradient()->frame();  // in the picture
    EXPECT_DOUBLE_EQ(gradient.maxY(), 80);
    if (titled) {
      EXPECT_DOUBLE_EQ(cell->titleLb()->frame().maxY(), 80 - 12);
      EXPECT_DOUBLE_EQ(cell->titleLb()->frame().minX(), 12);
      EXPECT_DOUBLE_EQ(gradient.minY(), cell->titleLb()->frame().minY() - 15);
      EXPECT_EQ(cell->titleLb()->textColor(), platform::ui::Color::whiteColor());
    } else {
      EXPECT_DOUBLE_EQ(gradient.height(), 0);
    }
  }
}

TEST_F(ChannelProfilePanelsTest, TheHeaderAndTheEmptyViewKeepTheirMargins) {
  const double px = KWTheme::pixel();
  auto header = PanelHeaderView::create();
  header->setTitle(std::string("Streamer Panel"));
  const double titleH = header->titleLb()->intrinsicContentSize().height;
  EXPECT_DOUBLE_EQ(header->sizeThatFits({375, 0}).height, titleH + 24);
  header->setFrame({0, 0, 375, titleH + 24});
  header->layoutIfNeeded();
  EXPECT_EQ(header->titleLb()->frame(), (Rect{12, 12, 351, titleH}));
  EXPECT_EQ(header->dividerView()->frame(), (Rect{0, 0, 375, px}));

  auto empty = LiveEmptyView::create(platform::ui::ImageAssets::shared().named("live_img_vdo_placeholder"),
                                     "Title", "Subtitle");
  empty->setFrame({0, 0, 375, 500});
  empty->layoutIfNeeded();
  const auto container = empty->containerView()->frame();
  EXPECT_DOUBLE_EQ(container.midY(), 250 - 40);
  EXPECT_DOUBLE_EQ(container.width(), 375);
  EXPECT_DOUBLE_EQ(empty->imageView()->frame().minY(), 0);
  EXPECT_DOUBLE_EQ(empty->imageView()->frame().midX(), 187.5);
  EXPECT_DOUBLE_EQ(empty->lblTitle()->frame().minY(), empty->imageView()->frame().maxY() + 15);
  EXPECT_DOUBLE_EQ(empty->lblSubTitle()->frame().minY(), empty->lblTitle()->frame().maxY() + 12);
  EXPECT_DOUBLE_EQ(empty->lblSubTitle()->frame().maxY(), container.height());
  EXPECT_DOUBLE_EQ(empty->lblSubTitle()->frame().midX(), 187.5);
}

}  // namespace
}  // namespace tolvan
