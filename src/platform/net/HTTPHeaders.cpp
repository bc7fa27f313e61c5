/*
 * Keeps header fields in one vector and finds them by a linear scan that ignores letter case.
 * Replacing and removing act on every field of a name, while a single lookup stops at the first
 * match.
 */
#include "platform/net/HTTPHeaders.h"

#include <algorithm>
#include <cctype>

namespace platform::net {

HTTPHeaders::HTTPHeaders(std::initializer_list<Field> fields) {
  // Going through set() means a name listed twice keeps its first place and takes the last value.
  for (const auto& f : fields) set(f.first, f.second);
}

bool HTTPHeaders::equalNames(std::string_view a, std::string_view b) {
  // The size test must come first: std::equal reads as many characters from `b` as `a` has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

void HTTPHeaders::set(std::string_view name, std::string value) {
  auto first =
      std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return equalNames(f.first, name); });
  if (first == fields_.end()) {
    fields_.emplace_back(std::string(name), std::move(value));
    return;
  }
  first->second = std::move(value);
  // Only later duplicates go, so `first` stays valid. With A:1, B:2, a:3, setting `a` to 9 leaves
  // A:9, B:2, in the first field's spelling.
  fields_.erase(std::remove_if(std::next(first), fields_.end(),
                               [&](const Field& f) { return equalNames(f.first, name); }),
                fields_.end());
}

void HTTPHeaders::add(std::string name, std::string value) {
  fields_.emplace_back(std::move(name), std::move(value));
}

void HTTPHeaders::remove(std::string_view name) {
  fields_.erase(std::remove_if(fields_.begin(), fields_.end(),
                               [&](const Field& f) { return equalNames(f.first, name); }),
                fields_.end());
}

std::optional<std::string> HTTPHeaders::get(std::string_view name) const {
  for (const auto& f : fields_) {
    if (equalNames(f.first, name)) return f.second;
  }
  return std::nullopt;
}

std::vector<std::string> HTTPHeaders::getAll(std::string_view name) const {
  std::vector<std::string> out;
  for (const auto& f : fields_) {
    if (equalNames(f.first, name)) out.push_back(f.second);
  }
  return out;
}

}  // namespace platform::net
