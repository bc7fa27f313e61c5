/*
 * Declares a slider screen that adds just a constructor and a class name to its base. The choice
 * of transformation is made in the constructor, so callers pass no class themselves.
 */
#pragma once
// The saturation screen: a slider screen over ZIESaturationTransformation.

#include "frameworks/imageeditor/ViewControllers/ZIEScalarTransformationViewControllerBase.h"

namespace tolvan {

class ZIE_EXPORT ZIESaturationViewController : public ZIEScalarTransformationViewControllerBase {
 public:
  ZIESaturationViewController(std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration,
                              std::shared_ptr<ZIEEditManager> editManager,
                              std::shared_ptr<ZIEImageRenderer> imageRenderer);
  std::string className() const override { return "ZIESaturationViewController"; }
};

}  // namespace tolvan
