/*
 * Trims the statistics store and the first-batch files by one rule, `keptNewest`: drop by age,
 * sort newest first, cut to a count. Each caller reduces its items to a key and a date, lets that
 * rule choose, then applies the choice to the map or the folder. When nothing was dropped, both
 * return before changing anything.
 */
#include "comments/KWCommentCacheBounds.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

namespace tolvan {

namespace {

// Newest first; a date in the future is as new as now.
template <class Item, class DateOf>
std::vector<Item> keptNewest(std::vector<Item> items, DateOf dateOf, platform::WallTime now,
                             const KWCommentCacheBounds& bounds, size_t maxCount) {
  const auto oldest = now - bounds.maxAge;
  // The comparison is strict, so an item exactly `maxAge` old stays.
  std::erase_if(items, [&](const Item& item) { return dateOf(item) < oldest; });
  std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
    // Clamping to `now` makes all future dates equal, so none outranks an item dated now; the
    // stable sort leaves such ties in input order.
    return std::min(dateOf(a), now) > std::min(dateOf(b), now);
  });
  if (items.size() > maxCount) items.resize(maxCount);
  return items;
}

}  // namespace

bool kwBoundCommentStats(KWCommentStatsStore& store, platform::WallTime now,
                         const KWCommentCacheBounds& bounds) {
  using Entry = std::pair<std::string, platform::WallTime>;
  std::vector<Entry> entries;
  entries.reserve(store.size());
  for (const auto& [id, entry] : store) entries.emplace_back(id, entry.updateDate);
  auto kept = keptNewest(
      std::move(entries), [](const Entry& e) { return e.second; }, now, bounds, bounds.maxStats);
  // `keptNewest` only removes, so equal sizes mean the same entries.
  if (kept.size() == store.size()) return false;
  KWCommentStatsStore bounded;
  for (const auto& [id, date] : kept) bounded.emplace(id, std::move(store[id]));
  store = std::move(bounded);
  return true;
}

size_t kwBoundCommentFirstBatchFiles(const std::filesystem::path& folder, const std::string& prefix,
                                     platform::WallTime now, const KWCommentCacheBounds& bounds) {
  using File = std::pair<std::filesystem::path, platform::WallTime>;
  std::vector<File> files;
  std::error_code ec;
  // An error ends the walk, and the files gathered up to then are still bounded; a folder that
  // does not open gathers none.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const auto name = it->path().filename().string();
    // The name must go on past the prefix: a file named exactly `prefix` is left alone.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code statError;
    if (!it->is_regular_file(statError)) continue;
    const auto written = it->last_write_time(statError);
    if (statError) continue;
    // The file clock may count from another epoch, so the time is converted to system time before
    // it is compared with `now`.
    files.emplace_back(it->path(), std::chrono::time_point_cast<platform::WallTime::duration>(
                                       std::chrono::file_clock::to_sys(written)));
  }
  const size_t found = files.size();
  auto kept = keptNewest(
      files, [](const File& f) { return f.second; }, now, bounds, bounds.maxFirstBatches);
  if (kept.size() == found) return 0;
  // `kept` comes back in date order, while the binary search needs the pairs' own order, path and
  // then date.
  std::sort(kept.begin(), kept.end());
  size_t deleted = 0;
  for (const auto& file : files) {
    if (std::binary_search(kept.begin(), kept.end(), file)) continue;
    std::error_code removeError;
    // A file that is already gone or cannot be removed is not counted, and the loop goes on.
    if (std::filesystem::remove(file.first, removeError)) ++deleted;
  }
  return deleted;
}

}  // namespace tolvan
