/*
 * Declares the editing screen and the delegate through which it reports its outcome. The screen is
 * the delegate of its own image view, tool row and filter strip, so their events arrive as
 * overrides that mostly forward to the public show methods. The edit manager and renderer exist
 * from construction, while the views and buttons stay null until viewDidLoad. A host therefore
 * constructs the screen, sets configuration and delegate, and then presents it.
 */
#pragma once
// The complete editing screen: the photo, the filter strip, the tool row and
// a top bar with back, undo, redo and save. It owns one edit model and one
// renderer and gives both to every tool screen it opens; it never dismisses
// itself (the delegate does that).

#include <memory>

#include "frameworks/imageeditor/Controls/ZIEFilterBar.h"
#include "frameworks/imageeditor/Controls/ZIEImageView.h"
#include "frameworks/imageeditor/Controls/ZIEToolbar.h"
#include "frameworks/imageeditor/Manager/ZIEEditManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"

namespace platform {
// Declared but not included, since it is only passed by reference here; a delegate that reads the
// error needs the full header.
class Error;
}

namespace tolvan {

class ZIEImageEditorViewController;

// Receives the outcome of a back or save press. A save press leads to exactly one of the finish
// and fail calls, and the screen stays up after any of the three until the host removes it.
class ZIE_EXPORT ZIEImageEditorViewControllerDelegate {
 public:
  virtual ~ZIEImageEditorViewControllerDelegate() = default;
  // Sent on a back press. The edit manager is not touched, so the edits are still there if the
  // host keeps the screen.
  virtual void imageEditorViewControllerDidCancelEditing(ZIEImageEditorViewController&) = 0;
  virtual void imageEditorViewControllerDidFinishEditingWithImage(
      ZIEImageEditorViewController&, std::shared_ptr<platform::ui::Image> image) = 0;
  // Save could not draw the result (TolvanCoreImageErrorDomain); the image
  // is never handed over empty.
  virtual void imageEditorViewControllerDidFailEditingWithError(ZIEImageEditorViewController&,
                                                                const platform::Error& error) = 0;
};

class ZIE_EXPORT ZIEImageEditorViewController : public platform::ui::ViewController,
                                                public ZIEImageViewDelegate,
                                                public ZIEToolbarDelegate,
                                                public ZIEPreviewImageRenderer,
                                                public ZIEFilterBarDelegate {
 public:
  // The photo goes straight to the edit manager; this class keeps no pointer to it.
  explicit ZIEImageEditorViewController(std::shared_ptr<const platform::ui::Image> image);
  std::string className() const override { return "ZIEImageEditorViewController"; }

  static std::shared_ptr<platform::ui::Image> imageForUIColor(const platform::ui::Color& color,
                                                              platform::ui::Size size);
  bool prefersStatusBarHidden() const override { return true; }

  // Call this before the view loads: it only stores the pointer and does not rebuild controls that
  // already exist. Null is accepted, and leaves the title and the next button's label empty.
  void setConfiguration(std::shared_ptr<ZIEImageEditorConfigurationProtocol> c) {
    configuration_ = std::move(c);
  }
  const std::shared_ptr<ZIEImageEditorConfigurationProtocol>& configuration() const { return configuration_; }
  // Held weakly, so the host must keep its delegate alive; once that is gone, back and save have
  // no effect.
  void setDelegate(std::weak_ptr<ZIEImageEditorViewControllerDelegate> d) { delegate_ = std::move(d); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

  void toolbarDidPressRotate(ZIEToolbar&) override { showRotateOptions(); }
  void toolbarDidPressCrop(ZIEToolbar&) override { showCropOptions(); }
  void toolbarDidPressBrightness(ZIEToolbar&) override { showBrightnessOptions(); }
  void toolbarDidPressSaturation(ZIEToolbar&) override { showSaturationOptions(); }
  void toolbarDidPressContrast(ZIEToolbar&) override { showContrastOptions(); }
  void toolbarDidPressBlur(ZIEToolbar&) override { showBlurOptions(); }
  // Touching the picture shows it without its colour edits, and lifting the finger brings the
  // committed state back. Neither changes the edit manager.
  void imageViewDidTouchDown(ZIEImageView&) override { showOriginalImage(); }
  void imageViewDidTouchUp(ZIEImageView&) override { showCommittedImage(); }
  // Called by the filter strip for its previews; the transformation is only tried out and not
  // committed.
  std::shared_ptr<platform::ui::Image> thumbnailPreviewImageForTransformation(
      const ZIETransformationPtr& t) override;
  void filterBarDidSelectFilter(ZIEFilterBar& bar, const ZIETransformationPtr& filter) override;

  void showRotateOptions();
  void showCropOptions();
  void showBlurOptions();
  void showBrightnessOptions();
  void showContrastOptions();
  void showSaturationOptions();
  // The full refresh of picture, strip and buttons; showCommittedImage alone updates just the
  // picture.
  void syncStateWithEditManager();
  void showCommittedImage();
  void showOriginalImage();
  void refreshUndoRedoButtons();
  void didPressBackButton();
  void didPressNextButton();
  void didPressUndoButton();
  void didPressRedoButton();

  const std::shared_ptr<ZIEEditManager>& editManager() const { return editManager_; }
  const std::shared_ptr<ZIEImageRenderer>& imageRenderer() const { return imageRenderer_; }
  const std::shared_ptr<ZIEImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<ZIEToolbar>& toolbar() const { return toolbar_; }
  const std::shared_ptr<ZIEFilterBar>& filterBar() const { return filterBar_; }
  const std::shared_ptr<platform::ui::View>& fakeNavigationBar() const { return fakeNavigationBar_; }
  const std::shared_ptr<platform::ui::Button>& backButton() const { return backButton_; }
  const std::shared_ptr<platform::ui::Button>& nextButton() const { return nextButton_; }
  const std::shared_ptr<platform::ui::Button>& undoButton() const { return undoButton_; }
  const std::shared_ptr<platform::ui::Button>& redoButton() const { return redoButton_; }

 private:
  void initUI();
  void setupNavigationControllerLooks();
  void configureLayout();
  void present(const std::shared_ptr<platform::ui::ViewController>& screen);
  // The action is a pointer to a member function taking no arguments, run on this controller when
  // a touch ends inside the button.
  std::shared_ptr<platform::ui::Button> navButton(const char* image, const char* disabledImage,
                                                  void (ZIEImageEditorViewController::*action)());

  std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration_;
  std::weak_ptr<ZIEImageEditorViewControllerDelegate> delegate_;
  std::shared_ptr<ZIEEditManager> editManager_;
  // Shared with the tool screens, so its last render formula may come from one of them;
  // viewWillAppear relies on this for its first picture.
  std::shared_ptr<ZIEImageRenderer> imageRenderer_;
  std::shared_ptr<ZIEImageView> imageView_;
  std::shared_ptr<ZIEToolbar> toolbar_;
  std::shared_ptr<ZIEFilterBar> filterBar_;
  std::shared_ptr<platform::ui::View> fakeNavigationBar_;
  std::shared_ptr<platform::ui::Button> backButton_, nextButton_, undoButton_, redoButton_;
  // The host's navigation bar state, saved on appearing and put back on disappearing.
  bool shouldHideNavBar_ = false;
};

}  // namespace tolvan
