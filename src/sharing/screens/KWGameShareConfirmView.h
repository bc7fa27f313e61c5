#pragma once
// The content of the alert that confirms a game share in the chosen chat:
// the item's preview and a box for an optional comment, which the share
// sends after the item. A card or link shows a title over a divider, then
// the thumbnail (68 × 68) beside the detail; a picture shows only itself,
// scaled down to the width less 40 by 174 points (never up). A link without
// its preview shows its address and fetches the preview, which stays with
// the item (the chat engine then does not fetch it again); a failed fetch
// keeps the address and the loading picture. A link without an address
// shows nothing for it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWBorderedTextView;
class RZWebInfoExtractionItem;
struct KWGameShareItem;

class KWGameShareConfirmView : public platform::ui::View {
 public:
  static constexpr double kTitleHeight = 50;
  static constexpr double kThumbSide = 68;
  static constexpr double kTextBoxHeight = 40;
  static constexpr double kImageMaxHeight = 174;

  // Fetches a page's preview; the completion runs once on the main loop.
  using LinkPreview = std::function<void(const std::string& url,
                                         std::function<void(const std::shared_ptr<RZWebInfoExtractionItem>&,
                                                            const std::optional<platform::Error>&)>)>;

  static std::shared_ptr<KWGameShareConfirmView> create(const platform::ui::Rect& frame);
  explicit KWGameShareConfirmView(const platform::ui::Rect& frame);
  std::string className() const override { return "KWGameShareConfirmView"; }

  // Zero on every side (the alert's custom content insets).
  platform::ui::EdgeInsets contentInsets() const { return {}; }
  const std::shared_ptr<KWGameShareItem>& shareItem() const { return shareItem_; }
  void setShareItem(std::shared_ptr<KWGameShareItem> item);
  double desiredWidth() const { return desiredWidth_; }
  void setDesiredWidth(double width);
  void setDetailText(const std::string& text);
  std::string enteredText() const;
  void configureConstraints();
  // The preview service (the app's link-extraction service unless replaced);
  // set before the item.
  void setLinkPreview(LinkPreview preview) { linkPreview_ = std::move(preview); }

  const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<platform::ui::View>& titleDivider() const { return titleDivider_; }
  const std::shared_ptr<platform::ui::View>& detailView() const { return detailView_; }
  const std::shared_ptr<platform::ui::ImageView>& gameThumb() const { return gameThumb_; }
  const std::shared_ptr<platform::ui::Label>& detailLabel() const { return detailLabel_; }
  const std::shared_ptr<KWBorderedTextView>& textView() const { return textView_; }

 private:
  void showPreview(const RZWebInfoExtractionItem& info);
  void fillLink();

  std::shared_ptr<KWGameShareItem> shareItem_;
  LinkPreview linkPreview_;
  double desiredWidth_ = 0;
  std::shared_ptr<platform::ui::Label> titleLabel_;
  std::shared_ptr<platform::ui::View> titleDivider_;
  std::shared_ptr<platform::ui::View> detailView_;
  std::shared_ptr<platform::ui::ImageView> gameThumb_;
  std::shared_ptr<platform::ui::Label> detailLabel_;
  std::shared_ptr<KWBorderedTextView> textView_;
};

}  // namespace tolvan
