#pragma once
// A multi-line text view that shows a hint while it is empty, and passes its
// delegate calls on to a second delegate (kw_delegate). The hint follows
// setText and the user's changes; attributed text set in code leaves it.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/TextView.h"

namespace tolvan {

class KWPlaceholderTextView : public platform::ui::TextView, public platform::ui::TextViewDelegate {
 public:
  // Built and made its own delegate.
  static std::shared_ptr<KWPlaceholderTextView> create(const platform::ui::Rect& frame,
                                                       const std::string& placeholderText);
  KWPlaceholderTextView(const platform::ui::Rect& frame, const std::string& placeholderText);
  std::string className() const override { return "KWPlaceholderTextView"; }

  platform::ui::Label& placeholder() const { return *placeholder_; }
  std::string placeholderText() const;
  void setPlaceholderText(const std::string& text);
  void setPlaceholderFont(const platform::ui::Font& font);
  void setPlaceholderTextColor(const platform::ui::Color& color);
  void setPlaceholderBackgroundColor(const platform::ui::Color& color);
  // The hint moves with the inset: top and left by the inset, right by its right.
  void setTextContainerInset(const platform::ui::EdgeInsets& insets);
  void setText(std::string_view text);
  bool keepZeroContentOffset() const { return keepZeroContentOffset_; }
  void setKeepZeroContentOffset(bool keep) { keepZeroContentOffset_ = keep; }
  void setKwDelegate(std::weak_ptr<platform::ui::TextViewDelegate> d) { kwDelegate_ = std::move(d); }

  void layoutSubviews() override;

  bool textViewShouldBeginEditing(platform::ui::TextView&) override;
  void textViewDidBeginEditing(platform::ui::TextView&) override;
  bool textViewShouldEndEditing(platform::ui::TextView&) override;
  void textViewDidEndEditing(platform::ui::TextView&) override;
  bool shouldChangeTextInRange(platform::ui::TextView&, platform::ui::TextRange range,
                               const std::string& replacement) override;
  void textViewDidChange(platform::ui::TextView&) override;
  void textViewDidChangeSelection(platform::ui::TextView&) override;

 protected:
  void contentOffsetDidChange() override;

 private:
  void updatePlaceholderVisibility();

  std::shared_ptr<platform::ui::Label> placeholder_;
  std::weak_ptr<platform::ui::TextViewDelegate> kwDelegate_;
  bool keepZeroContentOffset_ = false;
  platform::ui::EdgeInsets hintInsets_{7, 0, 0, 0};
};

}  // namespace tolvan
