#include "platform/foundation/BoundedJSON.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

using json = nlohmann::json;

// The library's own DOM builder with the nesting counted as containers open:
// a container whose enclosing ones already number more than `maxDepth` ends
// the parse. A DOM builder with a per-value callback (the library's other
// way to watch the depth) costs a fifth more on every reply.
class BoundedDomBuilder : public nlohmann::detail::json_sax_dom_parser<json> {
 public:
  BoundedDomBuilder(json& result, int maxDepth) : json_sax_dom_parser(result, false), maxDepth_(maxDepth) {}
  bool start_object(std::size_t elements) {
    if (++open_ > maxDepth_ + 1) return tooDeep();
    return json_sax_dom_parser::start_object(elements);
  }
  bool end_object() {
    --open_;
    return json_sax_dom_parser::end_object();
  }
  bool start_array(std::size_t elements) {
    if (++open_ > maxDepth_ + 1) return tooDeep();
    return json_sax_dom_parser::start_array(elements);
  }
  bool end_array() {
    --open_;
    return json_sax_dom_parser::end_array();
  }
  bool failed() const { return tooDeep_ || is_errored(); }

 private:
  bool tooDeep() {
    tooDeep_ = true;
    return false;  // stops the parse
  }
  int maxDepth_;
  int open_ = 0;
  bool tooDeep_ = false;
};

}  // namespace

std::optional<nlohmann::json> parseBoundedJSON(std::span<const uint8_t> text, int maxDepth) {
  json value;
  BoundedDomBuilder builder(value, maxDepth);
  const bool ok = json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json,
                                  /*strict=*/true);
  if (!ok || builder.failed()) return std::nullopt;
  return value;
}

std::optional<nlohmann::json> parseBoundedJSON(std::string_view text, int maxDepth) {
  return parseBoundedJSON(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), maxDepth);
}

}  // namespace platform
