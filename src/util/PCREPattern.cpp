/*
 * Compiles a pattern once with PCRE2 and sends each kind of query through matchAt, which makes its
 * own match data per call and shares the compiled code and the limits. After construction only the
 * refused flag changes: matchAt sets it when a limit is hit and tests it before matching, so a
 * refusal in one query silences the later ones.
 */
#include "util/PCREPattern.h"

// Has to come before the include: pcre2.h uses it to map the generic names to the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace tolvan {

struct PCREPattern::Impl {
  pcre2_code* code = nullptr;
  pcre2_match_context* context = nullptr;
  // Both free functions accept null, so compile can return early and drop a half-built Impl.
  ~Impl() {
    pcre2_match_context_free(context);
    pcre2_code_free(code);
  }
};

std::shared_ptr<const PCREPattern> PCREPattern::compile(std::string_view pattern) {
  if (pattern.empty()) return nullptr;
  auto impl = std::make_unique<Impl>();
  int error = 0;
  PCRE2_SIZE offset = 0;
  impl->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), PCRE2_UTF, &error,
                             &offset, nullptr);
  if (!impl->code) return nullptr;
  impl->context = pcre2_match_context_create(nullptr);
  if (!impl->context) return nullptr;
  pcre2_set_match_limit(impl->context, kMatchLimit);
  pcre2_set_depth_limit(impl->context, kDepthLimit);
  // The constructor is private, which std::make_shared could not reach.
  return std::shared_ptr<const PCREPattern>(new PCREPattern(std::string(pattern), std::move(impl)));
}

PCREPattern::PCREPattern(std::string pattern, std::unique_ptr<Impl> impl)
    : pattern_(std::move(pattern)), impl_(std::move(impl)) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
PCREPattern::~PCREPattern() = default;

std::optional<PCREPattern::Groups> PCREPattern::matchAt(std::string_view text, size_t from, bool anchored,
                                                        size_t* end) const {
  if (isRefused() || from > text.size()) return std::nullopt;
  std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
      pcre2_match_data_create_from_pattern(impl_->code, nullptr), &pcre2_match_data_free);
  if (!data) return std::nullopt;
  // Text that is not UTF-8 matches nothing (the check is the matcher's own).
  const int rc = pcre2_match(impl_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), from,
                             anchored ? PCRE2_ANCHORED : 0, data.get(), impl_->context);
  if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT) {
    // Relaxed order is enough, since the flag publishes no other data.
    refused_.store(true, std::memory_order_relaxed);
    return std::nullopt;
  }
  if (rc <= 0) return std::nullopt;
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
  // Counts the pattern's groups, not just those that matched, so the result has the same size for
  // each match. "/x/(\d+)(/y)?" on "/x/1" gives three entries, the last nullopt.
  const uint32_t pairs = pcre2_get_ovector_count(data.get());
  Groups groups;
  for (uint32_t i = 0; i < pairs; ++i) {
    const PCRE2_SIZE start = ovector[2 * i], stop = ovector[2 * i + 1];
    if (start == PCRE2_UNSET || stop < start || stop > text.size()) {
      groups.emplace_back();
    } else {
      groups.emplace_back(std::string(text.substr(start, stop - start)));
    }
  }
  if (end) *end = ovector[1];
  return groups;
}

bool PCREPattern::search(std::string_view text) const {
  return matchAt(text, 0, false, nullptr).has_value();
}

bool PCREPattern::matchesFromStart(std::string_view text) const {
  return matchAt(text, 0, true, nullptr).has_value();
}

std::vector<PCREPattern::Groups> PCREPattern::allMatches(std::string_view text) const {
  std::vector<Groups> out;
  size_t from = 0;
  // An offset equal to the length is still tried, so an empty match at the very end counts: "a*"
  // on "bab" is tried at 0, 1, 2 and 3.
  while (from <= text.size()) {
    size_t end = from;
    auto groups = matchAt(text, from, false, &end);
    if (!groups) {
      if (isRefused()) out.clear();  // what a refused pattern matched before does not count either
      break;
    }
    const size_t start = end - (*groups)[0].value_or(std::string()).size();
    out.push_back(std::move(*groups));
    from = end > start ? end : end + 1;
  }
  return out;
}

}  // namespace tolvan
