// Feeds arbitrary bytes to the keyed archive decoder. Whatever decodes must
// encode again and decode once more; nothing may crash.
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace {

using platform::ArchiveValue;
using platform::KeyedArchiver;
using platform::KeyedUnarchiver;

// Reads one property of every kind, so each decode path meets the input.
class FuzzNode : public platform::Archivable {
 public:
  // Runs again for a FuzzNode nested under child, v or list, because those calls allow the same
  // class. Members initialize in declaration order, so the keys are read from i through list.
  explicit FuzzNode(KeyedUnarchiver& c)
      : i(c.decodeInt64("i")),
        i32(c.decodeInt32("i32")),
        u(c.decodeUInt64("u")),
        d(c.decodeDouble("d")),
        b(c.decodeBool("b")),
        s(c.decodeString("s")),
        x(c.decodeBytes("x")),
        t(c.decodeDate("t")),
        j(c.decodeJSON("j")),
        child(c.decodeObjectOfClass<FuzzNode>("child", "FuzzNode")),
        v(c.decodeValue("v", {"FuzzNode"})),
        list(c.decodeArrayOfObjectsOfClass<FuzzNode>("list", "FuzzNode")) {}

  std::string archiveClassName() const override { return "FuzzNode"; }
  void encodeWithCoder(KeyedArchiver& c) const override {
    c.encodeInt64(i, "i");
    c.encodeInt32(i32, "i32");
    c.encodeUInt64(u, "u");
    c.encodeDouble(d, "d");
    c.encodeBool(b, "b");
    // An empty optional writes no key, and a missing key decodes to nullopt, so absence survives
    // the round trip.
    if (s) c.encodeString(*s, "s");
    if (x) c.encodeBytes(*x, "x");
    if (t) c.encodeDate(*t, "t");
    if (j) c.encodeJSON(*j, "j");
    c.encodeObject(child, "child");
    c.encodeValue(v, "v");
    // Decoding dropped null elements, so an input list of node, null, node is written back with
    // two elements.
    ArchiveValue::Array items;
    for (const auto& n : list) items.emplace_back(n);
    c.encodeValue(items, "list");
  }

  int64_t i;
  int32_t i32;
  uint64_t u;
  double d;
  bool b;
  std::optional<std::string> s;
  std::optional<std::vector<uint8_t>> x;
  std::optional<platform::WallTime> t;
  std::optional<nlohmann::json> j;
  std::shared_ptr<FuzzNode> child;
  ArchiveValue v;
  std::vector<std::shared_ptr<FuzzNode>> list;
};

// Registered during static initialization, before the first input runs; the decoder creates only
// registered classes, so naming FuzzNode alone would not be enough.
const bool kRegistered = platform::registerArchivable<FuzzNode>("FuzzNode");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)kRegistered;
  std::span<const uint8_t> input(data, size);
  (void)KeyedUnarchiver::unarchivedObjectOfClassFromData<FuzzNode>(input, "FuzzNode");
  // Unlike the typed call before it, this accepts a root of any kind, such as an array or a
  // number.
  auto value = KeyedUnarchiver::unarchivedValueFromData(input, {"FuzzNode"});
  // Rejecting malformed input is a normal outcome, not a failure.
  if (!value) return 0;
  auto again = KeyedArchiver::archivedDataWithRootObject(*value);
  // Aborts only when an archive was written but cannot be read back; an archiver error skips the
  // check.
  if (again && !KeyedUnarchiver::unarchivedValueFromData(*again, {"FuzzNode"})) std::abort();
  return 0;
}
