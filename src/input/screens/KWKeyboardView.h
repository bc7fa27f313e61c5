#pragma once
// The live channel chat's emoji and sticker panel: the emoji keyboard (the
// live-chat list) above a tab bar with an emoji tab and a sticker tab; the
// sticker tab shows the channel's sticker keyboard in the same place, made
// the first time it is opened (so no sticker list loads before). Taps on
// either keyboard go to the delegate with this view first.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/screens/KWEmojiKeyboardView.h"
#include "input/screens/KWStickerKeyboardView.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "rx/Disposable.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWEmoticonManager;
class KWKeyboardView;

class KWKeyboardViewDelegate {
 public:
  virtual ~KWKeyboardViewDelegate() = default;
  virtual void kwKeyboardViewDidTapEmoticon(KWKeyboardView&,
                                            const std::shared_ptr<KWRichTextElementEmoticon>&) {}
  virtual void kwKeyboardViewDidTapSticker(KWKeyboardView&, const KWLiveSticker&) {}
};

class KWKeyboardView : public platform::ui::View,
                       public KWThemeable,
                       public KWEmojiKeyboardViewDelegate,
                       public KWStickerKeyboardViewDelegate {
 public:
  enum Tab : uint32_t { EmojiTab = 0, StickerTab = 1 };
  static constexpr double kTabWidth = 64.01;
  static constexpr double kTabBarHeight = 37;

  static std::shared_ptr<KWKeyboardView> create(uint64_t channelID, uint32_t emojiType,
                                                std::weak_ptr<KWKeyboardViewDelegate> delegate,
                                                std::shared_ptr<KWEmoticonManager> manager,
                                                KWStickerKeyboardServices stickerServices);
  KWKeyboardView(uint64_t channelID, std::weak_ptr<KWKeyboardViewDelegate> delegate,
                 KWStickerKeyboardServices stickerServices);
  std::string className() const override { return "KWKeyboardView"; }

  // The channel's link from its channel object; reaches the sticker
  // keyboard now or when it is made.
  void setChatChannelLink(std::optional<std::string> link);
  // The channel the panel's stickers are of, once the chat knows it (the
  // panel may be made before): a sticker keyboard of another channel is
  // made anew.
  uint64_t channelID() const { return channelID_; }
  void setChannelID(uint64_t channelID);
  void didTapTabbarButton(const platform::ui::Button& button);
  void updateTabUI(uint32_t tab);
  uint32_t currentTab() const { return currentTab_; }

  KWEmojiKeyboardView& emojiKeyboard() const { return *emojiKeyboard_; }
  const std::shared_ptr<KWStickerKeyboardView>& stickerKeyboard() const { return stickerKeyboard_; }
  platform::ui::Button& emoticonTab() const { return *emoticonTab_; }
  platform::ui::Button& stickerTab() const { return *stickerTab_; }

  void emojiKeyboardViewDidTapEmoticon(KWEmojiKeyboardView&,
                                       const std::shared_ptr<KWRichTextElementEmoticon>& emoticon) override;
  void stickerKeyboardViewDidTapSticker(KWStickerKeyboardView&, const KWLiveSticker& sticker) override;
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  void setup(uint32_t emojiType, std::shared_ptr<KWEmoticonManager> manager);

  uint64_t channelID_;
  std::weak_ptr<KWKeyboardViewDelegate> delegate_;
  KWStickerKeyboardServices stickerServices_;
  std::optional<std::string> channelLink_;
  std::shared_ptr<KWEmojiKeyboardView> emojiKeyboard_;
  std::shared_ptr<KWStickerKeyboardView> stickerKeyboard_;
  std::shared_ptr<platform::ui::View> separatorView_;
  std::shared_ptr<platform::ui::View> tabbarView_;
  std::shared_ptr<platform::ui::Button> emoticonTab_;
  std::shared_ptr<platform::ui::Button> stickerTab_;
  uint32_t currentTab_ = EmojiTab;
  std::vector<rx::Subscription> actions_;
};

}  // namespace tolvan
