#pragma once
// The forum bar of the Me tab: four buttons side by side, of equal width,
// filling the bar's height, showing the first four items given. Buttons
// beyond the last item keep what they showed before.

#include <array>
#include <memory>
#include <vector>

#include "platform/ui/View.h"
#include "profiles/screens/KWMeForumBarItem.h"

namespace tolvan {

class KWMeForumBarButton;

class KWMeForumBar : public platform::ui::View {
 public:
  static constexpr size_t kButtonCount = 4;

  KWMeForumBar();
  std::string className() const override { return "KWMeForumBar"; }

  void setItems(std::vector<KWMeForumBarItem> items);
  const std::vector<KWMeForumBarItem>& items() const { return items_; }
  const std::array<std::shared_ptr<KWMeForumBarButton>, kButtonCount>& buttons() const { return buttons_; }
  void layoutSubviews() override;

 private:
  std::array<std::shared_ptr<KWMeForumBarButton>, kButtonCount> buttons_;
  std::vector<KWMeForumBarItem> items_;
};

}  // namespace tolvan
