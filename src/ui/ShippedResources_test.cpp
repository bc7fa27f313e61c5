// Every phrase key and every image name the app's sources use ships in
// resources/: the English phrase file has a text for each key, and each image
// name loads a picture drawn from the row of resources/image-sources.tsv that
// names it (an icon of the packaged icon font or a picture of our own). The
// sources (and the script bundle's, resources/scriptui) are scanned for the
// literals, so a screen added later with a new key or picture fails here until
// its resource ships.
#include <algorithm>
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
#include <nlohmann/json.hpp>

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/theme/KWTheme.h"
#include "util/PhraseFormatter.h"
#include "util/PluralRules.h"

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
  // Words written into the script bundle's texts and titles (`text: 'Live'`),
  // which no language would change: literal -> the file.
  std::map<std::string, std::string> literalWords;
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

// One row of resources/image-sources.tsv: name, size in points, source
// ("mi:<icon>" or "draw:<picture>"), colour, options, what it shows.
struct ImageSource {
  std::string name, size, source, colour, options, shows;
  int line = 0;
};

std::vector<std::string> tabFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

std::map<std::string, ImageSource> readImageSources(const fs::path& table) {
  std::map<std::string, ImageSource> rows;
  std::ifstream in(table);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.empty() || line[0] == '#') continue;
    const auto f = tabFields(line);
    EXPECT_EQ(f.size(), 6u) << table.filename() << ":" << n << ": six tab-separated columns";
    if (f.size() != 6) continue;
    const bool fresh = rows.emplace(f[0], ImageSource{f[0], f[1], f[2], f[3], f[4], f[5], n}).second;
    EXPECT_TRUE(fresh) << table.filename() << ":" << n << ": \"" << f[0] << "\" has a row already";
  }
  return rows;
}

// The image file a row draws: "name@2x.png", or the one its options name.
std::string imageFileOf(const ImageSource& row) {
  const auto at = row.options.find("file=");
  if (at == std::string::npos) return row.name + "@2x.png";
  return row.options.substr(at + 5, row.options.find(',', at) - at - 5);
}

// The script bundle's own phrase keys and pictures (resources/scriptui): a
// quoted key, and each `icon: 'name'` a portal tab draws, plain and with
// "_press" when selected; and any literal with a letter given as a view's
// `text:` or `title:`.
Uses scanScriptBundle(const fs::path& folder) {
  Uses uses;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".js") continue;
    const std::string rel = "scriptui/" + entry.path().filename().string();
    std::ifstream in(entry.path());
    std::stringstream read;
    read << in.rdbuf();
    const std::string code = read.str();
    // Quotes and comments in turn: an apostrophe in a comment opens no string.
    for (std::size_t at = code.find_first_of("'\"/"); at != std::string::npos;
         at = code.find_first_of("'\"/", at + 1)) {
      if (code[at] == '/') {
        if (code.compare(at, 2, "//") == 0)
          at = code.find('\n', at);
        else if (code.compare(at, 2, "/*") == 0)
          at = code.find("*/", at);
        if (at == std::string::npos) break;
        continue;
      }
      const std::size_t end = code.find(code[at], at + 1);
      if (end == std::string::npos) break;
      const std::string text = code.substr(at + 1, end - at - 1);
      if (isPhraseKey(text)) uses.phraseKeys.emplace(text, rel);
      std::size_t before = code.find_last_not_of(" \t", at - 1);
      auto after = [&](std::string_view property) {
        return before != std::string::npos && before + 1 >= property.size() &&
               code.compare(before + 1 - property.size(), property.size(), property) == 0;
      };
      if (after("icon:")) {
        uses.images.emplace(text, rel);
        uses.images.emplace(text + "_press", rel);
      }
      const bool hasLetter =
          std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); });
      // "\u2039", the back arrow, is a glyph written as an escape.
      if ((after("text:") || after("title:")) && hasLetter && text.rfind("\\u", 0) != 0)
        uses.literalWords.emplace(text, rel);
      at = end;
    }
  }
  return uses;
}

class ShippedResourcesTest : public testing::UITest {};

