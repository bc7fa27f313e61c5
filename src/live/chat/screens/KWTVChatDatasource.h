#pragma once
// The chat list's table driver: the room's and the viewer's own lines go
// through the queue (`KWTVChatMessageList`), each shown line becomes a row
// through the message parser (cached per line), the view follows the newest
// line while it rests at its bottom, and the scroll-to-newest button shows
// while a line newer than the last one seen is out of view. Gift messages of
// the room are handed to the screen for the banners when it wants them.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "hub/KWScreenContext.h"
#include "live/KWTVGiftModels.h"
#include "live/chat/KWTVChatGiftPack.h"
#include "live/chat/KWTVChatMessageAdaptor.h"
#include "live/chat/KWTVChatMessageList.h"
#include "platform/foundation/Disposable.h"
#include "platform/foundation/Lifetime.h"
#include "ui/elements/RZElementsDatasource.h"

namespace tolvan {

class KWTVManager;
class KWTVChatDatasource;

class KWTVChatDatasourceDelegate {
 public:
  virtual ~KWTVChatDatasourceDelegate() = default;
  virtual void tvChatDatasourceDidAddMessage(KWTVChatDatasource&) = 0;
  virtual void tvChatDatasourceShowScrollToBottom(KWTVChatDatasource&, bool show) = 0;
  virtual void tvChatDatasourceDidReceiveGiftMessage(KWTVChatDatasource&,
                                                     const std::vector<KWTVChatGiftPack>&) {}
  // None: the delegate takes no gift packs at all.
  virtual std::optional<bool> tvChatDatasourceShouldProcessGiftMessage() { return std::nullopt; }
};

class KWTVChatDatasource : public RZElementsDatasource {
 public:
  static std::shared_ptr<KWTVChatDatasource> create(const std::shared_ptr<platform::ui::TableView>& tableView,
                                                    std::weak_ptr<KWTVChatDatasourceDelegate> delegate,
                                                    std::shared_ptr<KWTVManager> manager,
                                                    KWScreenContext context,
                                                    KWTVChatMessageAdaptor::EmoteURL emoteURL = {});
  KWTVChatDatasource() = default;
  ~KWTVChatDatasource() override;

  uint64_t channelID() const { return channelID_; }
  void setChannelID(uint64_t channelID) {
    if (channelID) channelID_ = channelID;
  }
  // Rows made before keep the badges they were made with.
  void setSubInfo(std::optional<KWTVChannelSubscriptionInfo> info) { subInfo_ = std::move(info); }
  void setGiftInfo(const std::optional<KWTVGiftInfoList>& info);
  // The name the viewer's own lines show.
  void setCurrentUsername(std::string name) { currentUsername_ = std::move(name); }

  void buildElements() override;
  void refreshAndCheck();
  void scrollToBottomAnimated(bool animated);
  uint32_t scrollState() const { return scrollState_; }
  const KWTVChatMessageList& list() const { return *list_; }
  // Rows by shown line (their order is the table's).
  size_t rowCount() const;

  void scrollViewDidScroll(platform::ui::ScrollView&) override;
  void scrollViewDidEndScrollingAnimation(platform::ui::ScrollView&) override;
  void scrollViewDidEndDecelerating(platform::ui::ScrollView&) override;
  void scrollViewDidEndDragging(platform::ui::ScrollView&, bool willDecelerate) override;

 private:
  void start();
  void intakeRoomLines(const KWTVChatLines& lines);
  void didAdd(const KWTVChatMessageList::Entry& entry, std::optional<uint64_t> removed);
  void updateScrollState();
  void checkScrollButton();
  std::optional<uint64_t> newestSequence() const;

  std::weak_ptr<KWTVChatDatasourceDelegate> delegate_;
  // Held weakly: a datasource a late callback keeps alive never keeps the
  // live manager past its hub.
  std::weak_ptr<KWTVManager> manager_;
  // The theme its rows are built, measured and drawn in: its screen's.
  KWScreenContext context_;
  std::shared_ptr<KWTVChatMessageList> list_;
  uint64_t channelID_ = 0;
  std::optional<KWTVChannelSubscriptionInfo> subInfo_;
  std::optional<KWTVGiftInfoList> giftInfo_;
  std::string currentUsername_;
  // The screen's hub's emote pictures.
  KWTVChatMessageAdaptor::EmoteURL emoteURL_;
  std::map<uint64_t, std::shared_ptr<RZElement>> elementCache_;
  std::optional<uint64_t> lastSeenSequence_;
  uint32_t scrollState_ = 0;
  bool watchingCatalogue_ = false;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
