#pragma once
// The cell of the member grid: the header line (title with the count, the
// details hint and the arrow) over a divider, then the member tiles and the
// add and remove buttons in rows. The tiles per row follow from the width
// at the first layout after each setUsers. A shown member whose stored
// record changes is redrawn in place.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "rx/Signal.h"
#include "store/KWStoreObserver.h"
#include "ui/elements/RZElementCell.h"

namespace tolvan {

class KWChatSettingsMembersElementCell;
class KWChatSettingsMembersView;
class KWUserVM;

class KWChatSettingsMembersElementCellDelegate {
 public:
  virtual ~KWChatSettingsMembersElementCellDelegate() = default;
  virtual void chatSettingsMemebersElementCellDidTapAddButton(KWChatSettingsMembersElementCell&) {}
  virtual void chatSettingsMemebersElementCellDidTapKickButton(KWChatSettingsMembersElementCell&) {}
};

class KWChatSettingsMembersElementCell : public RZElementCell {
 public:
  static constexpr double kHeaderHeight = 35;
  static constexpr double kSideInset = 16;
  static constexpr double kArrowSide = 10;
  static constexpr double kArrowRight = 16;
  static constexpr double kArrowTop = 12.5;
  static constexpr double kGridTop = 18;
  static constexpr double kRowStep = 85;
  static constexpr double kButtonSide = 48;
  static constexpr double kTileSlot = 68;
  static constexpr double kGridInsets = 20;
  static constexpr const char* kAddButtonID = "members.add";
  static constexpr const char* kKickButtonID = "members.kick";

  KWChatSettingsMembersElementCell(platform::ui::TableViewCellStyle style,
                                   const std::string& reuseIdentifier);
  ~KWChatSettingsMembersElementCell() override;
  std::string className() const override { return "KWChatSettingsMembersElementCell"; }

  // The store's user changes, which the shown members follow; unset: they do not.
  using UserChanges = std::function<rx::Signal<KWIDChangeSet>()>;
  void setUserChanges(UserChanges changes) { userChangesSource_ = std::move(changes); }
  void setUsers(const std::vector<std::shared_ptr<KWUserVM>>& users);
  void setDelegate(std::weak_ptr<KWChatSettingsMembersElementCellDelegate> d) { delegate_ = std::move(d); }
  void didTapAddButton();
  void didTapKickButton();

  const std::vector<std::shared_ptr<KWChatSettingsMembersView>>& userViews() const { return userViews_; }
  const std::optional<double>& numberPerRow() const { return numberPerRow_; }
  platform::ui::Label& infoLabel() const { return *infoLabel_; }
  platform::ui::Label& checkMoreLabel() const { return *checkMoreLabel_; }
  platform::ui::ImageView& disclosureImg() const { return *disclosureImg_; }
  platform::ui::View& divider() const { return *divider_; }
  platform::ui::Button& addButton() const { return *addButton_; }
  platform::ui::Button& kickButton() const { return *kickButton_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::vector<std::shared_ptr<KWChatSettingsMembersView>> userViews_;
  std::optional<double> numberPerRow_;
  std::shared_ptr<platform::ui::Label> infoLabel_;
  std::shared_ptr<platform::ui::Label> checkMoreLabel_;
  std::shared_ptr<platform::ui::ImageView> disclosureImg_;
  std::shared_ptr<platform::ui::View> divider_;
  std::shared_ptr<platform::ui::Button> addButton_;
  std::shared_ptr<platform::ui::Button> kickButton_;
  std::unordered_map<uint64_t, std::shared_ptr<KWUserVM>> userMap_;
  std::unordered_map<uint64_t, std::shared_ptr<KWChatSettingsMembersView>> userViewMap_;
  std::weak_ptr<KWChatSettingsMembersElementCellDelegate> delegate_;
  bool buttonsWired_ = false;
  UserChanges userChangesSource_;
  platform::Subscription userChanges_;
};

// Tiles per row at a width: the whole number of 68-point slots after 20
// points of insets, at least one, so that a narrow or zero width still lays
// the grid out with finite frames.
int64_t kwMemberTilesPerRow(double width);

}  // namespace tolvan
