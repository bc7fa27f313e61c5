/*
 * Checks that values written by the archiver come back equal through the unarchiver, and that
 * unsuitable input on either side ends in an error value. Three small archivable classes serve as
 * data: one with a property of each kind, one that writes nothing, and one that only links to
 * another of itself. The fixture registers their decoders before each test, and its sample builder
 * and recursive comparison carry the round trips. The damage tests start from archive text
 * instead, either cut or edited after encoding or assembled by hand, and feed it to the same
 * decoding entry points.
 */
#include "platform/foundation/KeyedArchiver.h"

#include <cmath>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/testing/PlatformTest.h"

namespace platform {
namespace {

using json = nlohmann::json;

// Every kind of property, and a nested object of its own class.
class Note : public Archivable {
 public:
  Note() = default;
  // Each key here must match the one used in encodeWithCoder, since a missing key is no error: a
  // misspelt one would quietly leave the field at zero or empty. The class lists given for child
  // and children apply to those nested objects, whatever list the caller allowed for the root.
  explicit Note(KeyedUnarchiver& c)
      : title(c.decodeString("title")),
        count(c.decodeInt64("count")),
        small(c.decodeInt32("small")),
        big(c.decodeUInt64("big")),
        ratio(c.decodeDouble("ratio")),
        pinned(c.decodeBool("pinned")),
        blob(c.decodeBytes("blob")),
        when(c.decodeDate("when")),
        extra(c.decodeJSON("extra")),
        child(c.decodeObjectOfClass<Note>("child", "KWNote")),
        tags(c.decodeValue("tags")),
        children(c.decodeArrayOfObjectsOfClass<Note>("children", "KWNote")) {}

  std::string archiveClassName() const override { return "KWNote"; }
  // Optional fields are left out when unset, and the decoder reads a missing key back as nullopt.
  // The numbers are written even when zero.
  void encodeWithCoder(KeyedArchiver& c) const override {
    if (title) c.encodeString(*title, "title");
    c.encodeInt64(count, "count");
    c.encodeInt32(small, "small");
    c.encodeUInt64(big, "big");
    c.encodeDouble(ratio, "ratio");
    c.encodeBool(pinned, "pinned");
    if (blob) c.encodeBytes(*blob, "blob");
    if (when) c.encodeDate(*when, "when");
    if (extra) c.encodeJSON(*extra, "extra");
    // A null child is written as null, which the decoder treats like a missing key, so both come
    // back as a null pointer.
    c.encodeObject(child, "child");
    c.encodeValue(tags, "tags");
    // The pointers are wrapped one by one because ArchiveValue holds an array of values, not a
    // vector of Note pointers.
    ArchiveValue::Array list;
    for (const auto& n : children) list.emplace_back(n);
    c.encodeValue(list, "children");
  }

  std::optional<std::string> title;
  int64_t count = 0;
  int32_t small = 0;
  uint64_t big = 0;
  double ratio = 0;
  bool pinned = false;
  std::optional<std::vector<uint8_t>> blob;
  std::optional<WallTime> when;
  std::optional<json> extra;
  std::shared_ptr<Note> child;
  ArchiveValue tags;
  std::vector<std::shared_ptr<Note>> children;
};

// A class the tests do not allow, and one that writes whatever a test sets.
class Other : public Archivable {
 public:
  Other() = default;
  explicit Other(KeyedUnarchiver&) {}
  std::string archiveClassName() const override { return "KWOther"; }
  void encodeWithCoder(KeyedArchiver&) const override {}
};

// One object per level and nothing else, so the length of a chain equals its archive depth and a
// cycle needs only two of them.
class Loop : public Archivable {
 public:
  Loop() = default;
  explicit Loop(KeyedUnarchiver& c) : next(c.decodeObjectOfClass<Loop>("next", "KWLoop")) {}
  std::string archiveClassName() const override { return "KWLoop"; }
  void encodeWithCoder(KeyedArchiver& c) const override { c.encodeObject(next, "next"); }
  std::shared_ptr<Loop> next;
};

class KeyedArchiverTest : public testing::PlatformTest {
 protected:
  // Registering before each test also undoes DecoderFailuresFailTheWholeDecode, which puts failing
  // decoders under KWOther.
  void SetUp() override {
    PlatformTest::SetUp();
    registerArchivable<Note>("KWNote");
    registerArchivable<Other>("KWOther");
    registerArchivable<Loop>("KWLoop");
  }

