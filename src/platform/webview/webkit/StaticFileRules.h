#pragma once
// The static-file rules both sides of the engine apply: the web process's
// extension (extension/) to pick the loads it sends to the app, and the
// engine to check every load that arrives so (a page may name the app's
// scheme itself). glib only: the extension links nothing of the app.
//
// A rule is the sites registry's order: the first rule whose page pattern
// is found in the page's address decides, and a file is the app's when one
// of that rule's file patterns is found in the file's address. The patterns
// are the registry's regular expressions (PCRE syntax, searched anywhere).
#include <glib.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace platform::webview::staticfiles {

// The scheme a static file of the app's goes to the engine under: the
// file's own address behind this prefix ("tolvan-static-https://host/a.css"),
// so what the file names relative to itself stays under the prefix.
inline constexpr const char* kSchemePrefix = "tolvan-static-";
inline constexpr const char* kHTTPScheme = "tolvan-static-http";
inline constexpr const char* kHTTPSScheme = "tolvan-static-https";
// The rules as the context hands them to the extension: a(sas).
inline constexpr const char* kRulesType = "a(sas)";
inline constexpr const char* kRulesMessage = "tolvan-static-file-rules";
// Longer addresses are never matched (as the sites manager's own matching).
inline constexpr size_t kMaxMatchedLength = 8192;

struct RegexFree {
  void operator()(GRegex* regex) const { g_regex_unref(regex); }
};
using Regex = std::unique_ptr<GRegex, RegexFree>;

struct Rule {
  Regex page;  // null: a pattern that does not compile, never matches
  std::vector<Regex> files;
};

inline Regex compile(const char* pattern) {
  return Regex(g_regex_new(pattern, G_REGEX_OPTIMIZE, G_REGEX_MATCH_DEFAULT, nullptr));
}

inline bool found(const Regex& regex, const std::string& text) {
  return regex && text.size() <= kMaxMatchedLength && g_utf8_validate(text.data(), -1, nullptr) &&
         g_regex_match(regex.get(), text.c_str(), G_REGEX_MATCH_DEFAULT, nullptr);
}

inline std::vector<Rule> rulesFrom(GVariant* value) {
  std::vector<Rule> rules;
  if (!value || !g_variant_is_of_type(value, G_VARIANT_TYPE(kRulesType))) return rules;
  GVariantIter iter;
  g_variant_iter_init(&iter, value);
  const char* page = nullptr;
  GVariantIter* files = nullptr;
  while (g_variant_iter_next(&iter, "(&sas)", &page, &files)) {
    Rule rule;
    rule.page = compile(page);
    const char* file = nullptr;
    while (g_variant_iter_next(files, "&s", &file)) rule.files.push_back(compile(file));
    g_variant_iter_free(files);
    rules.push_back(std::move(rule));
  }
  return rules;
}

inline bool isWebAddress(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// Whether the page at `pageURL` has the app serve the file at `fileURL`.
inline bool appServes(const std::vector<Rule>& rules, const std::string& pageURL,
                      const std::string& fileURL) {
  if (!isWebAddress(pageURL) || !isWebAddress(fileURL)) return false;
  for (const auto& rule : rules) {
    if (!found(rule.page, pageURL)) continue;
    for (const auto& file : rule.files)
      if (found(file, fileURL)) return true;
    return false;
  }
  return false;
}

// The file's own address of an address under the app's scheme; empty for
// any other address.
inline std::string fileAddressOf(const std::string& uri) {
  const size_t prefix = std::strlen(kSchemePrefix);
  if (uri.compare(0, prefix, kSchemePrefix) != 0) return {};
  std::string file = uri.substr(prefix);
  return isWebAddress(file) ? file : std::string();
}

inline std::string appAddressOf(const std::string& fileURL) {
  return kSchemePrefix + fileURL;
}

}  // namespace platform::webview::staticfiles
