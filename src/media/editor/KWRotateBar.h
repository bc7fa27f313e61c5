#pragma once
// The rotate tool's row of four icon buttons, each a quarter of the bar:
// 0 turn left, 1 turn right, 2 mirror top to bottom, 3 mirror left to
// right. A tap sends the button's value on didSelectRotation; the bar
// knows nothing of pictures.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "rx/Subject.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWRotateBar : public platform::ui::View, public KWThemeable {
 public:
  static constexpr int kButtonCount = 4;

  static std::shared_ptr<KWRotateBar> create(const platform::ui::Rect& frame = {});
  explicit KWRotateBar(const platform::ui::Rect& frame);  // for make_shared; use create()
  ~KWRotateBar() override;
  std::string className() const override { return "KWRotateBar"; }

  // The template icon of a value; null outside 0 … 3.
  static std::shared_ptr<platform::ui::Image> iconForRotation(int value);
  const std::vector<std::shared_ptr<platform::ui::Button>>& buttons() const { return buttons_; }
  // Each tapped button's value; completes when the bar goes.
  rx::Signal<int32_t> didSelectRotation() const { return didSelectRotation_.signal(); }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  void setUp();

  std::vector<std::shared_ptr<platform::ui::Button>> buttons_;
  rx::Subject<int32_t> didSelectRotation_;
};

}  // namespace tolvan