  // Picks values that a careless encoding would damage: both 64-bit extremes, a fraction with no
  // exact binary form, a zero byte in the blob and a non-ASCII title. The result depends only on
  // `when`, so two calls with the same time give equal notes.
  static std::shared_ptr<Note> sample(WallTime when) {
    auto n = std::make_shared<Note>();
    n->title = "Grüße";
    n->count = INT64_MIN;
    n->small = -7;
    n->big = UINT64_MAX;
    n->ratio = 0.1;
    n->pinned = true;
    n->blob = std::vector<uint8_t>{0, 255, 10};
    // The extra nanosecond shows up any rounding of dates to a coarser unit.
    n->when = when + std::chrono::nanoseconds(1);
    n->extra = json{{"a", json::array({1, "two", nullptr})}};
    n->child = std::make_shared<Note>();
    // The length is the full text: four bytes before \xff, the byte itself, and five after it. The
    // lone \xff makes the string invalid UTF-8, so it takes the raw string form.
    n->child->title = std::string("bad \xff utf8", 10);
    // Infinity has no JSON number, yet it still compares equal to itself in expectSame; NaN would
    // not.
    n->child->ratio = -INFINITY;
    // Mixes the kinds that could be confused after decoding: a signed 1, a double, a bool, and an
    // explicitly unsigned 5 that must come back as uint64_t.
    n->tags = ArchiveValue::Dictionary{
        {"list", ArchiveValue::Array{1, "x", nullptr, 2.5, true}}, {"when", when}, {"n", uint64_t(5)}};
    n->children = {std::make_shared<Note>(), std::make_shared<Note>()};
    n->children[1]->count = 42;
    return n;
  }

  // Compares field by field and recurses into children and child, so the notes must not form a
  // cycle and children must hold no null pointers. tags is not compared here; the first round trip
  // test inspects it directly.
  static void expectSame(const Note& a, const Note& b) {
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.count, b.count);
    EXPECT_EQ(a.small, b.small);
    EXPECT_EQ(a.big, b.big);
    EXPECT_EQ(a.ratio, b.ratio);
    EXPECT_EQ(a.pinned, b.pinned);
    EXPECT_EQ(a.blob, b.blob);
    EXPECT_EQ(a.when, b.when);
    EXPECT_EQ(a.extra, b.extra);
    // The sizes must agree before the loop indexes both vectors. A failed ASSERT leaves only this
    // call, so the caller carries on.
    ASSERT_EQ(a.children.size(), b.children.size());
    for (size_t i = 0; i < a.children.size(); ++i) expectSame(*a.children[i], *b.children[i]);
    ASSERT_EQ(bool(a.child), bool(b.child));
    if (a.child) expectSame(*a.child, *b.child);
  }

  static std::vector<uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }
};

TEST_F(KeyedArchiverTest, RoundTripsEveryKindOfValue) {
  auto original = sample(clock().now());
  auto data = KeyedArchiver::archivedDataWithRootObject(*original);
  ASSERT_TRUE(data.ok()) << data.error().describe();

  auto decoded = KeyedUnarchiver::unarchivedObjectOfClassFromData<Note>(*data, "KWNote");
  ASSERT_TRUE(decoded.ok()) << decoded.error().describe();
  expectSame(*original, **decoded);
  EXPECT_TRUE(std::isinf((*decoded)->child->ratio));

  // Looks at the alternatives held, not just at the values: as<T>() must find the exact type, so
  // the integer 1 has to arrive as int64_t and the 5 as uint64_t.
  const auto* tags = (*decoded)->tags.as<ArchiveValue::Dictionary>();
  ASSERT_NE(tags, nullptr);
  const auto* list = tags->at("list").as<ArchiveValue::Array>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 5u);
  EXPECT_EQ(*(*list)[0].as<int64_t>(), 1);
  EXPECT_EQ(*(*list)[1].as<std::string>(), "x");
  EXPECT_TRUE((*list)[2].isNull());
  EXPECT_EQ(*(*list)[3].as<double>(), 2.5);
  EXPECT_EQ(*(*list)[4].as<bool>(), true);
  // This compares with a second reading of the clock, so it needs a test clock that does not
  // advance between the two calls.
  EXPECT_EQ(*tags->at("when").as<WallTime>(), clock().now());
  EXPECT_EQ(*tags->at("n").as<uint64_t>(), 5u);

  // Class names and property keys are written exactly as given.
  const json doc = json::parse(data->begin(), data->end());
  // The root node is an array of tag, class name and property map, hence the indexes 1 and 2.
  EXPECT_EQ(doc["$version"], kKeyedArchiveVersion);
  EXPECT_EQ(doc["$top"][1], "KWNote");
  EXPECT_TRUE(doc["$top"][2].contains("pinned"));
}

