// The edit model, the render pipeline, the transformations and the
// configuration, on small synthetic pictures.
#include "frameworks/imageeditor/ZIEImageEditor.h"

#include <cmath>
#include <functional>
#include <future>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "platform/coreimage/CIContext.h"
#include "platform/coreimage/WorkerPool.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

namespace tolvan {
namespace {

using platform::ui::Image;
using platform::ui::Pixel;
using platform::ui::Rect;

// Red rises from left to right and green from top to bottom, both from 0 to 255, with blue fixed
// at 90, so nearly every pixel tells its position. The max() keeps a one-pixel side from dividing
// by zero. In a width of 64, column 32 gets red 32 × 255 / 63 = 129.
std::shared_ptr<Image> gradient(int w, int h) {
  auto image = std::make_shared<Image>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image->setPixel(x, y,
                      Pixel{static_cast<uint8_t>(x * 255 / std::max(1, w - 1)),
                            static_cast<uint8_t>(y * 255 / std::max(1, h - 1)), 90, 255});
  return image;
}

// Draws a recipe into real pixels. A CIImage only describes the work, so tests that compare pixels
// go through here, while tests of recipes use isSameRecipe().
std::shared_ptr<Image> draw(const CIImage& image) {
  return platform::ci::CIContext().createImage(image);
}

// The small tolerance absorbs rounding from rotation matrices. A failure is reported at a line in
// this helper, so look for the caller in the test named by the message.
void expectExtent(const Rect& r, double x, double y, double w, double h) {
  EXPECT_NEAR(r.x(), x, 1e-6);
  EXPECT_NEAR(r.y(), y, 1e-6);
  EXPECT_NEAR(r.width(), w, 1e-6);
  EXPECT_NEAR(r.height(), h, 1e-6);
}

class EditorTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // Pixel sizes depend on the scale of this shared screen. It is set before each test, since one
    // of them switches the screen to scale 3.
    platform::ui::Screen::main().setMetrics(platform::ui::ScreenMetrics::phone375x667());
  }
};

// ---- edit model ----

TEST_F(EditorTest, NewManagerHoldsOnlyNormalize) {
  ZIEEditManager m(gradient(150, 100));
  // The normalize step is there from the start and is no undo step, which is why every expected
  // stack size counts one more than the commits suggest.
  ASSERT_EQ(m.transformations().size(), 1u);
  EXPECT_STREQ(m.transformations()[0]->className(), "ZIENormalizeTransformation");
  EXPECT_FALSE(m.canUndo());
  EXPECT_FALSE(m.canRedo());
  // A small picture keeps its size in points: 300 × 200 pixels at scale 2.
  EXPECT_EQ(m.fullImage().extent().width(), 300);
  EXPECT_EQ(m.thumbnailImage().extent().height(), 200);
}

TEST_F(EditorTest, ThreeSizesFollowTheShorterSide) {
  ZIEEditManager m(gradient(1600, 1200));
  // The shorter sides are 352, 1280 and 2048 pixels, that is 176, 640 and 1024 points at scale 2.
  // The longer side follows in proportion: 352 × 1600 / 1200 is about 469, 1280 gives 1707 and
  // 2048 gives 2731. One pixel of slack covers rounding.
  EXPECT_NEAR(m.thumbnailImage().extent().width(), 469, 1);
  EXPECT_NEAR(m.thumbnailImage().extent().height(), 352, 1);
  EXPECT_NEAR(m.lowResImage().extent().width(), 1707, 1);
  EXPECT_NEAR(m.lowResImage().extent().height(), 1280, 1);
  EXPECT_NEAR(m.fullImage().extent().width(), 2731, 1);
  EXPECT_NEAR(m.fullImage().extent().height(), 2048, 1);
}

TEST_F(EditorTest, AWidePictureOnAScaleThreeScreenShrinksToThePixelCap) {
  // 8200 × 1100 points is within the side cap, but its full size (shorter
  // side 1024 points) would be 22,898 × 3,072 pixels at scale 3, more than a
  // bitmap may hold: it is brought down further, in proportion.
  auto metrics = platform::ui::ScreenMetrics::phone375x667();
  metrics.scale = 3;
  platform::ui::Screen::main().setMetrics(metrics);
  // A bitmap of just 82 × 11 pixels, whose scale of 0.01 makes it 8200 × 1100 points. The size
  // rules can thus be tried without allocating a huge picture.
  const Image wide(82, 11, 0.01);
  ASSERT_EQ(wide.size(), (platform::ui::Size{8200, 1100}));
  const auto full = ZIEEditManager::resizeImage(wide, 1024);
  ASSERT_FALSE(full.isNull());
  const auto e = full.extent();
  EXPECT_LE(e.width() * e.height(), static_cast<double>(Image::kMaxPixels));
  // The lower bound matters as much as the cap: the picture may not be shrunk further than needed.
  EXPECT_GT(e.width() * e.height(), 0.99 * static_cast<double>(Image::kMaxPixels));
  EXPECT_NEAR(e.width() / e.height(), 8200.0 / 1100.0, 0.01);
}

TEST_F(EditorTest, UndoAndRedoNeverLoseACommittedStep) {
  ZIEEditManager m(gradient(8, 8));
  auto first = std::make_shared<ZIEBrightnessTransformation>();
  first->setValue(0.5f);
  auto second = std::make_shared<ZIEBrightnessTransformation>();
  second->setValue(1.0f);
  m.commitTransformation(first);
  // Same type as the first, so it takes over the slot: the stack holds normalize and one
  // brightness, two entries in all.
  m.commitTransformation(second);
  // Looks the slot up anew at each call, so that every check sees the stack as it is after the
  // latest step.
  auto brightness = [&] { return m.getTransformationWithType(ZIETransformationTypeBrightness); };
  EXPECT_EQ(brightness(), second);
  EXPECT_EQ(m.transformations().size(), 2u);
  m.undo();
  // Compares pointers: undo puts back the very object that was committed before, not a copy with
  // the same value.
  EXPECT_EQ(brightness(), first);
  m.undo();
  // Undoing the first commit empties the slot, and with it the undo history.
  EXPECT_EQ(brightness(), nullptr);
  EXPECT_FALSE(m.canUndo());
  m.redo();
  EXPECT_EQ(brightness(), first);
  m.redo();
  EXPECT_EQ(brightness(), second);
  EXPECT_FALSE(m.canRedo());
  // A new commit after an undo forgets the redo, keeps the rest.
  m.undo();
  auto third = std::make_shared<ZIEContrastTransformation>();
  // Committed while the second brightness is waiting to be redone. That step is dropped, and the
  // first brightness stays in its slot.
  m.commitTransformation(third);
  EXPECT_FALSE(m.canRedo());
  EXPECT_EQ(brightness(), first);
  m.undo();
  // The undo takes back the contrast alone; the brightness committed before it is still in place.
  EXPECT_EQ(m.getTransformationWithType(ZIETransformationTypeContrast), nullptr);
  EXPECT_EQ(brightness(), first);
}

