#pragma once
// The crop-to-size screen's bottom bar: cancel and OK, two equal halves,
// white titles on black. A tap travels up the responder chain from the
// button to the nearest responder that takes footer taps (the screen that
// holds the footer), whatever the footer's delegate is.

#include <memory>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWImageEditFooterViewProtocol {
 public:
  virtual ~KWImageEditFooterViewProtocol() = default;
  virtual void didTapCancelBtn(platform::ui::Button& button) = 0;
  virtual void didTapConfirmBtn(platform::ui::Button& button) = 0;
};

class KWImageEditFooterView : public platform::ui::View {
 public:
  static constexpr const char* kCancelButtonID = "KWImageEditFooter.cancel";
  static constexpr const char* kConfirmButtonID = "KWImageEditFooter.ok";

  static std::shared_ptr<KWImageEditFooterView> create(const platform::ui::Rect& frame);
  explicit KWImageEditFooterView(const platform::ui::Rect& frame);  // for make_shared; use create()
  std::string className() const override { return "KWImageEditFooterView"; }

  void setDelegate(std::weak_ptr<KWImageEditFooterViewProtocol> d) { delegate_ = std::move(d); }
  const std::weak_ptr<KWImageEditFooterViewProtocol>& delegate() const { return delegate_; }
  const std::shared_ptr<platform::ui::Button>& cancelBtn() const { return cancelBtn_; }
  const std::shared_ptr<platform::ui::Button>& confirmBtn() const { return confirmBtn_; }
  void layoutSubviews() override;

 private:
  void setUp();
  // The nearest responder above the button that takes footer taps.
  static KWImageEditFooterViewProtocol* footerTarget(const platform::ui::Button& button);

  std::weak_ptr<KWImageEditFooterViewProtocol> delegate_;
  std::shared_ptr<platform::ui::Button> cancelBtn_;
  std::shared_ptr<platform::ui::Button> confirmBtn_;
};

}  // namespace tolvan