TEST_F(KeyedArchiverTest, MissingKeysDecodeAsDefaults) {
  // Other writes no properties, which gives a well-formed archive with an empty map.
  auto data = KeyedArchiver::archivedDataWithRootObject(Other());
  ASSERT_TRUE(data.ok());
  // An empty property map read as a Note: everything missing.
  std::string text(data->begin(), data->end());
  // The 7 is the length of KWOther. The new name may be shorter, because JSON stores no length
  // that would have to be adjusted.
  text.replace(text.find("KWOther"), 7, "KWNote");
  auto decoded = KeyedUnarchiver::unarchivedObjectOfClassFromData<Note>(bytes(text), "KWNote");
  ASSERT_TRUE(decoded.ok()) << decoded.error().describe();
  expectSame(**decoded, Note());
}

TEST_F(KeyedArchiverTest, RootCollectionsAndFiles) {
  // A null between two objects checks that an empty slot keeps its place and does not shift the
  // items after it.
  ArchiveValue::Array root{sample(clock().now()), nullptr, std::make_shared<Other>()};
  const auto file = tempDir() / "notes.archive";
  ASSERT_TRUE(KeyedArchiver::archiveRootObjectToFile(root, file).ok());

  // Survives a "restart": nothing in memory but the file.
  auto value = KeyedUnarchiver::unarchiveValueFromFile(file, {"KWNote", "KWOther"});
  ASSERT_TRUE(value.ok()) << value.error().describe();
  const auto* items = value->as<ArchiveValue::Array>();
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->size(), 3u);
  ASSERT_NE((*items)[0].objectAs<Note>(), nullptr);
  expectSame(*(*items)[0].objectAs<Note>(), *sample(clock().now()));
  EXPECT_TRUE((*items)[1].isNull());
  EXPECT_NE((*items)[2].objectAs<Other>(), nullptr);

  // The root must be an object when one is asked for.
  auto notObject = KeyedUnarchiver::unarchiveObjectOfClassesFromFile(file, {"KWNote", "KWOther"});
  ASSERT_FALSE(notObject.ok());
  EXPECT_TRUE(notObject.error().is(kCocoaErrorDomain, kCoderReadCorruptError));

  // An object root written to a file and read back.
  const auto single = tempDir() / "note.archive";
  ASSERT_TRUE(KeyedArchiver::archiveRootObjectToFile(*sample(clock().now()), single, 0600).ok());
  auto note = KeyedUnarchiver::unarchiveObjectOfClassFromFile<Note>(single, "KWNote");
  ASSERT_TRUE(note.ok());
  expectSame(**note, *sample(clock().now()));

  // The file error must arrive unchanged, so that a caller can tell an archive not yet saved from
  // a damaged one.
  auto missing = KeyedUnarchiver::unarchiveObjectOfClassFromFile<Note>(tempDir() / "none", "KWNote");
  ASSERT_FALSE(missing.ok());
  EXPECT_TRUE(isNoSuchFileError(missing.error()));
}

TEST_F(KeyedArchiverTest, RefusesClassesNotAskedFor) {
  auto note = std::make_shared<Note>();
  note->tags = ArchiveValue::Array{std::make_shared<Other>()};
  auto data = KeyedArchiver::archivedDataWithRootObject(*note);
  // Encoding takes no class list, so the archive is written without complaint; the limits apply
  // when it is read.
  ASSERT_TRUE(data.ok());
  // Nested: the Note asks decodeValue("tags") with no classes, so the Other inside is refused.
  auto nested = KeyedUnarchiver::unarchivedObjectOfClassFromData<Note>(*data, "KWNote");
  ASSERT_FALSE(nested.ok());
  EXPECT_TRUE(nested.error().is(kCocoaErrorDomain, kCoderReadCorruptError));
  EXPECT_NE(nested.error().localizedDescription().find("KWOther"), std::string::npos);

  // Top level: the root class is not in the list.
  auto other = KeyedArchiver::archivedDataWithRootObject(Other());
  ASSERT_TRUE(other.ok());
  EXPECT_FALSE(KeyedUnarchiver::unarchivedObjectOfClassesFromData(*other, {"KWNote"}).ok());
  // Listed but of another C++ type than asked.
  EXPECT_FALSE(KeyedUnarchiver::unarchivedObjectOfClassFromData<Note>(*other, "KWOther").ok());
  // Allowed but never registered.
  std::string text(other->begin(), other->end());
  text.replace(text.find("KWOther"), 7, "KWGhost");
  // The name passes the class list and then fails at the factory lookup, and the word looked for
  // in the message tells the two refusals apart.
  auto ghost = KeyedUnarchiver::unarchivedObjectOfClassesFromData(bytes(text), {"KWGhost"});
  ASSERT_FALSE(ghost.ok());
  EXPECT_NE(ghost.error().localizedDescription().find("registered"), std::string::npos);
}

