/*
 * Declares a thin subclass that supplies a constructor and a class name; the rest is inherited
 * from ZIEScalarTransformationViewControllerBase, so a change made there reaches this screen too.
 */
#pragma once
// The brightness screen: a slider screen over ZIEBrightnessTransformation.

#include "frameworks/imageeditor/ViewControllers/ZIEScalarTransformationViewControllerBase.h"

namespace tolvan {

class ZIE_EXPORT ZIEBrightnessViewController : public ZIEScalarTransformationViewControllerBase {
 public:
  ZIEBrightnessViewController(std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration,
                              std::shared_ptr<ZIEEditManager> editManager,
                              std::shared_ptr<ZIEImageRenderer> imageRenderer);
  std::string className() const override { return "ZIEBrightnessViewController"; }
};

}  // namespace tolvan