TEST_F(ShippedResourcesTest, EveryPhraseKeyAndImageNameOfTheSourcesShips) {
  const char* source = std::getenv("TOLVAN_SOURCE_DIR");
  ASSERT_TRUE(source && *source);
  Uses uses = scanSources(fs::path(source) / "src");
  // The scan itself works: keys and names the app is known to use are found.
  ASSERT_TRUE(uses.phraseKeys.count("ky_bt_ok"));
  ASSERT_TRUE(uses.images.count("topup_nav_ic_cautious"));
  ASSERT_TRUE(uses.images.count("icon_g_optimize_"));
  const Uses bundle = scanScriptBundle(fs::path(source) / "resources" / "scriptui");
  ASSERT_TRUE(bundle.phraseKeys.count("ky_portal_home_intro"));
  ASSERT_TRUE(bundle.images.count("tabIcon_home_press"));
  // What a person reads on the bundle's pages comes from the phrases.
  for (const auto& [word, file] : bundle.literalWords)
    ADD_FAILURE() << file << " writes \"" << word << "\" on screen instead of a phrase";
  uses.phraseKeys.insert(bundle.phraseKeys.begin(), bundle.phraseKeys.end());
  uses.images.insert(bundle.images.begin(), bundle.images.end());

  for (const auto& [key, file] : uses.phraseKeys) {
    const std::string text = language().localizedPhrase(key);
    EXPECT_FALSE(text.empty() || text == key)
        << "phrase \"" << key << "\" (" << file << ") has no English text";
  }
  const auto sources = readImageSources(fs::path(source) / "resources" / "image-sources.tsv");
  auto& assets = platform::ui::ImageAssets::shared();
  for (const auto& [name, file] : uses.images) {
    // A name built on (`"icon_g_optimize_" + n`) is a numbered series from 1.
    const std::string asset = endsWith(name, "_") ? name + "1" : name;
    EXPECT_TRUE(sources.count(asset))
        << "image \"" << asset << "\" (" << file << ") has no row in resources/image-sources.tsv";
    EXPECT_TRUE(assets.named(asset)) << "image \"" << asset << "\" (" << file
                                     << ") is not in resources/images";
  }
}

// Each picture in resources/images is drawn from its row of the table, by
// scripts/draw-ui-assets.py: from an icon of the packaged font or a picture
// of our own, at the row's size. A file without a row (drawn by hand or left
// over) or a row without its file fails here.
TEST_F(ShippedResourcesTest, EveryImageIsDrawnFromItsRowOfTheSourceTable) {
  const char* source = std::getenv("TOLVAN_SOURCE_DIR");
  ASSERT_TRUE(source && *source);
  const fs::path resources = fs::path(source) / "resources";
  const auto rows = readImageSources(resources / "image-sources.tsv");
  ASSERT_GT(rows.size(), 200u);
  std::set<std::string> files;
  for (const auto& entry : fs::directory_iterator(resources / "images"))
    if (entry.path().extension() == ".png") files.insert(entry.path().filename().string());
  for (const auto& [name, row] : rows) {
    const std::string file = imageFileOf(row);
    EXPECT_TRUE(files.erase(file)) << "image-sources.tsv:" << row.line << ": no " << file;
    const bool icon = row.source.starts_with("mi:") && row.source.size() > 3;
    const bool drawing = row.source.starts_with("draw:") && row.source.size() > 5;
    EXPECT_TRUE(icon || drawing) << "image-sources.tsv:" << row.line << ": source \"" << row.source << "\"";
    EXPECT_FALSE(row.shows.empty()) << "image-sources.tsv:" << row.line << ": says not what it shows";
    // The row's size in points is the picture's: "24" or "160x90", drawn at 2x.
    const auto x = row.size.find('x');
    const double w = std::stod(row.size.substr(0, x));
    const double h = x == std::string::npos ? w : std::stod(row.size.substr(x + 1));
    auto image = platform::ui::ImageAssets::shared().named(
        file.substr(0, file.find('@') == std::string::npos ? file.rfind('.') : file.find('@')));
    ASSERT_TRUE(image) << file;
    EXPECT_NEAR(image->size().width, w, 0.5) << file;
    EXPECT_NEAR(image->size().height, h, 0.5) << file;
  }
  for (const auto& file : files)
    ADD_FAILURE() << "resources/images/" << file << " has no row in image-sources.tsv";
}

