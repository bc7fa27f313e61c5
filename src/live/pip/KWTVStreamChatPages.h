#pragma once
// What a live channel's window shows under the info strip: the chat and the
// pages beside it. Their screens sit above this folder, so the assembly
// installs the factory; without one the strip stands alone.

#include <cstdint>
#include <functional>
#include <memory>

namespace platform::ui {
class View;
class ViewController;
}  // namespace platform::ui

namespace tolvan {

struct KWTVChannel;
class KWTVManager;

class KWTVStreamChatPages {
 public:
  using Factory = std::function<std::shared_ptr<KWTVStreamChatPages>(uint64_t channelID,
                                                                     std::shared_ptr<KWTVManager> manager)>;
  virtual ~KWTVStreamChatPages() = default;
  virtual std::shared_ptr<platform::ui::View> view() = 0;
  // Each channel the window gets; a new chat room is joined here.
  virtual void updateChannel(const KWTVChannel& channel) = 0;
  // The stream started playing (gift banners may show from now on).
  virtual void setReadyToShowGiftBanner() {}
  // The window closes: the chat ends.
  virtual void dismiss() = 0;

  static void installFactory(Factory factory);
  static const Factory& factory();
};

}  // namespace tolvan
