#pragma once
// The editor's configuration: the names of every tool and filter from the
// phrase table, by the transformation's exact class name. Everything else
// (title, which tools are offered) is the framework's sample configuration.

#include "frameworks/imageeditor/Configuration/ZIEImageEditorSampleConfiguration.h"

namespace tolvan {

class KWImageEditorConfiguration : public ZIEImageEditorSampleConfiguration {
 public:
  // The localized name; none for a class outside the table (normalize, say).
  std::optional<std::string> nameForTransformation(ZIEClass cls) const override;
  using ZIEImageEditorSampleConfiguration::nameForTransformation;
};

}  // namespace tolvan