TEST_F(EditorTest, UndoKeepsAHundredLevels) {
  ZIEEditManager m(gradient(4, 4));
  // The commits all share one type and replace one another in the stack, yet each is a step of its
  // own. Of 105 steps the oldest five are forgotten, which leaves 100.
  for (int i = 0; i < 105; ++i) m.commitTransformation(std::make_shared<ZIEFilterIdentity>());
  int undone = 0;
  while (m.canUndo()) {
    m.undo();
    ++undone;
  }
  EXPECT_EQ(undone, 100);
}

TEST_F(EditorTest, StackIsSortedOnePerTypeWhateverTheOrderOfCommits) {
  ZIEEditManager m(gradient(8, 8));
  // The commits arrive in an order unlike the expected one. Six commits and the normalize step
  // make seven; the second blur and the second filter each replace an earlier entry, so five
  // remain.
  m.commitTransformation(std::make_shared<ZIEFilterAden>());
  m.commitTransformation(std::make_shared<ZIEBrightnessTransformation>());
  m.commitTransformation(std::make_shared<ZIERotateTransformation>());
  m.commitTransformation(std::make_shared<ZIEBlurTransformation>());
  m.commitTransformation(std::make_shared<ZIEBeautifulBlurTransformation>());  // same slot as the blur
  m.commitTransformation(std::make_shared<ZIEFilterIdentity>());               // replaces Aden
  std::vector<std::string> names;
  for (const auto& t : m.transformations()) names.push_back(t->className());
  // Geometry comes first and the filter last, and rotation stands before normalize, so that
  // normalize can move the turned picture back to the origin.
  EXPECT_EQ(names, (std::vector<std::string>{"ZIERotateTransformation", "ZIENormalizeTransformation",
                                             "ZIEBrightnessTransformation", "ZIEBeautifulBlurTransformation",
                                             "ZIEFilterIdentity"}));
  // Setting null into an empty slot is still one undo step.
  m.setTransformation(nullptr, ZIETransformationTypeCrop);
  m.undo();
  EXPECT_EQ(m.transformations().size(), 5u);
}

TEST_F(EditorTest, LookupsMatchTheExactClassAndEditsWorkOnCopies) {
  ZIEEditManager m(gradient(8, 8));
  auto aden = std::make_shared<ZIEFilterAden>();
  m.commitTransformation(aden);
  // The Aden filter derives from the filter base, but a lookup asks for the exact class and does
  // not accept a subclass.
  EXPECT_EQ(m.getTransformationWithClass(ZIEFilterBase::classObject()), nullptr);
  EXPECT_EQ(m.getTransformationWithClass(ZIEFilterAden::classObject()), aden);

  auto crop = std::make_shared<ZIECropTransformation>();
  crop->setCropRect(Rect(0, 0, 4, 4));
  crop->setOriginalRect(Rect(0, 0, 8, 8));
  m.commitTransformation(crop);
  auto copy = m.getOrCreate<ZIECropTransformation>();
  // getOrCreate() hands out a copy of the committed crop. An edit in progress then changes the
  // copy alone; working on the committed object would alter the undo history as well.
  ASSERT_NE(copy, crop);
  EXPECT_EQ(copy->cropRect(), crop->cropRect());
  copy->setCropRect(Rect(1, 1, 2, 2));
  EXPECT_EQ(crop->cropRect(), Rect(0, 0, 4, 4));
  // Without a committed one: a new default instance.
  auto fresh = m.getOrCreate<ZIESaturationTransformation>();
  // The neutral saturation is 1, not 0, so a fresh instance changes nothing.
  EXPECT_FLOAT_EQ(fresh->value(), 1.0f);
}

TEST_F(EditorTest, GeometryCommitsEmptyTheThumbnailCache) {
  ZIEEditManager m(gradient(16, 16));
  auto aden = std::make_shared<ZIEFilterAden>();
  auto thumb = m.thumbnailPreviewImageWithTransformation(aden);
  // The same candidate gives the same formula object back, which shows that it came from the
  // cache.
  EXPECT_EQ(m.thumbnailPreviewImageWithTransformation(aden), thumb);
  m.commitTransformation(std::make_shared<ZIEBrightnessTransformation>());
  m.commitTransformation(aden);
  // One entry for the one candidate asked for; neither the brightness nor the filter commit has
  // emptied the cache.
  EXPECT_EQ(m.thumbnailCacheCount(), 1u);
  m.commitTransformation(std::make_shared<ZIERotateTransformation>());
  // A rotation changes the geometry that each thumbnail is drawn over, so the cached ones no
  // longer fit.
  EXPECT_EQ(m.thumbnailCacheCount(), 0u);
  // Thumbnails keep only the geometry and the candidate filter.
  auto list = *m.thumbnailPreviewImageWithTransformation(aden)->transformations();
  std::vector<std::string> names;
  for (const auto& t : list) names.push_back(t->className());
  EXPECT_EQ(names, (std::vector<std::string>{"ZIERotateTransformation", "ZIENormalizeTransformation",
                                             "ZIEFilterAden"}));
}

TEST_F(EditorTest, EveryChangeOfAGeometrySlotEmptiesTheThumbnailCache) {
  // Undo and redo change slots too: a thumbnail drawn over a crop must not
  // survive the undo that removes the crop, nor the redo that brings it back.
  ZIEEditManager m(gradient(16, 16));
  auto aden = std::make_shared<ZIEFilterAden>();
  // Lists what the candidate's thumbnail is made of. It goes through the cache at each call, so a
  // stale entry would show up here as a wrong list.
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& t : *m.thumbnailPreviewImageWithTransformation(aden)->transformations())
      out.push_back(t->className());
    return out;
  };
  const std::vector<std::string> plain{"ZIENormalizeTransformation", "ZIEFilterAden"};
  // The crop sorts ahead of normalize, as its result may not start at the origin.
  const std::vector<std::string> cropped{"ZIECropTransformation", "ZIENormalizeTransformation",
                                         "ZIEFilterAden"};
  auto crop = std::make_shared<ZIECropTransformation>();
  crop->setCropRect(Rect(0, 0, 8, 8));
  crop->setOriginalRect(Rect(0, 0, 16, 16));
  EXPECT_EQ(names(), plain);
  m.commitTransformation(crop);
  EXPECT_EQ(names(), cropped);
  m.undo();
  EXPECT_EQ(names(), plain);
  m.redo();
  EXPECT_EQ(names(), cropped);
  // Emptying the slot directly has to clear the cache just as undo does.
  m.setTransformation(nullptr, ZIETransformationTypeCrop);
  EXPECT_EQ(names(), plain);
  // A filter or an adjustment leaves the cached thumbnails, undo included.
  auto thumb = m.thumbnailPreviewImageWithTransformation(aden);
  m.commitTransformation(std::make_shared<ZIEBrightnessTransformation>());
  m.undo();
  // The same pointer as before: a brightness commit and its undo leave the cached thumbnail alone.
  EXPECT_EQ(m.thumbnailPreviewImageWithTransformation(aden), thumb);
}

