#pragma once
// The screen on which one still picture is edited: its own bar (back, undo
// and redo in the middle, Save), the picture, and the tool bar at the
// bottom. It owns the edit manager, the renderer and the configuration and
// hands all three to each tool screen it presents. Save draws the result at
// the edit manager's full working size and hands it to the delegate; the
// screen never closes itself. A finger on the picture shows it with crop and
// rotation only until it lifts.

#include <cstdint>
#include <memory>

#include "frameworks/imageeditor/Controls/ZIEImageView.h"
#include "frameworks/imageeditor/Manager/ZIEEditManager.h"
#include "media/editor/KWImageEditorFilterBar.h"
#include "media/editor/KWImageEditorToolBar.h"
#include "platform/ui/Forward.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWImageEditorConfiguration;
class KWImageEditorViewController;
class KWThemedNavigationBar;

class KWImageEditorViewControllerDelegate {
 public:
  virtual ~KWImageEditorViewControllerDelegate() = default;
  virtual void imageEditorViewControllerDidFinishEditingWithImage(
      KWImageEditorViewController& editor, std::shared_ptr<platform::ui::Image> image) = 0;
  virtual void imageEditorViewControllerDidCancelEditing(KWImageEditorViewController& editor) = 0;
};

class KWImageEditorViewController : public KWViewController,
                                    public ZIEImageViewDelegate,
                                    public KWImageEditorToolBarDelegate,
                                    public ZIEPreviewImageRenderer,
                                    public KWImageEditorFilterBarDelegate {
 public:
  static constexpr double kToolBarHeight = 48;
  static constexpr double kUndoRedoGap = 100;
  static constexpr const char* kUndoButtonID = "KWImageEditor.undo";
  static constexpr const char* kRedoButtonID = "KWImageEditor.redo";
  static constexpr const char* kImageViewID = "KWImageEditor.image";

  explicit KWImageEditorViewController(std::shared_ptr<const platform::ui::Image> image);
  ~KWImageEditorViewController() override;
  std::string className() const override { return "KWImageEditorViewController"; }

  void setDelegate(std::weak_ptr<KWImageEditorViewControllerDelegate> d) { delegate_ = std::move(d); }
  bool showNavigationBar() const override { return false; }
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;

  void toolBarDidSelectEditType(KWImageEditorToolBar& bar, uint32_t type) override;
  void filterBarDidSelectFiler(KWImageEditorFilterBar& bar, const ZIETransformationPtr& filter) override;
  std::shared_ptr<platform::ui::Image> thumbnailPreviewImageForTransformation(
      const ZIETransformationPtr& transformation) override;
  void imageViewDidTouchDown(ZIEImageView&) override { showOriginalImage(); }
  void imageViewDidTouchUp(ZIEImageView&) override { showCommittedImage(); }

  void didTapSave();
  void didTapCancel();
  void didTapUndo();
  void didTapRedo();
  void syncStateWithEditManager();
  void showCommittedImage();
  void showOriginalImage();
  void refreshUndoRedoButtons();

  const std::shared_ptr<ZIEEditManager>& editManager() const { return editManager_; }
  const std::shared_ptr<ZIEImageRenderer>& imageRenderer() const { return imageRenderer_; }
  const std::shared_ptr<KWImageEditorConfiguration>& configuration() const { return configuration_; }
  const std::shared_ptr<KWThemedNavigationBar>& navBar();
  const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
  const std::shared_ptr<ZIEImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<platform::ui::View>& toolBarDivider() const { return toolBarDivider_; }
  const std::shared_ptr<KWImageEditorToolBar>& toolbar() const { return toolbar_; }
  const std::shared_ptr<platform::ui::View>& undoRedoContainer() const { return undoRedoContainer_; }
  const std::shared_ptr<platform::ui::Button>& undoButton() const { return undoButton_; }
  const std::shared_ptr<platform::ui::Button>& redoButton() const { return redoButton_; }

 private:
  void setUpNavBar();
  void setUpImage();
  void present(const std::shared_ptr<platform::ui::ViewController>& tool);

  std::weak_ptr<KWImageEditorViewControllerDelegate> delegate_;
  std::shared_ptr<ZIEImageRenderer> imageRenderer_;
  std::shared_ptr<ZIEEditManager> editManager_;
  std::shared_ptr<KWImageEditorConfiguration> configuration_;
  std::shared_ptr<KWThemedNavigationBar> navBar_;
  std::shared_ptr<platform::ui::View> contentView_;
  std::shared_ptr<ZIEImageView> imageView_;
  std::shared_ptr<platform::ui::View> toolBarDivider_;
  std::shared_ptr<KWImageEditorToolBar> toolbar_;
  std::shared_ptr<platform::ui::View> undoRedoContainer_;
  std::shared_ptr<platform::ui::Button> undoButton_;
  std::shared_ptr<platform::ui::Button> redoButton_;
};

}  // namespace tolvan
