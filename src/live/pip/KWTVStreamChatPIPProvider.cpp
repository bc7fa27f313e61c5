/*
 * Finds a channel, follows its live state and feeds the stream screen, the info strip and the chat
 * pages. Both init functions build the object first, then the screen, then the pages, whose view
 * is laid out together with the strip made by the base constructor. load() then looks the channel
 * up; an accepted channel goes through showChannel, and loadStreams picks the stream list from the
 * channel_ stored there. The subscriptions hold the provider weakly and stop at ended().
 */
#include "live/pip/KWTVStreamChatPIPProvider.h"

#include "live/KWTVManager.h"
#include "live/KWTVStreamChoice.h"
#include "live/pip/KWTVPIPEnvironment.h"
#include "live/pip/KWTVPIPView.h"
#include "live/pip/KWTVStreamChatPages.h"
#include "platform/ui/View.h"

namespace tolvan {

namespace {

// The info strip on top, the chat pages filling the rest.
class KWTVStreamChatBottomView : public platform::ui::View {
 public:
  static constexpr double kStripHeight = 64;
  KWTVStreamChatBottomView(std::shared_ptr<platform::ui::View> strip,
                           std::shared_ptr<platform::ui::View> pages)
      : strip_(std::move(strip)), pages_(std::move(pages)) {
    addSubview(strip_);
    addSubview(pages_);
  }
  std::string className() const override { return "KWTVStreamChatBottomView"; }
  void layoutSubviews() override {
    View::layoutSubviews();
    const auto size = bounds().size;
    strip_->setFrame({{0, 0}, {size.width, kStripHeight}});
    // The strip keeps its height of 64 whatever the size, and the pages get the rest, never less
    // than 0: a height of 300 leaves them 236, a height of 40 leaves 0.
    pages_->setFrame({{0, kStripHeight}, {size.width, std::max(0.0, size.height - kStripHeight)}});
  }

