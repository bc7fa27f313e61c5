#pragma once
// The options of a clan chat: the clan's header row (its avatar and name)
// and the member grid with the first members' avatars, whose tap opens the
// whole member list. Members can be neither added nor removed here. The rows
// follow the clan list: a renamed clan shows its new name, a clan no longer
// listed shows an empty grid.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "clans/screens/KWClanScreenServices.h"
#include "platform/foundation/Lifetime.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWChatVM;
class KWClanVM;
class KWTableView;
class RZElement;
class RZElementsDatasource;
class RZRootElement;

class KWChatClanSettingsViewController : public KWViewController {
 public:
  static constexpr size_t kMembersShown = 10;

  KWChatClanSettingsViewController() = default;
  // The clan chat's options; the clan is looked up in the clan list.
  static std::shared_ptr<KWChatClanSettingsViewController> initWithClanChat(std::shared_ptr<KWChatVM> chat,
                                                                            KWClanScreenServices services);
  std::string className() const override { return "KWChatClanSettingsViewController"; }
  std::optional<std::string> analyticsDescription() const override { return "chat_option_clan"; }

  const std::shared_ptr<KWChatVM>& chatVM() const { return chatVM_; }
  const std::shared_ptr<KWClanVM>& clanVM() const { return clanVM_; }
  const std::shared_ptr<KWTableView>& tableView() const { return tableView_; }
  const std::shared_ptr<RZElementsDatasource>& datasource() const { return datasource_; }

  void buildElements(RZRootElement& root);
  void didTapMemberCount(RZElement& row);

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;

 private:
  void lookUpClan();

  KWClanScreenServices services_;
  std::shared_ptr<KWChatVM> chatVM_;
  std::shared_ptr<KWClanVM> clanVM_;
  std::shared_ptr<KWTableView> tableView_;
  std::shared_ptr<RZElementsDatasource> datasource_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
