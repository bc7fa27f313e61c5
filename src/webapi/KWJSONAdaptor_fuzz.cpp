// Arbitrary reply bodies through the model adaptor: a handful of models that
// use every transformer; decoding must give a model or an error, never crash,
// and a decoded model must encode and decode again.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "webapi/CommonWebResponses.h"
#include "webapi/KWJSONAdaptor.h"
#include "webapi/KWWebServiceCookie.h"

namespace {

// Stands before FuzzReply because that model holds it both in a list and as an optional member.
struct FuzzItem {
  int32_t id = 0;
  std::optional<std::string> title;
  std::optional<platform::Color> color;
  KW_JSON_MODEL(FuzzItem)
};
KW_JSON_SCHEMA(FuzzItem, tolvan::kwProperty(&FuzzItem::id, "id"),
               tolvan::kwProperty(&FuzzItem::title, "title"), tolvan::kwProperty(&FuzzItem::color, "color"))

struct FuzzReply {
  std::string name;
  uint64_t count = 0;
  double price = 0;
  bool on = false;
  std::optional<platform::WallTime> start;
  std::optional<platform::WallTime> end;
  std::optional<platform::URL> url;
  std::vector<FuzzItem> items;
  std::optional<FuzzItem> first;
  std::vector<double> prices;
  // Mapped to "a.b.c", so decoding walks three levels and encoding has to build two nested
  // objects. Input such as {"a":1} reaches the key path error.
  std::optional<std::string> deep;
  KW_JSON_MODEL(FuzzReply)
};
KW_JSON_SCHEMA(FuzzReply, tolvan::kwProperty(&FuzzReply::name, "name"),
               tolvan::kwProperty(&FuzzReply::count, "count"), tolvan::kwProperty(&FuzzReply::price, "price"),
               tolvan::kwProperty(&FuzzReply::on, "on"),
               tolvan::kwDate(&FuzzReply::start, "start", tolvan::KWDateEpoch::Since1970),
               tolvan::kwDate(&FuzzReply::end, "end", tolvan::KWDateEpoch::Since2001),
               tolvan::kwProperty(&FuzzReply::url, "url"), tolvan::kwProperty(&FuzzReply::items, "items"),
               tolvan::kwProperty(&FuzzReply::first, "first"),
               tolvan::kwNumbersFromTexts(&FuzzReply::prices, "prices", false),
               tolvan::kwProperty(&FuzzReply::deep, "a.b.c"))

template <class M>
void roundTrip(const platform::Bytes& data) {
  // Decodes, encodes and decodes again. The second result is dropped, so a difference between the
  // two models goes unnoticed; what counts is that each step returns.
  auto model = tolvan::KWJSONAdaptor::modelOfClass<M>(data);
  // Refused input is a normal outcome and ends the trip.
  if (!model.ok()) return;
  nlohmann::json out;
  tolvan::KWJSONAdaptor::JSONDictionaryFromModel(model.value(), out);
  (void)tolvan::KWJSONAdaptor::modelOfClass<M>(out);
}

}  // namespace

// The same bytes go to every model, so one input can reach the transformers of several schemas.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::Bytes bytes(data, data + size);
  roundTrip<FuzzReply>(bytes);
  roundTrip<FuzzItem>(bytes);
  roundTrip<tolvan::KWWebServiceCookie>(bytes);
  nlohmann::json parsed;
  // parse returns an error or nothing, so the negation means success. An array is then decoded
  // element by element, while an object takes the error path of the list form.
  if (!tolvan::KWJSONAdaptor::parse(bytes, parsed)) {
    (void)tolvan::KWJSONAdaptor::modelsOfClass<FuzzItem>(parsed);
  }
  // libFuzzer expects 0 from an input that ran normally.
  return 0;
}