TEST_F(KeyedArchiverTest, EncodingRefusesCyclesAndExcessiveDepth) {
  auto a = std::make_shared<Loop>();
  a->next = std::make_shared<Loop>();
  // Makes the second object point back to the first, so encoding a reaches a again while it is
  // still open.
  a->next->next = a;
  auto cyclic = KeyedArchiver::archivedDataWithRootObject(*a);
  // The two shared pointers keep each other alive, so the ring has to be opened by hand. Doing it
  // before the assertion frees the objects even when the test stops there.
  a->next->next.reset();
  ASSERT_FALSE(cyclic.ok());
  EXPECT_TRUE(cyclic.error().is(kCocoaErrorDomain, kCoderInvalidValueError));

  // Shared but acyclic references are fine (written twice).
  auto shared = std::make_shared<Note>();
  auto twice = std::make_shared<Note>();
  twice->child = shared;
  twice->children = {shared};
  // One object in two places passes, so the cycle check may refuse only an object met inside
  // itself, not one merely seen before.
  EXPECT_TRUE(KeyedArchiver::archivedDataWithRootObject(*twice).ok());

  // Builds from the tail: each turn puts a new head in front, and starting at 1 makes chain(1) a
  // single object.
  auto chain = [](size_t length) {
    auto head = std::make_shared<Loop>();
    for (size_t i = 1; i < length; ++i) {
      auto n = std::make_shared<Loop>();
      n->next = head;
      head = n;
    }
    return head;
  };
  // With the limit at 128, a chain of 128 must pass in both directions and one of 129 must fail,
  // which pins the boundary exactly.
  auto ok = KeyedArchiver::archivedDataWithRootObject(*chain(kMaxArchiveDepth));
  ASSERT_TRUE(ok.ok());
  EXPECT_TRUE(KeyedUnarchiver::unarchivedObjectOfClassFromData<Loop>(*ok, "KWLoop").ok());
  EXPECT_FALSE(KeyedArchiver::archivedDataWithRootObject(*chain(kMaxArchiveDepth + 1)).ok());

  // Nests 133 arrays around a number, to show that levels inside a JSON property count as well as
  // nested objects.
  json deep = 1;
  for (size_t i = 0; i < kMaxArchiveDepth + 5; ++i) deep = json::array({deep});
  auto note = std::make_shared<Note>();
  note->extra = deep;
  EXPECT_FALSE(KeyedArchiver::archivedDataWithRootObject(*note).ok());

  note->extra = json("\xff");  // not UTF-8 inside a JSON value
  EXPECT_FALSE(KeyedArchiver::archivedDataWithRootObject(*note).ok());
}

