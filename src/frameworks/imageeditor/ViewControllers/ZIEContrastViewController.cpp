/*
 * Selects contrast as the value edited by the shared slider screen: the constructor hands
 * ZIEContrastTransformation's class object to the scalar base, together with the configuration,
 * edit manager and renderer it was given.
 */
#include "frameworks/imageeditor/ViewControllers/ZIEContrastViewController.h"

#include "frameworks/imageeditor/Transformation/ZIEScalarAdjustments.h"

namespace tolvan {

ZIEContrastViewController::ZIEContrastViewController(
    std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration,
    std::shared_ptr<ZIEEditManager> editManager, std::shared_ptr<ZIEImageRenderer> imageRenderer)
    : ZIEScalarTransformationViewControllerBase(std::move(configuration), std::move(editManager),
                                                std::move(imageRenderer),
                                                ZIEContrastTransformation::classObject()) {}

}  // namespace tolvan
