/*
 * Supplies the message list with its text colours, bubble images and share pictures for one theme
 * type. The constructor stores colours and image names; each image getter then looks its name up
 * when called. Bubble images are requested with shared cap insets and share pictures without them.
 * kw_themeJSON covers the colours and leaves all image names out.
 */
#include "ui/theme/KWThemeChatMessage.h"

#include <nlohmann/json.hpp>

#include "ui/theme/KWThemeValues.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;

// Type 0 selects the dark values and anything else the light ones, in every line below that has
// two different values.
KWThemeChatMessage::KWThemeChatMessage(KWThemeType type) : KWThemeModule(type) {
  const bool light = type != 0;
  colorMessageTable_ = light ? hexColor(0xf6f7f8) : hexColor(0x17181a);
  colorGroupMemberName_ = light ? hexColor(0x8a9095) : hexColor(0x8b949e);
  // Outgoing text is white in both themes, and so are outgoing links further down; the outgoing
  // bubble must therefore stay dark enough for white in either theme.
  colorMessageTextOutgoing_ = light ? Color::whiteColor() : Color::whiteColor();
  colorMessageTextIncoming_ = light ? hexColor(0x28292f) : hexColor(0x8b949e);
  colorURLOutgoing_ = light ? Color::whiteColor() : Color::whiteColor();
  colorURLIncoming_ = light ? hexColor(0x0084ff) : hexColor(0x0084ff);
  imgLeftBubbleImageName_ = light ? "bck_chatPop_left_white_theme" : "bck_chatPop_left_dark_theme";
  // The mask name does not depend on the theme, nor does that of the right mask.
  imgLeftBubbleMaskImageName_ = light ? "bck_chatPop_mask_left" : "bck_chatPop_mask_left";
  // The left outline reuses the name of the left bubble itself, whereas the right side has a
  // separate outline image. Renaming the left bubble image means changing both fields.
  imgLeftBubbleOutlineImageName_ = light ? "bck_chatPop_left_white_theme" : "bck_chatPop_left_dark_theme";
  imgRightBubbleImageName_ = light ? "bck_chatPop_right_white_theme" : "bck_chatPop_right_dark_theme";
  imgRightBubbleMaskImageName_ = light ? "bck_chatPop_mask_right" : "bck_chatPop_mask_right";
  imgRightBubbleOutlineImageName_ =
      light ? "bck_chatPop_right_outline_white_theme" : "bck_chatPop_right_outline_dark_theme";
  colorSystemMessage_ = light ? hexColor(0x28292f) : hexColor(0x8b949e);
  colorSystemMessageBG_ = light ? Color::whiteColor() : hexColor(0x252627);
  colorSystemMessageBorder_ = light ? hexColor(0xe7e7e7) : hexColor(0x292a2b);
  imgShareLinkLoadingImageName_ =
      light ? "image_url_loading_replacement" : "image_url_loading_dark_replacement";
  imgShareTolvanDefaultImageName_ = light ? "game_default_icon" : "game_default_dark_icon";
  imgShareSuccessImageName_ = light ? "image_invite_sent_tick" : "image_invite_dark_sent_tick";
  // Differs per theme, 0xe7e7e7 in light and 0x252627 in dark, the latter equal to the dark system
  // message background.
  colorGameShareRightBubble_ = light ? hexColor(0xe7e7e7) : hexColor(0x252627);
}

// Cap insets mark the edges that keep their size when the image is stretched, so the bubble can
// grow with its text. The six bubble getters pass the same insets, so bubble, mask and outline
// stretch alike; give one of them other insets and the shapes no longer line up.
std::shared_ptr<Image> KWThemeChatMessage::imgLeftBubble() const {
  return themeImageNamed(imgLeftBubbleImageName_, kBubbleCapInsets);
}

std::shared_ptr<Image> KWThemeChatMessage::imgLeftBubbleMask() const {
  return themeImageNamed(imgLeftBubbleMaskImageName_, kBubbleCapInsets);
}

std::shared_ptr<Image> KWThemeChatMessage::imgLeftBubbleOutline() const {
  return themeImageNamed(imgLeftBubbleOutlineImageName_, kBubbleCapInsets);
}

std::shared_ptr<Image> KWThemeChatMessage::imgRightBubble() const {
  return themeImageNamed(imgRightBubbleImageName_, kBubbleCapInsets);
}

std::shared_ptr<Image> KWThemeChatMessage::imgRightBubbleMask() const {
  return themeImageNamed(imgRightBubbleMaskImageName_, kBubbleCapInsets);
}

std::shared_ptr<Image> KWThemeChatMessage::imgRightBubbleOutline() const {
  return themeImageNamed(imgRightBubbleOutlineImageName_, kBubbleCapInsets);
}

// This and the two share getters below pass no insets, as these pictures are not bubble shapes.
std::shared_ptr<Image> KWThemeChatMessage::imgShareLinkLoading() const {
  return themeImageNamed(imgShareLinkLoadingImageName_);
}

std::shared_ptr<Image> KWThemeChatMessage::imgShareTolvanDefault() const {
  return themeImageNamed(imgShareTolvanDefaultImageName_);
}

std::shared_ptr<Image> KWThemeChatMessage::imgShareSuccess() const {
  return themeImageNamed(imgShareSuccessImageName_);
}

// The keys are typed by hand to match the getters, so renaming a colour means changing its string
// here too.
nlohmann::json KWThemeChatMessage::kw_themeJSON() const {
  nlohmann::json json = nlohmann::json::object();
  exportColor(json, "colorMessageTable", colorMessageTable_);
  exportColor(json, "colorGroupMemberName", colorGroupMemberName_);
  exportColor(json, "colorMessageTextOutgoing", colorMessageTextOutgoing_);
  exportColor(json, "colorMessageTextIncoming", colorMessageTextIncoming_);
  exportColor(json, "colorURLOutgoing", colorURLOutgoing_);
  exportColor(json, "colorURLIncoming", colorURLIncoming_);
  exportColor(json, "colorSystemMessage", colorSystemMessage_);
  exportColor(json, "colorSystemMessageBG", colorSystemMessageBG_);
  exportColor(json, "colorSystemMessageBorder", colorSystemMessageBorder_);
  exportColor(json, "colorGameShareRightBubble", colorGameShareRightBubble_);
  return json;
}

}  // namespace tolvan
