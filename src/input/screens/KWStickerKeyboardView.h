#pragma once
// The stickers a viewer may send in a live channel's chat, in pages of four
// columns by two rows: the channel's own stickers (locked, faded, for a
// viewer who does not subscribe: a tap shows a hint naming the channel's
// link for 3 s instead of sending), then the available and default ones.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "rx/Disposable.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "ui/elements/KWCollElement.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWCollElementDatasource;
class KWStickerKeyboardView;

// One sticker of a channel's lists, as the live TV manager gives it.
struct KWLiveSticker {
  uint64_t stickerId = 0;
  std::string imageURL;
  int64_t updateTime = 0;
};
struct KWLiveStickerLists {
  uint64_t channelId = 0;
  std::vector<KWLiveSticker> channelStickers;
  std::vector<KWLiveSticker> availableStickers;
  std::vector<KWLiveSticker> defaultStickers;
  bool isChannelSubscribed = false;
};

// What the sticker keyboard asks of the live TV manager.
struct KWStickerKeyboardServices {
  // The channel's cached lists, fetched again when expired.
  std::function<rx::Signal<KWLiveStickerLists>(uint64_t channelID)> tvStickerByChannel;
  // The channel's share link, for a hint without a channel object.
  std::function<std::string(uint64_t channelID)> shareURLForChannel;
  // Sends when the network becomes reachable again (a failed load retries).
  std::function<rx::Signal<rx::Unit>()> networkReachable;
};

class KWStickerKeyboardViewDelegate {
 public:
  virtual ~KWStickerKeyboardViewDelegate() = default;
  virtual void stickerKeyboardViewDidTapSticker(KWStickerKeyboardView&, const KWLiveSticker&) {}
};

struct KWStickerViewModel {
  KWLiveSticker sticker;
  bool isDisable = false;  // locked
};

class KWKeyboardStickerElement : public KWCollElement, public KWCollElementDynamicSize {
 public:
  static constexpr const char* kCellClass = "KWKeyboardStickerElementCell";
  explicit KWKeyboardStickerElement(KWStickerViewModel model) : stickerModel(std::move(model)) {}
  std::string cellClassName() const override { return kCellClass; }
  std::shared_ptr<platform::ui::CollectionViewCell> makeCell() const override;
  // Four columns and two rows in the grid less its insets and gaps.
  platform::ui::Size cellSizeWithCollectionViewSize(platform::ui::Size size,
                                                    platform::ui::CollectionViewLayout&) override {
    return {(size.width - 104) / 4, (size.height - 69.5) / 2};
  }
  KWStickerViewModel stickerModel;
};

class KWKeyboardStickerElementCell : public platform::ui::CollectionViewCell, public KWCollElementCell {
 public:
  KWKeyboardStickerElementCell();
  std::string className() const override { return KWKeyboardStickerElement::kCellClass; }
  std::shared_ptr<KWCollElement> element() const override { return element_.lock(); }
  void setElement(const std::shared_ptr<KWCollElement>& element) override;
  void setStickerModel(const KWStickerViewModel& model);
  platform::ui::ImageView& imageView() const { return *imageView_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::ImageView> imageView_;
  std::weak_ptr<KWCollElement> element_;
  std::string url_;
};

class KWStickerKeyboardView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kUnlockHintSeconds = 3;

  static std::shared_ptr<KWStickerKeyboardView> create(const platform::ui::Rect& frame, uint64_t channelID,
                                                       std::weak_ptr<KWStickerKeyboardViewDelegate> delegate,
                                                       KWStickerKeyboardServices services);
  KWStickerKeyboardView(const platform::ui::Rect& frame, uint64_t channelID,
                        std::weak_ptr<KWStickerKeyboardViewDelegate> delegate,
                        KWStickerKeyboardServices services);
  ~KWStickerKeyboardView() override;
  std::string className() const override { return "KWStickerKeyboardView"; }

  uint64_t channelID() const { return channelID_; }
  // The channel's link (its alias or id on the live site) when the channel
  // object is known.
  void setChannelLink(std::optional<std::string> link) { channelLink_ = std::move(link); }
  const std::optional<KWLiveStickerLists>& stickerInfo() const { return stickerInfo_; }
  const std::vector<std::shared_ptr<KWKeyboardStickerElement>>& stickerElemArr() const {
    return stickerElemArr_;
  }
  platform::ui::CollectionView& collectionView() const { return *collectionView_; }
  const std::shared_ptr<platform::ui::View>& unlockView() const { return unlockView_; }
  platform::ui::Label* unlockLabel() const { return unlockLabel_.get(); }

  void buildDatasource();
  void showUnlockStickerView(const KWLiveSticker& sticker);
  void hideUnlockStickerView();
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  void setup();
  void load();

  uint64_t channelID_;
  std::weak_ptr<KWStickerKeyboardViewDelegate> delegate_;
  KWStickerKeyboardServices services_;
  std::optional<std::string> channelLink_;
  std::optional<KWLiveStickerLists> stickerInfo_;
  std::vector<std::shared_ptr<KWKeyboardStickerElement>> stickerElemArr_;
  std::shared_ptr<platform::ui::CollectionView> collectionView_;
  std::shared_ptr<KWCollElementDatasource> datasource_;
  std::shared_ptr<platform::ui::View> topBorder_;
  std::shared_ptr<platform::ui::View> unlockView_;
  std::shared_ptr<platform::ui::Label> unlockLabel_;
  platform::TimerId hideUnlockViewTimer_ = 0;
  rx::Subscription loading_;
  rx::Subscription retry_;
};

}  // namespace tolvan
