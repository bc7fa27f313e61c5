#pragma once
// The chat input's text view. It measures itself at the width its owner
// gives (scrolling once the text is taller than its maximum); with a toolbar
// delegate, copy, cut and paste go through the toolbar's rich forms (the
// app's own pasteboard types) instead of the platform's. While a message
// cell shows its edit menu (willShowMenu with the cell), the responder chain
// continues at the cell and this view offers no edit actions, so the menu is
// the cell's while the input keeps the keyboard; willHideMenu restores both.

#include <memory>
#include <string_view>

#include "platform/ui/TextView.h"

namespace tolvan {

class KWInputTextView;

class KWOverrideNextResponderProtocol {
 public:
  virtual ~KWOverrideNextResponderProtocol() = default;
  virtual void willShowMenu(const std::shared_ptr<platform::ui::Responder>& responder) = 0;
  virtual void willHideMenu() = 0;
};

// The owner's side (the input toolbar): the text-view calls plus the rich
// edit actions.
class KWInputTextViewDelegate : public platform::ui::TextViewDelegate {
 public:
  virtual void inputTextViewRequireFrameChange(KWInputTextView&) {}
  virtual void inputTextViewDidCopyCutSelection(KWInputTextView&) {}
  virtual void inputTextViewDidPaste(KWInputTextView&) {}
  // Whether the pasteboard holds something of the owner's own to paste.
  virtual bool inputTextViewCanPaste(const KWInputTextView&) const { return false; }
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
  bool canPasteFromPasteboard() const override;

  // The owner; also the text view's delegate.
  void setToolBarDelegate(std::weak_ptr<KWInputTextViewDelegate> d);
  std::shared_ptr<KWInputTextViewDelegate> toolBarDelegate() const { return toolBarDelegate_.lock(); }
  double maxHeight() const { return maxHeight_; }
  void setMaxHeight(double h) { maxHeight_ = h; }
  double width() const { return width_; }
  void setWidth(double w) { width_ = w; }
  // The stored width and the text's height at it, at most maxHeight;
  // scrolling is on exactly when the text is taller.
  platform::ui::Size requiredSize();
  // Tells the owner when requiredSize's height differs from the view's.
  void checkRequiredHeight();

  // With an owner: copy and cut go through copySelectionToPasteboard, paste
  // through the owner, each followed by the change handling.
  void copy() override;
  void cut() override;
  void paste() override;
  void copySelectionToPasteboard();
  // The platform's own paste.
  void systemPaste() { TextView::paste(); }

 private:
  std::weak_ptr<platform::ui::Responder> override_;
  std::weak_ptr<KWInputTextViewDelegate> toolBarDelegate_;
  double maxHeight_ = 0;
  double width_ = 0;
};

}  // namespace tolvan
