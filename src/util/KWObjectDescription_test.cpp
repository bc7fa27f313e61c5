/*
 * Checks how property levels turn into JSON and text, and how a class name is read from a
 * property's type attributes. Each fixture returns its levels with its own class first: a subclass
 * takes parentLevels() and inserts its level at the front. kw_propertiesDescription is expected to
 * use the front level alone, while autoDescribe walks from the front, or from a named level, to
 * the last parent.
 */
#include "util/KWObjectDescription.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tolvan {
namespace {

// A parent with two properties and a child that adds its own; a class in
// between that declares none.
struct Item : KWDescribable {
  std::string title = "gem";
  std::vector<KWPropertyLevel> describedPropertyLevels() const override {
    return {{"Item", {{"title", title}}}};
  }
};

struct Parent : KWDescribable {
  int64_t count = 3;
  std::optional<std::string> note;
  std::vector<KWPropertyLevel> describedPropertyLevels() const override { return parentLevels(); }
  std::vector<KWPropertyLevel> parentLevels() const {
    return {{"Parent", {{"count", count}, {"note", note}}}};
  }
};

struct Middle : Parent {
  std::vector<KWPropertyLevel> describedPropertyLevels() const override {
    auto levels = parentLevels();
    levels.insert(levels.begin(), {"Middle", {}});
    return levels;
  }
};

struct Child : Parent {
  std::string name = "ann";
  platform::Bytes data{0x01, 0xAB};
  std::shared_ptr<Item> item = std::make_shared<Item>();
  // An integer, a string and an object in one array, so each kind of element is converted inside a
  // list too.
  KWPropertyValue::Array list{KWPropertyValue(7), KWPropertyValue("x"),
                              KWPropertyValue(std::make_shared<Item>())};
  std::vector<KWPropertyLevel> describedPropertyLevels() const override {
    auto levels = parentLevels();
    // "missing" holds an empty value: the JSON form leaves it out, the text form prints it as
    // (null).
    levels.insert(
        levels.begin(),
        {"Child", {{"name", name}, {"data", data}, {"item", item}, {"list", list}, {"missing", {}}}});
    return levels;
  }
};

TEST(KWObjectDescription, PropertiesOfTheOwnClassOnlyWithNestedObjectsAndArrays) {
  const Child child;
  const nlohmann::json d = kw_propertiesDescription(child);
  EXPECT_EQ(d.size(), 4u);  // not the parent's, and not the nil one
  EXPECT_EQ(d.at("name"), "ann");
  EXPECT_EQ(d.at("data"), nlohmann::json::binary({0x01, 0xAB}));
  EXPECT_EQ(d.at("item"), (nlohmann::json{{"title", "gem"}}));
  EXPECT_EQ(d.at("list"), (nlohmann::json{7, "x", {{"title", "gem"}}}));
  // A nil property is left out of its class's description.
  EXPECT_EQ(kw_propertiesDescription(Parent()), (nlohmann::json{{"count", 3}}));

  const std::string recursive = kw_recursiveDescription(child);
  // The address differs on each run, so only the text before it is compared; rfind with position 0
  // matches at the start alone.
  EXPECT_EQ(recursive.rfind("[Child: 0x", 0), 0u) << recursive;
  EXPECT_NE(recursive.find("] {"), std::string::npos) << recursive;
  EXPECT_NE(recursive.find("\"name\":\"ann\""), std::string::npos) << recursive;
}

TEST(KWObjectDescription, AutoDescribeListsTheOwnClassFirstThenEachParent) {
  Child child;
  child.note = "n";
  // Object texts contain an address, so the expected string asks the same objects for theirs.
  EXPECT_EQ(autoDescribe(child),
            "name=ann\ndata={length = 2, bytes = 0x01ab}\nitem=" + child.item->description() +
                "\nlist=(7, x, " + child.list[2].description() + ")\nmissing=(null)\ncount=3\nnote=n");
  EXPECT_EQ(child.item->description().rfind("<Item: 0x", 0), 0u);
  // From a named level down; a class without properties gives an empty
  // text, and its line feed between the levels stays.
  EXPECT_EQ(autoDescribe(child, "Parent"), "count=3\nnote=n");
  EXPECT_EQ(autoDescribe(Middle()), "\ncount=3\nnote=(null)");
  // An unknown level name gives an empty text, not the full description.
  EXPECT_EQ(autoDescribe(child, "Elsewhere"), "");
}

TEST(KWObjectDescription, AManagedObjectDescribesItself) {
  // Stored inherits count and note, so getting the row text alone shows that its own description
  // replaces the property listing.
  struct Stored : Parent {
    bool isManagedObject() const override { return true; }
    std::string description() const override { return "<Stored: row 4>"; }
  };
  EXPECT_EQ(autoDescribe(Stored()), "<Stored: row 4>");
}

TEST(KWObjectDescription, PropertyClassNameFromTypeAttributes) {
  // The type element may stand anywhere in the list. T@"A" has exactly five characters, the
  // shortest form that still yields a name.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"T@\"NSString\",C,N,V_name", "NSString"},
      {"C,N,T@\"KWTheme\",&", "KWTheme"},
      {"Tq,N,V_count", "@"},  // shorter than 5 characters
      {"T@\"A\"", "A"},
      {"C,N,V_name", "@"},  // no type element
      {"", "@"},
  };
  for (const auto& [attributes, expected] : cases)
    EXPECT_EQ(propertyClassName(attributes), expected) << attributes;
}

}  // namespace
}  // namespace tolvan
