/*
 * Pairs a table row element with the cell that draws it for one discussion. The element carries
 * the discussion and the mute flag taken when the row was made; the cell has its own copy of both,
 * since cells are reused between rows. Nothing here watches the store, so a later mute change
 * reaches the screen through a new row or a new call of the cell's setter.
 */
#pragma once
// The discussion row of the contact lists: the group row with the muted
// mark after the count (its room kept even while it is hidden).

#include <memory>
#include <string>

#include "contacts/screens/KWContactsGroupElementCell.h"
#include "platform/ui/Forward.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

// A forward declaration is enough because both classes hold it through shared_ptr; code that reads
// the discussion's members has to include its header.
class KWDiscussionVM;

class KWContactsDiscussionElementCell : public KWContactsGroupElementCell {
 public:
  KWContactsDiscussionElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWContactsDiscussionElementCell"; }

  const std::shared_ptr<KWDiscussionVM>& discussion() const { return discussion_; }
  // Leaving `muted` out passes false, so a caller refilling a cell for a muted chat must pass the
  // flag again.
  void setDiscussion(std::shared_ptr<KWDiscussionVM> discussion, bool muted = false);
  platform::ui::Label& groupDiscussionCountLabel() const { return countLabel(); }
  platform::ui::ImageView& muteIcon() const { return *muteIcon_; }

  void updateView();
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<KWDiscussionVM> discussion_;
  bool muted_ = false;
  std::shared_ptr<platform::ui::ImageView> muteIcon_;
};

class KWContactsDiscussionElement : public RZElement, public RZElementDynamicHeight {
 public:
  // `muted`: the chat engine's mute flag of the discussion's chat when the row is made.
  static std::shared_ptr<KWContactsDiscussionElement> create(std::shared_ptr<KWDiscussionVM> discussion,
                                                             bool muted = false);
  std::string className() const override { return "KWContactsDiscussionElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override;

  const std::shared_ptr<KWDiscussionVM>& discussion() const { return discussion_; }
  // Replaces the discussion alone; `muted_` keeps the value it had for the previous one.
  void setDiscussion(std::shared_ptr<KWDiscussionVM> discussion) { discussion_ = std::move(discussion); }
  bool muted() const { return muted_; }

 protected:
  // A blank row: the discussion is null and the mute flag false until they are set.
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWContactsDiscussionElement>();
  }

 private:
  std::shared_ptr<KWDiscussionVM> discussion_;
  bool muted_ = false;
};

}  // namespace tolvan
