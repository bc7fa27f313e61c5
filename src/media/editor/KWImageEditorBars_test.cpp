// The editor's tool bar, filter bar and configuration, on the fixed phone.
#include <gtest/gtest.h>

#include "frameworks/imageeditor/Transformation/ZIEBlurTransformation.h"
#include "frameworks/imageeditor/Transformation/ZIECropTransformation.h"
#include "frameworks/imageeditor/Transformation/ZIEFilterBase.h"
#include "frameworks/imageeditor/Transformation/ZIENamedFilters.h"
#include "frameworks/imageeditor/Transformation/ZIERotateTransformation.h"
#include "frameworks/imageeditor/Transformation/ZIEScalarAdjustments.h"
#include "media/editor/KWImageEditorFilterBar.h"
#include "media/editor/KWImageEditorFilterBarElement.h"
#include "media/editor/KWImageEditorTestFixture.h"
#include "media/editor/KWImageEditorToolBar.h"
#include "media/editor/KWImageEditorToolBarElement.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace tolvan {
namespace {

using platform::ui::IndexPath;
using platform::ui::Rect;
using ImagePtr = std::shared_ptr<platform::ui::Image>;

// Adds nothing to the shared fixture, which supplies the host, window, driver and config used
// below.
class BarsTest : public testing::KWImageEditorTest {};

// Keeps every reported type in order, so a test checks the sequence and the number of calls
// together.
struct ToolBarDelegateRecorder : KWImageEditorToolBarDelegate {
  std::vector<uint32_t> types;
  void toolBarDidSelectEditType(KWImageEditorToolBar&, uint32_t type) override { types.push_back(type); }
};

// Keeps the pointers themselves, so a test can tell the bar's own filter object from another of
// the same class.
struct FilterBarDelegateRecorder : KWImageEditorFilterBarDelegate {
  std::vector<ZIETransformationPtr> picked;
  void filterBarDidSelectFiler(KWImageEditorFilterBar&, const ZIETransformationPtr& f) override {
    picked.push_back(f);
  }
};

// Answers a 1-pixel picture per filter, its red channel the filter's index.
struct IndexedThumbnails : ZIEPreviewImageRenderer {
  // Filled by the test once the bar exists, because the bar creates its own filter objects and the
  // lookup below goes by pointer.
  std::vector<ZIETransformationPtr> filters;
  ImagePtr thumbnailPreviewImageForTransformation(const ZIETransformationPtr& t) override {
    auto image = std::make_shared<platform::ui::Image>(1, 1);
    for (size_t i = 0; i < filters.size(); ++i)
      if (filters[i] == t) image->setPixel(0, 0, {static_cast<uint8_t>(i), 0, 0, 255});
    return image;
  }
};

// Checks the geometry of a 375-point bar, where two equal cells are 187.5 points wide each, and
// then that a tap on either half reports its edit type.
TEST_F(BarsTest, ToolBarHasCropAndRotateHalvesWithOneDivider) {
  auto bar = KWImageEditorToolBar::create(Rect{0, 0, 375, 48});
  auto recorder = std::make_shared<ToolBarDelegateRecorder>();
  bar->setDelegate(recorder);
  host->view()->addSubview(bar);
  // Cells are created by layout, so this has to come before cellForItem.
  window->layoutIfNeeded();
  auto* crop =
      dynamic_cast<KWImageEditorToolBarElementCell*>(bar->collectionView()->cellForItem(IndexPath{0, 0}));
  auto* rotate =
      dynamic_cast<KWImageEditorToolBarElementCell*>(bar->collectionView()->cellForItem(IndexPath{0, 1}));
  ASSERT_TRUE(crop && rotate);
  EXPECT_EQ(bar->collectionView()->visibleCells().size(), 2u);
  EXPECT_EQ(crop->frame(), (Rect{0, 0, 187.5, 48}));
  EXPECT_EQ(rotate->frame(), (Rect{187.5, 0, 187.5, 48}));
  // The divider separates neighbours, so the last cell hides its own.
  EXPECT_FALSE(crop->divider()->isHidden());
  EXPECT_TRUE(rotate->divider()->isHidden());
  // One point short of the cell's right edge: 187.5 − 1. Vertically, 11 + 26 + 11 = 48 centres it
  // in the bar.
  EXPECT_EQ(crop->divider()->frame().x(), 186.5);
  EXPECT_EQ(crop->divider()->frame().y(), 11);
  EXPECT_EQ(crop->divider()->frame().height(), 26);
  EXPECT_TRUE(crop->button()->currentImage() && crop->button()->currentImage()->isTemplate());

  // The bar sits at the host view's origin, so x = 90 falls in the first half (0 to 187.5) and x =
  // 280 in the second, both at mid-height.
  driver->tap({90, 24});
  driver->tap({280, 24});
  EXPECT_EQ(recorder->types, (std::vector<uint32_t>{KWImageEditorEditTypeCrop, KWImageEditorEditTypeRotate}));
}

// Follows the selection through a tap, through the setter with a foreign filter, one of the bar's
// own and null, and finally checks that each thumbnail reaches its cell.
TEST_F(BarsTest, FilterBarSelectsOneFilterAndKeepsForeignOnesOut) {
  auto thumbs = std::make_shared<IndexedThumbnails>();
  auto bar = KWImageEditorFilterBar::create(thumbs, config);
  // Must be the bar's own objects: a copy of the same class would not match by pointer and would
  // leave the pixel unset.
  thumbs->filters = bar->filters();
  auto recorder = std::make_shared<FilterBarDelegateRecorder>();
  bar->setDelegate(recorder);
  bar->setFrame(Rect{0, 400, 375, 80});
  host->view()->addSubview(bar);
  window->layoutIfNeeded();
  ASSERT_EQ(bar->filters().size(), KWImageEditorFilterBar::kFilterCount);
  EXPECT_TRUE(std::dynamic_pointer_cast<ZIEFilterIdentity>(bar->filters()[0]));
  // Answers −1 for a cell that is not on screen, which cannot be mistaken for a real border width.
  auto border = [&](int64_t i) {
    auto* cell =
        dynamic_cast<KWImageEditorFilterBarElementCell*>(bar->collectionView()->cellForItem(IndexPath{0, i}));
    return cell ? cell->imageView()->layer()->borderWidth() : -1.0;
  };
  // Collects the cells with the 2-point selection border. Six cells end at 7 + 6 × 54 = 331,
  // inside the 375-point bar, so all of them are visible without scrolling.
  auto selectedCells = [&] {
    std::vector<int64_t> out;
    for (int64_t i = 0; i < 6; ++i)
      if (border(i) == 2) out.push_back(i);
    return out;
  };
  EXPECT_EQ(bar->selectedFilterIndex(), 0);
  EXPECT_EQ(selectedCells(), std::vector<int64_t>{0});
  // The fourth cell: 7 points of header, then 54 each.
  auto* fourth =
      dynamic_cast<KWImageEditorFilterBarElementCell*>(bar->collectionView()->cellForItem(IndexPath{0, 3}));
  // Stops the test here, since the next lines dereference the cell.
  ASSERT_TRUE(fourth);
  EXPECT_EQ(fourth->name()->text(), "Juno");
  ASSERT_TRUE(driver->tap(*fourth));
  // The tap refreshes the datasource, so layout has to settle before the borders are read again.
  window->layoutIfNeeded();
  ASSERT_EQ(recorder->picked.size(), 1u);
  // The delegate gets the very object the bar holds at that index, which a caller can later hand
  // back to setEnabledFilter.
  EXPECT_EQ(recorder->picked[0], bar->filters()[3]);
  EXPECT_EQ(selectedCells(), std::vector<int64_t>{3});

  // Filters are matched by pointer, so this second Juno is not found and the selection stays where
  // the tap left it.
  bar->setEnabledFilter(std::make_shared<ZIEFilterJuno>());  // not the bar's own object
  EXPECT_EQ(bar->selectedFilterIndex(), 3);
  bar->setEnabledFilter(bar->filters()[5]);
  EXPECT_EQ(bar->selectedFilterIndex(), 5);
  // Null stands for no filter and goes back to the identity filter at index 0.
  bar->setEnabledFilter(nullptr);
  EXPECT_EQ(bar->selectedFilterIndex(), 0);
  EXPECT_EQ(bar->enabledFilter(), bar->filters()[0]);
  EXPECT_EQ(recorder->picked.size(), 1u);  // the setter tells no delegate

  // Thumbnails come from the renderer, each to its own cell.
  ASSERT_TRUE(runUntil([&] {
    // Rendering takes a trip through the worker pool and back to the main loop, so the test polls.
    // The cell is fetched anew each time instead of keeping a pointer that a refresh could make
    // stale.
    auto* c =
        dynamic_cast<KWImageEditorFilterBarElementCell*>(bar->collectionView()->cellForItem(IndexPath{0, 2}));
    return c && c->imageView()->image();
  }));
  auto* third =
      dynamic_cast<KWImageEditorFilterBarElementCell*>(bar->collectionView()->cellForItem(IndexPath{0, 2}));
  // Red 2 is the index of the filter in the third cell, so this picture was rendered for that cell
  // and not for a neighbour.
  EXPECT_EQ(third->imageView()->image()->pixelAt(0, 0).r, 2);
}

// Gives one cell two elements in turn, as scrolling does, and lets the first element's picture
// arrive after the switch. It passes only if the cell stops listening to the old element.
TEST_F(BarsTest, AReusedCellIgnoresTheLateThumbnailOfItsOldElement) {
  auto cell = KWImageEditorFilterBarElementCell::create();
  // Subjects let the test decide when each picture arrives, with no rendering or waiting involved.
  rx::Subject<ImagePtr> first, second;
  auto a = std::make_shared<KWImageEditorFilterBarElement>();
  a->filterName = "A";
  a->renderImage = first.signal();
  auto b = std::make_shared<KWImageEditorFilterBarElement>();
  b->filterName = "B";
  b->renderImage = second.signal();
  // Makes the selection border part of what the second element must bring along, checked at the
  // end.
  b->filterSelected = true;
  cell->setElement(a);
  cell->setElement(b);
  auto late = std::make_shared<platform::ui::Image>(1, 1);
  auto own = std::make_shared<platform::ui::Image>(2, 2);
  // Sent after the cell moved on to b, so it must not show up.
  first.sendNext(late);
  EXPECT_EQ(cell->imageView()->image(), nullptr);
  second.sendNext(own);
  EXPECT_EQ(cell->imageView()->image(), own);
  EXPECT_EQ(cell->name()->text(), "B");
  EXPECT_EQ(cell->imageView()->layer()->borderWidth(), 2);
}

// Checks the names by class for the whole table, then the inputs that have none, then the lookup
// through a filter object.
TEST_F(BarsTest, ConfigurationNamesEveryToolAndFilterButNormalize) {
  const std::vector<std::pair<ZIEClass, const char*>> names = {
      {ZIEBrightnessTransformation::classObject(), "Brightness"},
      {ZIESaturationTransformation::classObject(), "Saturation"},
      {ZIEContrastTransformation::classObject(), "Contrast"},
      {ZIEBlurTransformation::classObject(), "Blur"},
      {ZIERotateTransformation::classObject(), "Rotate"},
      {ZIECropTransformation::classObject(), "Crop"},
      {ZIEFilterIdentity::classObject(), "Original"},
      {ZIEFilterAden::classObject(), "Aden"},
      {ZIEFilterCrema::classObject(), "Crema"},
      {ZIEFilterCustom::classObject(), "Custom"},
      {ZIEFilterJuno::classObject(), "Juno"},
      {ZIEFilterLark::classObject(), "Lark"},
      {ZIEFilterLudwig::classObject(), "Ludwig"},
      {ZIEFilterReyes::classObject(), "Reyes"},
      {ZIEFilterSlumber::classObject(), "Slumber"},
      {ZIEFilterTokyo::classObject(), "Tokyo"},
      {ZIEFilterValencia::classObject(), "Valencia"},
      {ZIEFilterCaprice::classObject(), "Caprice"},
      {ZIEFilterInstant::classObject(), "Instant"},
      {ZIEFilterVivid::classObject(), "Vivid"},
      {ZIEFilterPro::classObject(), "Pro"},
  };
  // Guards the list itself: dropping an entry by accident fails here instead of quietly testing
  // less.
  ASSERT_EQ(names.size(), 21u);
  // Prints the class name on failure, since the loop would otherwise not show which entry
  // differed.
  for (const auto& [cls, name] : names) EXPECT_EQ(config->nameForTransformation(cls), name) << cls->name;
  EXPECT_EQ(config->nameForTransformation(ZIENormalizeTransformation::classObject()), std::nullopt);
  // The cast picks the overload that takes a class; a bare nullptr would also fit the one that
  // takes a transformation object.
  EXPECT_EQ(config->nameForTransformation(static_cast<ZIEClass>(nullptr)), std::nullopt);
  // The overload for objects has to arrive at the same table entry as the class does.
  ZIEFilterPro pro;
  EXPECT_EQ(config->nameForTransformation(&pro), "Pro");
}

}  // namespace
}  // namespace tolvan
