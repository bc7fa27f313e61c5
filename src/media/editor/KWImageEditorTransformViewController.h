#pragma once
// The base of every tool screen of the image editor: its own navigation bar
// with the tool's name, the picture, an optional value slider (−100 … 100)
// and a bottom bar with OK (left half) and cancel (right half). A tool edits
// a copy of one transformation and only OK puts it into the edit manager;
// either button closes the screen without animation (the subclasses decide
// what each does).

#include <memory>

#include "frameworks/imageeditor/Configuration/ZIEImageEditorConfigurationProtocol.h"
#include "frameworks/imageeditor/Controls/ZIEImageView.h"
#include "frameworks/imageeditor/Manager/ZIEEditManager.h"
#include "platform/ui/Forward.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWSlider;
class KWThemedNavigationBar;

class KWImageEditorTransformViewController : public KWViewController {
 public:
  static constexpr double kToolBarHeight = 60;
  static constexpr double kSliderHeight = 100;
  static constexpr const char* kOkButtonID = "KWImageEditorTransform.ok";
  static constexpr const char* kCancelButtonID = "KWImageEditorTransform.cancel";

  KWImageEditorTransformViewController(
      std::shared_ptr<const ZIEImageEditorConfigurationProtocol> configuration,
      std::shared_ptr<ZIEEditManager> editManager, std::shared_ptr<ZIEImageRenderer> imageRenderer);
  ~KWImageEditorTransformViewController() override;
  std::string className() const override { return "KWImageEditorTransformViewController"; }

  bool showNavigationBar() const override { return false; }
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;

  bool showSlider() const { return showSlider_; }
  void setShowSlider(bool show);

  const std::shared_ptr<const ZIEImageEditorConfigurationProtocol>& configuration() const {
    return configuration_;
  }
  const std::shared_ptr<ZIEEditManager>& editManager() const { return editManager_; }
  const std::shared_ptr<ZIEImageRenderer>& imageRenderer() const { return imageRenderer_; }
  const std::shared_ptr<KWThemedNavigationBar>& navBar();
  const std::shared_ptr<platform::ui::View>& toolBar() const { return toolBar_; }
  const std::shared_ptr<platform::ui::Button>& okButton() const { return okButton_; }
  const std::shared_ptr<platform::ui::Button>& cancelButton() const { return cancelButton_; }
  const std::shared_ptr<platform::ui::View>& divider() const { return divider_; }
  const std::shared_ptr<KWSlider>& slider() const { return slider_; }
  const std::shared_ptr<ZIEImageView>& imageView() const { return imageView_; }

  // The tool's two buttons; nothing happens unless a subclass says so.
  virtual void didTapOk() {}
  virtual void didTapCancel() {}

 protected:
  // Top of the tool bar: the bands a subclass adds sit above it.
  double toolBarTop();
  // Where the picture goes: under the bar, down to the slider or the tool bar.
  platform::ui::Rect imageViewFrame();
  // Commits (when given) and closes without animation.
  void commitAndDismiss(const ZIETransformationPtr& transformation);

 private:
  void setUpToolBar();
  void setUpSlider();
  void setUpImageView();

  std::shared_ptr<const ZIEImageEditorConfigurationProtocol> configuration_;
  std::shared_ptr<ZIEEditManager> editManager_;
  std::shared_ptr<ZIEImageRenderer> imageRenderer_;
  std::shared_ptr<KWThemedNavigationBar> navBar_;
  std::shared_ptr<platform::ui::View> toolBar_;
  std::shared_ptr<platform::ui::Button> okButton_;
  std::shared_ptr<platform::ui::Button> cancelButton_;
  std::shared_ptr<platform::ui::View> divider_;
  std::shared_ptr<KWSlider> slider_;
  std::shared_ptr<ZIEImageView> imageView_;
  bool showSlider_ = false;
};

}  // namespace tolvan
