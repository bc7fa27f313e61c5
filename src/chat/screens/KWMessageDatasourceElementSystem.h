#pragma once
// The rows of the system chat: events and publisher notifications (one text,
// "unsupported" for kinds this app does not show) and buddy requests (the
// other party's avatar and text, Accept and Decline while pending, a grey
// answer once answered). Both measure themselves on one shared sizing cell.

#include <memory>
#include <string>
#include <vector>

#include "chat/screens/KWMessageDatasourceElementBase.h"
#include "chat/screens/KWSystemMessageCell.h"

namespace tolvan {

class KWMessageDatasourceElementRequest;

class KWMessageDatasourceElementRequestDelegate {
 public:
  virtual ~KWMessageDatasourceElementRequestDelegate() = default;
  virtual void messageDatasourceElementRequestRespondAccepted(KWMessageDatasourceElementRequest&, bool) {}
};

// The measuring part both rows share: one height per width and text.
class KWMessageDatasourceElementSystem : public KWMessageDatasourceElementBase,
                                         public RZElementDynamicHeight {
 public:
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  double requiredHeightForWidth(double width) override;
  const std::vector<KWButtonPanelConfig>& panelConfigs() const { return panelConfigs_; }
  const std::string& messageTxt() const { return messageTxt_; }
  const std::string& secondaryMessageTxt() const { return secondaryTxt_; }

 protected:
  void configure(KWSystemMessageCell& cell) const;
  std::string messageTxt_;
  std::string secondaryTxt_;
  std::vector<KWButtonPanelConfig> panelConfigs_;

 private:
  double myWidth_ = 0;
  double myHeight_ = 0;
  std::string myMessageTxt_;
};

class KWMessageDatasourceElementEvent : public KWMessageDatasourceElementSystem {
 public:
  std::string className() const override { return "KWMessageDatasourceElementEvent"; }
  void setMessageElementVM(const KWMessageElementVM& vm) override;
  std::vector<std::shared_ptr<KWUserVM>> usersForUpdateAndReloadTable() const override { return eventUsers_; }
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;

 private:
  std::vector<std::shared_ptr<KWUserVM>> eventUsers_;
};

class KWMessageDatasourceElementRequest : public KWMessageDatasourceElementSystem {
 public:
  static constexpr uint32_t kBuddyRequest = 257;
  std::string className() const override { return "KWMessageDatasourceElementRequest"; }
  void setMessageElementVM(const KWMessageElementVM& vm) override;
  std::vector<std::shared_ptr<KWUserVM>> usersForUpdateAndReloadTable() const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  void setDelegate(std::weak_ptr<KWMessageDatasourceElementRequestDelegate> d) { delegate_ = std::move(d); }
  const std::shared_ptr<KWUserVM>& avatarUserVM() const { return avatarUserVM_; }
  void didTapAccepted(bool accepted);

 private:
  std::shared_ptr<KWUserVM> avatarUserVM_;
  std::weak_ptr<KWMessageDatasourceElementRequestDelegate> delegate_;
};

}  // namespace tolvan
