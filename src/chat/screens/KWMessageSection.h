#pragma once
// A section of a message list: a time section (its key is its start minute,
// its header the day header) or an accessory section (its key a string: the
// loading row, the notices). A time section's header fades out while it is
// the topmost one at rest and comes back when the user drags.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "ui/elements/RZSectionElement.h"

namespace tolvan {

class KWMessageDayHeaderView;

class KWMessageSection : public RZSectionElement {
 public:
  enum Type : int64_t { Message = 0, Accessory = 1 };

  KWMessageSection();
  static std::shared_ptr<KWMessageSection> messageSection(platform::WallTime start);
  static std::shared_ptr<KWMessageSection> accessorySection(std::string key);
  std::string className() const override { return "KWMessageSection"; }

  int64_t sectionType() const { return sectionType_; }
  const std::optional<platform::WallTime>& startDate() const { return startDate_; }
  const std::string& accessoryKey() const { return accessoryKey_; }

  // The day header for a time section with rows; nothing otherwise.
  std::shared_ptr<KWMessageDayHeaderView> dayHeaderView();
  // Keeps the table's header view in step with the rows (call after changing them).
  void updateHeaderView();
  void showSectionHeaderAnimated(bool animated);
  void hideSectionHeaderAnimated(bool animated);
  bool isHideTimerPending() const { return hideHeaderTimer_.isScheduled(); }

 private:
  int64_t sectionType_ = Message;
  std::optional<platform::WallTime> startDate_;
  std::string accessoryKey_;
  std::shared_ptr<KWMessageDayHeaderView> dayHeaderView_;
  platform::ScheduledTask hideHeaderTimer_;
};

// A message's creation time cut to its minute: the start of its section.
platform::WallTime kwSectionStartDate(platform::WallTime createTime);

}  // namespace tolvan
