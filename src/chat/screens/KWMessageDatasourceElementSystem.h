#pragma once
// The rows of the system chat: events and publisher notifications (one text,
// "unsupported" for kinds this app does not show; a notification's link as a
// red button, its icon as the avatar) and buddy requests (the other party's
// avatar and text, the requester's own words, Accept and Decline while
// pending, a grey answer once answered). Each kind measures itself on one
// shared sizing cell of its cell class.

#include <memory>
#include <string>
#include <vector>

#include "chat/screens/KWMessageDatasourceElementBase.h"
#include "chat/screens/KWSystemMessageCell.h"
#include "platform/foundation/URL.h"

namespace tolvan {

class KWMessageDatasourceElementEvent;
class KWMessageDatasourceElementRequest;

class KWMessageDatasourceElementEventDelegate {
 public:
  virtual ~KWMessageDatasourceElementEventDelegate() = default;
  // No URL when the link does not make one; the receiver decides.
  virtual void datasourceElementEventDidTapOnURL(KWMessageDatasourceElementEvent&,
                                                 const std::optional<platform::URL>&) {}
};

class KWMessageDatasourceElementRequestDelegate {
 public:
  virtual ~KWMessageDatasourceElementRequestDelegate() = default;
  virtual void messageDatasourceElementRequestRespondAccepted(KWMessageDatasourceElementRequest&, bool) {}
};

// The measuring part both rows share: one height per width and text.
class KWMessageDatasourceElementSystem : public KWMessageDatasourceElementBase,
                                         public RZElementDynamicHeight {
 public:
  using KWMessageDatasourceElementBase::KWMessageDatasourceElementBase;
  double requiredHeightForWidth(double width) override;
  const std::vector<KWButtonPanelConfig>& panelConfigs() const { return panelConfigs_; }
  const std::string& messageTxt() const { return messageTxt_; }
  const std::string& secondaryMessageTxt() const { return secondaryTxt_; }

 protected:
  virtual void configure(KWSystemMessageCell& cell) const = 0;
  virtual KWSystemMessageCell& sizingCell() const = 0;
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
  using KWMessageDatasourceElementSystem::KWMessageDatasourceElementSystem;
  std::string className() const override { return "KWMessageDatasourceElementEvent"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  void setMessageElementVM(const KWMessageElementVM& vm) override;
  std::vector<std::shared_ptr<KWUserVM>> usersForUpdateAndReloadTable() const override { return eventUsers_; }
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  void setDelegate(std::weak_ptr<KWMessageDatasourceElementEventDelegate> d) { delegate_ = std::move(d); }
  // The notification's icon, when it makes a URL.
  const std::optional<platform::URL>& avatarURL() const { return avatarURL_; }
  void didTapLink();

 protected:
  void configure(KWSystemMessageCell& cell) const override;
  KWSystemMessageCell& sizingCell() const override;

 private:
  std::vector<std::shared_ptr<KWUserVM>> eventUsers_;
  std::optional<platform::URL> avatarURL_;
  std::weak_ptr<KWMessageDatasourceElementEventDelegate> delegate_;
};

class KWMessageDatasourceElementRequest : public KWMessageDatasourceElementSystem {
 public:
  using KWMessageDatasourceElementSystem::KWMessageDatasourceElementSystem;
  static constexpr uint32_t kBuddyRequest = 257;
  std::string className() const override { return "KWMessageDatasourceElementRequest"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  void setMessageElementVM(const KWMessageElementVM& vm) override;
  std::vector<std::shared_ptr<KWUserVM>> usersForUpdateAndReloadTable() const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  void setDelegate(std::weak_ptr<KWMessageDatasourceElementRequestDelegate> d) { delegate_ = std::move(d); }
  const std::shared_ptr<KWUserVM>& avatarUserVM() const { return avatarUserVM_; }
  // The other party of a buddy request (0 for other requests).
  uint64_t otherUserID() const { return otherUserID_; }
  void didTapAccepted(bool accepted);

 protected:
  void configure(KWSystemMessageCell& cell) const override;
  KWSystemMessageCell& sizingCell() const override;

 private:
  std::shared_ptr<KWUserVM> avatarUserVM_;
  uint64_t otherUserID_ = 0;
  std::weak_ptr<KWMessageDatasourceElementRequestDelegate> delegate_;
};

}  // namespace tolvan
