// No key, token, password or one-time code of any message reaches a
// description, whichever message carries it.

#include <set>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include "MoxClientData.pb.h"
#include "MoxData.pb.h"
#include "MoxStreamStats.pb.h"
#include "protocol/MoxWrapperRegistry.h"

namespace tolvan {
namespace {

using google::protobuf::FieldDescriptor;

std::vector<std::uint8_t> lengthDelimited(int number, const std::string& value) {
  std::vector<std::uint8_t> out;
  std::uint32_t key = (static_cast<std::uint32_t>(number) << 3) | 2;
  while (key >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(key | 0x80));
    key >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(key));
  out.push_back(static_cast<std::uint8_t>(value.size()));
  out.insert(out.end(), value.begin(), value.end());
  return out;
}

TEST(MoxDescriptionRedactionTest, SecretFieldsNeverAppearInDescriptions) {
  const std::set<std::string> secretNames = {"password",    "password_hash", "session_key", "sso_key",
                                             "encrypt_key", "captcha_key",   "captcha",     "otp_code",
                                             "verify_code", "salt",          "token"};
  // Secrets by what they carry: the login messages' ciphertext and an
  // authorisation's code or token.
  const std::set<std::string> secretFields = {"MoxData.LoginPrepareRequest.data",
                                              "MoxData.LoginPrepareReply.data",
                                              "MoxData.LoginRequest.data",
                                              "MoxData.LoginReply.data",
                                              "MoxData.LoginByFacebookRequest.data",
                                              "MoxData.LoginByFacebookReply.data",
                                              "MoxData.LoginByMobilePrepareRequest.data",
                                              "MoxData.LoginByMobilePrepareReply.data",
                                              "MoxData.LoginByMobileRequest.data",
                                              "MoxData.LoginByMobileReply.data",
                                              "MoxData.AppOauthLoginReply.response_data"};
  auto isSecret = [&](const std::string& fullName, const std::string& name) {
    if (secretFields.count(fullName) > 0) return true;
    const auto endsWith = [&](const std::string& s) {
      return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
    };
    return secretNames.count(name) > 0 || name.rfind("access_token", 0) == 0 || endsWith("_token");
  };
  const std::string value = "S3CR3T";
  const std::string hex = "533343523354";
  int secrets = 0;
  for (const auto* file :
       {MoxData::Constant::descriptor()->file(), MoxClientData::Constant::descriptor()->file(),
        MoxStreamStats::Constant::descriptor()->file()}) {
    for (int i = 0; i < file->message_type_count(); ++i) {
      const auto* message = file->message_type(i);
      for (int j = 0; j < message->field_count(); ++j) {
        const auto* field = message->field(j);
        const bool isText =
            field->type() == FieldDescriptor::TYPE_STRING || field->type() == FieldDescriptor::TYPE_BYTES;
        if (!isText) continue;
        auto wrapper = makeMoxWrapper(file->package() + message->name());
        ASSERT_NE(wrapper, nullptr);
        wrapper->parseFromData(lengthDelimited(field->number(), value));
        const std::string text = wrapper->description();
        const bool leaked = text.find(value) != std::string::npos || text.find(hex) != std::string::npos;
        if (isSecret(field->full_name(), field->name())) {
          ++secrets;
          EXPECT_FALSE(leaked) << message->full_name() << "." << field->name() << ": " << text;
          EXPECT_NE(text.find("<redacted>"), std::string::npos)
              << message->full_name() << "." << field->name();
        } else {
          EXPECT_TRUE(leaked) << message->full_name() << "." << field->name() << ": " << text;
        }
      }
    }
  }
  EXPECT_GT(secrets, 20);
}

}  // namespace
}  // namespace tolvan
