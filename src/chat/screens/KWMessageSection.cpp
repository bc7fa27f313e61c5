/*
 * Builds the sections of a message list and runs the fading of a time section's day header. Both
 * factories fill a plain section; dayHeaderView() then decides whether a header exists, and
 * updateHeaderView() passes that answer to the table element. Showing and hiding go through the
 * same check, so accessory or empty sections ignore them. The hide timer is the state they share.
 */
#include "chat/screens/KWMessageSection.h"

#include <chrono>

#include "chat/screens/KWMessageDayHeaderView.h"
#include "platform/ui/View.h"

namespace tolvan {

KWMessageSection::KWMessageSection() {
  setSectionColor(platform::ui::Color::clear());
}

std::shared_ptr<KWMessageSection> KWMessageSection::messageSection(platform::WallTime start) {
  auto s = std::make_shared<KWMessageSection>();
  s->startDate_ = start;
  return s;
}

std::shared_ptr<KWMessageSection> KWMessageSection::accessorySection(std::string key) {
  auto s = std::make_shared<KWMessageSection>();
  s->sectionType_ = Accessory;
  s->accessoryKey_ = std::move(key);
  s->setKey(s->accessoryKey_);
  return s;
}

std::shared_ptr<KWMessageDayHeaderView> KWMessageSection::dayHeaderView() {
  // An empty section gives null even if a header was made earlier; the cached view returns once
  // rows do.
  if (sectionType_ != Message || rows().empty() || !startDate_) return nullptr;
  if (!dayHeaderView_) {
    dayHeaderView_ = KWMessageDayHeaderView::create();
    dayHeaderView_->setDate(*startDate_);
  }
  return dayHeaderView_;
}

void KWMessageSection::updateHeaderView() {
  setHeaderView(dayHeaderView());
}

void KWMessageSection::showSectionHeaderAnimated(bool animated) {
  auto header = dayHeaderView();
  if (!header) return;
  // Without this, a hide already waiting would fade the header out again just after it was shown.
  hideHeaderTimer_.cancel();
  if (animated) {
    platform::ui::View::animate(0.1, [header] { header->setAlpha(1); });
  } else {
    header->setAlpha(1);
  }
}

void KWMessageSection::hideSectionHeaderAnimated(bool animated) {
  auto header = dayHeaderView();
  if (!header) return;
  if (!animated) {
    header->setAlpha(0);
    return;
  }
  std::weak_ptr<KWMessageDayHeaderView> weak = header;
  // Waits 500 ms, then fades for 0.25 s, so the header is gone about 0.75 s after the call. The
  // weak pointer keeps the timer from holding the header alive.
  hideHeaderTimer_ = platform::ScheduledTask(std::chrono::milliseconds(500), [weak] {
    if (auto h = weak.lock()) platform::ui::View::animate(0.25, [h] { h->setAlpha(0); });
  });
}

platform::WallTime kwSectionStartDate(platform::WallTime createTime) {
  // Whole minutes of the epoch are whole minutes of every time zone in use
  // (all differ from UTC by whole minutes), so no calendar is needed.
  return std::chrono::floor<std::chrono::minutes>(createTime);
}

}  // namespace tolvan
