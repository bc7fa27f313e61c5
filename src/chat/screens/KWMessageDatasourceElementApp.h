/*
 * Declares a small class tree: the shared base holds the app data, the sharing game and the cached
 * measurement, and the rows below it supply the cell, the height and the tap. The link row derives
 * from the formatted one, taking over its cell and height and changing the tap. Each height method
 * tries cachedHeight first and ends in storeHeight, which keeps the private size fields in step.
 * Delegates are held weakly, so a row doesn't keep its receivers alive.
 */
#pragma once
// The rows of game shares (app messages), by display type: the formatted
// card (1, opens the game), the link card (3, opens its first URI, web
// addresses only) and the picture card (2, opens the picture). Each sizes
// its game cell and gives it the sharing game.

#include <memory>
#include <optional>
#include <string>

#include "chat/screens/KWGameShareServices.h"
#include "chat/screens/KWMessageDatasourceElementBase.h"
#include "chat/screens/KWNonSystemMessageCell.h"
#include "platform/ui/Forward.h"
#include "protocol/body/KWMessageElement.h"

namespace tolvan {

// Declared ahead because the delegate classes take references to rows defined further down.
class KWMessageDatasourceElementAppImage;
class KWMessageDatasourceElementAppLink;

// The empty default body lets a receiver leave the call out. The URL has already passed kwWebURL
// when it arrives here.
class KWMessageDatasourceElementAppLinkDelegate {
 public:
  virtual ~KWMessageDatasourceElementAppLinkDelegate() = default;
  virtual void datasourceElementAppLinkDidTapOnURL(KWMessageDatasourceElementAppLink&, const platform::URL&) {
  }
};

// The tap is passed on in whatever fetch state the row is, so a receiver that needs the downloaded
// picture has to look at fetchState first.
class KWMessageDatasourceElementAppImageDelegate {
 public:
  virtual ~KWMessageDatasourceElementAppImageDelegate() = default;
  virtual void datasourceElementAppImageTappedOnImage(KWMessageDatasourceElementAppImage&) {}
};

class KWMessageDatasourceElementApp : public KWMessageDatasourceElementBase,
                                      public RZElementDynamicHeight,
                                      public KWNonSystemMessageCellDelegate {
 public:
  using KWMessageDatasourceElementBase::KWMessageDatasourceElementBase;
  // The row for the app message's display type, or none.
  static std::shared_ptr<KWMessageDatasourceElementApp> datasourceElementForAppMessage(
      const KWAppInfo& app, KWScreenContext context);

  std::string className() const override { return "KWMessageDatasourceElementApp"; }
  void setMessageElementVM(const KWMessageElementVM& vm) override;
  const KWAppInfo& appMsg() const { return appMsg_; }
  // Not const, because the first call may look the game up and store it. The reference is to the
  // member itself, so a later game update changes what it shows.
  const std::optional<KWGameShareGame>& gameObj();
  void notifyDidUpdateGameObjectWithGameIDArr(const std::vector<uint32_t>& gameIDs);
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  // Holds only for a kind without its own height; the rows the factory makes override it, the link
  // row through the formatted one.
  double requiredHeightForWidth(double) override { return 0; }
  // The bubble alone, without the name label and the cell insets that the row height adds. Zero
  // until a height has been stored.
  platform::ui::Size myBubbleSize() const { return myBubbleSize_; }
  void setElemAppDelegate(std::weak_ptr<KWMessageProtocol> d) { elemAppDelegate_ = std::move(d); }
  void nonSystemMessageCellDidTapStatusView(KWNonSystemMessageCell&) override;

 protected:
  // The cached height when it still holds for this width and name size.
  std::optional<double> cachedHeight(double width);
  // Call it only with a positive, finite width: it is kept as the cache key without another check.
  double storeHeight(double width, platform::ui::Size bubble, platform::ui::EdgeInsets cellInset);
  // Clearing the bubble is enough, since cachedHeight needs both its sides above zero. The other
  // fields go stale but are overwritten by the next storeHeight.
  void resetSizes() { myBubbleSize_ = {}; }

 private:
  KWAppInfo appMsg_;
  std::optional<KWGameShareGame> gameObj_;
  // Tells a game not yet looked up from one looked up and not found, which an empty gameObj_ alone
  // can't.
  bool gameLooked_ = false;
  std::weak_ptr<KWMessageProtocol> elemAppDelegate_;
  // This size and the three fields after it describe one measurement and are written together in
  // storeHeight. Changing one alone could make cachedHeight return a height that doesn't fit the
  // bubble.
  platform::ui::Size myBubbleSize_;
  platform::ui::Size myNameSize_;
  double myWidth_ = 0;
  double myCellHeight_ = 0;
};

class KWMessageDatasourceElementAppFormatted : public KWMessageDatasourceElementApp {
 public:
  using KWMessageDatasourceElementApp::KWMessageDatasourceElementApp;
  std::string className() const override { return "KWMessageDatasourceElementAppFormatted"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  double requiredHeightForWidth(double width) override;
  void nonSystemMessageCellDidTapOnCustomView(KWNonSystemMessageCell&) override;
};

class KWMessageDatasourceElementAppLink : public KWMessageDatasourceElementAppFormatted {
 public:
  using KWMessageDatasourceElementAppFormatted::KWMessageDatasourceElementAppFormatted;
  std::string className() const override { return "KWMessageDatasourceElementAppLink"; }
  void setAppLinkDelegate(std::weak_ptr<KWMessageDatasourceElementAppLinkDelegate> d) {
    linkDelegate_ = std::move(d);
  }
  void nonSystemMessageCellDidTapOnCustomView(KWNonSystemMessageCell&) override;

 private:
  std::weak_ptr<KWMessageDatasourceElementAppLinkDelegate> linkDelegate_;
};

class KWMessageDatasourceElementAppImage : public KWMessageDatasourceElementApp {
 public:
  using KWMessageDatasourceElementApp::KWMessageDatasourceElementApp;
  // A download goes from NotFetched to Fetching, then to Fetched or Failed by its result. An
  // element with a cache URL skips Fetching, and an image address that isn't a web URL goes
  // straight to Failed.
  enum FetchState : uint32_t { NotFetched = 0, Fetching = 1, Fetched = 2, Failed = 3 };
  std::string className() const override { return "KWMessageDatasourceElementAppImage"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  double requiredHeightForWidth(double width) override;
  void setAppImageDelegate(std::weak_ptr<KWMessageDatasourceElementAppImageDelegate> d) {
    imageDelegate_ = std::move(d);
  }
  void nonSystemMessageCellDidTapOnCustomView(KWNonSystemMessageCell&) override;
  uint32_t fetchState() const { return fetchState_; }
  // The picture that sizes the bubble, or none (a download may start).
  std::shared_ptr<platform::ui::Image> imageForAppElem();

 private:
  std::weak_ptr<KWMessageDatasourceElementAppImageDelegate> imageDelegate_;
  uint32_t fetchState_ = NotFetched;
  // Holds the downloaded picture only; one from the local cache is returned without being kept
  // here.
  std::shared_ptr<platform::ui::Image> fetched_;
};

}  // namespace tolvan
