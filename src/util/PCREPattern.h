#pragma once
// A regular expression that comes from a server (PCRE2 syntax), compiled and
// matched under fixed limits: a pattern that does not compile, or whose match
// runs into the step or depth limit, is refused, so a hostile pattern costs a
// bounded moment of the main loop, never minutes. A pattern that hit a limit
// once is refused from then on.

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvan {

class PCREPattern {
 public:
  // Steps of the matcher (calls of its inner match function) per match; far
  // beyond what a URL pattern needs, a few milliseconds at most.
  static constexpr uint32_t kMatchLimit = 100000;
  // Nested backtracking frames per match.
  static constexpr uint32_t kDepthLimit = 5000;

  // Null when the pattern does not compile.
  static std::shared_ptr<const PCREPattern> compile(std::string_view pattern);
  ~PCREPattern();
  PCREPattern(const PCREPattern&) = delete;
  PCREPattern& operator=(const PCREPattern&) = delete;

  const std::string& pattern() const { return pattern_; }
  // A match has run into a limit; the pattern matches nothing any more.
  bool isRefused() const { return refused_.load(std::memory_order_relaxed); }

  // Capture groups of one match: group 0 is the whole match, a group that
  // took no part is nullopt.
  using Groups = std::vector<std::optional<std::string>>;

  // A match anywhere in `text`.
  bool search(std::string_view text) const;
  // A match that starts at the beginning of `text`.
  bool matchesFromStart(std::string_view text) const;
  // Every match, left to right (an empty match moves on by one character);
  // none when the pattern is refused on the way.
  std::vector<Groups> allMatches(std::string_view text) const;

 private:
  struct Impl;
  PCREPattern(std::string pattern, std::unique_ptr<Impl> impl);
  // The groups of the first match at or after `from`; nullopt when there is
  // none or a limit was hit (then the pattern is refused).
  std::optional<Groups> matchAt(std::string_view text, size_t from, bool anchored, size_t* end) const;

  std::string pattern_;
  std::unique_ptr<Impl> impl_;
  mutable std::atomic<bool> refused_{false};
};

}  // namespace tolvan
