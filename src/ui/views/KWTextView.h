#pragma once
// The editable field for longer text (comments, forum posts): a platform text
// view with an optional limit in UTF-8 bytes and one in UTF-16 units, fixed
// text the user can neither edit nor move (static runs), tags (binding runs)
// that are selected, replaced and deleted whole, a placeholder while empty,
// and the height it needs up to a maximum.
//
// Every change is checked before it happens; changes the platform makes
// without asking (the end of a composition, autocorrection) are checked
// afterwards against the text the view expects and undone whole when refused.
// A refused change is never shortened to fit, so a limit never cuts a
// character. Static text does not count against the limits. Tag edits and
// whole-text replacements go through the same static and limit checks.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/TextRange.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWLayoutManager;
class KWTextView;
class KWViewAttachment;

struct KWTextViewOpts {
  bool scrollEnabled = false;
  uint64_t maxLengthInBytes = 0;  // 0: no byte limit
  uint64_t maxLengthInChars = 0;  // UTF-16 units; 0: no limit
  // The attributes of typed text; their font and colour are also the field's.
  std::optional<platform::ui::TextAttributes> defaultAttributes{};
};

class KWTextViewDelegate {
 public:
  virtual ~KWTextViewDelegate() = default;
  virtual void textViewDidBeginEditing(KWTextView&) {}
  // The platform text changed (compositions included).
  virtual void textViewDidChangeContentWithPrediction(KWTextView&) {}
  // A change has been settled (checked, and undone when refused).
  virtual void textViewDidChangeText(KWTextView&) {}
  // The needed height differs from the view's height.
  virtual void textViewRequireFrameChange(KWTextView&) {}
};

class KWTextView : public platform::ui::View, public platform::ui::TextViewDelegate {
 public:
  static std::shared_ptr<KWTextView> create(KWTextViewOpts opts, double maxHeight);
  KWTextView(KWTextViewOpts opts, double maxHeight);  // for make_shared; use create()
  std::string className() const override { return "KWTextView"; }

  void setDelegate(std::weak_ptr<KWTextViewDelegate> d) { delegate_ = std::move(d); }
  const KWTextViewOpts& opts() const { return opts_; }
  void updateWithOpts(KWTextViewOpts opts) { opts_ = std::move(opts); }
  void updateRequiredWidth(double width) { width_ = width; }
  // (width, the needed height up to the maximum); scrolls only above the maximum.
  platform::ui::Size requiredSize();
  // Without reset the new text is checked like a user's change of the whole
  // text and nothing happens when it is refused.
  void setAttributedText(const platform::ui::AttributedString& text, platform::ui::TextRange selected,
                         bool reset);
  void setPlaceholderText(const platform::ui::AttributedString& text);

  // View attachments. Inserting replaces the selection by line feed,
  // attachment, line feed and puts the insertion point after them. Like any
  // edit it may not touch or move static text nor pass a limit: false, and
  // nothing changes, when it would.
  bool insertViewAttachment(const std::shared_ptr<KWViewAttachment>& attachment);
  // Shows the attachment's view once its character is in the text (text
  // built whole, e.g. stored content loaded back), without an edit.
  void addViewAttachment(const std::shared_ptr<KWViewAttachment>& attachment);
  // Takes the attachment's character out of the text when it is there.
  void removeViewAttachment(const std::shared_ptr<KWViewAttachment>& attachment);
  // Removes every attachment's view; their characters stay in the text.
  void clearAttachements();
  // The insertion point after the line feed that follows the attachment.
  void moveCursorToEndOfAttachment(const std::shared_ptr<KWViewAttachment>& attachment);
  // Appends `pad`, the attachment's character and `pad` again, all with the default attributes.
  void padAttributedText(platform::ui::AttributedString& text,
                         const std::shared_ptr<platform::ui::TextAttachment>& attachment,
                         std::string_view pad) const;
  const std::set<std::shared_ptr<KWViewAttachment>>& attachments() const { return attachments_; }
  const std::shared_ptr<KWLayoutManager>& layoutManager() const { return layoutManager_; }

  const platform::ui::AttributedString& attributedText() const;
  platform::ui::TextRange selectedRange() const;
  const platform::ui::AttributedString& predictedText() const { return predictedText_; }
  uint64_t effectiveByteLengthForText(const platform::ui::AttributedString& text) const;
  uint64_t effectiveCharLengthForText(const platform::ui::AttributedString& text) const;
  platform::ui::TextAttributes defaultAttributes() const {
    return opts_.defaultAttributes.value_or(platform::ui::TextAttributes{});
  }
  const std::shared_ptr<platform::ui::TextView>& uiTextView() const { return textView_; }
  const std::shared_ptr<platform::ui::Label>& placeholderLabel() const { return placeholder_; }

  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  bool isFirstResponder() const override;
  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void layoutSubviews() override;

  // The platform text view's delegate calls.
  void textViewDidBeginEditing(platform::ui::TextView&) override;
  bool shouldChangeTextInRange(platform::ui::TextView&, platform::ui::TextRange range,
                               const std::string& replacement) override;
  void textViewDidChange(platform::ui::TextView&) override;
  void textViewDidChangeSelection(platform::ui::TextView&) override;

 private:
  // The checks of a change of `previous`; a refused change puts `previous`
  // back; true lets the platform make the change.
  bool withinLimits(const platform::ui::AttributedString& next) const;
  void refuse(const platform::ui::AttributedString& previous, platform::ui::TextRange range);
  bool check(platform::ui::TextRange range, const platform::ui::AttributedString& replacement,
             const platform::ui::AttributedString& previous);
  bool shouldChangeWithRange(platform::ui::TextRange range,
                             const platform::ui::AttributedString& replacement);
  void replaceTextViewRange(platform::ui::TextRange range, const platform::ui::AttributedString& text);
  void apply(const platform::ui::AttributedString& text, std::optional<platform::ui::TextRange> selection);
  // A change of the view's own that is no edit of the user's: no checks, no
  // delegate calls, and the text it leaves is the expected one.
  void editStorage(const platform::ui::AttributedString& text, platform::ui::TextRange selection);

  uint32_t state_ = 0;
  std::weak_ptr<KWTextViewDelegate> delegate_;
  platform::ui::AttributedString placeholderText_;
  std::shared_ptr<platform::ui::Label> placeholder_;
  std::shared_ptr<platform::ui::TextView> textView_;
  KWTextViewOpts opts_;
  platform::ui::AttributedString predictedText_;
  double maxHeight_;
  double width_ = 0;
  platform::ui::TextRange previousSelectedRange_;
  std::shared_ptr<KWLayoutManager> layoutManager_;
  std::set<std::shared_ptr<KWViewAttachment>> attachments_;
};

}  // namespace tolvan
