/*
 * Declares a subclass with no state of its own: it contributes a constructor and a class name, and
 * inherits the remaining behaviour from ZIEScalarTransformationViewControllerBase, where shared
 * changes have to be made.
 */
#pragma once
// The contrast screen: a slider screen over ZIEContrastTransformation.

#include "frameworks/imageeditor/ViewControllers/ZIEScalarTransformationViewControllerBase.h"

namespace tolvan {

class ZIE_EXPORT ZIEContrastViewController : public ZIEScalarTransformationViewControllerBase {
 public:
  ZIEContrastViewController(std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration,
                            std::shared_ptr<ZIEEditManager> editManager,
                            std::shared_ptr<ZIEImageRenderer> imageRenderer);
  std::string className() const override { return "ZIEContrastViewController"; }
};

}  // namespace tolvan
