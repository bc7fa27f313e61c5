#pragma once
// A read-only text view: plain or attributed text in a font and colour, a
// line limit (default 1, 0 for none), a line break mode (default truncate at
// the tail), alignment, and tappable link ranges. Text is centred vertically
// in the bounds, as on the phone. Sizes come from TextLayout and so from the
// current TextMeasurer.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"

namespace platform::ui {

class TapGestureRecognizer;

class Label : public View {
 public:
  struct Link {
    std::string url;
    TextRange range;
  };
  using LinkHandler = std::function<void(Label&, const Link&)>;

  Label();
  explicit Label(const Rect& frame);
  ~Label() override;
  std::string className() const override { return "Label"; }

  // Plain text in the label's font, colour and alignment.
  std::string text() const;
  void setText(std::string_view text);
  // Attributes missing from the text take the label's font, colour and
  // alignment. nullopt clears the text.
  const std::optional<AttributedString>& attributedText() const { return attributed_; }
  void setAttributedText(std::optional<AttributedString> text);

  // Setting these also applies them over the whole attributed text.
  const Font& font() const { return font_; }
  void setFont(const Font& font);
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& color);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment);

  LineBreakMode lineBreakMode() const { return lineBreakMode_; }
  void setLineBreakMode(LineBreakMode mode);
  uint32_t numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(uint32_t lines);
  // The width at which a multi-line label wraps for its intrinsic size; 0 for none.
  double preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
  void setPreferredMaxLayoutWidth(double width);
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);

  // The text's size for a width (size.width ≤ 0: unbounded), within the
  // line limit, rounded up to whole points; zero for no text.
  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override;
  // Where the text of up to `lines` lines (0: no limit) goes in `bounds`:
  // at the bounds' origin, as wide and high as the text, at most the bounds.
  Rect textRectForBounds(const Rect& bounds, uint32_t lines) const;

  // Links: the ranges carrying a link attribute, plus those added here.
  void addLink(TextRange range, std::string url);
  void removeAllLinks() { extraLinks_.clear(); }
  std::vector<Link> links() const;
  // The link drawn at `point` (in the label's coordinates).
  std::optional<Link> linkAt(Point point) const;
  // Taps on links call the handler; taps elsewhere go on to the views below.
  void setLinkTapHandler(LinkHandler handler);

  std::string textForLookup() const override;
  void drawContent(DrawContext& ctx) const override;
  bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;

  // The layout used for drawing in the current bounds (internal; tests).
  const TextLayout& currentLayout() const;
  // Where currentLayout's top left lies in the bounds (vertically centred).
  Point textOrigin() const;

 protected:
  // Draws this label's text as a label of `frame` would: lines wrap, align
  // and centre there (for labels that inset or pad their text).
  void drawTextIn(DrawContext& ctx, Rect frame) const;

 private:
  const AttributedString& effectiveText() const;
  const TextLayout& layoutFor(double width, uint32_t lines) const;
  void textChanged();

  std::optional<AttributedString> attributed_;
  Font font_ = Font::systemFont(17);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Natural;
  LineBreakMode lineBreakMode_ = LineBreakMode::TruncateTail;
  uint32_t numberOfLines_ = 1;
  double preferredMaxLayoutWidth_ = 0;
  bool enabled_ = true;
  std::vector<Link> extraLinks_;
  LinkHandler linkHandler_;
  std::shared_ptr<TapGestureRecognizer> linkTap_;

  // The last few layouts by (width, lines): measuring and drawing ask for the
  // same ones again and again during a layout pass.
  struct CachedLayout {
    double width;
    uint32_t lines;
    std::shared_ptr<const TextLayout> layout;
  };
  mutable std::vector<CachedLayout> cache_;
  mutable std::optional<AttributedString> effective_;
  mutable bool leftAligned_ = true;
};

}  // namespace platform::ui
