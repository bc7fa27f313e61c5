/*
 * Splits comment object ids at their underscores, checks them and builds them. The single-part
 * readers look only at the part they return, so one can succeed on an id that the full check
 * refuses. The full check demands all four parts and takes types beyond the forum ones from the
 * registry passed in. The builders write the same layout but do not run the check on what they are
 * given.
 */
#include "comments/KWCommentObjectID.h"

#include "comments/KWCommentObjectKinds.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace tolvan {

namespace {

// The result has at least one element, since an empty id yields one empty part; callers rely on
// this when they read p[0] unchecked. Empty parts are kept, so "tw_1_forum_" gives four parts, the
// last one empty. The views point into `id` and must not outlive its characters.
std::vector<std::string_view> parts(std::string_view id) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t at = id.find('_', start);
    out.push_back(id.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return out;
}

bool allDigits(std::string_view s) {
  // Twenty digits is the length of the largest 64-bit number; longer input, even with leading
  // zeros, is refused.
  if (s.empty() || s.size() > 20) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::optional<std::string> comment_region(std::string_view objectID) {
  auto p = parts(objectID);
  if (p[0].size() != 2) return std::nullopt;
  std::string out(p[0]);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::optional<uint64_t> comment_appID(std::string_view objectID) {
  auto p = parts(objectID);
  if (p.size() < 2 || !allDigits(p[1])) return std::nullopt;
  uint64_t value = 0;
  auto [ptr, ec] = std::from_chars(p[1].data(), p[1].data() + p[1].size(), value);
  // Twenty digits can still overflow, which from_chars reports through `ec`.
  if (ec != std::errc() || ptr != p[1].data() + p[1].size()) return std::nullopt;
  return value;
}

std::optional<std::string> comment_resourceType(std::string_view objectID) {
  auto p = parts(objectID);
  if (p.size() < 3) return std::nullopt;
  return std::string(p[2]);
}

std::optional<std::string> comment_resourceID(std::string_view objectID) {
  auto p = parts(objectID);
  if (p.size() < 4) return std::nullopt;
  return std::string(p[3]);
}

bool kwIsWellFormedCommentObjectID(std::string_view objectID, const KWCommentObjectKinds* kinds) {
  auto p = parts(objectID);
  if (p.size() != 4 || p[0].size() != 2) return false;
  for (char c : p[0])
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  // The app id goes through `comment_appID` as well, because the digit test alone lets an
  // overflowing number pass.
  if (!allDigits(p[1]) || !comment_appID(objectID) || !allDigits(p[3])) return false;
  if (p[2] == kKWCommentForumThreadKind.live || p[2] == kKWCommentForumThreadKind.test) return true;
  // Without a registry only the two forum types are known.
  return kinds && kinds->knows(p[2]);
}

std::string kwCommentObjectIDForForumThread(uint64_t threadID, std::string_view region, uint32_t portalGameID,
                                            bool useTestServers) {
  return lower(region) + "_" + std::to_string(portalGameID) + "_" + (useTestServers ? "testforum" : "forum") +
         "_" + std::to_string(threadID);
}

std::string kwCommentObjectID(const KWCommentObjectKind& kind, uint64_t resourceID, std::string_view region,
                              uint32_t appID, bool useTestServers) {
  return lower(region) + "_" + std::to_string(appID) + "_" +
         std::string(useTestServers ? kind.test : kind.live) + "_" + std::to_string(resourceID);
}

}  // namespace tolvan
