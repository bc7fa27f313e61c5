#pragma once
// The accessory rows of a message list: the loading row (a spinner, 40
// high, at the top while older messages may exist) and the buddy-status
// notice (one short centred text in a rounded pill, such as "not a buddy").
// Both cells centre a single custom view and take the chat's timestamp look.

#include <memory>
#include <string>

#include "chat/screens/KWMessageBaseCell.h"
#include "platform/ui/Forward.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWMessageAccessoryCell : public KWMessageBaseCell {
 public:
  using KWMessageBaseCell::KWMessageBaseCell;
  std::string className() const override { return "KWMessageAccessoryCell"; }
  const std::shared_ptr<platform::ui::View>& customView() const { return customView_; }
  void setCustomView(std::shared_ptr<platform::ui::View> view);
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::View> customView_;
};

class KWMessageAccessoryCellLoading : public KWMessageAccessoryCell {
 public:
  KWMessageAccessoryCellLoading(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWMessageAccessoryCellLoading"; }
  platform::ui::ActivityIndicatorView& activityView() const { return *activityView_; }
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::ActivityIndicatorView> activityView_;
};

class KWMessageAccessoryCellBuddyStatus : public KWMessageAccessoryCell {
 public:
  // The widest a notice's text runs before it wraps.
  static constexpr double kMaxTextWidth = 250;

  KWMessageAccessoryCellBuddyStatus(platform::ui::TableViewCellStyle style,
                                    const std::string& reuseIdentifier);
  std::string className() const override { return "KWMessageAccessoryCellBuddyStatus"; }
  const std::string& text() const { return text_; }
  void setText(std::string text);
  platform::ui::Label& messageLabel() const { return *messageLabel_; }
  platform::ui::View& pill() const { return *pill_; }
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::string text_;
  std::shared_ptr<platform::ui::View> pill_;
  std::shared_ptr<platform::ui::Label> messageLabel_;
};

class KWMessageAccessoryLoading : public RZElement, public RZElementDynamicHeight {
 public:
  KWMessageAccessoryLoading() { setBorderStyle(RZElementBorderStyleNone); }
  std::string className() const override { return "KWMessageAccessoryLoading"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  double requiredHeightForWidth(double) override { return 40; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWMessageAccessoryLoading>();
  }
};

class KWMessageAccessoryBuddyStatus : public RZElement, public RZElementDynamicHeight {
 public:
  KWMessageAccessoryBuddyStatus() { setBorderStyle(RZElementBorderStyleNone); }
  std::string className() const override { return "KWMessageAccessoryBuddyStatus"; }
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  // The text's height in the 12-point font within min(width, 250), plus 20.
  double requiredHeightForWidth(double width) override;

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWMessageAccessoryBuddyStatus>();
  }

 private:
  std::string text_;
};

}  // namespace tolvan