// A filter candidate that commits a crop while its thumbnail is being built,
// as the main thread may do while the filter bar's queue builds one.
class CommitsWhileThumbnailIsBuilt : public ZIEImageTransformation {
 public:
  // Mutable because type(), which fires it, is const.
  mutable std::function<void()> hook;
  static ZIEClass classObject() {
    // One static object per class; its address is the class's identity, which is what lookups and
    // comparisons rely on.
    static const ZIETransformationClass cls{"CommitsWhileThumbnailIsBuilt", []() -> ZIETransformationPtr {
                                              return std::make_shared<CommitsWhileThumbnailIsBuilt>();
                                            }};
    return &cls;
  }
  ZIEClass transformationClass() const override { return classObject(); }
  // The copy carries no hook, so a copy does not trigger the commit again.
  ZIETransformationPtr copy() const override { return std::make_shared<CommitsWhileThumbnailIsBuilt>(); }
  int64_t type() const override {
    // The hook is taken out before it runs. The commit it makes, or a later step of the build, may
    // ask for type() again, and a hook left in place would then commit over and over.
    if (auto h = std::exchange(hook, nullptr)) h();
    return ZIETransformationTypeFilter;
  }
  CIImage resultFromImage(const CIImage& image, ZIEImageMetadata&) override { return image; }
  double sortOrder() const override { return 3.0; }
};

TEST_F(EditorTest, AThumbnailBuiltAcrossAGeometryChangeIsNotKept) {
  // Building the thumbnail asks the candidate for its type, which commits the crop in the middle
  // of the build. That commit empties the cache, and the half-old thumbnail must not be stored
  // into it afterwards.
  ZIEEditManager m(gradient(16, 16));
  auto candidate = std::make_shared<CommitsWhileThumbnailIsBuilt>();
  auto crop = std::make_shared<ZIECropTransformation>();
  crop->setCropRect(Rect(0, 0, 8, 8));
  crop->setOriginalRect(Rect(0, 0, 16, 16));
  // Captures by reference, which holds because the hook fires within this test, while the manager
  // and the crop are alive.
  candidate->hook = [&] { m.commitTransformation(crop); };
  auto during = m.thumbnailPreviewImageWithTransformation(candidate);
  ASSERT_FALSE(candidate->hook);  // the crop went in while the thumbnail was built
  auto after = m.thumbnailPreviewImageWithTransformation(candidate);
  // A new object on the second request shows that the first result was handed out but not kept.
  EXPECT_NE(after, during);
  bool hasCrop = false;
  // Comparison binds tighter than |=, so this reads as hasCrop |= (t == crop): true once any entry
  // is the committed crop itself.
  for (const auto& t : *after->transformations()) hasCrop |= t == crop;
  EXPECT_TRUE(hasCrop);
}

TEST_F(EditorTest, FormulasOfTheManager) {
  ZIEEditManager m(gradient(20, 10));
  auto brightness = std::make_shared<ZIEBrightnessTransformation>();
  brightness->setValue(1);
  m.commitTransformation(brightness);
  auto committed = m.committedImage();
  // The formula is reused as long as the stack is unchanged; the contrast commit below must lead
  // to a new one.
  EXPECT_EQ(m.committedImage(), committed);
  m.commitTransformation(std::make_shared<ZIEContrastTransformation>());
  EXPECT_NE(m.committedImage(), committed);
  // The original ignores the stack; the resultant runs it over the full image.
  EXPECT_TRUE(m.originalImage()->resultantImage().isSameRecipe(m.fullImage()));
  // isSameRecipe() compares the descriptions without drawing. The brightness of 1 adds a step, so
  // the resultant's recipe differs from the plain full image.
  EXPECT_FALSE(m.resultantImage()->resultantImage().isSameRecipe(m.fullImage()));
  // Normalize, brightness and contrast are in the stack; without the brightness two are left.
  EXPECT_EQ(m.imageWithAllTransformationsExcept(ZIEBrightnessTransformation::classObject())
                ->transformations()
                ->size(),
            2u);
  EXPECT_EQ(m.imageWithTransformationClasses({ZIENormalizeTransformation::classObject()})
                ->transformations()
                ->size(),
            1u);
  auto preview = m.previewImageWithTransformation(std::make_shared<ZIEBlurTransformation>());
  // Mode 0 together with the candidate's class is what makes the formula take the quick path for
  // the blur alone, as the quick mode test below shows.
  EXPECT_EQ(preview->previewMode(), 0);
  EXPECT_EQ(preview->previewTransformationClass(), ZIEBlurTransformation::classObject());
}

// ---- render pipeline ----

class CountingTransformation : public ZIEFilterIdentity {
  // The macro declares the class object and copy(); copy() is then defined by hand after the
  // class.
  ZIE_TRANSFORMATION_CLASS(CountingTransformation)
 public:
  // Both paths return the picture untouched and only count, so the tests can tell which one the
  // formula took and how often.
  CIImage resultFromImage(const CIImage& image, ZIEImageMetadata&) override {
    ++full;
    return image;
  }
  CIImage quickResultFromImage(const CIImage& image, ZIEImageMetadata&) override {
    ++quick;
    return image;
  }
  int full = 0, quick = 0;
};
ZIE_DEFINE_TRANSFORMATION_CLASS(CountingTransformation)
std::shared_ptr<ZIEImageTransformation> CountingTransformation::copy() const {
  // Copies start with counters at zero and do not share them with the original.
  return std::make_shared<CountingTransformation>();
}

// Inherits the counters but has a class object of its own, so it tells an exact class match from a
// match by inheritance.
class CountingSubclass : public CountingTransformation {
  ZIE_TRANSFORMATION_CLASS(CountingSubclass)
};
ZIE_DEFINE_TRANSFORMATION_CLASS(CountingSubclass)
std::shared_ptr<ZIEImageTransformation> CountingSubclass::copy() const {
  return std::make_shared<CountingSubclass>();
}

TEST_F(EditorTest, FormulaEvaluatesOnce) {
  auto base = CIImage::withImage(gradient(4, 4));
  auto counter = std::make_shared<CountingTransformation>();
  ZIERenderFormula f(base, ZIERenderFormula::Transformations{counter});
  // The metadata is asked for first, which already runs the pass; the result then comes from that
  // same pass and not from a second one.
  auto metadata = f.metadata();
  auto result = f.resultantImage();
  EXPECT_TRUE(f.resultantImage().isSameRecipe(result));
  EXPECT_EQ(f.metadata(), metadata);
  EXPECT_EQ(counter->full, 1);
  EXPECT_EQ(f.passCount(), 1);

  // No list and an empty list are different cases. Without a list the base is the result and no
  // pass runs; an empty list runs one pass that does nothing and leaves metadata with an identity
  // transform.
  ZIERenderFormula none(base, std::nullopt);
  EXPECT_TRUE(none.resultantImage().isSameRecipe(base));
  EXPECT_EQ(none.passCount(), 0);
  ZIERenderFormula empty(base, ZIERenderFormula::Transformations{});
  EXPECT_TRUE(empty.resultantImage().isSameRecipe(base));
  EXPECT_EQ(empty.passCount(), 1);
  EXPECT_TRUE(empty.metadata()->appliedAffineTransform.isIdentity());
}

