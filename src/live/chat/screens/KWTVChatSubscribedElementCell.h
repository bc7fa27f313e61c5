#pragma once
// Draws a subscription notice: the box (5 pt in from the sides, 8 pt from
// top and bottom), its 3-pt bar in the fixed notice red, the runs 13 pt in
// and the icon on the box's right edge, centred.

#include <memory>

#include "hub/KWScreenContext.h"
#include "platform/ui/Forward.h"
#include "ui/elements/RZElementCell.h"
#include "ui/screens/KWRichTextView.h"

namespace tolvan {

class KWTVChatSubscribedElementCell : public RZElementCell {
 public:
  static constexpr double kMinHeightWithIcon = 57;
  static constexpr const char* kBarColor = "#fc4949";

  KWTVChatSubscribedElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWTVChatSubscribedElementCell"; }

  // The row's height for a table width: the text laid out at the width the
  // cell gives it, in the chat font of the theme of its screen's hub
  // (ui/KWScreenLooks.h), 16 pt above and below, at least 57 with the icon.
  static double heightForWidth(const KWScreenContext& context, const KWRichTextView::Elements& richText,
                               bool hideIcon, double width);
  // The text's width in a row of this width.
  static double textWidthForWidth(double width, bool hideIcon);

  // The runs, in the chat font of the theme of the row's screen.
  void setRichText(const KWRichTextView::Elements& richText, KWScreenContext context);
  void setHideIcon(bool hide);

  const std::shared_ptr<platform::ui::View>& container() const { return container_; }
  const std::shared_ptr<platform::ui::View>& leftBar() const { return leftBar_; }
  const std::shared_ptr<KWRichTextView>& richTextView() const { return richTextView_; }
  const std::shared_ptr<platform::ui::ImageView>& rightIcon() const { return rightIcon_; }

  void layoutSubviews() override;
  void configureTheme() override;

 private:
  static KWRichTextConfigItem configFor(const KWScreenContext& context, double maxWidth);
  void showText();

  std::shared_ptr<platform::ui::View> container_, leftBar_;
  std::shared_ptr<KWRichTextView> richTextView_;
  std::shared_ptr<platform::ui::ImageView> rightIcon_;
  KWRichTextView::Elements richText_;
  KWScreenContext context_;
  double maxWidth_ = 0;
};

}  // namespace tolvan
