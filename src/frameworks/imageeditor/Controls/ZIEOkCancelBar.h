#pragma once
// The bottom bar of every tool screen: cancel on the left, done on the
// right, a one-point divider of the bar's own colour between them.

#include <memory>

#include "frameworks/imageeditor/ZIEExport.h"
#include "platform/ui/Button.h"

namespace tolvan {

class ZIEOkCancelBar;

class ZIE_EXPORT ZIEOkCancelBarDelegate {
 public:
  virtual ~ZIEOkCancelBarDelegate() = default;
  virtual void okCancelBarDidPressOkButton(ZIEOkCancelBar&) = 0;
  virtual void okCancelBarDidPressCancelButton(ZIEOkCancelBar&) = 0;
};

class ZIE_EXPORT ZIEOkCancelBar : public platform::ui::View {
 public:
  static std::shared_ptr<ZIEOkCancelBar> make(const platform::ui::Rect& frame);
  explicit ZIEOkCancelBar(const platform::ui::Rect& frame);
  std::string className() const override { return "ZIEOkCancelBar"; }

  void setDelegate(std::weak_ptr<ZIEOkCancelBarDelegate> d) { delegate_ = std::move(d); }
  const std::shared_ptr<platform::ui::Button>& doneButton() const { return done_; }
  const std::shared_ptr<platform::ui::Button>& cancelButton() const { return cancel_; }

  void didPressOkButton();
  void didPressCancelButton();

 private:
  void setupButtons();
  std::weak_ptr<ZIEOkCancelBarDelegate> delegate_;
  std::shared_ptr<platform::ui::Button> done_;
  std::shared_ptr<platform::ui::Button> cancel_;
};

}  // namespace tolvan
