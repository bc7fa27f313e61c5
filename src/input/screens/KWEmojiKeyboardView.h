#pragma once
// The emoji panel in place of the system keyboard: a sideways-scrolling
// grid of emoticons from the emoticon manager, the chat list (type 1) or the
// live-chat list of the region (type 0). It follows the manager's list
// updates for as long as it lives and hands a tapped emoticon to its
// delegate.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "rx/Disposable.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWCollElementDatasource;
class KWEmojiKeyboardView;
class KWEmoticonManager;
class KWKeyboardEmojiElement;
class KWRichTextElementEmoticon;

class KWEmojiKeyboardViewDelegate {
 public:
  virtual ~KWEmojiKeyboardViewDelegate() = default;
  virtual void emojiKeyboardViewDidTapEmoticon(KWEmojiKeyboardView&,
                                               const std::shared_ptr<KWRichTextElementEmoticon>&) {}
};

class KWEmojiKeyboardView : public platform::ui::View, public KWThemeable {
 public:
  enum EmojiType : uint32_t { LiveChat = 0, Chat = 1 };

  static std::shared_ptr<KWEmojiKeyboardView> create(const platform::ui::Rect& frame, uint32_t emojiType,
                                                     std::weak_ptr<KWEmojiKeyboardViewDelegate> delegate,
                                                     std::shared_ptr<KWEmoticonManager> manager);
  KWEmojiKeyboardView(const platform::ui::Rect& frame, uint32_t emojiType,
                      std::weak_ptr<KWEmojiKeyboardViewDelegate> delegate,
                      std::shared_ptr<KWEmoticonManager> manager);
  ~KWEmojiKeyboardView() override;
  std::string className() const override { return "KWEmojiKeyboardView"; }

  void setDelegate(std::weak_ptr<KWEmojiKeyboardViewDelegate> d) { delegate_ = std::move(d); }
  uint32_t emojiType() const { return emojiType_; }
  const std::vector<std::shared_ptr<KWRichTextElementEmoticon>>& emoticons() const { return emoticons_; }
  platform::ui::CollectionView& collectionView() const { return *collectionView_; }

  void buildEmoticonDatasource();
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  void setup();

  std::weak_ptr<KWEmojiKeyboardViewDelegate> delegate_;
  uint32_t emojiType_;
  std::shared_ptr<KWEmoticonManager> manager_;
  std::vector<std::shared_ptr<KWRichTextElementEmoticon>> emoticons_;
  std::vector<std::shared_ptr<KWKeyboardEmojiElement>> emoticonElemArr_;
  std::shared_ptr<platform::ui::CollectionView> collectionView_;
  std::shared_ptr<KWCollElementDatasource> datasource_;
  std::shared_ptr<platform::ui::View> topBorder_;
  rx::Subscription updates_;
};

}  // namespace tolvan
