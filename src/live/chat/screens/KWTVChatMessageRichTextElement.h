#pragma once
// One line of the live chat list: the runs the message parser made, maybe a
// sticker after them (subscription notices are KWTVChatSubscribedElement). The height is
// measured once, at the first request, and kept: rows measured before a
// rotation keep their height. It is measured and drawn in the theme its
// datasource gives it (its screen's hub's).

#include <functional>
#include <memory>
#include <optional>

#include "hub/KWScreenContext.h"
#include "live/chat/KWTVChatMessageAdaptor.h"
#include "rx/Signal.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWTVChatMessageRichTextElement : public RZElement, public RZElementDynamicHeight {
 public:
  static constexpr double kStickerSide = 50;
  static constexpr double kStickerGap = 13;
  static constexpr double kStickerRowHeight = 52;
  // Finds a sticker's picture when the line only knows its id.
  using StickerLookup = std::function<rx::Signal<KWTVStickerInfo>(uint64_t stickerID)>;

  KWTVChatMessageRichTextElement(std::shared_ptr<const KWTVChatRowContent> content, StickerLookup lookup,
                                 KWScreenContext context);
  std::string className() const override { return "KWTVChatMessageRichTextElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double width) override;

  const KWTVChatRowContent& content() const { return *content_; }
  // The plain text of the runs (what the row reads as).
  std::string text() const;
  static std::string textOf(const KWRichTextView::Elements& elements);
  static KWRichTextConfigItem configItem(const KWScreenContext& context, double maxWidth);

 protected:
  std::shared_ptr<RZElement> newInstance() const override;

 private:
  std::shared_ptr<const KWTVChatRowContent> content_;
  StickerLookup lookup_;
  KWScreenContext context_;
  std::optional<platform::ui::Size> measured_;
};

}  // namespace tolvan