// A contact sheet of every shipped image in each theme, for eyes:
// ui_gallery/image_contact_sheet_<theme>.png in the test output folder.
TEST_F(ShippedResourcesTest, WritesAContactSheetOfEveryImageInEachTheme) {
  const char* source = std::getenv("TOLVAN_SOURCE_DIR");
  ASSERT_TRUE(source && *source);
  const auto rows = readImageSources(fs::path(source) / "resources" / "image-sources.tsv");
  testing::GalleryFonts fonts;
  constexpr int kColumns = 8;
  constexpr double kCell = 92;
  for (int theme : {0, 1}) {
    themes().setCurrentThemeType(theme);
    const int lines = (static_cast<int>(rows.size()) + kColumns - 1) / kColumns;
    auto sheet =
        std::make_shared<platform::ui::View>(platform::ui::Rect{0, 0, kColumns * kCell, lines * kCell});
    sheet->setBackgroundColor(currentAppTheme()->common()->bgColor());
    int i = 0;
    for (const auto& [name, row] : rows) {
      const std::string file = imageFileOf(row);
      auto image = platform::ui::ImageAssets::shared().named(file.substr(0, file.find_first_of("@.")));
      const double x = (i % kColumns) * kCell, y = (i / kColumns) * kCell;
      ++i;
      if (!image) continue;
      // Shown at its own size, shrunk only where it would not fit its cell.
      const auto size = image->size();
      const double k = std::min(1.0, (kCell - 24) / std::max(size.width, size.height));
      // The images the app tints are drawn black: shown in the theme's icon tint.
      if (row.colour == "#000000")
        image = image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate);
      // The stretchable tiles (strips, ribbons, button grounds) are shown as
      // the app draws them, stretched between their caps: a strip is one
      // colour by design, where a picture of one colour would be a fault.
      if (row.source.starts_with("draw:tile:") || row.source.starts_with("draw:capped_tile")) {
        const double capX = std::max(0.0, size.width / 2 - 0.5), capY = std::max(0.0, size.height / 2 - 0.5);
        image =
            image->resizableWithCapInsets({capY, capX, capY, capX}, platform::ui::ImageResizingMode::Stretch);
      }
      auto view = std::make_shared<platform::ui::ImageView>(image);
      view->setFrame({x + (kCell - size.width * k) / 2, y + 6 + (kCell - 30 - size.height * k) / 2,
                      size.width * k, size.height * k});
      if (image->isTemplate()) view->setTintColor(currentAppTheme()->common()->colorIconTint());
      // White marks shown over pictures and dark boxes get a grey tile, so
      // that the light sheet shows them too.
      if (row.colour.starts_with("#ffffff") && row.options.find("disc=") == std::string::npos &&
          row.options.find("tile=") == std::string::npos && row.options.find("bg=") == std::string::npos) {
        auto tile = std::make_shared<platform::ui::View>(view->frame().insetBy(-4, -4));
        tile->setBackgroundColor(platform::ui::Color::rgba(0.45, 0.47, 0.5));
        tile->layer()->setCornerRadius(6);
        sheet->addSubview(tile);
      }
      sheet->addSubview(view);
      auto label = std::make_shared<platform::ui::Label>();
      label->setFrame({x + 2, y + kCell - 22, kCell - 4, 20});
      label->setFont(KWTheme::fontOfSize(7));
      label->setNumberOfLines(2);
      label->setTextAlignment(platform::ui::TextAlignment::Center);
      label->setTextColor(currentAppTheme()->common()->primaryLighterTextColor());
      label->setText(name);
      sheet->addSubview(label);
    }
    testing::writeGalleryPicture(*sheet, "image_contact_sheet");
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

// A phrase file's table: key to text.
std::map<std::string, std::string> phraseTable(const fs::path& file) {
  std::ifstream in(file);
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  std::map<std::string, std::string> table;
  if (!doc.is_object() || !doc.contains("translation") || !doc["translation"].is_object()) {
    ADD_FAILURE() << file.filename() << ": no translation table";
    return table;
  }
  for (const auto& [key, text] : doc["translation"].items())
    if (text.is_string()) table[key] = text.get<std::string>();
  return table;
}

// What a phrase asks of its arguments, argument by argument: "%@ made %@ the
// owner" and "%2$@ ... %1$@" both ask two objects. A translation that asked
// for another count or kind would be filled with the wrong values.
std::map<int, std::string> argumentsOf(const std::string& phrase) {
  std::map<int, std::string> args;
  int next = 1;
  for (const std::string& spec : phraseSpecifiers(phrase)) {
    const auto dollar = spec.find('$');
    const int index = dollar == std::string::npos ? next++ : std::stoi(spec.substr(1, dollar - 1));
    const std::string conversion(1, spec.back());
    // %d, %ld, %u and %@ of a number all print the integer given.
    args[index] = conversion == "@" || conversion == "s" ? "object"
                  : conversion == "f"                    ? "number"
                                                         : "integer";
  }
  return args;
}

// Every language of the language list ships a phrase for every English key
// (a missing key falls back to English on screen), each asking the same
// arguments, and none left as its English text unless it is a name.
TEST_F(ShippedResourcesTest, EveryShippedLanguageHasEveryKeyInItsOwnWords) {
  const char* source = std::getenv("TOLVAN_SOURCE_DIR");
  ASSERT_TRUE(source && *source);
  const fs::path folder = fs::path(source) / "resources" / "languages";
  const auto english = phraseTable(folder / "en.json");
  ASSERT_GT(english.size(), 500u);
  // Names read the same in every language; a few words are also words of the
  // language (Indonesian "Forum", "Veteran", "Bonus").
  const std::set<std::string> names = {
      "KESK",       "ky_cate_name_fb", "ky_label_tolvan", "ky_label_vorn", "ky_label_zub_id",
      "ky_mvp",     "ky_aden",         "ky_crema",        "ky_juno",       "ky_lark",
      "ky_ludwig",  "ky_reyes",        "ky_slumber",      "ky_valencia",   "ky_caprice",
      "ky_instant", "ky_vivid",        "ky_pro",          "ky_tokyo",      "ky_label_profile_zub_id"};
  const std::map<std::string, std::set<std::string>> sharedWords = {
      {"id",
       {"ky_forum_rank_veteran", "ky_notify_emoji", "ky_text_region_vn", "ky_text_region_th", "ky_num_bonus",
        "ky_tab_forum"}},
      {"ph", {"ky_notify_emoji", "ky_text_region_vn", "ky_text_region_th"}}};
  std::ifstream list(folder / "langs.json");
  const auto languages = nlohmann::json::parse(list, nullptr, false);
  ASSERT_TRUE(languages.is_array());
  int checked = 0;
  for (const auto& item : languages) {
    const std::string code = item.value("lang", "");
    if (code == "en") continue;
    ASSERT_TRUE(fs::exists(folder / (code + ".json"))) << code << " is listed but ships no phrase file";
    const auto table = phraseTable(folder / (code + ".json"));
    const auto shared = sharedWords.count(code) ? sharedWords.at(code) : std::set<std::string>{};
    ++checked;
    for (const auto& [key, text] : english) {
      if (key.find('#') != std::string::npos) continue;  // a form of a counted phrase
      auto it = table.find(key);
      if (it == table.end()) {
        ADD_FAILURE() << code << ".json has no \"" << key << "\" (English: \"" << text << "\")";
        continue;
      }
      EXPECT_EQ(argumentsOf(it->second), argumentsOf(text))
          << code << ".json \"" << key << "\": \"" << it->second << "\" against \"" << text << "\"";
      if (it->second == text && text.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
        EXPECT_TRUE(names.count(key) || shared.count(key))
            << code << ".json \"" << key << "\" is still English: \"" << text << "\"";
    }
    for (const auto& [key, text] : table)
      EXPECT_TRUE(english.count(key.substr(0, key.find('#'))))
          << code << ".json has \"" << key << "\", which English does not";
  }
  EXPECT_EQ(checked, 7);
}

// A counted phrase keeps one variant per plural category its language has
// besides "other" ("key#one", "key#few"): English and Russian give each of
// them every form, and no file names a category its language does not have
// (a "#few" in English would never be shown; a typo would hide the form).
TEST_F(ShippedResourcesTest, CountedPhrasesHaveTheFormsOfTheirLanguagesPluralRules) {
  const char* source = std::getenv("TOLVAN_SOURCE_DIR");
  ASSERT_TRUE(source && *source);
  const fs::path folder = fs::path(source) / "resources" / "languages";
  // The categories a language's rules reach, from whole and half counts.
  auto categoriesOf = [](const std::string& code) {
    std::set<std::string> categories;
    for (int n = 0; n <= 200; ++n)
      for (double count : {double(n), n + 0.5})
        categories.insert(pluralCategory(KWLanguage::localeIdForLanguageCode(code), count));
    categories.erase("other");
    return categories;
  };
  EXPECT_EQ(categoriesOf("en"), (std::set<std::string>{"one"}));
  EXPECT_EQ(categoriesOf("ru"), (std::set<std::string>{"one", "few", "many"}));
  EXPECT_TRUE(categoriesOf("zh-Hans").empty());
  std::set<std::string> counted;
  for (const auto& [key, text] : phraseTable(folder / "en.json"))
    if (key.find('#') != std::string::npos) counted.insert(key.substr(0, key.find('#')));
  ASSERT_TRUE(counted.count("ky_reply_count"));
  // Every language of the list, so that a language added later is checked too.
  std::ifstream list(folder / "langs.json");
  const auto languages = nlohmann::json::parse(list, nullptr, false);
  ASSERT_TRUE(languages.is_array());
  std::vector<std::string> codes;
  for (const auto& item : languages) codes.push_back(item.value("lang", ""));
  ASSERT_GE(codes.size(), 8u);
  for (const std::string& code : codes) {
    const auto table = phraseTable(folder / (code + ".json"));
    const auto categories = categoriesOf(code);
    for (const auto& [key, text] : table) {
      const auto hash = key.find('#');
      if (hash == std::string::npos) continue;
      EXPECT_TRUE(categories.count(key.substr(hash + 1)))
          << code << ".json \"" << key << "\": no such form in " << code;
      EXPECT_TRUE(counted.count(key.substr(0, hash)))
          << code << ".json \"" << key << "\": English counts no such phrase";
    }
    if (code != "en" && code != "ru") continue;
    for (const auto& key : counted)
      for (const auto& category : categories)
        EXPECT_TRUE(table.count(key + "#" + category))
            << code << ".json has no \"" << key << "#" << category << "\"";
  }
}

}  // namespace
}  // namespace tolvan
