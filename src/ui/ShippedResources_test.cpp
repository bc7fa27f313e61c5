// Every phrase key and every image name the app's sources use ships in
// resources/: the English phrase file has a text for each key, and each image
// name loads a picture. The sources are scanned for the literals, so a screen
// added later with a new key or picture fails here until its resource ships.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/ImageAssets.h"
#include "ui/UITestFixture.h"

namespace tolvan {
namespace {

namespace fs = std::filesystem;

// A string literal of a source file with the code just before it.
struct Literal {
  std::string text;
  std::string before;      // the code since the end of the previous statement
  bool continued = false;  // a "+" follows: the literal starts a built name
  std::string where;
};

// The string literals of C++ code, comments and character literals skipped.
std::vector<Literal> literalsOf(const std::string& code, const std::string& where) {
  std::vector<Literal> out;
  std::string statement;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
      i = code.find('\n', i);
      if (i == std::string::npos) break;
      continue;
    }
    if (c == '/' && i + 1 < code.size() && code[i + 1] == '*') {
      i = code.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
      continue;
    }
    if (c == '\'') {
      for (++i; i < code.size() && code[i] != '\''; ++i)
        if (code[i] == '\\') ++i;
      continue;
    }
    if (c == '"') {
      std::string text;
      for (++i; i < code.size() && code[i] != '"'; ++i) {
        if (code[i] == '\\' && i + 1 < code.size()) text += code[i++];
        text += code[i];
      }
      std::size_t next = code.find_first_not_of(" \t\n", i + 1);
      out.push_back({text, statement, next != std::string::npos && code[next] == '+', where});
      statement += "\"\"";
      continue;
    }
    if (c == ';' || c == '{' || c == '}')
      statement.clear();
    else if (c != ' ' && c != '\n' && c != '\t')
      statement += c;
  }
  return out;
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool isPhraseKey(const std::string& text) {
  if (!(text.starts_with("ky_") || text.starts_with("hud_") || text.starts_with("bt_"))) return false;
  for (char c : text)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// The calls whose first argument is an image asset name (whitespace removed).
bool namesAnImage(const Literal& literal) {
  static const char* kCalls[] = {"ImageAssets::shared().named(",
                                 "assets.named(",
                                 "asset(",
                                 "iconView(",
                                 "showIconBox(",
                                 "themeImageNamed("};
  for (const char* call : kCalls)
    if (endsWith(literal.before, call)) return true;
  // A theme module's image fields: `imgXImageName_ = light ? "a" : "b";`.
  return literal.before.find("ImageName_=") != std::string::npos;
}

struct Uses {
  std::map<std::string, std::string> phraseKeys;  // key -> a file using it
  std::map<std::string, std::string> images;      // name (a prefix ends with "_") -> a file
};

Uses scanSources(const fs::path& src) {
  Uses uses;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const fs::path& path = entry.path();
    const std::string name = path.filename().string();
    const std::string rel = fs::relative(path, src).string();
    if (path.extension() != ".cpp" && path.extension() != ".h") continue;
    // Tests and their support make up keys of their own; the image editor
    // loads from its own bundle.
    if (endsWith(name, "_test.cpp") || endsWith(name, "_fuzz.cpp") ||
        name.find("Test") != std::string::npos || name.find("Gallery") != std::string::npos ||
        rel.find("testing/") != std::string::npos || rel.starts_with("frameworks/imageeditor"))
      continue;
    std::ifstream in(path);
    std::stringstream code;
    code << in.rdbuf();
    for (const Literal& literal : literalsOf(code.str(), rel)) {
      if (isPhraseKey(literal.text)) uses.phraseKeys.emplace(literal.text, rel);
      if (!literal.text.empty() && namesAnImage(literal)) uses.images.emplace(literal.text, rel);
    }
  }
  return uses;
}

class ShippedResourcesTest : public testing::UITest {};

TEST_F(ShippedResourcesTest, EveryPhraseKeyAndImageNameOfTheSourcesShips) {
  const char* source = std::getenv("TOLVAN_SOURCE_DIR");
  ASSERT_TRUE(source && *source);
  const Uses uses = scanSources(fs::path(source) / "src");
  // The scan itself works: keys and names the app is known to use are found.
  ASSERT_TRUE(uses.phraseKeys.count("ky_bt_ok"));
  ASSERT_TRUE(uses.images.count("topup_nav_ic_cautious"));
  ASSERT_TRUE(uses.images.count("icon_g_optimize_"));

  for (const auto& [key, file] : uses.phraseKeys) {
    const std::string text = language().localizedPhrase(key);
    EXPECT_FALSE(text.empty() || text == key)
        << "phrase \"" << key << "\" (" << file << ") has no English text";
  }
  auto& assets = platform::ui::ImageAssets::shared();
  for (const auto& [name, file] : uses.images) {
    // A name built on (`"icon_g_optimize_" + n`) is a numbered series from 1.
    const std::string asset = endsWith(name, "_") ? name + "1" : name;
    EXPECT_TRUE(assets.named(asset)) << "image \"" << asset << "\" (" << file
                                     << ") is not in resources/images";
  }
}

// A phrase file is one JSON object per language, and a key written twice in it
// keeps only its last text: two screens merged with the same key then show
// each other's words. Each key is written once in every shipped file.
TEST_F(ShippedResourcesTest, EveryShippedPhraseFileNamesEachKeyOnce) {
  const char* source = std::getenv("TOLVAN_SOURCE_DIR");
  ASSERT_TRUE(source && *source);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(source) / "resources" / "languages")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::map<std::string, int> lineOf;
    std::string line;
    bool inTable = false;
    for (int n = 1; std::getline(in, line); ++n) {
      // The translation table's entries stand one per line, four spaces in.
      if (line.rfind("  \"translation\"", 0) == 0) inTable = true;
      if (line.rfind("  }", 0) == 0) inTable = false;
      if (!inTable || line.rfind("    \"", 0) != 0) continue;
      const auto end = line.find('"', 5);
      if (end == std::string::npos) continue;
      const std::string key = line.substr(5, end - 5);
      const auto [it, fresh] = lineOf.emplace(key, n);
      files += fresh && lineOf.size() == 1;
      EXPECT_TRUE(fresh) << entry.path().filename() << ": \"" << key << "\" on lines " << it->second
                         << " and " << n;
    }
  }
  EXPECT_GT(files, 1);
}

}  // namespace
}  // namespace tolvan
