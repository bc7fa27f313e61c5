#pragma once
// One item of the system search index and the attributes it is shown and
// found by.

#include <optional>
#include <string>

namespace platform::spotlight {

inline constexpr const char* kContentTypeItem = "public.item";
// The activity type of a search result the user opened, and the user-info key
// that holds the item's unique identifier.
inline constexpr const char* kSearchableItemActionType = "com.tolvan.spotlight.searchableItemAction";
inline constexpr const char* kSearchableItemActivityIdentifier = "kSearchableItemActivityIdentifier";

struct SearchableItemAttributeSet {
  std::string contentType = kContentTypeItem;
  std::optional<std::string> title;
  std::optional<std::string> contentDescription;
  std::optional<std::string> relatedUniqueIdentifier;
  bool operator==(const SearchableItemAttributeSet&) const = default;
};

struct SearchableItem {
  std::string uniqueIdentifier;  // empty: the index makes one up
  std::string domainIdentifier;
  SearchableItemAttributeSet attributeSet;
  bool operator==(const SearchableItem&) const = default;
};

}  // namespace platform::spotlight
