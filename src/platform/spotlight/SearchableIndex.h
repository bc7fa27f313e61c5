#pragma once
// The app's system search index (see README.md). Thread-safe.

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/spotlight/SearchableItem.h"

namespace platform {
class SerialQueue;
}
namespace platform::store {
class Connection;
}

namespace platform::spotlight {

class SearchableIndex {
 public:
  // Called on the index's queue, with the error when the work failed.
  using Completion = std::function<void(const std::optional<Error>&)>;

  // The index of the app, in its caches area (opened on first use).
  static SearchableIndex& defaultSearchableIndex();
  // Whether the platform can index at all (false when the index file cannot be opened).
  static bool isIndexingAvailable();

  // A file of its own (tests, benchmarks); an empty path keeps it in memory.
  explicit SearchableIndex(std::filesystem::path file);
  ~SearchableIndex();
  SearchableIndex(const SearchableIndex&) = delete;
  SearchableIndex& operator=(const SearchableIndex&) = delete;

  bool isAvailable() const { return openError_ == std::nullopt; }

  // Inserts the items, replacing those with the same unique identifiers, in one transaction.
  void indexSearchableItems(std::vector<SearchableItem> items, Completion completion = nullptr);
  void deleteSearchableItemsWithDomainIdentifiers(std::vector<std::string> domains,
                                                  Completion completion = nullptr);
  void deleteAllSearchableItems(Completion completion = nullptr);
  // Waits until the work queued so far has run.
  void waitUntilIdle();

  // The same work, on the caller's thread.
  std::optional<Error> indexNow(const std::vector<SearchableItem>& items);
  std::optional<Error> deleteDomainsNow(const std::vector<std::string>& domains);

  // The system search: items whose title or description hold every word of
  // `text` (a word matches as a prefix), best first; none for blank text.
  std::vector<SearchableItem> search(const std::string& text, size_t limit = 50) const;
  std::vector<SearchableItem> itemsInDomain(const std::string& domain) const;
  size_t count() const;

  // `text` as an FTS5 query: each word a quoted phrase with a prefix star.
  static std::string matchExpression(const std::string& text);

 private:
  std::optional<Error> open(const std::filesystem::path& file);

  mutable std::mutex mutex_;
  std::unique_ptr<store::Connection> db_;
  std::optional<Error> openError_;
  std::unique_ptr<SerialQueue> queue_;
};

}  // namespace platform::spotlight
