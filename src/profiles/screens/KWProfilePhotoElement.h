#pragma once
// The signed-in user's own avatar row on My profile: the avatar (tapping it
// opens nothing) and "zub ID: <user name>", 86 points high, with the arrow.
// Its cell reads the current user from the hub it is given.

#include <functional>
#include <memory>

#include "platform/ui/Forward.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWAvatarView;
class KWUserVM;

class KWProfilePhotoElementCell : public RZElementCell {
 public:
  KWProfilePhotoElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWProfilePhotoElementCell"; }
  void update(const std::shared_ptr<KWUserVM>& currentUser);
  void configureTheme() override;
  void layoutSubviews() override;
  KWAvatarView& avatarView() const { return *avatarView_; }
  platform::ui::Label& lblUsername() const { return *lblUsername_; }

 private:
  std::shared_ptr<KWAvatarView> avatarView_;
  std::shared_ptr<platform::ui::Label> lblUsername_;
};

class KWProfilePhotoElement : public RZElement, public RZElementDynamicHeight {
 public:
  using CurrentUser = std::function<std::shared_ptr<KWUserVM>()>;
  explicit KWProfilePhotoElement(CurrentUser currentUser = {});
  std::string className() const override { return "KWProfilePhotoElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return 86; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWProfilePhotoElement>(currentUser_);
  }

 private:
  CurrentUser currentUser_;
};

}  // namespace tolvan
