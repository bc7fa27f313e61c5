/*
 * Declares a table row of fixed height and the cell that draws it. The element owns the user for
 * as long as the row exists, while the cell holds whichever user it was last given, so a cell can
 * pass from one row to another. The layout constants belong to the cell and the height to the
 * element, and the two have to agree.
 */
#pragma once
// The row of another user's avatar and name, 89 points high at any width,
// with the details hint under the name and the disclosure arrow. A tap on the
// avatar opens the user's profile (the avatar view's own behaviour).

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWAvatarView;
class KWUserVM;

class KWUserPhotoProfileElementCell : public RZElementCell {
 public:
  static constexpr double kAvatarSide = 53;
  // Used as the avatar's top offset. With the same space below, 18 + 53 + 18 gives the 89 of
  // kHeight.
  static constexpr double kVerticalPadding = 18;
  static constexpr double kLeading = 16;
  // Kept free at the right edge of the content, so a long name is cut off before it.
  static constexpr double kTrailing = 56;
  static constexpr double kLineGap = 4;

  KWUserPhotoProfileElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWUserPhotoProfileElementCell"; }

  const std::shared_ptr<KWUserVM>& user() const { return user_; }
  void setUser(std::shared_ptr<KWUserVM> user);
  // This and the accessors below return references to views the cell owns, valid only while the
  // cell lives.
  KWAvatarView& avatar() const { return *avatar_; }
  platform::ui::View& detailContainer() const { return *detailContainer_; }
  platform::ui::Label& lblName() const { return *lblName_; }
  platform::ui::Label& lblCheckInfo() const { return *lblCheckInfo_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  // Null until setUser is called, and again after a call with null.
  std::shared_ptr<KWUserVM> user_;
  std::shared_ptr<KWAvatarView> avatar_;
  std::shared_ptr<platform::ui::View> detailContainer_;
  std::shared_ptr<platform::ui::Label> lblName_;
  std::shared_ptr<platform::ui::Label> lblCheckInfo_;
};

class KWUserPhotoProfileElement : public RZElement, public RZElementDynamicHeight {
 public:
  // Not computed from the cell's constants: a change to kAvatarSide or kVerticalPadding needs a
  // matching change here.
  static constexpr double kHeight = 89;

  explicit KWUserPhotoProfileElement(std::shared_ptr<KWUserVM> user = nullptr);
  static std::shared_ptr<KWUserPhotoProfileElement> create(std::shared_ptr<KWUserVM> user) {
    return std::make_shared<KWUserPhotoProfileElement>(std::move(user));
  }
  std::string className() const override { return "KWUserPhotoProfileElement"; }
  const std::shared_ptr<KWUserVM>& user() const { return user_; }

  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return kHeight; }

 protected:
  // The new row shares the same user object; it does not copy it.
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWUserPhotoProfileElement>(user_);
  }

 private:
  std::shared_ptr<KWUserVM> user_;
};

}  // namespace tolvan
