#pragma once
// The link-extraction service's stand-in: GET "/extract?url=PAGE" answers
// {"title", "desc", "url", "pic", "type"} read from the page's HTML (its
// <title>, the description meta tag and the og: tags), reading at most the
// first kPageReadLimit bytes of a page. It fetches nothing: the pages are
// HTML fixtures that tests script by URL, with a few built in, and a page can
// be scripted to fail with a status or to yield an oversized reply. A slow
// page is the "/extract" route under a delay fault.

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace devserver {

class DevServer;

class LinkPreviewExtractor {
 public:
  static constexpr size_t kPageReadLimit = 64 * 1024;

  LinkPreviewExtractor();
  void install(DevServer& server);

  // Thread-safe; a later script for the same URL replaces the earlier one.
  void setPage(const std::string& url, std::string html);
  void setFailure(const std::string& url, int status);
  // The reply's "desc" padded to `replyBytes`.
  void setOversized(const std::string& url, size_t replyBytes);
  void clear();

  // What the service reads from one page (the page's own URL under "url").
  static nlohmann::json extract(const std::string& url, std::string_view html);

 private:
  struct Page {
    std::string html;
    std::optional<int> failure;
    size_t oversized = 0;
  };
  std::mutex mutex_;
  std::map<std::string, Page> pages_;
};

}  // namespace devserver