// Damaged and hostile archives give an error value, never a crash.
TEST_F(KeyedArchiverTest, CorruptArchivesAreErrors) {
  auto good = KeyedArchiver::archivedDataWithRootObject(*sample(clock().now()));
  ASSERT_TRUE(good.ok());
  const std::string text(good->begin(), good->end());
  // Ends right after the root key, so each use must add a root node and the closing brace. The
  // helper below wraps a property map as a KWNote and closes both: passing {"tags":12} gives a
  // complete document with one bad property.
  const std::string head = R"({"$archiver":"TolvanKeyedArchive","$version":1,"$top":)";
  auto note = [&](const std::string& props) { return head + R"(["o","KWNote",)" + props + "]}"; };

  // The number cases fail at different stages. 18446744073709551615 tagged as signed is already a
  // malformed node, while 4294967296 is a valid int64 that fails only when decodeInt32 checks its
  // range.
  const std::vector<std::string> broken = {
      "",
      "garbage",
      text.substr(0, text.size() / 2),  // truncated
      text.substr(0, text.size() - 1),
      R"({"$archiver":"Other","$version":1,"$top":null})",
      R"({"$archiver":"TolvanKeyedArchive","$version":2,"$top":null})",
      R"({"$archiver":"TolvanKeyedArchive","$version":"1","$top":null})",
      R"({"$archiver":"TolvanKeyedArchive","$version":1})",
      head + "null}",               // no root object
      head + R"(["o","KWNote"]})",  // wrong arity
      head + R"(["o",5,{}]})",
      head + R"(["o","KWNote",[]]})",
      note(R"({"count":"text"})"),  // wrong types
      note(R"({"count":["i",1.5]})"),
      note(R"({"count":["u",-1]})"),
      note(R"({"count":["u",18446744073709551615]})"),  // out of int64 range
      note(R"({"small":["i",4294967296]})"),            // out of int32 range
      note(R"({"big":["i",-1]})"),
      note(R"({"ratio":["d","many"]})"),
      note(R"({"title":["S","%%%"]})"),
      note(R"({"blob":["x","abc"]})"),
      note(R"({"blob":"text"})"),
      note(R"({"when":["t",1e300]})"),
      note(R"({"extra":["j"]})"),
      note(R"({"tags":["a",{}]})"),
      note(R"({"tags":["m",[]]})"),
      note(R"({"tags":["q",1]})"),
      note(R"({"tags":[]})"),
      note(R"({"tags":{"a":1}})"),
      note(R"({"tags":12})"),
      note(R"({"child":["o","KWOther",{}]})"),
      note(R"({"child":["i",1]})"),
      note(R"({"children":["a",[["o","KWNote",{"count":"x"}]]]})"),
      note(R"({"children":["i",3]})"),
      std::string(100000, '[') + std::string(100000, ']'),
      head + std::string(5000, '[') + "\"a\"" + std::string(5000, ']') + "}",
      head + R"(["a",)" +
          [] {
            std::string s;
            for (size_t i = 0; i < kMaxArchiveDepth + 2; ++i) s += R"(["a",[)";
            s += "1";
            for (size_t i = 0; i < kMaxArchiveDepth + 2; ++i) s += "]]";
            return s;
          }() +
          "]}",
  };
  for (const auto& b : broken) {
    // Names the failing input in the output, cut short because one entry is 200000 characters
    // long.
    SCOPED_TRACE(b.substr(0, 120));
    auto decoded = KeyedUnarchiver::unarchivedObjectOfClassesFromData(bytes(b), {"KWNote"});
    ASSERT_FALSE(decoded.ok());
    // Only the domain is compared, because the codes differ: a missing or null root gives
    // kCoderValueNotFoundError, a malformed one kCoderReadCorruptError.
    EXPECT_EQ(decoded.error().domain(), kCocoaErrorDomain);
  }

  // A corrupt file: an error value, and the file is left as it was.
  const auto file = tempDir() / "broken.archive";
  // Forty bytes end inside the document, so the read succeeds and the error has to come from
  // parsing.
  ASSERT_TRUE(writeFileAtomically(file, text.substr(0, 40)).ok());
  auto fromFile = KeyedUnarchiver::unarchiveObjectOfClassFromFile<Note>(file, "KWNote");
  ASSERT_FALSE(fromFile.ok());
  EXPECT_TRUE(fromFile.error().is(kCocoaErrorDomain, kCoderReadCorruptError));
}

// Decoders may refuse values; a throwing decoder is contained.
TEST_F(KeyedArchiverTest, DecoderFailuresFailTheWholeDecode) {
  auto data = KeyedArchiver::archivedDataWithRootObject(Other());
  ASSERT_TRUE(data.ok());
  const Error refusal = Error::described("test", 1, "refused");
  // The lambda refers to the local refusal, so it must not run after this test ends; the next
  // registration replaces it. It returns an object as well, to show that a recorded error
  // outweighs a result.
  registerArchivableClass("KWOther", [&](KeyedUnarchiver& c) -> std::shared_ptr<Archivable> {
    c.failWithError(refusal);
    return std::make_shared<Other>();
  });
  auto refused = KeyedUnarchiver::unarchivedObjectOfClassesFromData(*data, {"KWOther"});
  ASSERT_FALSE(refused.ok());
  // The decoder's own error comes back as it was given, not wrapped in a corrupt archive error.
  EXPECT_EQ(refused.error(), refusal);

  // A null result with no error recorded must still fail, rather than pass for a null value.
  registerArchivableClass("KWOther", [](KeyedUnarchiver&) -> std::shared_ptr<Archivable> { return nullptr; });
  EXPECT_FALSE(KeyedUnarchiver::unarchivedObjectOfClassesFromData(*data, {"KWOther"}).ok());

  registerArchivableClass(
      "KWOther", [](KeyedUnarchiver&) -> std::shared_ptr<Archivable> { throw std::runtime_error("boom"); });
  EXPECT_FALSE(KeyedUnarchiver::unarchivedObjectOfClassesFromData(*data, {"KWOther"}).ok());
}

}  // namespace
}  // namespace platform
