#pragma once
// One pill of the resolution picker: the resolution's text in a black pill
// with a white border, red (#e72f2f) when it is the chosen stream.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWTVStreamResolutionView : public platform::ui::View {
 public:
  static constexpr double requiredHeight = 30;
  KWTVStreamResolutionView();
  std::string className() const override { return "KWTVStreamResolutionView"; }
  void setText(const std::string& text);
  std::string text() const;
  double requiredWidth() const;
  bool isSelected() const { return isSelected_; }
  void setIsSelected(bool selected);
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::Label> resolutionLbl_;
  bool isSelected_ = false;
};

}  // namespace tolvan
