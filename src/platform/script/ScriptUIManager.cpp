/*
 * Turns batches of JSON operations from the script into native views. applyBatch hands each
 * operation to apply, which checks its shape and passes it to create, update, setChildren, drop or
 * a root view. All of them work on views_, an ordered table from tag to view, component name and
 * optional view manager; the order lets a root's whole tag range be searched or cleared in one
 * sweep. Events go back through a shared sink, to which the views hold only weak references.
 * Malformed operations and unknown tags are skipped, so one bad entry does not stop the rest of
 * its batch.
 */
#include "platform/script/ScriptUIManager.h"

#include <algorithm>
#include <set>

#include "platform/script/ScriptConvert.h"
#include "platform/script/ScriptRootView.h"
#include "platform/script/ScriptViewManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/ScrollView.h"

namespace platform::script {

using nlohmann::json;
using platform::ui::View;

namespace {

// A view the script made: its tag for the view events.
class ScriptTouchable : public platform::ui::Button {
 public:
  ScriptTouchable() : platform::ui::Button(platform::ui::ButtonType::Custom) {}
  std::string className() const override { return "ScriptTouchable"; }
};

// Returns whether the key is a common one, not whether the value was applied. A bad value for a
// known key still gives true, so it is dropped here and does not travel on to a view manager or
// the built-in properties.
bool applyCommon(View& view, const std::string& key, const json& value) {
  if (key == "frame") {
    // A frame is taken whole or not at all: one element that is not a number leaves the old frame.
    // Negative sizes become zero, so [10, 20, -5, 30] gives a view 0 wide and 30 high at (10, 20).
    if (!value.is_array() || value.size() != 4) return true;
    double f[4];
    for (size_t i = 0; i < 4; ++i) {
      auto number = toDouble(value[i]);
      if (!number) return true;
      f[i] = *number;
    }
    view.setFrame(platform::ui::Rect{f[0], f[1], std::max(0.0, f[2]), std::max(0.0, f[3])});
    return true;
  }
  if (key == "backgroundColor") {
    // Null clears the colour, while a text that is no colour leaves the current one.
    if (value.is_null())
      view.setBackgroundColor(platform::Color::clear());
    else if (auto color = toColor(value))
      view.setBackgroundColor(*color);
    return true;
  }
  if (key == "hidden") {
    if (auto b = toBool(value)) view.setHidden(*b);
    return true;
  }
  if (key == "alpha") {
    if (auto a = toDouble(value)) view.setAlpha(std::clamp(*a, 0.0, 1.0));
    return true;
  }
  if (key == "cornerRadius") {
    if (auto r = toDouble(value)) {
      view.layer()->setCornerRadius(std::max(0.0, *r));
      // Clipping follows the radius: 8 turns it on, and 0 or -3 gives square corners and turns it
      // off.
      view.setClipsToBounds(*r > 0);
    }
    return true;
  }
  if (key == "accessibilityIdentifier") {
    if (auto id = toString(value)) view.setAccessibilityIdentifier(*id);
    return true;
  }
  return false;
}

// Size and weight both come from the same props object, whichever of the two keys led here. Only
// sizes above 0 and below 200 count; 0 or 200 gives the fallback.
platform::ui::Font fontOf(const json& props, double fallbackSize) {
  double size = fallbackSize;
  if (const auto* s = member(props, "fontSize"))
    if (auto v = toDouble(*s); v && *v > 0 && *v < 200) size = *v;
  bool bold = false;
  if (const auto* b = member(props, "bold")) bold = toBool(*b).value_or(false);
  return bold ? platform::ui::Font::boldSystemFont(size) : platform::ui::Font::systemFont(size);
}

// Any other value, including one that is not a text, means left.
platform::ui::TextAlignment alignmentOf(const json& value) {
  const auto text = toString(value).value_or("");
  if (text == "center") return platform::ui::TextAlignment::Center;
  if (text == "right") return platform::ui::TextAlignment::Right;
  return platform::ui::TextAlignment::Left;
}

// The built-in components' own properties.
void applyBuiltIn(View& view, const std::string& component, const std::string& key, const json& value,
                  const json& props) {
  if (component == "Text") {
    // The cast is unchecked. It holds because create picks the view's class from the same
    // component name that is stored in the entry.
    auto& label = static_cast<platform::ui::Label&>(view);
    if (key == "text")
      label.setText(toString(value).value_or(""));
    else if (key == "color") {
      if (auto c = toColor(value)) label.setTextColor(*c);
    } else if (key == "fontSize" || key == "bold")
      label.setFont(fontOf(props, 15));
    else if (key == "align")
      label.setTextAlignment(alignmentOf(value));
    else if (key == "lines") {
      if (auto n = toUInt32(value)) label.setNumberOfLines(*n);
    }
  } else if (component == "Touchable") {
    auto& button = static_cast<platform::ui::Button&>(view);
    if (key == "title")
      button.setTitle(toString(value));
    else if (key == "titleColor") {
      if (auto c = toColor(value)) button.setTitleColor(*c);
    } else if (key == "fontSize" || key == "bold") {
      if (button.titleLabel()) button.titleLabel()->setFont(fontOf(props, 15));
    } else if (key == "selected") {
      if (auto b = toBool(value)) button.setSelected(*b);
    } else if (key == "enabled") {
      if (auto b = toBool(value)) button.setEnabled(*b);
    } else if (key == "titleBottom") {
      // A tab's title under its icon.
      if (auto inset = toDouble(value)) {
        button.setContentVerticalAlignment(platform::ui::ControlContentVerticalAlignment::Bottom);
        button.setContentEdgeInsets({0, 0, *inset, 0});
      }
    }
  } else if (component == "Image") {
    auto& image = static_cast<platform::ui::ImageView&>(view);
    if (key == "name") {
      auto name = toString(value);
      // An empty name, or a value that is not a text, removes the image.
      image.setImage(name && !name->empty() ? platform::ui::ImageAssets::shared().named(*name) : nullptr);
    } else if (key == "contentMode") {
      image.setContentMode(toString(value).value_or("") == "fill"
                               ? platform::ui::ContentMode::ScaleAspectFill
                               : platform::ui::ContentMode::ScaleAspectFit);
    }
  }
}

// Tags are positive whole numbers, so 0 and -3 give none and the operation that carries them is
// skipped.
std::optional<int> tagOf(const json& value) {
  auto tag = toInt32(value);
  if (!tag || *tag <= 0) return std::nullopt;
  return tag;
}

}  // namespace

// The manager holds the lasting reference to the sink. Once it is gone the handlers' weak pointers
// no longer lock, and a press on a surviving view does nothing.
ScriptUIManager::ScriptUIManager(EventSink sink) : sink_(std::make_shared<EventSink>(std::move(sink))) {}

ScriptUIManager::~ScriptUIManager() = default;

void ScriptUIManager::addViewManager(std::shared_ptr<ScriptViewManager> manager) {
  if (!manager) return;
  // Read before the move on the next line empties the pointer.
  auto name = manager->moduleName();
  managers_[name] = std::move(manager);
}

ScriptViewManager* ScriptUIManager::viewManager(const std::string& name) const {
  auto it = managers_.find(name);
  return it == managers_.end() ? nullptr : it->second.get();
}

std::shared_ptr<View> ScriptUIManager::viewForTag(int tag) const {
  auto it = views_.find(tag);
  return it == views_.end() ? nullptr : it->second.view;
}

std::string ScriptUIManager::componentForTag(int tag) const {
  auto it = views_.find(tag);
  return it == views_.end() ? std::string() : it->second.component;
}

std::shared_ptr<View> ScriptUIManager::firstView(int rootTag, const std::string& component) const {
  const auto end = rootTag + ScriptRootView::kTagRange;
  // upper_bound steps past the root's own tag. For root 1 the search covers tags 2 to 1048576, and
  // the match with the lowest tag wins, wherever it stands on screen.
  for (auto it = views_.upper_bound(rootTag); it != views_.end() && it->first < end; ++it)
    if (it->second.component == component) return it->second.view;
  return nullptr;
}

void ScriptUIManager::addRootView(int rootTag, const std::weak_ptr<ScriptRootView>& root) {
  roots_[rootTag] = root;
}

void ScriptUIManager::removeRootView(int rootTag) {
  roots_.erase(rootTag);
  // Tags below a root are handed out from the root's range (rootTag + n),
  // so everything between this root and the next is its own.
  auto next = rootTag + ScriptRootView::kTagRange;
  // Starts at the root's own tag, unlike firstView. erase returns the following entry, so the loop
  // must not advance by itself.
  for (auto it = views_.lower_bound(rootTag); it != views_.end() && it->first < next;) {
    if (it->second.view) it->second.view->removeFromSuperview();
    it = views_.erase(it);
  }
}

void ScriptUIManager::applyBatch(const json& operations) {
  ++batchCount_;
  if (!operations.is_array()) return;
  for (const auto& op : operations) apply(op);
  // A copy: an observer may add another.
  auto observers = observers_;
  // Emptied before the calls so that observers added meanwhile collect in a fresh list and first
  // run after the next batch. An observer stays only by returning true; one that returns false is
  // forgotten.
  observers_.clear();
  for (auto& observer : observers)
    if (observer && observer()) observers_.push_back(std::move(observer));
}

// An operation is an array of kind, tag and operands, such as ["create", 5, "Text", {...}]. The
// size checks come before any operand is indexed, and a wrong count makes the operation do
// nothing.
void ScriptUIManager::apply(const json& op) {
  if (!op.is_array() || op.empty() || !op[0].is_string()) return;
  const auto& kind = op[0].get_ref<const std::string&>();
  auto tag = op.size() > 1 ? tagOf(op[1]) : std::nullopt;
  if (!tag) return;
  if (kind == "create" && op.size() == 4 && op[2].is_string()) {
    create(*tag, op[2].get<std::string>(), op[3]);
  } else if (kind == "update" && op.size() == 3) {
    auto it = views_.find(*tag);
    if (it != views_.end()) update(it->second, *tag, op[2]);
  } else if (kind == "children" && op.size() == 3) {
    setChildren(*tag, op[2]);
  } else if (kind == "drop") {
    drop(*tag);
  } else if (kind == "root" && op.size() == 3) {
    // Here the first tag names the root and the second the view to show in it. Roots are held
    // weakly, so one that has already gone is passed over.
    auto root = roots_.find(*tag);
    auto child = tagOf(op[2]);
    if (root == roots_.end() || !child) return;
    auto rootView = root->second.lock();
    auto content = viewForTag(*child);
    if (rootView && content) rootView->setContentView(content);
  } else if (kind == "fail") {
    auto root = roots_.find(*tag);
    if (root == roots_.end()) return;
    if (auto rootView = root->second.lock())
      rootView->showFailure(op.size() > 2 ? toString(op[2]).value_or("") : std::string());
  }
}

void ScriptUIManager::create(int tag, const std::string& component, const json& props) {
  // A tag in use keeps its first view; the second create is ignored, props included.
  if (views_.count(tag)) return;
  Entry entry;
  entry.component = component;
  if (component == "View") {
    entry.view = std::make_shared<View>();
  } else if (component == "Text") {
    auto label = std::make_shared<platform::ui::Label>();
    // Set even when the props name no font, so each label starts from the same size of 15.
    label->setFont(fontOf(props, 15));
    entry.view = label;
  } else if (component == "Touchable") {
    auto button = std::make_shared<ScriptTouchable>();
    // The view may outlive this manager inside a screen that still shows it.
    std::weak_ptr<EventSink> sink = sink_;
    button->addTarget(button, platform::ui::ControlEventTouchUpInside, [sink, tag](platform::ui::Control&) {
      if (auto s = sink.lock(); s && *s) (*s)(tag, "onPress", json::object());
    });
    entry.view = button;
  } else if (component == "ScrollView") {
    entry.view = std::make_shared<platform::ui::ScrollView>();
  } else if (component == "Image") {
    auto image = std::make_shared<platform::ui::ImageView>();
    image->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
    image->setUserInteractionEnabled(false);
    entry.view = image;
  } else if (auto* manager = viewManager(component)) {
    // The entry only borrows the manager; managers_ holds the owning pointer.
    entry.manager = manager;
    std::weak_ptr<EventSink> sink = sink_;
    entry.view = manager->viewWithEvents([sink, tag](const std::string& event, const json& body) {
      if (auto s = sink.lock(); s && *s) (*s)(tag, event, body);
    });
  }
  // An unknown component, or a manager that returned no view, leaves no entry, so later operations
  // on this tag find nothing to act on.
  if (!entry.view) return;
  // Stored first, so the props are applied to the entry in the table and not to the moved-from
  // local.
  auto& stored = views_[tag] = std::move(entry);
  update(stored, tag, props);
}

void ScriptUIManager::update(Entry& entry, int, const json& props) {
  if (!props.is_object() || !entry.view) return;
  for (auto it = props.begin(); it != props.end(); ++it) {
    // Common keys are tried first, so a view manager is never asked about frame, hidden or the
    // like.
    if (applyCommon(*entry.view, it.key(), it.value())) continue;
    if (entry.manager)
      entry.manager->setProperty(*entry.view, it.key(), it.value());
    else
      applyBuiltIn(*entry.view, entry.component, it.key(), it.value(), props);
  }
  // A scroll view's content: the given height, as wide as the view.
  if (entry.component == "ScrollView" && (props.contains("contentHeight") || props.contains("frame"))) {
    auto& scroll = static_cast<platform::ui::ScrollView&>(*entry.view);
    // Must follow the loop, which may just have set a new frame. The old height is the default:
    // after frame [0, 0, 320, 400] with contentHeight 900, an update with only a 375 wide frame
    // gives 375 by 900. Negative heights and those from 1e6 up are ignored.
    double height = scroll.contentSize().height;
    if (const auto* h = member(props, "contentHeight"))
      if (auto v = toDouble(*h); v && *v >= 0 && *v < 1e6) height = *v;
    scroll.setContentSize({scroll.frame().size.width, height});
  }
}

// Makes the listed views the parent's script-made children, in list order. A view taken out here
// keeps its table entry and can be listed again under another parent; only drop or the removal of
// its root erases it.
void ScriptUIManager::setChildren(int tag, const json& children) {
  auto parent = viewForTag(tag);
  if (!parent || !children.is_array()) return;
  std::vector<std::shared_ptr<View>> wanted;
  std::set<View*> wantedSet;
  for (const auto& child : children) {
    auto childTag = tagOf(child);
    // A view cannot hold itself, and a repeated tag counts once, at its first place: for tag 5 the
    // list [7, 5, 7, 8] gives 7, then 8.
    auto view = childTag && *childTag != tag ? viewForTag(*childTag) : nullptr;
    if (!view || wantedSet.count(view.get())) continue;
    wanted.push_back(view);
    wantedSet.insert(view.get());
  }
  // Script-made subviews that left the list go; native subviews a view
  // manager's view holds stay where they are.
  const auto current = parent->subviews();
  for (const auto& sub : current) {
    if (wantedSet.count(sub.get())) continue;
    for (const auto& [t, e] : views_)
      if (e.view == sub) {
        sub->removeFromSuperview();
        break;
      }
  }
  for (const auto& view : wanted) {
    parent->addSubview(view);  // moves it to the front, in list order
    // The children of a touchable take no touches themselves, so a press on its label or icon
    // counts as a press on the button.
    if (dynamic_cast<ScriptTouchable*>(parent.get())) view->setUserInteractionEnabled(false);
  }
}

// Erases this one entry. Views inside it keep their own entries until they are dropped by tag or
// their root is removed.
void ScriptUIManager::drop(int tag) {
  auto it = views_.find(tag);
  if (it == views_.end()) return;
  if (it->second.view) it->second.view->removeFromSuperview();
  views_.erase(it);
}

}  // namespace platform::script
