#pragma once
// The chat input's growing text view in the edit-menu hand-over: a message
// cell that shows its menu while the input keeps the keyboard calls
// willShowMenu with itself, and the input's internal text view then hands its
// responder chain and menu actions to the cell until willHideMenu. The
// internal text view must be a KWInputTextView (makeGrowingTextView gives
// one); with any other it does nothing.

#include <memory>

#include "platform/ui/Forward.h"
#include "ui/views/KWInputTextView.h"

namespace tolvan {

class KWOverrideNextResponder : public KWOverrideNextResponderProtocol {
 public:
  // A growing text view that edits through a KWInputTextView.
  static std::shared_ptr<platform::ui::GrowingTextView> makeGrowingTextView();

  // Held weakly: the hand-over ends with the input.
  explicit KWOverrideNextResponder(std::weak_ptr<platform::ui::GrowingTextView> view)
      : view_(std::move(view)) {}

  void willShowMenu(const std::shared_ptr<platform::ui::Responder>& responder) override;
  void willHideMenu() override;

 private:
  KWInputTextView* inputTextView() const;

  std::weak_ptr<platform::ui::GrowingTextView> view_;
};

}  // namespace tolvan
