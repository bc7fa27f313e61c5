#pragma once
// A one-line rich-text label with 3 pt on either side of its text (the gift
// labels of live streams).

#include <string>

#include "platform/ui/RichLabel.h"

namespace tolvan {

class KWInsetRichLabel : public platform::ui::RichLabel {
 public:
  explicit KWInsetRichLabel(const platform::ui::Rect& frame = {});
  std::string className() const override { return "KWInsetRichLabel"; }
};

}  // namespace tolvan
