#pragma once
// The chat input's text view: while a message cell shows its edit menu
// (willShowMenu with the cell), the responder chain continues at the cell and
// this view offers no edit actions, so the menu is the cell's while the input
// keeps the keyboard; willHideMenu restores both.

#include <memory>
#include <string_view>

#include "platform/ui/TextView.h"

namespace tolvan {

class KWOverrideNextResponderProtocol {
 public:
  virtual ~KWOverrideNextResponderProtocol() = default;
  virtual void willShowMenu(const std::shared_ptr<platform::ui::Responder>& responder) = 0;
  virtual void willHideMenu() = 0;
};

class KWInputTextView : public platform::ui::TextView, public KWOverrideNextResponderProtocol {
 public:
  using TextView::TextView;
  std::string className() const override { return "KWInputTextView"; }

  // Held weakly: a cell that goes away ends the override.
  void setOverrideNextResponder(const std::shared_ptr<platform::ui::Responder>& responder) {
    override_ = responder;
  }
  void willShowMenu(const std::shared_ptr<platform::ui::Responder>& responder) override {
    setOverrideNextResponder(responder);
  }
  void willHideMenu() override { override_.reset(); }

  platform::ui::Responder* nextResponder() const override;
  bool canPerformAction(std::string_view action) const override;

 private:
  std::weak_ptr<platform::ui::Responder> override_;
};

}  // namespace tolvan