TEST_F(EditorTest, QuickModeOnlyForTheExactPreviewClass) {
  auto base = CIImage::withImage(gradient(4, 4));
  auto exact = std::make_shared<CountingTransformation>();
  auto sub = std::make_shared<CountingSubclass>();
  // Both transformations are in the same formula, and the preview class names the first one
  // exactly.
  ZIERenderFormula f(base, ZIERenderFormula::Transformations{exact, sub}, 0,
                     CountingTransformation::classObject());
  // The result itself is not needed; asking for it runs the pass that moves the counters.
  f.resultantImage();
  EXPECT_EQ(exact->quick, 1);
  EXPECT_EQ(exact->full, 0);
  EXPECT_EQ(sub->quick, 0);
  EXPECT_EQ(sub->full, 1);
}

// Records what it is given and checks that it is called on the main thread, whichever thread drew
// the picture.
class Target : public ZIEImageTarget {
 public:
  void setImage(std::shared_ptr<Image> image) override {
    EXPECT_TRUE(platform::isMainThread());
    shown = std::move(image);
    ++count;
  }
  std::shared_ptr<Image> shown;
  int count = 0;
};

TEST_F(EditorTest, RendererDrawsOnceAndShowsOnTheMainThread) {
  ZIEImageRenderer renderer;
  auto f = std::make_shared<ZIERenderFormula>(CIImage::withImage(gradient(6, 5)),
                                              ZIERenderFormula::Transformations{});
  auto first = renderer.renderedImage(f);
  ASSERT_TRUE(first);
  // A formula already drawn returns the same image object, so it is not drawn twice.
  EXPECT_EQ(renderer.renderedImage(f), first);
  EXPECT_EQ(renderer.renderedImage(nullptr), nullptr);

  auto target = std::make_shared<Target>();
  renderer.renderAndDisplayImage(f, target);
  // Checked without running the loop: for a formula that is already drawn, the display happens
  // within the call.
  EXPECT_EQ(target->shown, first);
  EXPECT_EQ(renderer.lastRenderFormula(), f);

  // A formula not drawn yet, and shown with a completion, so its picture arrives later through the
  // main loop.
  auto other = std::make_shared<ZIERenderFormula>(CIImage::withImage(gradient(3, 3)), std::nullopt);
  std::atomic<bool> done{false};
  renderer.renderAndDisplayImage(other, target, [&] { done = true; });
  // The last formula is recorded as soon as the display is requested, before the picture exists.
  EXPECT_EQ(renderer.lastRenderFormula(), other);
  ASSERT_TRUE(runUntil([&] { return done.load(); }));
  // One display from each of the two requests; asking for renderedImage() does not touch the
  // target.
  EXPECT_EQ(target->count, 2);
  EXPECT_EQ(target->shown->pixelWidth(), 3);

  // A null target changes nothing and never completes.
  bool called = false;
  renderer.renderAndDisplayImage(f, nullptr, [&] { called = true; });
  EXPECT_EQ(renderer.lastRenderFormula(), other);
  EXPECT_FALSE(called);
}

