// The editor's filter bar drawing its 14 thumbnails of a photo through the
// editor screen's preview renderer (each element's render signal on the
// background pool, handed to its cell on the main loop), beside the image
// editor framework's own filter strip drawing the same 14 thumbnails of the
// same photo through the framework's editor screen. Both strips are as wide
// as all their cells, so every thumbnail is drawn; each round empties both
// edit managers' thumbnail caches first and ends when every cell shows its
// picture. Timed on the process's CPU clock: the renders run on the pool's
// threads (ratio = ours / the framework's; 1 is the same cost).
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "frameworks/imageeditor/Configuration/ZIEImageEditorSampleConfiguration.h"
#include "frameworks/imageeditor/Controls/ZIEFilterBar.h"
#include "frameworks/imageeditor/Controls/ZIEFilterBarCell.h"
#include "frameworks/imageeditor/ViewControllers/ZIEImageEditorViewController.h"
#include "media/editor/KWImageEditorConfiguration.h"
#include "media/editor/KWImageEditorFilterBar.h"
#include "media/editor/KWImageEditorFilterBarElement.h"
#include "media/editor/KWImageEditorViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "ui/elements/KWCollElementDatasource.h"

namespace {

using platform::ui::Image;
using platform::ui::Rect;

// Wide enough for the 14 cells of 54 points with the flow layout's spacing
// between them and the 7-point ends.
constexpr double kStripWidth = 14 * 54 + 13 * 10 + 14 + 100;

std::shared_ptr<Image> photo() {
  const int w = bench::sized(1600, 160), h = bench::sized(1200, 120);
  auto img = std::make_shared<Image>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img->setPixel(x, y,
                    {static_cast<uint8_t>(x * 255 / w), static_cast<uint8_t>(y * 255 / h),
                     static_cast<uint8_t>((x ^ y) & 0xff), 255});
  return img;
}

template <class Cell, class Shows>
size_t cellsShowing(platform::ui::CollectionView& view, Shows shows) {
  size_t n = 0;
  for (const auto& c : view.visibleCells())
    if (auto* cell = dynamic_cast<Cell*>(c.get()); cell && shows(*cell)) ++n;
  return n;
}

void BM_FilterBarThumbnails(benchmark::State& state) {
  platform::RunLoop::main().bindToCurrentThread();
  auto& loop = platform::RunLoop::main();
  const auto picture = photo();

  auto ours = std::make_shared<tolvan::KWImageEditorViewController>(picture);
  auto bar = tolvan::KWImageEditorFilterBar::create(ours, ours->configuration());
  bar->setFrame(Rect{0, 0, kStripWidth, 80});
  bar->layoutIfNeeded();

  auto theirs = std::make_shared<tolvan::ZIEImageEditorViewController>(picture);
  auto strip = tolvan::ZIEFilterBar::make(Rect{0, 0, kStripWidth, 80},
                                          std::make_shared<tolvan::ZIEImageEditorSampleConfiguration>());
  strip->setPreviewImageRenderer(theirs);
  strip->layoutIfNeeded();

  auto oursDone = [&] {
    return cellsShowing<tolvan::KWImageEditorFilterBarElementCell>(*bar->collectionView(), [](auto& c) {
             return c.imageView()->image() != nullptr;
           }) == tolvan::KWImageEditorFilterBar::kFilterCount;
  };
  auto theirsDone = [&] {
    return cellsShowing<tolvan::ZIEFilterBarCell>(*strip->collectionView(), [](auto& c) {
             return c.image() != nullptr;
           }) == strip->filters().size();
  };
  // One untimed round each: the filters' lookup pictures are read once per
  // process, by whichever side comes first.
  bar->datasource()->refresh();
  bar->layoutIfNeeded();
  strip->reloadData();
  strip->layoutIfNeeded();
  if (!loop.runUntil([&] { return oursDone() && theirsDone(); }))
    state.SkipWithError("warm-up did not finish");
  bench::PairedTimes t;
  for (auto _ : state) {
    ours->editManager()->resetThumbnailCache();
    theirs->editManager()->resetThumbnailCache();
    auto t0 = bench::ProcessCpuClock::now();
    bar->datasource()->refresh();
    bar->layoutIfNeeded();
    if (!loop.runUntil(oursDone)) state.SkipWithError("the filter bar's thumbnails did not all come");
    auto t1 = bench::ProcessCpuClock::now();
    strip->reloadData();
    strip->layoutIfNeeded();
    if (!loop.runUntil(theirsDone)) state.SkipWithError("the framework's strip did not draw every thumbnail");
    auto t2 = bench::ProcessCpuClock::now();
    t.measured += t1 - t0;
    t.limit += t2 - t1;
  }
  const double n = double(std::max<int64_t>(1, state.iterations()));
  state.counters["filter_bar_ms"] = std::chrono::duration<double, std::milli>(t.measured).count() / n;
  state.counters["framework_strip_ms"] = std::chrono::duration<double, std::milli>(t.limit).count() / n;
  state.counters["ratio"] = double(t.measured.count()) / double(std::max<int64_t>(1, t.limit.count()));
  loop.runUntilIdle();
}
BENCHMARK(BM_FilterBarThumbnails)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(20));

}  // namespace
