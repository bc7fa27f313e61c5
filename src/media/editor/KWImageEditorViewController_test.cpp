// The image editor screen on the fixed phone: its bands, the undo and redo
// buttons and their tints, the picture shown while a finger rests on it,
// opening tools, and Save.
#include <gtest/gtest.h>

#include "frameworks/imageeditor/Transformation/ZIECropTransformation.h"
#include "frameworks/imageeditor/Transformation/ZIERotateTransformation.h"
#include "frameworks/imageeditor/Transformation/ZIEScalarAdjustments.h"
#include "media/editor/KWCropViewController.h"
#include "media/editor/KWImageEditorFilterBar.h"
#include "media/editor/KWImageEditorTestFixture.h"
#include "media/editor/KWImageEditorViewController.h"
#include "media/editor/KWRotateViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Touch.h"
#include "platform/ui/TouchDispatcher.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeAssetEdit.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {
namespace {

using platform::ui::Rect;
using platform::ui::TouchPhase;
using ImagePtr = std::shared_ptr<platform::ui::Image>;

// Keeps what the editor reports to its delegate: the pictures in the order they arrive and a count
// of cancels, so a test can tell a second save from the first and see that going back hands over
// no picture.
struct EditorDelegateRecorder : KWImageEditorViewControllerDelegate {
  std::vector<ImagePtr> finished;
  int cancelled = 0;
  void imageEditorViewControllerDidFinishEditingWithImage(KWImageEditorViewController&,
                                                          ImagePtr image) override {
    finished.push_back(std::move(image));
  }
  void imageEditorViewControllerDidCancelEditing(KWImageEditorViewController&) override { ++cancelled; }
};

class EditorScreenTest : public testing::KWImageEditorTest {
 protected:
  // The delegate is set before the editor is presented, so nothing it reports from then on is
  // missed. The wait lets the first render finish, as the tests read the image view right away. A
  // wait that runs out is a failed expectation and not a stop, so the editor is returned either
  // way.
  std::shared_ptr<KWImageEditorViewController> open(ImagePtr picture) {
    auto editor = KWViewController::make<KWImageEditorViewController>(std::move(picture));
    editor->setDelegate(recorder);
    present(editor);
    EXPECT_TRUE(runUntil([&] { return !editor->imageView()->isBusy(); }));
    return editor;
  }
  // Looks for a transformation of the given class in a formula's list. A null formula or a missing
  // list also gives false, so a false answer alone does not prove that a picture was there.
  static bool holds(const ZIERenderFormulaPtr& f, ZIEClass cls) {
    if (!f || !f->transformations()) return false;
    for (const auto& t : *f->transformations())
      if (t->transformationClass() == cls) return true;
    return false;
  }
  std::shared_ptr<EditorDelegateRecorder> recorder = std::make_shared<EditorDelegateRecorder>();
};

TEST_F(EditorScreenTest, BandsAndButtonsOnTheFixedPhone) {
  auto editor = open(testing::editorTestPicture(96, 64));
  EXPECT_EQ(editor->navBar()->frame(), (Rect{0, 0, 375, 64}));
  EXPECT_EQ(editor->contentView()->frame(), (Rect{0, 64, 375, 603}));
  // Frames below the navigation bar are in the content view's coordinates: 603 - 48 puts the tool
  // bar at 555, and its lower edge at 64 + 603 = 667 on the screen. The half-point divider sits
  // just above it at 554.5, which is also where the picture ends.
  EXPECT_EQ(editor->toolbar()->frame(), (Rect{0, 555, 375, 48}));
  EXPECT_EQ(editor->toolBarDivider()->frame(), (Rect{0, 554.5, 375, 0.5}));
  EXPECT_EQ(editor->imageView()->frame(), (Rect{0, 0, 375, 554.5}));
  const auto undo = editor->undoButton()->frame(), redo = editor->redoButton()->frame();
  EXPECT_EQ(redo.x() - undo.maxX(), KWImageEditorViewController::kUndoRedoGap);
  const auto bar = editor->navBar()->contentView()->bounds();
  // Centring halves the widths, so the two middles are compared with a tiny tolerance and not for
  // exact equality.
  EXPECT_NEAR(editor->undoRedoContainer()->frame().midX(), bar.midX(), 1e-9);
  EXPECT_EQ(editor->navBar()->rightBtn()->currentTitle(), "Save");
  EXPECT_EQ(editor->navBar()->rightBtn()->currentTitleColor(), platform::ui::Color::fromRGBHex(0x0D8EFF));
}

TEST_F(EditorScreenTest, UndoAndRedoFollowTheEditManagerWithTheirTints) {
  auto editor = open(testing::editorTestPicture(96, 64));
  const auto& edit = currentAppTheme()->assetEdit();
  // Checks the enabled state and the tint of each button together, since a button could be
  // switched off and still keep the colour of an active one.
  auto expectButtons = [&](bool undo, bool redo) {
    EXPECT_EQ(editor->undoButton()->isEnabled(), undo);
    EXPECT_EQ(editor->redoButton()->isEnabled(), redo);
    EXPECT_EQ(editor->undoButton()->tintColor(),
              undo ? edit->colorIconTint() : edit->colorIconDisabledTint());
    EXPECT_EQ(editor->redoButton()->tintColor(),
              redo ? edit->colorIconTint() : edit->colorIconDisabledTint());
  };
  expectButtons(false, false);
  // Nothing to undo: a tap changes nothing.
  editor->didTapUndo();
  expectButtons(false, false);
  // A filter picked on a bar that renders through the editor is one step.
  auto bar = KWImageEditorFilterBar::create(editor, editor->configuration());
  bar->setDelegate(editor);
  // The delegate method is called by hand with the bar as sender, so the test needs no tap on a
  // filter cell, and this bar never has to be on the screen.
  editor->filterBarDidSelectFiler(*bar, bar->filters()[4]);
  expectButtons(true, false);
  EXPECT_EQ(editor->editManager()->getTransformationWithType(ZIETransformationTypeFilter), bar->filters()[4]);
  ASSERT_TRUE(driver->tapAccessibilityId(KWImageEditorViewController::kUndoButtonID));
  expectButtons(false, true);
  // The picture had no filter before this step, so undoing it must leave the manager with none,
  // not with some other filter.
  EXPECT_FALSE(editor->editManager()->getTransformationWithType(ZIETransformationTypeFilter));
  ASSERT_TRUE(driver->tapAccessibilityId(KWImageEditorViewController::kRedoButtonID));
  expectButtons(true, false);
  // A theme switch re-tints them.
  themes().setCurrentThemeType(KWThemeTypeDark);
  // After the redo, undo is enabled and redo is not, so these two lines cover both tints of the
  // new theme. The theme is asked for again because `edit` was taken before the switch.
  EXPECT_EQ(editor->undoButton()->tintColor(), currentAppTheme()->assetEdit()->colorIconTint());
  EXPECT_EQ(editor->redoButton()->tintColor(), currentAppTheme()->assetEdit()->colorIconDisabledTint());
}

TEST_F(EditorScreenTest, AFingerOnThePictureShowsItWithCropAndRotationOnly) {
  auto editor = open(testing::editorTestPicture(96, 64));
  auto crop = std::make_shared<ZIECropTransformation>();
  // The crop keeps the top left quarter of the picture, 48 x 32 out of 96 x 64.
  crop->setCropRect(Rect{0, 0, 48, 32});
  crop->setOriginalRect(Rect{0, 0, 96, 64});
  editor->editManager()->commitTransformation(crop);
  auto brightness = std::make_shared<ZIEBrightnessTransformation>();
  brightness->setValue(1);
  editor->editManager()->commitTransformation(brightness);
  // Both steps were committed straight to the edit manager, past the editor's own handlers, so the
  // screen is told to catch up before its picture is checked.
  editor->syncStateWithEditManager();
  // Brightness has to be in the picture before the touch, or its absence afterwards would prove
  // nothing.
  EXPECT_TRUE(holds(editor->imageView()->lastImage(), ZIEBrightnessTransformation::classObject()));
  // The point lies on the picture, which spans 64 to 618.5 down the screen. The same touch number,
  // 3, is used for the lift, so both events belong to one finger.
  window->touchDispatcher().handle(TouchPhase::Began, {{3, {187, 300}}});
  EXPECT_FALSE(holds(editor->imageView()->lastImage(), ZIEBrightnessTransformation::classObject()));
  // The crop must still be found, which also shows that the check above did not pass merely for
  // want of a formula.
  EXPECT_TRUE(holds(editor->imageView()->lastImage(), ZIECropTransformation::classObject()));
  window->touchDispatcher().handle(TouchPhase::Ended, {{3, {187, 300}}});
  EXPECT_EQ(editor->imageView()->lastImage(), editor->editManager()->committedImage());
}

TEST_F(EditorScreenTest, ToolsOpenOneAtATimeAndTheirOkIsOneStep) {
  auto editor = open(testing::editorTestPicture(96, 64));
  // The first tool bar button opens the rotate tool, so type 0 is covered here and the loop
  // further down takes the other five.
  ASSERT_TRUE(driver->tapAccessibilityId("KWImageEditorToolBar.0"));
  runUntilIdle();
  auto rotate = std::dynamic_pointer_cast<KWRotateViewController>(editor->presentedViewController());
  ASSERT_TRUE(rotate);
  // A second pick while a tool is up does nothing.
  editor->toolBarDidSelectEditType(*editor->toolbar(), KWImageEditorEditTypeCrop);
  runUntilIdle();
  EXPECT_EQ(editor->presentedViewController(), rotate);
  ASSERT_TRUE(driver->tapAccessibilityId("KWRotateBar.1"));
  ASSERT_TRUE(driver->tapAccessibilityId(KWImageEditorTransformViewController::kOkButtonID));
  runUntilIdle();
  EXPECT_FALSE(editor->presentedViewController());
  EXPECT_TRUE(editor->undoButton()->isEnabled());  // re-synced on reappearing
  // The turn made in the tool reaches the edit manager only through OK, and as a single step.
  EXPECT_EQ(undoSteps(*editor->editManager()), 1u);
  // Each remaining tool is opened and cancelled in turn. The cast is to the shared base class, as
  // only what the tools have in common is checked: they work on the editor's own edit manager and
  // renderer, not on copies. The dismissal must finish before the next pick, since a pick is
  // ignored while a tool is up.
  for (uint32_t type : {2u, 3u, 4u, 5u, 1u}) {
    editor->toolBarDidSelectEditType(*editor->toolbar(), type);
    runUntilIdle();
    auto tool =
        std::dynamic_pointer_cast<KWImageEditorTransformViewController>(editor->presentedViewController());
    ASSERT_TRUE(tool) << type;
    EXPECT_EQ(tool->editManager(), editor->editManager());
    EXPECT_EQ(tool->imageRenderer(), editor->imageRenderer());
    ASSERT_TRUE(driver->tapAccessibilityId(KWImageEditorTransformViewController::kCancelButtonID));
    runUntilIdle();
  }
  // 6 is one past the types opened above, and must present nothing.
  editor->toolBarDidSelectEditType(*editor->toolbar(), 6);
  runUntilIdle();
  EXPECT_FALSE(editor->presentedViewController());
  // Still the one step from the rotation: five cancelled tools and an unknown type have added
  // none.
  EXPECT_EQ(undoSteps(*editor->editManager()), 1u);
}

TEST_F(EditorScreenTest, SaveHandsOverTheFullWorkingSizeAndBackOnlyCancels) {
  auto editor = open(testing::editorTestPicture(600, 400));
  // The expected size is read from the edit manager and not written as 600 x 400, so the test
  // holds whatever working size the manager chose for the picture. It is taken before the turn and
  // serves both saves.
  const auto full = editor->editManager()->fullImage().extent();
  ASSERT_TRUE(driver->tapText("Save"));
  ASSERT_EQ(recorder->finished.size(), 1u);
  ASSERT_TRUE(recorder->finished[0]);
  EXPECT_EQ(recorder->finished[0]->size(), full.size);
  EXPECT_EQ(recorder->finished[0]->scale(), 1);
  // A quarter turn: the same size, turned.
  auto turn = std::make_shared<ZIERotateTransformation>();
  turn->rotateClockwise90Degrees();
  editor->editManager()->commitTransformation(turn);
  ASSERT_TRUE(driver->tapText("Save"));
  ASSERT_EQ(recorder->finished.size(), 2u);
  // Width and height change places: a working size of 600 x 400 would come out as 400 x 600. One
  // pixel either way is allowed for rounding in the turned extent.
  EXPECT_NEAR(recorder->finished[1]->size().width, full.height(), 1);
  EXPECT_NEAR(recorder->finished[1]->size().height, full.width(), 1);
  EXPECT_EQ(recorder->cancelled, 0);
  ASSERT_TRUE(driver->tap(static_cast<platform::ui::View&>(*editor->navBar()->backBtn())));
  EXPECT_EQ(recorder->cancelled, 1);
  // Going back must not hand over a picture, so the count stays at the two saves.
  EXPECT_EQ(recorder->finished.size(), 2u);
  EXPECT_FALSE(closed());  // the owner closes it
}

TEST_F(EditorScreenTest, ASaveThatCannotBeDrawnShowsTheErrorAndReportsNothing) {
  // A picture of no pixels gives the edit manager nothing to draw.
  auto editor = open(std::make_shared<platform::ui::Image>(0, 0));
  editor->didTapSave();
  EXPECT_TRUE(recorder->finished.empty());
  auto* hud = platform::ui::ProgressHUD::HUDForView(*editor->view());
  ASSERT_TRUE(hud);
  // The two labels are joined, so the test fixes the whole message but not how it is split between
  // title and details.
  EXPECT_EQ(hud->label().text() + hud->detailsLabel().text(), "Action failed. Please try again.");
}

}  // namespace
}  // namespace tolvan
