#pragma once
// Emoticon file names come from the shipped archive, older stored archives
// and server paths of messages; they become paths inside the emoticon
// folders only after these checks. A folder is one or more names joined by
// "/"; a name is not empty, not "." or "..", and has no "/", "\\" or NUL;
// an extension is letters and digits only.

#include <optional>
#include <string>
#include <string_view>

namespace tolvan {

bool kwIsSafeEmoticonName(std::string_view name);
bool kwIsSafeEmoticonFolder(std::string_view folder);
bool kwIsSafeEmoticonExtension(std::string_view extension);

// "folder/name.extension" (no folder: "name.extension"), or nullopt when a
// part fails its check.
std::optional<std::string> kwEmoticonRelativePath(std::string_view folder, std::string_view name,
                                                  std::string_view extension);

// A server path ("folder/name.ext", backslashes read as "/") split into its
// folder, name and extension, as the manager files a downloaded emoticon.
struct KWEmoticonPathParts {
  std::string directory;
  std::string filename;
  std::string extension;
};
std::optional<KWEmoticonPathParts> kwSplitEmoticonPath(std::string_view path);

}  // namespace tolvan
