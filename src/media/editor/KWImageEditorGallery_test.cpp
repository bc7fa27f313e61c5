// Writes every image editing screen in light and dark to ui_gallery/ for
// eyes: the editor, the slider, blur, rotate and crop tools, the filter bar
// and the crop-to-size screen.
#include <gtest/gtest.h>

#include "frameworks/imageeditor/Transformation/ZIEScalarAdjustments.h"
#include "hub/testing/KWTestHub.h"
#include "media/KWImageManager.h"
#include "media/editor/KWBlurViewController.h"
#include "media/editor/KWCropViewController.h"
#include "media/editor/KWImageEditViewController.h"
#include "media/editor/KWImageEditorFilterBar.h"
#include "media/editor/KWImageEditorScalarTransformViewController.h"
#include "media/editor/KWImageEditorTestFixture.h"
#include "media/editor/KWImageEditorViewController.h"
#include "media/editor/KWRotateViewController.h"
#include "ui/GalleryTestSupport.h"
#include "ui/theme/KWThemeType.h"
#include "ui/views/KWSlider.h"

namespace tolvan {
namespace {

// Adds to the editor fixture one helper that presents, settles, writes and dismisses a screen, so
// that consecutive screens can share one presenter.
class EditorGalleryTest : public testing::KWImageEditorTest {
 protected:
  // Shows `screen` over `presenter` (the top screen), lets its renders land
  // and writes it.
  template <class Screen>
  void write(platform::ui::ViewController& presenter, const std::shared_ptr<Screen>& screen,
             const std::string& name) {
    presenter.presentViewController(screen, false);
    runUntilIdle();
    window->layoutIfNeeded();
    // Compiled in just for screens whose imageView() has isBusy(), so other screen types can use
    // the same helper. A hidden image view is not waited for, since it may never get a picture.
    if constexpr (requires { screen->imageView()->isBusy(); })
      if (!screen->imageView()->isHidden())
        EXPECT_TRUE(runUntil([&] { return !screen->imageView()->isBusy() && screen->imageView()->image(); }))
            << name;
    // Thumbnails and other background renders can finish after the main picture, so they are
    // drained and laid out before the picture is written.
    EXPECT_TRUE(drainBackgroundRenders());
    window->layoutIfNeeded();
    testing::writeGalleryPicture(*screen->view(), name);
    // Frees the presenter for the next screen.
    screen->dismissViewController(false);
    runUntilIdle();
  }
};

TEST_F(EditorGalleryTest, EveryScreenInBothThemes) {
  testing::GalleryFonts fonts;
  auto hub = KWTestHub::create();
  KWTestHub::install<KWImageManager>(*hub, KWManager::make<KWImageManager>(*hub));
  for (auto theme : {KWThemeTypeLight, KWThemeTypeDark}) {
    // Set before any screen of this pass is made, so each one is built under the theme it is
    // written in.
    themes().setCurrentThemeType(theme);
    auto editor = KWViewController::make<KWImageEditorViewController>(testing::editorTestPicture(600, 400));
    present(editor);
    // An assertion rather than an expectation: the rest of the test builds on an editor that has
    // its first picture.
    ASSERT_TRUE(runUntil([&] { return !editor->imageView()->isBusy() && editor->imageView()->image(); }));
    // The editor is both the bar's renderer and its delegate. The bar holds both weakly, so the
    // local `editor` must stay alive while thumbnails render.
    auto bar = KWImageEditorFilterBar::create(editor, editor->configuration());
    bar->setDelegate(editor);
    // Calls the delegate method directly instead of tapping. Index 9 is the tenth of the bar's 14
    // filters.
    editor->filterBarDidSelectFiler(*bar, bar->filters()[9]);
    ASSERT_TRUE(runUntil([&] { return !editor->imageView()->isBusy(); }));
    window->layoutIfNeeded();
    testing::writeGalleryPicture(*editor->view(), "image_editor");

    // The filter bar with its thumbnails, on a board of its own.
    auto board = testing::galleryBoard(80);
    bar->setFrame({0, 0, 375, 80});
    board->addSubview(bar);
    // Layout comes before the drain, so that the cells exist and have asked for their thumbnails.
    bar->layoutIfNeeded();
    EXPECT_TRUE(drainBackgroundRenders());
    testing::writeGalleryPicture(*board, "image_editor_filter_bar");

    auto manager = editor->editManager();
    auto renderer = editor->imageRenderer();
    auto config = editor->configuration();
    auto brightness = manager->getOrCreate<ZIEBrightnessTransformation>();
    auto slider = KWViewController::make<KWImageEditorScalarTransformViewController>(config, manager,
                                                                                     renderer, brightness);
    // The view must load first: viewDidLoad sets the slider from the transformation and would
    // overwrite the 35. At 35 the value lies (35 + 100) / 200 = 67.5 % of the way through the
    // transformation's range.
    slider->loadViewIfNeeded();
    slider->slider()->setCurrentValue(35);
    write(*editor, slider, "image_editor_brightness");
    auto blur = KWViewController::make<KWBlurViewController>(config, manager, renderer);
    write(*editor, blur, "image_editor_blur");
    auto rotate = KWViewController::make<KWRotateViewController>(config, manager, renderer);
    // Loaded before the turn is applied, so the rotation acts on a screen that is set up.
    rotate->loadViewIfNeeded();
    rotate->applyRotation(1);
    write(*editor, rotate, "image_editor_rotate");
    auto crop = KWViewController::make<KWCropViewController>(config, manager, renderer, 0.0);
    write(*editor, crop, "image_editor_crop");
    // The host must be free again, for the crop-to-size screen below and for the editor of the
    // next pass.
    editor->dismissViewController(false);
    runUntilIdle();

    auto toSize = KWViewController::make<KWImageEditViewController>(hub->screenContext());
    toSize->setImage(testing::editorTestPicture(600, 400));
    // The 600 by 400 picture is 1.5 to 1, so a 2 to 1 target differs from its own shape.
    toSize->setTargetSize({2, 1});
    toSize->setHorizontalGridLines(2);
    toSize->setVerticalGridLines(2);
    write(*host, toSize, "image_crop_to_size");
  }
}

}  // namespace
}  // namespace tolvan
