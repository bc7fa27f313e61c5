/*
 * Measures and lays out the notice row from one set of insets. heightForWidth and layoutSubviews
 * both take the text width from textWidthForWidth, and measuring and drawing both take the font
 * from configFor, which keeps the text inside its row. The cell holds the runs, the context and
 * the last laid-out text width, so showText can run again when one of them or the theme changes.
 * Runs set before the first layout are shown at width 0, then again once layoutSubviews knows the
 * real width.
 */
#include "live/chat/screens/KWTVChatSubscribedElementCell.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Color;

namespace {

constexpr const char* kIconImage = "live_nav_img_subscribe";
constexpr double kBarWidth = 3;
// The box sits 5 pt in from the sides and 8 pt from top and bottom; the
// text 13 pt from the box's left (after the bar) and 8 pt from its right.
constexpr double kBoxInsetX = 5, kBoxInsetY = 8, kTextInsetY = 8;
constexpr double kTextLeft = 13, kTextRight = 8;

// Zero for a hidden icon or a missing image, so the text takes the room up to its right inset.
double iconWidth(bool hideIcon) {
  if (hideIcon) return 0;
  auto image = platform::ui::ImageAssets::shared().named(kIconImage);
  return image ? image->size().width : 0;
}

}  // namespace

KWTVChatSubscribedElementCell::KWTVChatSubscribedElementCell(platform::ui::TableViewCellStyle style,
                                                             const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier),
      container_(std::make_shared<platform::ui::View>()),
      leftBar_(std::make_shared<platform::ui::View>()),
      richTextView_(std::make_shared<KWRichTextView>()),
      rightIcon_(
          std::make_shared<platform::ui::ImageView>(platform::ui::ImageAssets::shared().named(kIconImage))) {
  container_->layer()->setCornerRadius(1.5);
  container_->layer()->setBorderWidth(KWTheme::pixel());
  // Cuts the square bar off at the box's rounded corners.
  container_->setClipsToBounds(true);
  // The notice red is the same in every theme.
  leftBar_->setBackgroundColor(Color::rgba(0xfc / 255.0, 0x49 / 255.0, 0x49 / 255.0));
  richTextView_->setDisplayAsync(false);
  richTextView_->setDisplayDefaultEmoticonSize(true);
  richTextView_->setBackgroundColor(Color::clear());
  rightIcon_->setAccessibilityIdentifier("KWTVChatSubscribedElementCell.icon");
  container_->addSubview(leftBar_);
  container_->addSubview(richTextView_);
  container_->addSubview(rightIcon_);
  contentView().addSubview(container_);
  setBackgroundColor(Color::clear());
  contentView().setBackgroundColor(Color::clear());
  // No runs are set yet, so this colours the box and shows no text.
  configureTheme();
}

KWRichTextConfigItem KWTVChatSubscribedElementCell::configFor(const KWScreenContext& context,
                                                              double maxWidth) {
  KWRichTextConfigItem config;
  config.maxWidth = maxWidth;
  const auto& app = *kwThemesOf(context)->app();
  config.textFont = app.live()->chatTextFont();
  config.textColor = app.common()->primaryTextColor();
  return config;
}

// A 375 pt row without the icon has a box of 375 - 10 = 365, and 13 and 8 off that leave 344. A
// row 20 pt wide would give -11, which is clamped to 0.
double KWTVChatSubscribedElementCell::textWidthForWidth(double width, bool hideIcon) {
  const double boxWidth = width - 2 * kBoxInsetX;
  return std::max(0.0, boxWidth - kTextLeft - kTextRight - iconWidth(hideIcon));
}

double KWTVChatSubscribedElementCell::heightForWidth(const KWScreenContext& context,
                                                     const KWRichTextView::Elements& richText, bool hideIcon,
                                                     double width) {
  // Measured at the width the layout gives the text, so the row fits what it draws.
  const double textWidth = textWidthForWidth(width, hideIcon);
  const double textHeight = KWRichTextView::sizeForItem(richText, true, configFor(context, textWidth)).height;
  // Text 20 pt high gives 20 + 16 + 16 = 52, which the icon raises to 57; text 30 pt high gives 62
  // and the minimum has no effect.
  double height = textHeight + 2 * kBoxInsetY + 2 * kTextInsetY;
  if (!hideIcon) height = std::max(height, kMinHeightWithIcon);
  return height;
}

void KWTVChatSubscribedElementCell::setRichText(const KWRichTextView::Elements& richText,
                                                KWScreenContext context) {
  context_ = std::move(context);
  // The context is already stored, so a later showText uses it even when equal runs return here.
  // Empty runs do not return early and still reach the view.
  if (richText == richText_ && !richText_.empty()) return;
  richText_ = richText;
  showText();
}

void KWTVChatSubscribedElementCell::setHideIcon(bool hide) {
  // Hiding the icon widens the text, so a layout must follow; layoutSubviews reads the flag back
  // from the view.
  rightIcon_->setHidden(hide);
  setNeedsLayout();
}

void KWTVChatSubscribedElementCell::showText() {
  // Drawn in the font its row was measured with.
  richTextView_->updateElementArray(richText_, configFor(context_, maxWidth_));
}

void KWTVChatSubscribedElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  container_->setFrame({kBoxInsetX, kBoxInsetY, std::max(0.0, b.width() - 2 * kBoxInsetX),
                        std::max(0.0, b.height() - 2 * kBoxInsetY)});
  const double cw = container_->bounds().width(), ch = container_->bounds().height();
  const auto icon = rightIcon_->image() ? rightIcon_->image()->size() : platform::ui::Size{};
  rightIcon_->setFrame({cw - icon.width, ch / 2 - icon.height / 2, icon.width, icon.height});
  leftBar_->setFrame({0, 0, kBarWidth, ch});
  const double textWidth = textWidthForWidth(b.width(), rightIcon_->isHidden());
  // Shows the runs again only when their width changed. maxWidth_ is stored first because showText
  // reads it.
  if (textWidth != maxWidth_ && !richText_.empty()) {
    maxWidth_ = textWidth;
    showText();
  }
  richTextView_->setFrame({kTextLeft, kTextInsetY, textWidth, std::max(0.0, ch - 2 * kTextInsetY)});
}

void KWTVChatSubscribedElementCell::configureTheme() {
  RZElementCell::configureTheme();
  const auto& app = *kwThemesOf(this)->app();
  container_->layer()->setBorderColor(app.common()->cellSeparatorColor());
  container_->setBackgroundColor(app.live()->subscribeBGColor());
  // Font and colour are read when the config is built, so runs already shown must be passed again
  // to take on the new theme.
  if (!richText_.empty()) showText();
}

}  // namespace tolvan
