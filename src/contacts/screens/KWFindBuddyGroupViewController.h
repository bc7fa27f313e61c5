#pragma once
// Finding people: a search field for a user id, a user name or an e-mail
// address (the first user found opens as a profile, where the user can be
// added), the rows that scan a QR code and show the user's own code, and the
// user's own user name under them. A user that does not exist gets the "not
// found" alert, any other failure the network error HUD.

#include <memory>
#include <string>

#include "hub/KWScreenContext.h"
#include "media/screens/KWQRCodeScannerViewController.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWClientStream;
class KWThemedSearchBar;
class RZElement;
class RZElementsDatasource;
class RZRootElement;

class KWFindBuddyGroupViewController : public KWViewController, public KWQRCodeScannerDelegate {
 public:
  static constexpr int64_t kStateIdle = 0;
  static constexpr int64_t kStateSearching = 1;
  static constexpr uint32_t kErrorAccountNotExist = 101;
  static constexpr double kSearchHeight = 44;
  static constexpr double kLabelGap = 6;
  static constexpr const char* kSearchFieldID = "findBuddy.search";

  explicit KWFindBuddyGroupViewController(KWScreenContext context);
  std::string className() const override { return "KWFindBuddyGroupViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "find_buddies"; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;

  int64_t state() const { return state_; }
  void setState(int64_t state);
  // One look-up with the field's text.
  void search();
  void searchButtonClicked(platform::ui::SearchBar& bar) override;
  void didTapQRCode(RZElement& element);
  void didTapMyQRCode();

  void didDetectValidQRCode(const std::string& text, KWQRCodeScannerViewController& scanner) override;
  void didTapQRCodeIcon(KWQRCodeScannerViewController& scanner) override;

  const std::shared_ptr<KWThemedSearchBar>& searchBarTF() const { return searchBarTF_; }
  const std::shared_ptr<platform::ui::TableView>& elementsTableView() const { return elementsTableView_; }
  const std::shared_ptr<platform::ui::Label>& myZubIdLabel() const { return myZubIdLabel_; }

 private:
  void buildFindElements(RZRootElement& root);

  KWScreenContext context_;
  int64_t state_ = kStateIdle;
  std::shared_ptr<KWThemedSearchBar> searchBarTF_;
  std::shared_ptr<platform::ui::TableView> elementsTableView_;
  std::shared_ptr<RZElementsDatasource> elementsDatasource_;
  std::shared_ptr<platform::ui::Label> myZubIdLabel_;
  platform::Subscription lookup_;
  platform::Subscription scanOpening_;
};

}  // namespace tolvan