// Background renders hand their pictures to the main loop without waiting
// for it: with the loop not running, renders queued behind more renders than
// the pool has threads still finish, and a loop that drops the hand-overs
// (reset, as at exit) frees even a synchronous caller off the main thread.
TEST_F(EditorTest, BackgroundRendersNeverWaitForTheMainLoop) {
  auto& pool = platform::ci::WorkerPool::background();
  auto renderer = std::make_unique<ZIEImageRenderer>();
  auto target = std::make_shared<Target>();
  // Two more than there are threads. If a render held its thread until the main loop ran, the last
  // two would never start: with four threads, six renders are queued.
  const size_t n = pool.threadCount() + 2;
  std::atomic<size_t> completed{0};
  for (size_t i = 0; i < n; ++i) {
    auto f = std::make_shared<ZIERenderFormula>(CIImage::withImage(gradient(4 + int(i), 4)), std::nullopt);
    // The completion refers to a local of this test, so the loop must run or drop the hand-overs
    // before the test ends.
    renderer->renderAndDisplayImage(f, target, [&] {
      EXPECT_TRUE(platform::isMainThread());
      ++completed;
    });
  }
  // The renderer may go while its renders are in flight.
  renderer.reset();
  // Shared with the pool task, so the promise outlives this test body if the ASSERT below leaves
  // early.
  auto behind = std::make_shared<std::promise<void>>();
  // Queued behind the renders. It can run only when a thread comes free, so reaching it shows that
  // finished renders do not hold on to their threads.
  pool.async([behind] { behind->set_value(); });
  ASSERT_EQ(behind->get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_EQ(completed.load(), 0u);  // shown only once the main loop runs
  // Now the loop runs and delivers the waiting pictures, one completion for each render.
  ASSERT_TRUE(runUntil([&] { return completed.load() == n; }));
  EXPECT_EQ(target->count, int(n));

  // Hand-overs dropped by the loop: nothing shown, nothing completed, and a
  // synchronous display from another thread returns.
  runUntilIdle();
  // The counts of pending tasks below are exact, so this part has to start from an empty loop.
  ASSERT_EQ(platform::RunLoop::main().pendingTaskCount(), 0u);
  ZIEImageRenderer second;
  auto f = std::make_shared<ZIERenderFormula>(CIImage::withImage(gradient(5, 5)), std::nullopt);
  bool dropped = false;
  // Called on the main thread with a completion: it returns without waiting, and its hand-over
  // becomes the first pending task.
  second.renderAndDisplayImage(f, target, [&] { dropped = true; });
  auto& loop = platform::RunLoop::main();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Watches the number of pending tasks without running the loop, since running it would deliver
  // them. The deadline is set once, so both waits share its 20 seconds.
  auto awaitPosts = [&](size_t count) {
    while (loop.pendingTaskCount() < count && std::chrono::steady_clock::now() < deadline)
      std::this_thread::yield();
  };
  awaitPosts(1);
  std::promise<void> returned;
  // Without a completion, and off the main thread, the call waits for its display. It needs a
  // thread of its own, because this one must be free to drop the tasks.
  std::thread caller([&] {
    second.renderAndDisplayImage(f, target);
    returned.set_value();
  });
  auto done = returned.get_future();
  awaitPosts(2);
  EXPECT_EQ(loop.pendingTaskCount(), 2u);
  // Throws both pending hand-overs away without running them. The waiting caller has to be
  // released by that alone, as nobody will ever show its picture.
  loop.reset();
  // Checked before the join, so that a caller still waiting is reported first.
  EXPECT_EQ(done.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  caller.join();
  runUntilIdle();
  EXPECT_FALSE(dropped);
  // The count is the one from the first part: neither dropped hand-over reached the target.
  EXPECT_EQ(target->count, int(n));
}

TEST(ZIEUtilitiesTest, ColoursAndBundlePictures) {
  auto c = ZIEColorWithHexCode(0x191919);
  // The code is read as red, green and blue bytes: 0x19 is 25 in each channel. In 0xFF5722 green
  // is 0x57 = 87 and blue is 0x22 = 34. Alpha is set to 1, as the code has no byte for it.
  EXPECT_DOUBLE_EQ(c.r, 25 / 255.0);
  EXPECT_DOUBLE_EQ(c.b, 25 / 255.0);
  EXPECT_DOUBLE_EQ(c.a, 1);
  const auto orange = zie_colorWithCode(0xFF5722);
  EXPECT_DOUBLE_EQ(orange.r, 1);
  EXPECT_DOUBLE_EQ(orange.g, 87 / 255.0);
  EXPECT_DOUBLE_EQ(orange.b, 34 / 255.0);
  EXPECT_DOUBLE_EQ(orange.a, 1);
  auto lut = ZIEGetImage("lut_aden_map");
  ASSERT_TRUE(lut);
  // 33 tiles of 33 pixels in one row, the first of the two layouts that the lookup table reader is
  // tested with.
  EXPECT_EQ(lut->pixelWidth(), 1089);
  EXPECT_TRUE(ZIEGetImage("circle.png"));
  // The picture can be named with or without .png, but another extension is not quietly replaced.
  EXPECT_FALSE(ZIEGetImage("circle.jpg"));
  EXPECT_FALSE(ZIEGetImage("no_such_picture"));
  // The last part names a picture that loads above, so it is the path in the name that makes this
  // fail, not a missing picture.
  EXPECT_FALSE(ZIEGetImage("../ZIEImageEditor.bundle/circle"));
}

// ---- adjustments, crop and rotate ----

TEST_F(EditorTest, AdjustmentsAtTheirDefaultsLeaveEveryPixel) {
  auto source = gradient(33, 7);
  auto image = CIImage::withImage(source);
  ZIEImageMetadata md;
  // The explicit conversions give the list one element type, without which the three different
  // pointers could not share it.
  for (ZIETransformationPtr t : {ZIETransformationPtr(std::make_shared<ZIEBrightnessTransformation>()),
                                 ZIETransformationPtr(std::make_shared<ZIESaturationTransformation>()),
                                 ZIETransformationPtr(std::make_shared<ZIEContrastTransformation>())}) {
    auto out = draw(t->resultFromImage(image, md));
    // Exact equality: the defaults have to be true identities, not values that merely come close.
    for (int x = 0; x < 33; ++x) ASSERT_EQ(out->pixelAt(x, 3), source->pixelAt(x, 3)) << t->className();
  }
  ZIEBrightnessTransformation b;
  // The slider's ends map to each adjustment's own range: -100 gives brightness -2, while 100
  // gives contrast 1.5.
  EXPECT_FLOAT_EQ(ZIEScalarTransformationValueFromSlider(b, -100), -2);
  ZIEContrastTransformation c;
  EXPECT_FLOAT_EQ(ZIEScalarTransformationValueFromSlider(c, 100), 1.5);
  auto copy = std::static_pointer_cast<ZIEContrastTransformation>(c.copy());
  copy->setValue(0.5f);
  // Changing the copy leaves the original at its default.
  EXPECT_FLOAT_EQ(c.value(), 1.0f);
}

TEST_F(EditorTest, ContrastHalfIsGammaAQuarter) {
  auto source = gradient(64, 2);
  ZIEContrastTransformation c;
  c.setValue(0.5f);
  ZIEImageMetadata md;
  auto viaContrast = draw(c.resultFromImage(CIImage::withImage(source), md));
  auto viaGamma = draw(CIImage::withImage(source).gammaAdjusted(0.25));
  // Compares a sample of columns for exact equality, so contrast 0.5 has to be the same operation
  // as gamma 0.25 and not just a similar curve.
  for (int x = 0; x < 64; x += 3) EXPECT_EQ(viaContrast->pixelAt(x, 0), viaGamma->pixelAt(x, 0));
}

TEST_F(EditorTest, NormalizeMovesTheExtentHome) {
  ZIENormalizeTransformation n;
  ZIEImageMetadata md;
  // The shifted picture covers -300 to 100 across and -200 to 100 upwards, so its corner is away
  // from the origin.
  auto moved = CIImage::withImage(gradient(400, 300))
                   .transformed(platform::ui::AffineTransform::translation(-300, -200));
  auto out = n.resultFromImage(moved, md);
  expectExtent(out.extent(), 0, 0, 400, 300);
  // The metadata keeps the corner that was found, not the move that was made: the picture went 300
  // to the right, and the record says -300.
  EXPECT_EQ(md.translateX, -300);
  EXPECT_EQ(md.translateY, -200);
}

TEST_F(EditorTest, RotationsComposeAndCopiesKeepTheirDirections) {
  ZIERotateTransformation r;
  for (int i = 0; i < 4; ++i) r.rotateClockwise90Degrees();
  const auto& m = r.transformMatrix();
  // Four quarter turns multiply out to the identity only up to rounding, hence the tolerance.
  EXPECT_NEAR(m.a, 1, 1e-12);
  EXPECT_NEAR(m.b, 0, 1e-12);
  EXPECT_NEAR(m.d, 1, 1e-12);
  EXPECT_EQ(r.flipDirection(), 1);
  ZIERotateTransformation f;
  f.flipHorizontal();
  f.flipHorizontal();
  EXPECT_TRUE(f.transformMatrix().isIdentity());
  // An even number of flips cancels out, and the turning direction is back to 1.
  EXPECT_EQ(f.rotateDirection(), 1);
  f.flipHorizontal();
  auto copy = std::static_pointer_cast<ZIERotateTransformation>(f.copy());
  // A single mirroring reverses the turning direction to -1. A copy that lost this would turn the
  // wrong way at its next rotation.
  EXPECT_EQ(copy->rotateDirection(), -1);

  // Extent of a clockwise turn, then normalize.
  ZIERotateTransformation cw;
  cw.rotateClockwise90Degrees();
  ZIEImageMetadata md;
  auto turned = cw.resultFromImage(CIImage::withImage(gradient(40, 30)), md);
  // The y axis points up and the turn is about the origin, so (x, y) goes to (y, -x): 40 × 30
  // becomes x from 0 to 30 and y from -40 to 0.
  expectExtent(turned.extent(), 0, -40, 30, 40);
  ZIENormalizeTransformation n;
  expectExtent(n.resultFromImage(turned, md).extent(), 0, 0, 30, 40);
  EXPECT_EQ(md.translateY, -40);
}

TEST_F(EditorTest, RotateThenMirrorAndMirrorThenRotate) {
  // A 2 × 1 picture: red on the left, blue on the right; turned clockwise it
  // stands red on top.
  auto source = std::make_shared<Image>(2, 1);
  source->setPixel(0, 0, {255, 0, 0, 255});
  source->setPixel(1, 0, {0, 0, 255, 255});
  // Turned or mirrored pictures lie beside the origin, so each is normalized with the same
  // metadata before it is drawn.
  auto render = [&](ZIERotateTransformation& r) {
    ZIEImageMetadata md;
    ZIENormalizeTransformation n;
    return draw(n.resultFromImage(r.resultFromImage(CIImage::withImage(source), md), md));
  };
  ZIERotateTransformation a;
  a.rotateClockwise90Degrees();
  auto turned = render(a);
  ASSERT_EQ(turned->pixelWidth(), 1);
  EXPECT_EQ(turned->pixelAt(0, 0).r, 255);
  // Then mirrored left to right: a one-pixel-wide column does not change.
  a.flipHorizontal();
  EXPECT_EQ(render(a)->pixelAt(0, 0).r, 255);
  // Then mirrored top to bottom: blue on top.
  a.flipVertical();
  EXPECT_EQ(render(a)->pixelAt(0, 0).b, 255);

  ZIERotateTransformation b;
  b.flipHorizontal();            // blue left, red right
  b.rotateClockwise90Degrees();  // blue on top
  // A real mirroring followed by a clockwise turn, so the left pixel ends on top. Turning without
  // the mirroring put red there instead.
  EXPECT_EQ(render(b)->pixelAt(0, 0).b, 255);
}

TEST_F(EditorTest, CropServesEveryResolutionAndSurvivesRotation) {
  // The rectangle chosen on the picture as shown, the same area in the coordinates of the unturned
  // 1000 × 800 picture, and the extent expected when a picture of twice that size is rendered.
  struct Case {
    bool turned;
    Rect chosen, cropRect, renderedCrop;
  } cases[] = {
      {false, Rect(0, 400, 1000, 400), Rect(0, 400, 1000, 400), Rect(0, 800, 2000, 800)},
      {true, Rect(0, 500, 800, 500), Rect(0, 0, 500, 800), Rect(0, -1000, 1600, 1000)},
  };
  for (const auto& c : cases) {
    ZIERotateTransformation rotate;
    if (c.turned) rotate.rotateClockwise90Degrees();
    ZIEImageMetadata shown;
    ZIENormalizeTransformation n;
    auto low = CIImage::withColor(platform::ui::Color::red()).croppedTo(Rect(0, 0, 1000, 800));
    // This pass fills the metadata with the turn and the shift of the picture on screen;
    // setCropRect() needs both to map the choice back.
    auto shownImage = n.resultFromImage(rotate.resultFromImage(low, shown), shown);
    ZIECropTransformation crop;
    // In the turned case the shown picture is 800 × 1000 and its upper half is chosen. Less the
    // shift of 1000, y runs from -500 to 0, which was x from 0 to 500 before the turn. The stored
    // crop is therefore (0, 0, 500, 800).
    crop.setCropRect(c.chosen, Rect(0, 0, shownImage.extent().width(), shownImage.extent().height()), shown);
    expectExtent(crop.cropRect(), c.cropRect.x(), c.cropRect.y(), c.cropRect.width(), c.cropRect.height());
    // The reference size is also that of the unturned picture, 1000 × 800 in both cases.
    expectExtent(crop.originalRect(), 0, 0, 1000, 800);

    // Fresh metadata for the second pass; values left over from the first would mix two
    // resolutions.
    ZIEImageMetadata pass;
    auto full = CIImage::withColor(platform::ui::Color::red()).croppedTo(Rect(0, 0, 2000, 1600));
    // The stored crop is scaled by 2000 / 1000 and follows the turn. Nothing is normalized here,
    // so the turned result still lies below the origin, at y = -1000.
    auto cropped = crop.resultFromImage(rotate.resultFromImage(full, pass), pass);
    const auto& e = c.renderedCrop;
    expectExtent(cropped.extent(), e.x(), e.y(), e.width(), e.height());
  }
  // A crop never chosen, or outside the picture, leaves the picture whole.
  ZIECropTransformation none;
  ZIEImageMetadata md;
  auto image = CIImage::withImage(gradient(10, 10));
  EXPECT_TRUE(none.resultFromImage(image, md).isSameRecipe(image));
  ZIECropTransformation outside;
  // Runs from 50 to 60 while the picture ends at 10, so nothing overlaps, and the picture comes
  // back unchanged instead of empty.
  outside.setCropRect(Rect(50, 50, 10, 10));
  outside.setOriginalRect(Rect(0, 0, 10, 10));
  EXPECT_TRUE(outside.resultFromImage(image, md).isSameRecipe(image));
}

TEST_F(EditorTest, CropKeepsWholePixelsWithoutResampling) {
  // A crop chosen on a screen of another size lands between pixels here; it
  // must keep whole pixels: an opaque border and the source's own values.
  auto source = gradient(40, 30);
  struct Case {
    bool turned;
    Rect cropRect;
  } cases[] = {{false, Rect(3.4, 5.6, 20.3, 10.2)}, {true, Rect(7.7, 2.2, 13.45, 19.6)}};
  for (const auto& c : cases) {
    ZIERotateTransformation rotate;
    if (c.turned) rotate.rotateClockwise90Degrees();
    auto crop = std::make_shared<ZIECropTransformation>();
    crop->setCropRect(c.cropRect);
    crop->setOriginalRect(Rect(0, 0, 40, 30));
    // Turn, crop, then normalize, the same order that the manager's stack keeps.
    ZIERenderFormula formula(CIImage::withImage(source),
                             ZIERenderFormula::Transformations{
                                 rotate.copy(), crop, std::make_shared<ZIENormalizeTransformation>()});
    const auto e = formula.resultantImage().extent();
    EXPECT_EQ(e.x(), 0);
    EXPECT_EQ(e.y(), 0);
    // Equal to its own rounding means a whole number of pixels; a fraction here would leave a
    // half-covered border.
    EXPECT_EQ(e.width(), std::round(e.width()));
    EXPECT_EQ(e.height(), std::round(e.height()));
    auto out = draw(formula.resultantImage());
    ASSERT_TRUE(out);

    // The same area cut from the source by whole pixels, turned by the same matrix.
    const Rect& r = c.cropRect;
    const double x0 = std::round(r.minX()), y0 = std::round(r.minY());
    // The edges are rounded, not the size. In the first case 3.4 becomes 3 and 23.7 becomes 24, so
    // the width is 21 although the crop is 20.3 wide; 5.6 to 15.8 becomes 6 to 16, a height of 10.
    const Rect whole(x0, y0, std::round(r.maxX()) - x0, std::round(r.maxY()) - y0);
    ZIEImageMetadata md;
    ZIENormalizeTransformation n;
    auto expected =
        draw(n.resultFromImage(rotate.resultFromImage(CIImage::withImage(source).croppedTo(whole), md), md));
    ASSERT_EQ(out->pixelWidth(), expected->pixelWidth()) << c.turned;
    ASSERT_EQ(out->pixelHeight(), expected->pixelHeight()) << c.turned;
    for (int y = 0; y < out->pixelHeight(); ++y)
      for (int x = 0; x < out->pixelWidth(); ++x) {
        // Resampling at a fractional edge would mix in the transparent outside and lower the alpha
        // there.
        ASSERT_EQ(out->pixelAt(x, y).a, 255) << c.turned << " at " << x << "," << y;
        ASSERT_EQ(out->pixelAt(x, y), expected->pixelAt(x, y)) << c.turned << " at " << x << "," << y;
      }
  }
}

// ---- lookup tables and filters ----

std::shared_ptr<Image> identityLookupPicture(int across, int down) {
  // A table that maps each colour to itself: red grows across a tile, green down it, and blue from
  // tile to tile. Tiles fill the rows from the left, so with 11 across tile 20 stands in column 9
  // of row 1.
  auto image = std::make_shared<Image>(33 * across, 33 * down);
  for (int t = 0; t < 33 && t < across * down; ++t)
    for (int y = 0; y < 33; ++y)
      for (int x = 0; x < 33; ++x)
        image->setPixel((t % across) * 33 + x, (t / across) * 33 + y,
                        Pixel{static_cast<uint8_t>(x * 255 / 32), static_cast<uint8_t>(y * 255 / 32),
                              static_cast<uint8_t>(t * 255 / 32), 255});
  return image;
}

TEST(ZIELookupTableTest, EntryOrderAndLayouts) {
  // The same 33 tiles in one row, 1089 × 33 pixels, and in three rows of 11, 363 × 99 pixels. Both
  // have to give the same table.
  for (auto [across, down] : {std::pair{33, 1}, std::pair{11, 3}}) {
    auto picture = identityLookupPicture(across, down);
    auto cube = ZIELookupTableDataFromImage(picture.get());
    ASSERT_TRUE(cube);
    // 33 × 33 × 33 entries of four floats each.
    ASSERT_EQ(cube->size() * sizeof(float), kZIELookupTableBytes);
    EXPECT_FLOAT_EQ((*cube)[0], picture->pixelAt(0, 0).r / 255.0f);
    // 4356 is 1089 entries of four floats, so this is the first entry of the second tile, and + 2
    // picks its blue: 255 / 32 cut to 7, then 7 / 255.
    EXPECT_FLOAT_EQ((*cube)[4356 + 2], picture->pixelAt(across > 1 ? 33 : 0, across > 1 ? 0 : 33).b / 255.0f);
    // Entry (r, g, b) at b × 1089 + g × 33 + r.
    const size_t e = (size_t(20) * 1089 + 7 * 33 + 30) * 4;
    // The picture holds whole bytes, so a little precision is lost: 30 × 255 / 32 is cut to 239,
    // and 239 / 255 is 0.937 against 0.9375.
    EXPECT_NEAR((*cube)[e], 30 / 32.0, 0.01);
    EXPECT_NEAR((*cube)[e + 1], 7 / 32.0, 0.01);
    EXPECT_NEAR((*cube)[e + 2], 20 / 32.0, 0.01);
  }
  // One pixel too narrow, a single tile, 2 × 18 = 36 tiles and 33 × 2 = 66 tiles. Whole tiles
  // alone are not enough; there must be 33 of them.
  for (auto [w, h] : {std::pair{1088, 33}, std::pair{33, 33}, std::pair{66, 594}, std::pair{1089, 66}}) {
    platform::Error error;
    Image wrong(w, h);
    EXPECT_FALSE(ZIELookupTableDataFromImage(&wrong, &error)) << w << "x" << h;
    EXPECT_EQ(error.code(), kZIELookupTableErrorLayout);
  }
  // A null picture gives no table, and the error argument can be left out.
  EXPECT_FALSE(ZIELookupTableDataFromImage(nullptr));
}

TEST_F(EditorTest, IdentityTableLeavesPictures) {
  ZIEFilterLookupTable table;
  table.setData(ZIELookupTableDataFromImage(identityLookupPicture(33, 1).get()));
  auto source = gradient(40, 40);
  auto out = draw(table.resultFromImage(CIImage::withImage(source)));
  for (int i = 0; i < 40; i += 3) {
    // Walks the diagonal on which red rises while green falls, so swapped channels would show.
    auto a = out->pixelAt(i, 39 - i), b = source->pixelAt(i, 39 - i);
    // Two steps of slack, because the table's entries were cut to bytes and colours between them
    // are interpolated.
    EXPECT_NEAR(a.r, b.r, 2);
    EXPECT_NEAR(a.g, b.g, 2);
    EXPECT_NEAR(a.b, b.b, 2);
  }
}

TEST_F(EditorTest, FiltersOfTheBundle) {
  auto source = gradient(24, 18);
  auto image = CIImage::withImage(source);
  ZIEImageMetadata md;
  ZIEFilterBase base;
  // A filter base without a table hands the picture on as it is, without adding a step to the
  // recipe.
  EXPECT_TRUE(base.resultFromImage(image, md).isSameRecipe(image));
  ZIEFilterIdentity identity;
  EXPECT_TRUE(identity.resultFromImage(image, md).isSameRecipe(image));
  ZIEFilterCustom custom;
  auto sepia = draw(custom.resultFromImage(image, md));
  EXPECT_NE(sepia->pixelAt(23, 0), source->pixelAt(23, 0));

  auto aden = std::make_shared<ZIEFilterAden>();
  auto copy = aden->copy();
  // The copy keeps its concrete class, which exact class lookups depend on; the pixels below show
  // that it kept its table too.
  EXPECT_STREQ(copy->className(), "ZIEFilterAden");
  auto a = draw(aden->resultFromImage(image, md)), b = draw(copy->resultFromImage(image, md));
  for (int x = 0; x < 24; x += 5) EXPECT_EQ(a->pixelAt(x, 9), b->pixelAt(x, 9));

  // The overlay is scaled to the picture, whatever its own size.
  ZIEFilterPro pro;
  auto big = CIImage::withColor(platform::ui::Color::gray()).croppedTo(Rect(0, 0, 1280, 960));
  // An overlay left at its own size could enlarge the extent; the result has to match the picture
  // exactly.
  expectExtent(pro.resultFromImage(big, md).extent(), 0, 0, 1280, 960);
}

// ---- blurs ----

TEST_F(EditorTest, FocusBlurIsSharpInsideAndBlurredOutside) {
  // Stripes of one pixel blur to grey; within the focus they stay.
  auto stripes = std::make_shared<Image>(200, 100);
  // Odd columns are white and even ones black, so a sharp spot reads 255 or 0 and a blurred one
  // lands near the average, 128.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      stripes->setPixel(x, y, x % 2 ? Pixel{255, 255, 255, 255} : Pixel{0, 0, 0, 255});
  ZIEBlurTransformation blur;
  ZIEImageMetadata md;
  auto out = draw(blur.resultFromImage(CIImage::withImage(stripes), md));
  ASSERT_TRUE(out);
  EXPECT_EQ(out->pixelWidth(), 200);
  // Column 101 is white and next to the centre, so it has to keep its full value.
  EXPECT_EQ(out->pixelAt(101, 50).r, 255);      // centre, inner radius 19.5
  EXPECT_NEAR(out->pixelAt(2, 50).r, 128, 30);  // beyond the outer radius 58.6
  // The last column is white and repeats beyond the edge: no dark border.
  EXPECT_GT(out->pixelAt(199, 0).r, 160);
  // The border must stay opaque as well, or the blur has mixed in the transparent outside.
  EXPECT_EQ(out->pixelAt(199, 0).a, 255);

  auto quick = draw(blur.quickResultFromImage(CIImage::withImage(stripes), md));
  EXPECT_EQ(quick->pixelAt(101, 50).r, 255);
  // A black column at the centre: a veil reaching the focus would lighten it, which the white
  // column beside it could not show.
  EXPECT_EQ(quick->pixelAt(100, 50).r, 0);       // inside: no veil
  EXPECT_NEAR(quick->pixelAt(0, 50).r, 217, 2);  // 85 % white over black

  auto copy = std::static_pointer_cast<ZIEBlurTransformation>(blur.copy());
  copy->setScale(2);
  // Scaling the copy leaves the original's focus as it was.
  EXPECT_EQ(blur.scale(), 1);
  // Scale 0 blurs everything.
  blur.setScale(0);
  // A black column in the centre that was sharp at scale 1 now turns grey, so no focus is left.
  EXPECT_NEAR(draw(blur.resultFromImage(CIImage::withImage(stripes), md))->pixelAt(100, 50).r, 128, 30);
}

TEST(ZIEBeautifulBlurTest, KernelsGrowWithThePicture) {
  // The expected sizes fit 2 × (side / 25) + 1 with whole division: 1000 gives 81, 800 gives 65,
  // 100 gives 9 and 25 gives 3. The odd length gives the kernel a middle, so the blur does not
  // shift the picture.
  EXPECT_EQ(ZIEBeautifulBlurTransformation::kernelForShorterSide(1000).size(), 81u);
  EXPECT_EQ(ZIEBeautifulBlurTransformation::kernelForShorterSide(100),
            (std::vector<int16_t>{2, 20, 82, 192, 255, 192, 82, 20, 2}));
  EXPECT_EQ(ZIEBeautifulBlurTransformation::kernelForShorterSide(25), (std::vector<int16_t>{2, 255, 2}));
  // Below 25 the division gives 0, and the kernel is the middle weight alone, which blends in no
  // neighbours.
  EXPECT_EQ(ZIEBeautifulBlurTransformation::kernelForShorterSide(24), (std::vector<int16_t>{255}));
  EXPECT_EQ(ZIEBeautifulBlurTransformation::kernelForShorterSide(800).size(), 65u);
}

TEST_F(EditorTest, BeautifulBlurCentresItsDiscAndCachesBackgrounds) {
  ZIEBeautifulBlurTransformation blur;
  ZIEImageMetadata md;
  auto image = CIImage::withImage(gradient(120, 80));
  blur.quickResultFromImage(image, md);
  blur.quickResultFromImage(image, md);
  // Two quick renders of the same picture share one blurred background; a second entry would mean
  // the costly part was done again.
  EXPECT_EQ(blur.cachedBackgroundCount(), 1u);
  auto out = draw(blur.resultFromImage(image, md));
  ASSERT_TRUE(out);
  EXPECT_EQ(out->pixelWidth(), 120);
  // No point was set, so rendering has placed the disc in the middle of the 120 × 80 picture and
  // stored it, and the copy below takes it over.
  EXPECT_EQ(blur.point(), (platform::ui::Point{60, 40}));
  auto copy = std::static_pointer_cast<ZIEBeautifulBlurTransformation>(blur.copy());
  EXPECT_EQ(copy->point(), blur.point());
  EXPECT_EQ(copy->scale(), 0);
}

// ---- configuration ----

TEST(ZIEConfigurationTest, NamesAndEnabledClasses) {
  ZIEImageEditorSampleConfiguration config;
  EXPECT_EQ(config.title(), "Edit Image");
  EXPECT_EQ(config.nextButton(), "SAVE");
  // The names shown to the user are unrelated to the class names, so tests that tap by text depend
  // on this table: "Cantata" is the Valencia filter and "Etude" the Tokyo filter.
  const std::pair<ZIEClass, const char*> table[] = {
      {ZIEBrightnessTransformation::classObject(), "Brightness"},
      {ZIESaturationTransformation::classObject(), "Saturation"},
      {ZIEContrastTransformation::classObject(), "Contrast"},
      {ZIEBlurTransformation::classObject(), "Blur"},
      {ZIERotateTransformation::classObject(), "Rotate"},
      {ZIECropTransformation::classObject(), "Crop"},
      {ZIEFilterIdentity::classObject(), "Original"},
      {ZIEFilterAden::classObject(), "Nocturne"},
      {ZIEFilterCrema::classObject(), "Fugue"},
      {ZIEFilterJuno::classObject(), "Overture"},
      {ZIEFilterLark::classObject(), "Opera"},
      {ZIEFilterLudwig::classObject(), "Serenade"},
      {ZIEFilterReyes::classObject(), "Rhapsody"},
      {ZIEFilterSlumber::classObject(), "Symphony"},
      {ZIEFilterTokyo::classObject(), "Etude"},
      {ZIEFilterValencia::classObject(), "Cantata"},
      {ZIEFilterCaprice::classObject(), "Prelude"},
      {ZIEFilterInstant::classObject(), "Homophony"},
      {ZIEFilterVivid::classObject(), "March"},
      {ZIEFilterPro::classObject(), "Chorale"},
  };
  for (auto [cls, name] : table) {
    EXPECT_EQ(config.nameForTransformation(cls), name);
    EXPECT_TRUE(config.isTransformationEnabled(cls));
  }
  ZIEFilterAden aden;
  // The overload for an instance goes by its class and gives the same name as the class itself.
  EXPECT_EQ(config.nameForTransformation(&aden), "Nocturne");
  // A class without a display name gives nullopt and not an empty string, so the caller can tell
  // the two apart.
  EXPECT_EQ(config.nameForTransformation(ZIEFilterCustom::classObject()), std::nullopt);
  EXPECT_EQ(config.nameForTransformation(ZIEBeautifulBlurTransformation::classObject()), std::nullopt);
  // The cast picks the overload for classes, since a bare nullptr would fit the one for instances
  // too.
  EXPECT_EQ(config.nameForTransformation(static_cast<ZIEClass>(nullptr)), std::nullopt);
  EXPECT_TRUE(config.isTransformationEnabled(nullptr));
  // Being enabled does not depend on having a name: a class that the configuration does not know
  // is still allowed.
  EXPECT_TRUE(config.isTransformationEnabled(CountingSubclass::classObject()));
}

}  // namespace
}  // namespace tolvan
