#pragma once
// The day header of the schedule list: a red bar with the day's date in
// white, 10 points in from both sides.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWZeltScheduleDateHeader : public platform::ui::View {
 public:
  static std::shared_ptr<KWZeltScheduleDateHeader> initWithTitle(const std::string& title);
  KWZeltScheduleDateHeader();
  std::string className() const override { return "KWZeltScheduleDateHeader"; }
  platform::ui::Label& titleLabel() const { return *label_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::Label> label_;
};

}  // namespace tolvan
