#pragma once
// The radio under each picture of the theme choice pop-up: an unchecked box
// tinted with the contact area's select colour, or the checked box in its own
// colours; 10 points of room above and below the image.

#include <memory>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWRebrandRadio : public platform::ui::View {
 public:
  static constexpr double kVerticalInset = 10;

  explicit KWRebrandRadio(const platform::ui::Rect& frame = {});
  std::string className() const override { return "KWRebrandRadio"; }

  bool selected() const { return selected_; }
  void setSelected(bool selected);
  const std::shared_ptr<platform::ui::ImageView>& radio() const { return radio_; }

 private:
  std::shared_ptr<platform::ui::ImageView> radio_;
  bool selected_ = false;
};

}  // namespace tolvan
