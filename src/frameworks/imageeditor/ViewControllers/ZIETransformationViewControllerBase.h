#pragma once
// What every tool screen shares: the editor's configuration, edit model and
// renderer, a title band, and the four horizontal bands the screen is laid
// out in (computed from the root view's frame on every call).

#include <memory>

#include "frameworks/imageeditor/Configuration/ZIEImageEditorConfigurationProtocol.h"
#include "frameworks/imageeditor/Manager/ZIEEditManager.h"
#include "frameworks/imageeditor/Manager/ZIEImageRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

namespace tolvan {

class ZIE_EXPORT ZIETransformationViewControllerBase : public platform::ui::ViewController {
 public:
  ZIETransformationViewControllerBase(std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration,
                                      std::shared_ptr<ZIEEditManager> editManager,
                                      std::shared_ptr<ZIEImageRenderer> imageRenderer);
  std::string className() const override { return "ZIETransformationViewControllerBase"; }

  void viewDidLoad() override;
  bool prefersStatusBarHidden() const override { return true; }
  void setTitle(std::string title) override;
  const std::shared_ptr<platform::ui::Label>& titleLabel();

  platform::ui::Rect rectForTitleView();
  platform::ui::Rect rectForImageView();
  platform::ui::Rect rectForFilterBar();
  platform::ui::Rect rectForToolbar();

  const std::shared_ptr<ZIEImageEditorConfigurationProtocol>& configuration() const { return configuration_; }
  const std::shared_ptr<ZIEEditManager>& editManager() const { return editManager_; }
  const std::shared_ptr<ZIEImageRenderer>& imageRenderer() const { return imageRenderer_; }

 protected:
  // OK: hand the working copy to the edit model, then close.
  void commitAndClose(const ZIETransformationPtr& transformation);
  void close();

 private:
  std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration_;
  std::shared_ptr<ZIEEditManager> editManager_;
  std::shared_ptr<ZIEImageRenderer> imageRenderer_;
  std::shared_ptr<platform::ui::Label> titleLabel_;
};

}  // namespace tolvan
