/*
 * Picks the saturation class for the generic slider screen by passing its class object to the base
 * constructor, which fetches the matching transformation; the slider, preview and commit behaviour
 * is all inherited.
 */
#include "frameworks/imageeditor/ViewControllers/ZIESaturationViewController.h"

#include "frameworks/imageeditor/Transformation/ZIEScalarAdjustments.h"

namespace tolvan {

ZIESaturationViewController::ZIESaturationViewController(
    std::shared_ptr<ZIEImageEditorConfigurationProtocol> configuration,
    std::shared_ptr<ZIEEditManager> editManager, std::shared_ptr<ZIEImageRenderer> imageRenderer)
    : ZIEScalarTransformationViewControllerBase(std::move(configuration), std::move(editManager),
                                                std::move(imageRenderer),
                                                ZIESaturationTransformation::classObject()) {}

}  // namespace tolvan
