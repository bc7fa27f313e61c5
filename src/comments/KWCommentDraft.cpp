/*
 * Turns a comment draft into one JSON text and back. The text is written whole and its marks go
 * beside it as location, length, name and value, so reading first rebuilds the plain string and
 * then lays the marks over it. Both directions share the same key names and the same two mark
 * names, so a change to one side must be made on the other.
 */
#include "comments/KWCommentDraft.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/BoundedJSON.h"
#include "util/JSONNumbers.h"

namespace tolvan {

using nlohmann::json;

namespace {

// The only marks a composer puts on its text; nothing else is stored.
constexpr const char* kMarks[] = {"KWTextStatic", "KWTextBinding"};

}  // namespace

// Fields appear in the order object, root, comment, and zeros are written out: ("x", 12, 0) gives
// "commentObjectID: x, rootCommentID: 12, commentID: 0".
std::string KWCommentDraftID::identifierString() const {
  return "commentObjectID: " + commentObjectID_ + ", rootCommentID: " + std::to_string(rootCommentID_) +
         ", commentID: " + std::to_string(commentID_);
}

std::string KWCommentDraft::archive() const {
  json runs = json::array();
  // A run that carries both marks yields two entries with the same range, one for each name.
  for (const auto& run : draft.runs()) {
    for (const char* mark : kMarks)
      if (const json* value = run.attributes->custom(mark))
        runs.push_back({{"location", run.range.location},
                        {"length", run.range.length},
                        {"name", mark},
                        {"value", *value}});
  }
  json out = {{"commentObjectID", draftID_.commentObjectID()},
              {"rootCommentID", draftID_.rootCommentID()},
              {"commentID", draftID_.commentID()},
              {"draft", draft.string()},
              {"marks", std::move(runs)}};
  // The asset identifier wins over the download address. A picture with neither is left out, so
  // the draft reads back without one.
  if (selectedImage) {
    if (selectedImage->assetIdentifier())
      out["selectedImage"] = {{"asset", *selectedImage->assetIdentifier()}};
    else if (selectedImage->downloadURL())
      out["selectedImage"] = {{"downloadURL", *selectedImage->downloadURL()}};
  }
  // The replace handler swaps malformed UTF-8 for a replacement character; the default handler
  // would throw here.
  return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<KWCommentDraft> KWCommentDraft::unarchive(std::string_view bytes) {
  auto doc = platform::parseBoundedJSON(bytes, 16);
  if (!doc || !doc->is_object()) return std::nullopt;
  const json& d = *doc;
  auto object = d.find("commentObjectID");
  auto root = jsonIntegerAt<uint64_t>(d, "rootCommentID");
  auto comment = jsonIntegerAt<uint64_t>(d, "commentID");
  auto text = d.find("draft");
  // The three id parts and the text are required, and a draft lacking one is refused whole. Marks
  // and picture are optional: a bad one is dropped and the text survives.
  if (object == d.end() || !object->is_string() || !root || !comment || text == d.end() || !text->is_string())
    return std::nullopt;
  KWCommentDraft draft(KWCommentDraftID(object->get<std::string>(), *root, *comment));
  draft.draft = platform::ui::AttributedString(text->get<std::string>());
  if (auto marks = d.find("marks"); marks != d.end() && marks->is_array()) {
    for (const auto& m : *marks) {
      auto location = jsonIntegerAt<uint32_t>(m, "location");
      auto length = jsonIntegerAt<uint32_t>(m, "length");
      auto name = m.is_object() ? m.find("name") : m.end();
      if (!location || !length || name == m.end() || !name->is_string() || !m.contains("value")) continue;
      const std::string mark = name->get<std::string>();
      if (mark != kMarks[0] && mark != kMarks[1]) continue;
      // Ranges past the text are clipped by the string itself.
      if (*location > draft.draft.length()) continue;
      // A location equal to the length gets this far: with a text of length 5, a mark at 5 is
      // still handed on, while one at 6 was skipped.
      platform::ui::TextAttributes attributes;
      attributes.setCustom(mark, m["value"]);
      draft.draft.addAttributes(attributes, {*location, *length});
    }
  }
  // A picture stored by address comes back with a null image and only its URL.
  if (auto image = d.find("selectedImage"); image != d.end() && image->is_object()) {
    if (auto a = image->find("asset"); a != image->end() && a->is_string())
      draft.selectedImage = KWImageOrAsset::withAsset(a->get<std::string>());
    else if (auto u = image->find("downloadURL"); u != image->end() && u->is_string())
      draft.selectedImage = KWImageOrAsset::withImage(nullptr, u->get<std::string>());
  }
  return draft;
}

}  // namespace tolvan
