#pragma once
// A game's icon from a URL: a light-blue placeholder until the picture
// arrives (a picture for an older URL is dropped), corners rounded to a
// tenth of the width.

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"

namespace tolvan {

class KWGameIconView : public platform::ui::ImageView {
 public:
  static constexpr const char* kPlaceholderHex = "#cddff2";

  explicit KWGameIconView(const platform::ui::Rect& frame = {});
  std::string className() const override { return "KWGameIconView"; }

  const std::string& iconURL() const { return iconURL_; }
  void setIconURL(std::string url);
  void layoutSubviews() override;

 private:
  std::string iconURL_;
};

}  // namespace tolvan