 private:
  std::shared_ptr<platform::ui::View> strip_, pages_;
};

}  // namespace

std::shared_ptr<KWTVStreamChatPIPProvider> KWTVStreamChatPIPProvider::initWithChannelID(
    uint64_t channelID, std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
    std::shared_ptr<KWTVManager> manager) {
  auto p = std::make_shared<KWTVStreamChatPIPProvider>(std::move(delegate), std::move(manager));
  p->channelID_ = channelID;
  p->setUpScreen();
  p->setUpChatPages();
  return p;
}

std::shared_ptr<KWTVStreamChatPIPProvider> KWTVStreamChatPIPProvider::initWithChannelAlias(
    const std::string& alias, std::weak_ptr<KWTVPipViewProviderDelegate> delegate,
    std::shared_ptr<KWTVManager> manager) {
  auto p = std::make_shared<KWTVStreamChatPIPProvider>(std::move(delegate), std::move(manager));
  p->channelAlias_ = alias;
  p->setUpScreen();
  p->setUpChatPages();
  return p;
}

void KWTVStreamChatPIPProvider::setUpChatPages() {
  const auto& factory = KWTVStreamChatPages::factory();
  // Without a factory, or when it returns null, chatBottomView_ stays empty and bottomView() falls
  // back to the strip.
  if (!factory) return;
  // For a channel given by alias the id is still 0 here; the pages learn the real one through
  // updateChannel once load() has an answer.
  pages_ = factory(channelID_, manager_);
  if (!pages_) return;
  chatBottomView_ = std::make_shared<KWTVStreamChatBottomView>(bottomView_, pages_->view());
  chatBottomView_->setBackgroundColor(bottomView_->backgroundColor());
}

std::shared_ptr<platform::ui::View> KWTVStreamChatPIPProvider::bottomView() const {
  return chatBottomView_ ? chatBottomView_ : KWTVStreamScreenPIPProvider::bottomView();
}

void KWTVStreamChatPIPProvider::dismiss() {
  // The chat ends before the base class signals ended().
  if (pages_) pages_->dismiss();
  KWTVStreamScreenPIPProvider::dismiss();
}

rx::Signal<bool> KWTVStreamChatPIPProvider::shouldShow3GAlert() {
  // Also false while no channel has arrived yet.
  return rx::Signal<bool>::just(channel_ && channel_->isStreaming);
}

void KWTVStreamChatPIPProvider::load() {
  if (!manager_) return;
  // lifetime_ belongs to this object, so a strong pointer in a stored callback would form a cycle
  // and keep the provider alive.
  std::weak_ptr<KWTVStreamChatPIPProvider> weak =
      std::static_pointer_cast<KWTVStreamChatPIPProvider>(shared_from_this());
  auto found =
      channelAlias_
          ? manager_->channelInfoForAlias(channelAlias_).map([](const std::optional<KWTVChannel>& c) {
              return c.value_or(KWTVChannel{});
            })
          : manager_->channelInfoForID(channelID_);
  lifetime_.add(found.takeUntil(ended()).subscribe(
      [weak](const KWTVChannel& channel) {
        auto self = weak.lock();
        if (!self || channel.channelID == 0) return;
        self->channelID_ = channel.channelID;
        // Stores channel_, which loadStreams reads, so it has to come first.
        self->showChannel(channel);
        self->loadStreams();
        // Polling is set up once per provider, even if the lookup delivers more than one channel.
        if (!self->polling_) {
          self->polling_ = true;
          self->lifetime_.add(self->manager_->didUpdateTVChannelWithID(channel.channelID)
                                  .takeUntil(self->ended())
                                  .subscribeNext([weak](const KWTVChannel& updated) {
                                    auto s = weak.lock();
                                    if (!s) return;
                                    // Compared before showChannel overwrites channel_. A viewer
                                    // count going from 10 to 12 goes through showChannel alone,
                                    // while a switch between live and offline also reloads the
                                    // streams.
                                    const bool changed =
                                        !s->channel_ || s->channel_->isStreaming != updated.isStreaming;
                                    s->showChannel(updated);
                                    if (changed) s->loadStreams();
                                  }));
          self->manager_->setupPollingForChannelID(channel.channelID, self->ended(),
                                                   rx::Signal<rx::Unit>::never());
        }
      },
      [weak](const platform::Error&) {
        // An unknown channel: the offline view.
        if (auto self = weak.lock()) self->streamVC_->setStreams(KWTVChannelStreams::emptyWithChannelID(0));
      }));
}

void KWTVStreamChatPIPProvider::showChannel(const KWTVChannel& channel) {
  channel_ = channel;
  streamVC_->setChannel(channel);
  if (pages_) pages_->updateChannel(channel);
  setBottomText(channel.name,
                channel.isStreaming ? kwTVCountText(channel.viewersCount) + " viewers" : "Offline");
}

void KWTVStreamChatPIPProvider::loadStreams() {
  if (!channel_) return;
  // Offline needs no request: an empty list for this id gives the offline view at once.
  if (!channel_->isStreaming) {
    streamVC_->setStreams(KWTVChannelStreams::emptyWithChannelID(channel_->channelID));
    return;
  }
  std::weak_ptr<KWTVStreamChatPIPProvider> weak =
      std::static_pointer_cast<KWTVStreamChatPIPProvider>(shared_from_this());
  lifetime_.add(manager_->tvChannelStreamWithChannelID(channel_->channelID)
                    .takeUntil(ended())
                    .subscribe(
                        [weak](const KWTVChannelStreams& streams) {
                          if (auto self = weak.lock()) self->streamVC_->setStreams(streams);
                        },
                        [weak](const platform::Error&) {
                          // A failed request ends in the same offline view as a channel that is
                          // not streaming.
                          if (auto self = weak.lock())
                            self->streamVC_->setStreams(KWTVChannelStreams::emptyWithChannelID(
                                self->channel_ ? self->channel_->channelID : 0));
                        }));
}

void KWTVStreamChatPIPProvider::streamVCDidTapShare(KWTVStreamViewController&) {
  const auto& env = KWTVPIPEnvironment::current();
  if (!env.presentStreamShareSheet) return;
  auto* pip = window();
  // Without a window the orientation passed is 1. The id is that of the loaded channel or, before
  // one arrives, the id given at creation, which is 0 for an alias.
  env.presentStreamShareSheet(pip ? pip->orientation() : 1, channel_ ? channel_->channelID : channelID_,
                              streamVC_);
}

}  // namespace tolvan
