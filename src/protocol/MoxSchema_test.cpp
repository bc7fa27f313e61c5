// The compiled schemas against the field and enumeration tables they were
// written from (testdata/), and one wrapper per message.

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include "MoxClientData.pb.h"
#include "MoxData.pb.h"
#include "MoxStreamStats.pb.h"
#include "QRCode.pb.h"
#include "protocol/MoxDataConstant.h"
#include "protocol/MoxWrapperRegistry.h"

namespace tolvan {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;

// Turns a tab-separated table into one vector of cells per row. The path starts at
// TOLVAN_SOURCE_DIR, or at the working directory when that is unset. A file that cannot be opened
// records a failure and gives no rows instead of aborting, so the tests fail later on their counts
// as well.
std::vector<std::vector<std::string>> readTable(const std::string& name) {
  const char* root = std::getenv("TOLVAN_SOURCE_DIR");
  std::string path = std::string(root ? root : ".") + "/src/protocol/testdata/" + name;
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream ss(line);
    // A row that ends in a tab yields no last empty cell: "a\tb\t" gives two cells, not three. The
    // callers check the cell count before they index into a row.
    std::string cell;
    while (std::getline(ss, cell, '\t')) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

// Message fields give the short message name without its package. Other fields give protobuf's own
// type word, so an enumeration field reads as "enum" whichever enumeration it uses, and the table
// has to say the same.
std::string typeName(const FieldDescriptor* f) {
  if (f->type() == FieldDescriptor::TYPE_MESSAGE) return f->message_type()->name();
  return f->type_name();
}

// Repeated has to be tested first: a repeated field is not required either, so it would otherwise
// come out as "optional".
std::string labelName(const FieldDescriptor* f) {
  if (f->is_repeated()) return "repeated";
  return f->is_required() ? "required" : "optional";
}

// One message from each of the four .proto files is enough, because generated descriptors are
// registered by file. After that, any message or enumeration of those files can be found by name.
const DescriptorPool* pool() {
  // Referencing the generated messages links their descriptors in.
  (void)MoxData::ClientPacketHeader::descriptor();
  (void)MoxClientData::RichTextInfo::descriptor();
  (void)MoxStreamStats::PacketHeader::descriptor();
  (void)QrCodeData::descriptor();
  return DescriptorPool::generated_pool();
}

TEST(MoxSchemaTest, EveryFieldHasTheNumberNameLabelAndTypeOfTheTable) {
  auto rows = readTable("schema_fields.tsv");
  // Stops on a missing or badly shortened table before any row is compared.
  ASSERT_GT(rows.size(), 700u);
  std::map<std::string, int> fieldsPerMessage;
  for (const auto& r : rows) {
    ASSERT_EQ(r.size(), 5u);
    const Descriptor* d = pool()->FindMessageTypeByName(r[0]);
    ASSERT_NE(d, nullptr) << r[0];
    // The lookup goes by number, so a renamed field shows up as a name mismatch, and a number the
    // schema does not use as a missing field.
    const FieldDescriptor* f = d->FindFieldByNumber(std::stoi(r[1]));
    ASSERT_NE(f, nullptr) << r[0] << " field " << r[1];
    EXPECT_EQ(f->name(), r[2]) << r[0];
    EXPECT_EQ(labelName(f), r[3]) << r[0] << "." << r[2];
    EXPECT_EQ(typeName(f), r[4]) << r[0] << "." << r[2];
    // The table has no column for defaults or packing, so both are ruled out for every row. A
    // declared default would change what an absent field reads as, and packing would change the
    // bytes on the wire.
    EXPECT_FALSE(f->has_default_value()) << r[0] << "." << r[2];
    EXPECT_FALSE(f->is_packed()) << r[0] << "." << r[2];
    // Counts rows for the reverse check below. A field the schema has beyond the table makes
    // field_count() larger than this number, and a duplicated row makes it smaller.
    ++fieldsPerMessage[r[0]];
  }
  // No field beyond the table, and no message beyond it but the field-less ones.
  const std::set<std::string> fieldless = {"MoxData.Constant", "MoxData.EmptyPacket",
                                           "MoxClientData.Constant", "MoxStreamStats.Constant"};
  // Adding or removing a message in a .proto file means changing its count here as well as the
  // table.
  const std::map<std::string, int> messagesPerFile = {
      {"MoxData.proto", 246}, {"MoxClientData.proto", 16}, {"MoxStreamStats.proto", 5}, {"QRCode.proto", 1}};
  for (const auto& [file, count] : messagesPerFile) {
    const auto* fd = pool()->FindFileByName(file);
    ASSERT_NE(fd, nullptr) << file;
    EXPECT_EQ(fd->message_type_count(), count) << file;
    for (int i = 0; i < fd->message_type_count(); ++i) {
      const Descriptor* d = fd->message_type(i);
      // The loop visits top-level messages only. Requiring that there are no nested ones keeps the
      // message counts complete.
      EXPECT_EQ(d->nested_type_count(), 0) << d->full_name();
      EXPECT_EQ(d->oneof_decl_count(), 0) << d->full_name();
      if (fieldless.count(d->full_name())) {
        EXPECT_EQ(d->field_count(), 0) << d->full_name();
      } else {
        // A message that the table does not name gets 0 from the map, so one with three fields
        // fails as 3 against 0.
        EXPECT_EQ(d->field_count(), fieldsPerMessage[d->full_name()]) << d->full_name();
      }
    }
  }
}

TEST(MoxSchemaTest, EveryEnumerationValueHasTheNumberOfTheTable) {
  auto rows = readTable("schema_enums.tsv");
  std::map<std::string, int> valuesPerEnum;
  for (const auto& r : rows) {
    ASSERT_EQ(r.size(), 3u);
    const auto* e = pool()->FindEnumTypeByName(r[0]);
    ASSERT_NE(e, nullptr) << r[0];
    const auto* v = e->FindValueByName(r[1]);
    ASSERT_NE(v, nullptr) << r[0] << "." << r[1];
    EXPECT_EQ(v->number(), std::stoi(r[2])) << r[0] << "." << r[1];
    ++valuesPerEnum[r[0]];
  }
  // These two literals pin the table itself. The loop below only compares the schema with whatever
  // rows were read, so rows lost from both sides together would pass there.
  EXPECT_EQ(valuesPerEnum["MoxData.Constant.Command"], 195);
  EXPECT_EQ(valuesPerEnum["MoxData.Constant.Result"], 78);
  for (const auto& [name, count] : valuesPerEnum) {
    EXPECT_EQ(pool()->FindEnumTypeByName(name)->value_count(), count) << name;
  }
  // An enumeration that the table does not name is not visited by the loops above, so an added one
  // is caught by these counts.
  EXPECT_EQ(MoxData::Constant::descriptor()->enum_type_count(), 48);
  EXPECT_EQ(MoxClientData::Constant::descriptor()->enum_type_count(), 8);
  EXPECT_EQ(MoxStreamStats::Constant::descriptor()->enum_type_count(), 4);
}

// Checks the constants of MoxDataConstant against literals. The table tests read the generated
// descriptors and do not reach these.
TEST(MoxSchemaTest, WrapperEnumerationsKeepTheNumbersThatBreakPatterns) {
  EXPECT_EQ(MoxDataConstant::CMD_IG_VOXALO_INVITE, 8321u);
  EXPECT_EQ(MoxDataConstant::CMD_GI_VOXALO_INVITE, 9601u);
  EXPECT_EQ(MoxDataConstant::CMD_CLAN_CHAT_LIST_GET, 4346u);
  EXPECT_EQ(MoxDataConstant::CMD_CLAN_CHAT_LIST_NOTIFY, 4347u);
  EXPECT_EQ(MoxDataConstant::USER_STATUS_PC_ONLINE, 8714u);
  EXPECT_EQ(MoxDataConstant::SETTING_PUSH_GROUP_NOTIFICATION, 8u);
  EXPECT_EQ(MoxDataConstant::LOGIN_RECONNECT_AUTO, 4u);
  EXPECT_EQ(MoxDataConstant::LOGIN_RECONNECT_MANUAL, 5u);
  EXPECT_EQ(MoxDataConstant::ERROR_GRANT_CONFLICT, 175u);
}

TEST(MoxSchemaTest, EveryMessageOfTheWrappedSchemasHasOneWrapper) {
  std::set<std::string> expected;
  // QRCode.proto is left out because its message has no wrapper, which the null check for
  // "QrCodeData" below confirms.
  for (const char* file : {"MoxData.proto", "MoxClientData.proto", "MoxStreamStats.proto"}) {
    const auto* fd = pool()->FindFileByName(file);
    for (int i = 0; i < fd->message_type_count(); ++i) {
      // The package and message name are joined without a dot: package "MoxData" and message
      // "UserStatus" give "MoxDataUserStatus".
      expected.insert(fd->package() + fd->message_type(i)->name());
    }
  }
  const auto& names = moxWrapperClassNames();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
  for (const auto& name : names) {
    auto w = makeMoxWrapper(name);
    ASSERT_NE(w, nullptr) << name;
    // Catches a factory entry that builds a different wrapper from the one its name asks for.
    EXPECT_EQ(std::string(w->className()), name);
  }
  EXPECT_EQ(makeMoxWrapper("QrCodeData"), nullptr);
  EXPECT_EQ(makeMoxWrapper("MoxDataNoSuchMessage"), nullptr);
}

}  // namespace
}  // namespace tolvan
