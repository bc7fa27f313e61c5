#pragma once
// ZIEImageEditor: the image editor framework. The edit model with its
// undoable stack of transformations, the render pipeline, the adjustments,
// crop and rotate, the lookup-table filters, the blurs and the editor
// configuration.

#include "frameworks/imageeditor/Manager/ZIEEditManager.h"
#include "frameworks/imageeditor/Manager/ZIEImageRenderer.h"
#include "frameworks/imageeditor/Manager/ZIERenderFormula.h"
#include "frameworks/imageeditor/Manager/ZIEUndoManager.h"
#include "frameworks/imageeditor/Transformation/ZIEBeautifulBlurTransformation.h"
#include "frameworks/imageeditor/Transformation/ZIEBlurTransformation.h"
#include "frameworks/imageeditor/Transformation/ZIECropTransformation.h"
#include "frameworks/imageeditor/Transformation/ZIEFilterBase.h"
#include "frameworks/imageeditor/Transformation/ZIEImageMetadata.h"
#include "frameworks/imageeditor/Transformation/ZIEImageTransformation.h"
#include "frameworks/imageeditor/Transformation/ZIENamedFilters.h"
#include "frameworks/imageeditor/Transformation/ZIERotateTransformation.h"
#include "frameworks/imageeditor/Transformation/ZIEScalarAdjustments.h"
#include "frameworks/imageeditor/UI Spec/ZIEImageEditorConfigurationProtocol.h"
#include "frameworks/imageeditor/UI Spec/ZIEImageEditorSampleConfiguration.h"
#include "frameworks/imageeditor/Utility/ZIELookupTableData.h"
#include "frameworks/imageeditor/Utility/ZIEUtilities.h"
