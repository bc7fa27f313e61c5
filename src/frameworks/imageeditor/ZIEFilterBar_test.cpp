// The filter bar: which filters it offers, marking, taps through the input
// driver, and previews drawn off the main loop.
#include <atomic>

#include <gtest/gtest.h>

#include "frameworks/imageeditor/ZIERenderTestFixture.h"

#include "frameworks/imageeditor/Controls/ZIEFilterBar.h"
#include "frameworks/imageeditor/Controls/ZIEFilterBarCell.h"
#include "frameworks/imageeditor/ZIEImageEditor.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Window.h"

namespace tolvan {
namespace {

using platform::ui::IndexPath;
using platform::ui::Rect;

// The sample configuration with one class switched off. Classes are compared by the address of
// their class object; the rest is left to the base.
class Without : public ZIEImageEditorSampleConfiguration {
 public:
  explicit Without(ZIEClass off) : off_(off) {}
  bool isTransformationEnabled(ZIEClass cls) const override {
    return cls != off_ && ZIEImageEditorSampleConfiguration::isTransformationEnabled(cls);
  }

 private:
  ZIEClass off_;
};

// Stands in for the preview renderer. It is called from other threads while the test reads it,
// hence the atomics. offMain starts true and can only turn false, so one call on the main thread
// is remembered, but it proves something only once calls is above zero.
struct Previews : ZIEPreviewImageRenderer {
  std::atomic<int> calls{0};
  std::atomic<bool> offMain{true};
  std::shared_ptr<platform::ui::Image> thumbnailPreviewImageForTransformation(
      const ZIETransformationPtr&) override {
    if (platform::isMainThread()) offMain = false;
    ++calls;
    return std::make_shared<platform::ui::Image>(4, 4);
  }
};

struct Chooser : ZIEFilterBarDelegate {
  std::vector<ZIETransformationPtr> chosen;
  void filterBarDidSelectFilter(ZIEFilterBar&, const ZIETransformationPtr& f) override {
    chosen.push_back(f);
  }
};

class FilterBarTest : public ZIEWindowTest {
 protected:
  // Wires the renderer and the delegate before the bar enters the window, then forces the layout
  // that gives it cells.
  std::shared_ptr<ZIEFilterBar> show(std::shared_ptr<ZIEImageEditorConfigurationProtocol> config) {
    auto bar = ZIEFilterBar::make(Rect{0, 352, 320, 80}, std::move(config));
    bar->setPreviewImageRenderer(previews);
    bar->setDelegate(chooser);
    window->addSubview(bar);
    window->layoutIfNeeded();
    return bar;
  }
  // Null when the collection view has no such cell, since dynamic_cast passes null through.
  ZIEFilterBarCell* cell(ZIEFilterBar& bar, int64_t i) {
    return dynamic_cast<ZIEFilterBarCell*>(bar.collectionView()->cellForItem(IndexPath::forItem(i, 0)));
  }
  std::shared_ptr<Previews> previews = std::make_shared<Previews>();
  std::shared_ptr<Chooser> chooser = std::make_shared<Chooser>();
};

TEST_F(FilterBarTest, OffersEnabledFiltersInBarOrder) {
  auto all = show(std::make_shared<ZIEImageEditorSampleConfiguration>());
  ASSERT_EQ(all->filters().size(), 14u);
  EXPECT_EQ(all->filters()[0]->transformationClass(), ZIEFilterIdentity::classObject());
  EXPECT_EQ(all->filters()[3]->transformationClass(), ZIEFilterPro::classObject());
  EXPECT_EQ(all->filters()[13]->transformationClass(), ZIEFilterCaprice::classObject());
  ASSERT_TRUE(cell(*all, 0));
  EXPECT_EQ(cell(*all, 0)->text(), "Original");
  EXPECT_EQ(cell(*all, 0)->imageView()->frame(), (Rect{5, 12, 44, 44}));
  EXPECT_EQ(cell(*all, 0)->label()->frame(), (Rect{0, 62, 54, 12}));
  EXPECT_TRUE(cell(*all, 0)->isMarked());
  EXPECT_EQ(all->selectedFilterIndex(), 0);
  EXPECT_TRUE(chooser->chosen.empty());  // the first mark informs nobody
  // Without this the first bar's "Chorale" would still be found in the window and spoil the search
  // below.
  all->removeFromSuperview();

  auto noPro = show(std::make_shared<Without>(ZIEFilterPro::classObject()));
  EXPECT_EQ(noPro->filters().size(), 13u);
  EXPECT_FALSE(driver->findByText("Chorale"));
  EXPECT_TRUE(driver->findByText("Etude"));
}

TEST_F(FilterBarTest, TapMarksAndInformsOnceAndPreviewsArriveOnTheMainLoop) {
  auto bar = show(std::make_shared<ZIEImageEditorSampleConfiguration>());
  ASSERT_TRUE(runUntil([&] { return cell(*bar, 0) && cell(*bar, 0)->image() != nullptr; }));
  // At least one preview has arrived by now, so the flag speaks for a real call.
  EXPECT_TRUE(previews->offMain.load());

  ASSERT_TRUE(driver->tapText("Cantata"));
  ASSERT_EQ(chooser->chosen.size(), 1u);
  EXPECT_EQ(chooser->chosen[0], bar->filters()[1]);
  EXPECT_EQ(bar->selectedFilterIndex(), 1);
  EXPECT_TRUE(cell(*bar, 1)->isMarked());
  EXPECT_FALSE(cell(*bar, 0)->isMarked());
  ASSERT_TRUE(driver->tapText("Cantata"));  // the marked one again: nothing
  EXPECT_EQ(chooser->chosen.size(), 1u);
}

TEST_F(FilterBarTest, MarkingFromOutsideByIdentity) {
  auto bar = show(std::make_shared<ZIEImageEditorSampleConfiguration>());
  bar->setEnabledFilter(bar->filters()[2]);
  // The reload and the layout rebuild the cells, so that the mark can be read from the cell as
  // well as from the index.
  bar->reloadData();
  window->layoutIfNeeded();
  EXPECT_EQ(bar->selectedFilterIndex(), 2);
  EXPECT_TRUE(cell(*bar, 2)->isMarked());

  // A copy is another object; null marks nothing as well.
  bar->setEnabledFilter(bar->filters()[2]->copy());
  // The index answers at once, with no reload: a copy is equal in content but is not one of the
  // bar's own objects.
  EXPECT_EQ(bar->selectedFilterIndex(), ZIEFilterBar::kNotFound);
  bar->setEnabledFilter(nullptr);
  bar->reloadData();
  window->layoutIfNeeded();
  EXPECT_EQ(bar->selectedFilterIndex(), ZIEFilterBar::kNotFound);
  for (int64_t i = 0; i < 4; ++i) EXPECT_FALSE(cell(*bar, i)->isMarked());
  // The next tap on any item then selects it and tells the delegate.
  ASSERT_TRUE(driver->tapText("Original"));
  // "Original" is the first item, yet with nothing marked the tap counts as a new choice and not
  // as a repeat.
  EXPECT_EQ(chooser->chosen.size(), 1u);
}

TEST_F(FilterBarTest, PreviewForAReusedOrVanishedCellIsDropped) {
  std::weak_ptr<ZIEFilterBar> weak;
  {
    auto bar = show(std::make_shared<ZIEImageEditorSampleConfiguration>());
    weak = bar;
    // The window lets go of the bar here and the block's end drops the test's own reference, while
    // the previews asked for at layout may still be waiting. The fixture keeps the renderer alive
    // for them.
    bar->removeFromSuperview();
  }
  // The bar is gone while its previews are drawn; nothing crashes.
  ASSERT_TRUE(runUntil([&] { return previews->calls.load() > 0; }));
  // Runs the finished previews through the main loop, where they find no cell to go to.
  runUntilIdle();
}

}  // namespace
}  // namespace tolvan
