// Arbitrary script properties of the live-match view, converted as the
// script UI host converts them: either no matches or every match mapped,
// and a converted list that maps back to JSON and converts to the same list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "tournaments/data/KWRCTLiveMatch.h"
#include "webapi/KWJSONAdaptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvan;
  nlohmann::json props;
  if (KWJSONAdaptor::parse(platform::Bytes(data, data + size), props)) return 0;
  const auto opts = KWRCTLiveMatchOpts::fromScriptProps(props);
  if (!opts.matches.empty()) {
    const auto& source = props.at("matches");
    if (!source.is_array() || source.size() != opts.matches.size()) std::abort();
  }
  nlohmann::json back = nlohmann::json::array();
  for (const auto& match : opts.matches) {
    nlohmann::json one;
    KWJSONAdaptor::JSONDictionaryFromModel(match, one);
    back.push_back(one);
  }
  if (!(KWRCTLiveMatchOpts::fromScriptProps({{"matches", back}}) == opts)) std::abort();
  return 0;
}
