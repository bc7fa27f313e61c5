/*
 * Declares the bar and the delegate that hears its presses. Create the bar with make, which adds
 * the buttons, then hand it a delegate; the bar holds that weakly, so something else must keep it
 * alive.
 */
#pragma once
// The rotate screen's four buttons: turn left, turn right, flip vertically,
// flip horizontally, each a quarter of the bar.

#include <memory>
#include <vector>

#include "frameworks/imageeditor/ZIEExport.h"
#include "platform/ui/Button.h"

namespace tolvan {

class ZIERotateButtonsBar;

class ZIE_EXPORT ZIERotateButtonsBarDelegate {
 public:
  virtual ~ZIERotateButtonsBarDelegate() = default;
  // Sent by the second button, ic_rotate_right; the first, ic_rotate_left, sends the CCW call.
  virtual void rotateButtonsBarDidPressRotateCW(ZIERotateButtonsBar&) = 0;
  virtual void rotateButtonsBarDidPressRotateCCW(ZIERotateButtonsBar&) = 0;
  virtual void rotateButtonsBarDidPressFlipVertical(ZIERotateButtonsBar&) = 0;
  virtual void rotateButtonsBarDidPressFlipHorizontal(ZIERotateButtonsBar&) = 0;
};

class ZIE_EXPORT ZIERotateButtonsBar : public platform::ui::View {
 public:
  static std::shared_ptr<ZIERotateButtonsBar> make(const platform::ui::Rect& frame);
  // Leaves buttons_ empty; make goes on to fill it.
  explicit ZIERotateButtonsBar(const platform::ui::Rect& frame);
  std::string className() const override { return "ZIERotateButtonsBar"; }

  void setDelegate(std::weak_ptr<ZIERotateButtonsBarDelegate> d) { delegate_ = std::move(d); }
  const std::shared_ptr<platform::ui::View>& contents() const { return contents_; }
  // In screen order from the left: CCW, CW, vertical flip, horizontal flip.
  const std::vector<std::shared_ptr<platform::ui::Button>>& buttons() const { return buttons_; }

 private:
  void setupContents();
  std::weak_ptr<ZIERotateButtonsBarDelegate> delegate_;
  std::shared_ptr<platform::ui::View> contents_;
  std::vector<std::shared_ptr<platform::ui::Button>> buttons_;
};

}  // namespace tolvan
