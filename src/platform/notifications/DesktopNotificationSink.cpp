#include "platform/notifications/DesktopNotificationSink.h"

#include <chrono>
#include <cstdlib>
#include <list>
#include <vector>

#include <libnotify/notify.h>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"

namespace platform::notifications {
namespace {

// Notifications kept for their clicks and for withdrawing; an older one
// stays on the desktop, but a click on it opens nothing.
constexpr size_t kMaxShown = 16;
// How often glib's context is turned while notifications are shown: a
// click opens the app within this.
constexpr auto kPumpInterval = std::chrono::milliseconds(200);
constexpr int kMaxDispatchesPerTurn = 64;

bool sessionBusNamed() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  return address && *address;
}

bool hasCapability(GList* caps, const char* name) {
  for (GList* c = caps; c; c = c->next)
    if (g_strcmp0(static_cast<const char*>(c->data), name) == 0) return true;
  return false;
}

// D-Bus carries UTF-8 only: a body with broken bytes is mended, never refused.
std::string validUTF8(const std::string& text, bool escapeMarkup) {
  gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
  gchar* out = escapeMarkup ? g_markup_escape_text(valid, -1) : g_strdup(valid);
  std::string result(out);
  g_free(out);
  g_free(valid);
  return result;
}

}  // namespace

struct DesktopNotificationSink::Impl : std::enable_shared_from_this<DesktopNotificationSink::Impl> {
  struct Shown {
    NotifyNotification* handle = nullptr;
    LocalNotification notification;
    bool opened = false;
    bool closed = false;
  };

  Options options;
  bool desktop = false;
  bool markup = false;
  bool actions = false;
  std::list<Shown> shown;  // stable addresses: glib holds pointers to them
  TimerId pump = 0;

  ~Impl() {
    if (pump) RunLoop::main().cancel(pump);
    for (auto& s : shown) release(s);
    if (desktop) notify_uninit();
  }

  static void onAction(NotifyNotification*, char*, gpointer data) {
    static_cast<Shown*>(data)->opened = true;
  }
  static void onClosed(NotifyNotification*, gpointer data) { static_cast<Shown*>(data)->closed = true; }

  static void release(Shown& s) {
    g_signal_handlers_disconnect_by_data(s.handle, &s);
    g_object_unref(s.handle);
  }

  bool show(const LocalNotification& notification) {
    const std::string summary = validUTF8(options.appName, false);
    const std::string body = validUTF8(notification.alertBody, markup);
    NotifyNotification* handle = notify_notification_new(summary.c_str(), body.c_str(), nullptr);
    if (!options.desktopEntry.empty())
      notify_notification_set_hint(handle, "desktop-entry",
                                   g_variant_new_string(validUTF8(options.desktopEntry, false).c_str()));
    if (!notification.soundName)
      notify_notification_set_hint(handle, "suppress-sound", g_variant_new_boolean(TRUE));
    Shown& s = shown.emplace_back(Shown{handle, notification});
    // "default" is the click on the notification itself.
    if (actions)
      notify_notification_add_action(handle, "default", validUTF8(options.openLabel, false).c_str(),
                                     &Impl::onAction, &s, nullptr);
    g_signal_connect(handle, "closed", G_CALLBACK(&Impl::onClosed), &s);
    GError* error = nullptr;
    if (!notify_notification_show(handle, &error)) {
      g_clear_error(&error);
      release(s);
      shown.pop_back();
      return false;
    }
    while (shown.size() > kMaxShown) {
      release(shown.front());
      shown.pop_front();
    }
    if (!pump)
      pump = RunLoop::main().schedule(kPumpInterval, platform::bindWeak(this, &Impl::turn), kPumpInterval);
    return true;
  }

  // Delivers what the service said since the last turn, on our main loop.
  void turn() {
    for (int i = 0; i < kMaxDispatchesPerTurn && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
    std::vector<LocalNotification> opened;
    for (auto it = shown.begin(); it != shown.end();) {
      if (it->opened) opened.push_back(it->notification);
      it->opened = false;
      if (it->closed) {
        release(*it);
        it = shown.erase(it);
      } else {
        ++it;
      }
    }
    if (shown.empty() && pump) {
      RunLoop::main().cancel(pump);
      pump = 0;
    }
    const Handler onOpened = options.opened;
    for (const auto& n : opened)
      if (onOpened) onOpened(n);
  }
};

std::shared_ptr<DesktopNotificationSink> DesktopNotificationSink::make(Options options) {
  auto impl = std::make_shared<Impl>();
  impl->options = std::move(options);
  // Asking the service for what it can do is the check that it answers.
  if (sessionBusNamed() && notify_init(impl->options.appName.c_str())) {
    if (GList* caps = notify_get_server_caps()) {
      impl->desktop = true;
      impl->markup = hasCapability(caps, "body-markup");
      impl->actions = hasCapability(caps, "actions");
      g_list_free_full(caps, g_free);
    } else {
      notify_uninit();
    }
  }
  return std::shared_ptr<DesktopNotificationSink>(new DesktopNotificationSink(std::move(impl)));
}

DesktopNotificationSink::DesktopNotificationSink(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
DesktopNotificationSink::~DesktopNotificationSink() = default;

bool DesktopNotificationSink::showsOnDesktop() const {
  return impl_->desktop;
}

void DesktopNotificationSink::present(const LocalNotification& notification) {
  if (impl_->desktop && impl_->show(notification)) return;
  if (impl_->options.fallback) impl_->options.fallback(notification);
}

void DesktopNotificationSink::withdraw(const std::string& owner) {
  for (auto& s : impl_->shown) {
    if (s.notification.owner != owner || s.closed) continue;
    notify_notification_close(s.handle, nullptr);
    s.closed = true;
  }
  // The closed ones go at the next turn.
}

}  // namespace platform::notifications
