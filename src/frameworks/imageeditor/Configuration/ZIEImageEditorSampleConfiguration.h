#pragma once
// The stock configuration: English texts, every tool and every filter.
// Lookups go by exact class name; a host subclasses it to translate.

#include "frameworks/imageeditor/Configuration/ZIEImageEditorConfigurationProtocol.h"

namespace tolvan {

class ZIE_EXPORT ZIEImageEditorSampleConfiguration : public ZIEImageEditorConfigurationProtocol {
 public:
  std::string title() const override;
  std::string nextButton() const override;
  std::optional<std::string> nameForTransformation(ZIEClass cls) const override;
  using ZIEImageEditorConfigurationProtocol::nameForTransformation;
  bool isTransformationEnabled(ZIEClass cls) const override;
};

}  // namespace tolvan
