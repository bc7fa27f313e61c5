/*
 * Checks the parts of a relative emoticon path and converts between the parts and the joined text.
 * The folder check runs the name check on each component. The join tests its parts before it
 * builds anything, and the split sends its result through the join, so a split that succeeds can
 * be joined again.
 */
#include "input/KWEmoticonPaths.h"

#include <algorithm>
#include <cctype>

namespace tolvan {

bool kwIsSafeEmoticonName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
  return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

bool kwIsSafeEmoticonFolder(std::string_view folder) {
  if (folder.empty() || folder.size() > 1024) return false;
  size_t start = 0;
  while (true) {
    const size_t slash = folder.find('/', start);
    // With no slash left, npos as the count takes the rest of the text. A leading, trailing or
    // doubled slash yields an empty component, which fails: "a//b" stops at its second part.
    if (!kwIsSafeEmoticonName(folder.substr(start, slash == std::string_view::npos ? slash : slash - start)))
      return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

// The cast matters: std::isalnum is undefined for negative values, which bytes above 0x7F become
// where char is signed.
bool kwIsSafeEmoticonExtension(std::string_view extension) {
  return !extension.empty() && extension.size() <= 16 &&
         std::all_of(extension.begin(), extension.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

std::optional<std::string> kwEmoticonRelativePath(std::string_view folder, std::string_view name,
                                                  std::string_view extension) {
  if (!kwIsSafeEmoticonName(name) || !kwIsSafeEmoticonExtension(extension)) return std::nullopt;
  if (!folder.empty() && !kwIsSafeEmoticonFolder(folder)) return std::nullopt;
  std::string path;
  if (!folder.empty()) {
    path.append(folder);
    path.push_back('/');
  }
  path.append(name);
  path.push_back('.');
  path.append(extension);
  return path;
}

std::optional<KWEmoticonPathParts> kwSplitEmoticonPath(std::string_view path) {
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  KWEmoticonPathParts parts;
  const size_t slash = p.rfind('/');
  std::string last = slash == std::string::npos ? p : p.substr(slash + 1);
  if (slash != std::string::npos) parts.directory = p.substr(0, slash);
  // The last dot counts: "a/b.c.png" gives "a", "b.c" and "png", while ".png" has no name and is
  // refused.
  const size_t dot = last.rfind('.');
  if (dot == std::string::npos || dot == 0) return std::nullopt;
  parts.filename = last.substr(0, dot);
  parts.extension = last.substr(dot + 1);
  // Called for its checks alone; the joined path is dropped.
  if (!kwEmoticonRelativePath(parts.directory, parts.filename, parts.extension)) return std::nullopt;
  return parts;
}

}  // namespace tolvan
