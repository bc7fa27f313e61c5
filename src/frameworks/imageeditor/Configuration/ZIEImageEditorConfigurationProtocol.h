#pragma once
// How a host tailors the editor: its texts, the names of tools and filters,
// and which of them are offered. Callers ask every time they need an answer.

#include <optional>
#include <string>

#include "frameworks/imageeditor/Transformation/ZIEImageTransformation.h"

namespace tolvan {

class ZIE_EXPORT ZIEImageEditorConfigurationProtocol {
 public:
  virtual ~ZIEImageEditorConfigurationProtocol() = default;
  virtual std::string title() const = 0;
  virtual std::string nextButton() const = 0;
  // By a class or by a transformation object (its class); none when unnamed.
  virtual std::optional<std::string> nameForTransformation(ZIEClass cls) const = 0;
  std::optional<std::string> nameForTransformation(const ZIEImageTransformation* t) const {
    return nameForTransformation(t ? t->transformationClass() : nullptr);
  }
  virtual bool isTransformationEnabled(ZIEClass cls) const = 0;
};

}  // namespace tolvan
