#pragma once
// Draws a run array (KWRichTextElement) with the settings of a
// KWRichTextConfigItem: text in the settings' font and colours, links and
// phone numbers underlined and tappable (reported to the delegate),
// emoticons as images centred on the line, loaded by URL and retried every
// 120 s while they fail. `sizeForItem` measures a run array for a width
// without a view, the network or the image cache (table cells use it).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/URL.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/View.h"
#include "rx/Disposable.h"
#include "ui/screens/KWRichTextElement.h"

namespace tolvan {

struct KWRichTextConfigItem {
  double maxWidth = 0;  // insets included
  platform::ui::EdgeInsets edgeInsets;
  platform::ui::Color textColor = platform::ui::Color::black();
  platform::ui::Color urlColor = platform::ui::Color::systemBlue();
  platform::ui::Font textFont = platform::ui::Font("Helvetica Neue", 15);
  // Laid over the whole text.
  platform::ui::TextAttributes attributes;
};

class KWRichTextView;

class KWRichTextViewDelegate {
 public:
  virtual ~KWRichTextViewDelegate() = default;
  virtual void richTextViewDidTapURL(KWRichTextView& /*view*/, const platform::URL& /*url*/) {}
  virtual void richTextViewDidTapOnPhoneNumber(KWRichTextView& /*view*/, const std::string& /*phoneNumber*/) {
  }
};

class KWRichTextView : public platform::ui::View {
 public:
  using Elements = std::vector<std::shared_ptr<KWRichTextElement>>;
  static constexpr double kRetryInterval = 120;

  explicit KWRichTextView(const platform::ui::Rect& frame = {});
  ~KWRichTextView() override;
  std::string className() const override { return "KWRichTextView"; }

  void updateElementArray(Elements elements, KWRichTextConfigItem configItem);
  void redrawRichTextView();
  bool displayAsync() const { return displayAsync_; }
  // The stand-in draws synchronously; the flag is kept for callers.
  void setDisplayAsync(bool async) { displayAsync_ = async; }
  bool displayDefaultEmoticonSize() const { return displayDefaultEmoticonSize_; }
  void setDisplayDefaultEmoticonSize(bool v) { displayDefaultEmoticonSize_ = v; }
  void setDelegate(std::weak_ptr<KWRichTextViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void layoutSubviews() override;

  static platform::ui::Size sizeForItem(const Elements& elements, bool useDefaultEmoticonSize,
                                        const KWRichTextConfigItem& configItem);
  static platform::ui::AttributedString buildAttributedStringFromElements(
      const Elements& elements, bool useDefaultEmoticonSize, const platform::ui::Font& defaultFont,
      const platform::ui::TextAttributes& attributes);
  platform::ui::AttributedString buildAttributedStringFromElements(const Elements& elements);
  void emoticonPolling();
  // The label's link taps land here: the run at the range goes to the delegate.
  void linkTapped(platform::ui::TextRange range);

  const std::shared_ptr<platform::ui::Label>& container() const { return container_; }
  const Elements& elemArr() const { return elemArr_; }
  const KWRichTextConfigItem& configItem() const { return configItem_; }
  const std::vector<std::shared_ptr<KWRichTextElementEmoticon>>& retryEmoticons() const {
    return retryEmoticons_;
  }
  bool isPolling() const { return isPolling_; }

 private:
  struct Tappable {
    platform::ui::TextRange range;
    std::shared_ptr<KWRichTextElement> element;
  };
  void startLoad(const std::shared_ptr<KWRichTextElementEmoticon>& run, bool fromRetryPass);

  std::shared_ptr<platform::ui::Label> container_;
  Elements elemArr_;
  KWRichTextConfigItem configItem_;
  std::vector<std::shared_ptr<KWRichTextElementEmoticon>> retryEmoticons_;
  bool isPolling_ = false;
  std::weak_ptr<KWRichTextViewDelegate> delegate_;
  bool displayAsync_ = true;
  bool displayDefaultEmoticonSize_ = false;
  std::vector<Tappable> tappables_;
  std::vector<rx::Subscription> loads_;
  rx::Subscription pollTimer_;
};

}  // namespace tolvan
