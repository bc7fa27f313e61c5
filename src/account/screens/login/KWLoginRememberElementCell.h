#pragma once
// One row of the remembered-account list: avatar, the account's number or
// name, and the delete button that forgets it.

#include <memory>

#include "net/KWLoginRememberItem.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "ui/elements/RZElementCell.h"

namespace tolvan {

class KWAvatarView;
class KWLoginRememberElementCell;

class KWLoginRememberElementCellDelegate {
 public:
  virtual ~KWLoginRememberElementCellDelegate() = default;
  virtual void cellDidTapDelete(KWLoginRememberElementCell& cell) = 0;
};

class KWLoginRememberElementCell : public RZElementCell {
 public:
  static constexpr double kAvatarSize = 36;
  static constexpr double kAvatarLeft = 20;
  static constexpr double kNameGap = 10;
  static constexpr double kDeleteWidth = 40;
  static constexpr double kDeleteFromRight = 57.5;
  static constexpr const char* kDeleteID = "login.remember.delete";

  KWLoginRememberElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWLoginRememberElementCell"; }

  const KWLoginRememberItem& item() const { return item_; }
  // "+<calling code> <number>" for a mobile account, else the user name.
  void setItem(const KWLoginRememberItem& item);
  void setDelegate(std::weak_ptr<KWLoginRememberElementCellDelegate> d) { delegate_ = std::move(d); }

  const std::shared_ptr<KWAvatarView>& avatar() const { return avatar_; }
  const std::shared_ptr<platform::ui::Label>& username() const { return username_; }
  const std::shared_ptr<platform::ui::Button>& deleteButton() const { return delete_; }

  static std::string displayName(const KWLoginRememberItem& item);

  void layoutSubviews() override;

 private:
  KWLoginRememberItem item_;
  std::weak_ptr<KWLoginRememberElementCellDelegate> delegate_;
  std::shared_ptr<KWAvatarView> avatar_;
  std::shared_ptr<platform::ui::Label> username_;
  std::shared_ptr<platform::ui::Button> delete_;
  platform::Subscription deleteAction_;
};

}  // namespace tolvan
