#pragma once
// The photo library's index: the stable identifier of every file, kept in
// the hidden file ".tolvan-photos-index.json" at the top of the folder, so
// that an identifier saved elsewhere (a forum draft) still names the same
// picture in a later run. An identifier is looked up here, never read as a
// path. A missing or damaged index starts afresh (new identifiers, nothing
// lost but old drafts' pictures). Used under the library's scan lock only.

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace platform::photos {

class PhotoLibraryIndex {
 public:
  static constexpr const char* kFileName = ".tolvan-photos-index.json";

  // Reads the index of `folder` once (again after the folder changed).
  void load(const std::filesystem::path& folder);
  // The identifier of a file by its path inside the folder; a new one for a new file.
  const std::string& identifierFor(const std::string& relativePath);
  // Forgets the files not in `present`.
  void retainOnly(const std::set<std::string>& present);
  // Writes the index when it changed; false when the write failed (it is tried again at the next save).
  bool save();

 private:
  std::filesystem::path folder_;
  bool loaded_ = false;
  bool dirty_ = false;
  std::map<std::string, std::string> byPath_;
};

}  // namespace platform::photos
