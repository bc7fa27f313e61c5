// Arbitrary bytes as the broadcast API's reply bodies, the stream category
// file and the stored refresh-token file: each gives a model or an error,
// never a crash; a decoded model written back reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "live/KWTVChannel.h"
#include "live/broadcast/KWBroadcastHTTPService.h"
#include "live/broadcast/KWBroadcastModels.h"
#include "live/broadcast/KWTVRefreshToken.h"
#include "live/broadcast/KWTVStreamCategories.h"
#include "webapi/KWJSONAdaptor.h"

namespace {

using namespace tolvan;

template <class M>
void roundTrip(const nlohmann::json& value) {
  auto model = KWJSONAdaptor::modelOfClass<M>(value);
  if (!model) return;
  nlohmann::json out;
  KWJSONAdaptor::JSONDictionaryFromModel(*model, out);
  if (!KWJSONAdaptor::modelOfClass<M>(out)) std::abort();  // what we write we must read
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const platform::Bytes bytes(data, data + size);
  (void)KWTVRefreshToken::tokenWithEncryptedArchiveData(bytes);

  for (bool expectsModel : {false, true}) {
    nlohmann::json reply;
    if (KWBroadcastHTTPService::readEnvelope(bytes, expectsModel, reply) || !reply.is_object()) continue;
    roundTrip<KWTVChannelRegisterReply>(reply);
    roundTrip<KWTVHeartbeatReply>(reply);
    roundTrip<KWTVStreamInitReply>(reply);
    roundTrip<KWTVSessionTokenGetReply>(reply);
    roundTrip<KWTVRefreshToken>(reply);
    roundTrip<KWTVChannel>(reply);
    (void)KWJSONAdaptor::modelOfClass<KWTVStreamVerifyReply>(reply);
    if (auto init = KWJSONAdaptor::modelOfClass<KWTVStreamInitReply>(reply)) (void)init->fullStreamURL();
  }

  nlohmann::json file;
  if (!KWJSONAdaptor::parse(bytes, file)) {
    roundTrip<KWTVStreamCategories>(file);
    if (auto categories = KWJSONAdaptor::modelOfClass<KWTVStreamCategories>(file))
      (void)categories->categoryIDFor("com.tolvan.demo.racer", "SG");
  }
  return 0;
}
