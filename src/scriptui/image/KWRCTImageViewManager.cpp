/*
 * Connects the script's image component to the native view: it creates views, forwards their
 * callbacks as named events and translates script properties into setter calls. Source and tint
 * changes end in the view's scheduled reload, whereas the resize mode acts on the view's content
 * mode directly.
 */
#include "scriptui/image/KWRCTImageViewManager.h"

#include "platform/script/ScriptConvert.h"
#include "scriptui/image/KWRCTImageView.h"

namespace tolvan {

using nlohmann::json;

std::shared_ptr<platform::ui::View> KWRCTImageViewManager::view() {
  auto image = std::make_shared<KWRCTImageView>();
  image->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
  // Aspect fill scales the picture past the bounds when the proportions differ, so the overflow is
  // clipped.
  image->setClipsToBounds(true);
  image->setUserInteractionEnabled(false);
  return image;
}

std::shared_ptr<platform::ui::View> KWRCTImageViewManager::viewWithEvents(EventSender send) {
  auto made = view();
  // The unchecked cast relies on view() making a KWRCTImageView; an override that returns another
  // type would break it.
  auto image = std::static_pointer_cast<KWRCTImageView>(made);
  image->onCompletion = [send](const json& body) { send("onCompletion", body); };
  image->onError = [send](const json& body) { send("onError", body); };
  image->onProgress = [send](const json& body) { send("onProgress", body); };
  return made;
}

bool KWRCTImageViewManager::setProperty(platform::ui::View& view, const std::string& key, const json& value) {
  auto* image = dynamic_cast<KWRCTImageView*>(&view);
  if (!image) return false;
  if (key == "source") {
    const auto* uri = platform::script::member(value, "uri");
    // A value without a "uri" clears the source, which makes the view reload and send onError.
    image->setSource(uri ? platform::script::toString(*uri) : std::nullopt);
    return true;
  }
  if (key == "tintColor") {
    // A value that does not convert keeps the default tint, still as a template.
    image->setTintColor(value.is_null() ? std::nullopt : platform::script::toColor(value));
    image->setRenderingMode(value.is_null() ? platform::ui::ImageRenderingMode::Automatic
                                            : platform::ui::ImageRenderingMode::AlwaysTemplate);
    return true;
  }
  if (key == "resizeMode") {
    // A value that is not convertible to text, or names no known mode, ends up as "cover".
    const auto mode = platform::script::toString(value).value_or("cover");
    image->setContentMode(mode == "contain"   ? platform::ui::ContentMode::ScaleAspectFit
                          : mode == "stretch" ? platform::ui::ContentMode::ScaleToFill
                          : mode == "center"  ? platform::ui::ContentMode::Center
                                              : platform::ui::ContentMode::ScaleAspectFill);
    return true;
  }
  // False also covers an unknown key, not just a view of another type.
  return false;
}

// Ignores the method name, as only one is exported, and resolves at once so the caller gets its
// answer.
void KWRCTImageModule::invoke(const std::string&, const json&, const platform::script::ScriptReply& reply) {
  reply.resolve();
}

}  // namespace tolvan
