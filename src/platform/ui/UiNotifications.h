#pragma once
// The notifications the application, the keyboard and the text inputs send,
// by the names the screens observe. They go to the default notification
// centre with the application object as sender.

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace platform::ui {

inline constexpr std::string_view kApplicationDidBecomeActiveNotification =
    "UIApplicationDidBecomeActiveNotification";
inline constexpr std::string_view kApplicationWillResignActiveNotification =
    "UIApplicationWillResignActiveNotification";
inline constexpr std::string_view kApplicationDidEnterBackgroundNotification =
    "UIApplicationDidEnterBackgroundNotification";
inline constexpr std::string_view kApplicationWillEnterForegroundNotification =
    "UIApplicationWillEnterForegroundNotification";
inline constexpr std::string_view kApplicationDidReceiveMemoryWarningNotification =
    "UIApplicationDidReceiveMemoryWarningNotification";
inline constexpr std::string_view kApplicationDidChangeStatusBarFrameNotification =
    "UIApplicationDidChangeStatusBarFrameNotification";

inline constexpr std::string_view kKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr std::string_view kKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline constexpr std::string_view kKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr std::string_view kKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
inline constexpr std::string_view kKeyboardWillChangeFrameNotification =
    "UIKeyboardWillChangeFrameNotification";
inline constexpr std::string_view kKeyboardDidChangeFrameNotification =
    "UIKeyboardDidChangeFrameNotification";

inline constexpr std::string_view kTextFieldTextDidChangeNotification =
    "UITextFieldTextDidChangeNotification";
inline constexpr std::string_view kTextViewTextDidChangeNotification = "UITextViewTextDidChangeNotification";
inline constexpr std::string_view kMenuControllerWillHideMenuNotification =
    "UIMenuControllerWillHideMenuNotification";

// Posts `name` with `userInfo` (an object) from the application, synchronously.
void postUiNotification(std::string_view name, const nlohmann::json& userInfo);

}  // namespace platform::ui
