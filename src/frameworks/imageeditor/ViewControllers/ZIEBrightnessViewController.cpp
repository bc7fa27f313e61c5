/*
 * Binds the shared slider screen to one adjustment: the constructor moves its three arguments on
 * to the scalar base and adds the class object of ZIEBrightnessTransformation, which tells the
 * base what to edit.
 */
#include "frameworks/imageeditor/ViewControllers/ZIEBrightnessViewController.h"

#include "frameworks/imageeditor/Transformation/ZIEScalarAdjustments.h"

namespace tolvan {

ZIEBrightnessViewController::ZIEBrightnessViewController(
    std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration,
    std::shared_ptr<ZIEEditManager> editManager, std::shared_ptr<ZIEImageRenderer> imageRenderer)
    : ZIEScalarTransformationViewControllerBase(std::move(configuration), std::move(editManager),
                                                std::move(imageRenderer),
                                                ZIEBrightnessTransformation::classObject()) {}

}  // namespace tolvan
