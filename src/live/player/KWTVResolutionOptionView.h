#pragma once
// The overlay's resolution button: the current resolution's text and a
// drop-down mark on a dark rounded plate; a tap runs the tap block. Its size
// follows its text (requiredSize). Hidden until the overlay shows it.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWTVResolutionOptionView : public platform::ui::View {
 public:
  KWTVResolutionOptionView();
  std::string className() const override { return "KWTVResolutionOptionView"; }
  void updateTitle(const std::string& title);
  std::string title() const;
  void setDidTapBlock(std::function<void()> block) { didTapBlock_ = std::move(block); }
  platform::ui::Size requiredSize() const;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::Label> resolutionLbl_;
  std::shared_ptr<platform::ui::ImageView> resolutionDropDownIcon_;
  std::function<void()> didTapBlock_;
  bool tapAdded_ = false;
};

}  // namespace tolvan
