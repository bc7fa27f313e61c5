# The modules under src/, in the order their dependencies allow. A folder is
# added when it exists, so the tree can grow one folder at a time.
set(TOLVAN_MODULE_ORDER
  platform/foundation
  platform/testing
  rx
  platform/net
  platform/store
  platform/spotlight
  platform/ui
  platform/coreimage
  platform/webimage
  platform/web
  platform/webview
  platform/webview/webkit
  platform/ffmpeg
  platform/media
  platform/storekit
  platform/notifications
  platform/facebook
  platform/photos
  platform/script
  util/cipher
  util
  util/store
  util/ui
  media/model
  sharing/model
  frameworks/analytics
  protocol
  protocol/body
  hub
  hub/testing
  media/assets
  net/stats
  net
  store
  webapi
  deeplink
  chat
  ui
  scriptui/views
  settings
  config
  contacts
  clans
  live
  live/qos
  live/channel
  live/chat
  live/broadcast
  live/gifts
  live/player
  live/pip
  videochannel
  videochannel/screens
  forum
  media/player
  media/video
  forum/video
  games
  forumv2
  forum/editor
  forum/screens
  forumv2/screens
  forumv2/editor
  forumv2/profile
  forumv2/editor/poll
  forumv2/editor/link
  comments
  comments/compose
  comments/screens
  comments/inbox
  tournaments/data
  tournaments/schedule
  tournaments/screens
  tournaments/match
  tournaments/team
  tournaments/info
  tournaments
  luckydraw
  luckydraw/views
  luckydraw/screens
  web/bridge
  forumv2/editor/screen
  forumv2/reply
  forumv2/mythreads
  web
  web/screens
  scriptui/bundle
  scriptui
  scriptui/modules
  scriptui/image
  scriptui/screens
  web/scriptview
  frameworks/imageeditor
  media
  media/screens
  media/editor
  media/viewer
  forum/picker
  notifications
  account
  account/screens
  payments
  payments/screens
  profiles
  sharing
  sharing/screens
  settings/screens
  contacts/screens
  games/screens
  profiles/screens
  input
  input/screens
  live/chat/screens
  live/subscriptions
  live/channel/screens
  chat/screens
  chat/screens/chats
  chat/screens/settings
  clans/screens
  deeplink/screens
  shell
  net/module
  shell/module
  videochannel/module
  comments/module
  comments/compose/module
  comments/inbox/module
  luckydraw/module
  tournaments/module
  forum/module
  forum/video/module
  forumv2/module
  forumv2/profile/module
  forumv2/mythreads/module
  media/module
  sharing/module
  web/bridge/module
  payments/module
  web/module
  games/module
  scriptui/module
  live/module
  settings/module
  profiles/module
  deeplink/module
  account/module
  config/module
  notifications/module
  contacts/module
  chat/module
  clans/module
  app
)
# The devserver joins as soon as the modules it links exist (after net, which
# its tests link): ninja starts the steps that are ready in the order the
# build files list them, so the devserver's module, a release build's longest
# unit (about three CPU-minutes), compiles beside the others rather than
# alone at the end of a first `make run`.
# A feature left out (TOLVAN_FEATURES_OFF, scripts/check-feature-off) is
# its top folder with every folder below it: what is left must build and
# run without it, reaching it only by route or port.
set(TOLVAN_FEATURES_OFF "" CACHE STRING "Features (top folders of src/) the app is built without")
set(_tolvan_off_regex "")
foreach(f IN LISTS TOLVAN_FEATURES_OFF)
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/src/${f}/module/CMakeLists.txt)
    message(FATAL_ERROR "TOLVAN_FEATURES_OFF: ${f} is no feature folder of src/ (no ${f}/module)")
  endif()
  list(APPEND _tolvan_off_regex "^${f}(/|$)")
endforeach()
list(JOIN _tolvan_off_regex "|" _tolvan_off_regex)
foreach(m IN LISTS TOLVAN_MODULE_ORDER)
  if(_tolvan_off_regex AND m MATCHES "${_tolvan_off_regex}")
    continue()
  endif()
  if(EXISTS ${CMAKE_SOURCE_DIR}/src/${m}/CMakeLists.txt)
    add_subdirectory(src/${m})
  endif()
  if(m STREQUAL "net" AND EXISTS ${CMAKE_SOURCE_DIR}/devserver/CMakeLists.txt)
    add_subdirectory(devserver)
  endif()
endforeach()
if(EXISTS ${CMAKE_SOURCE_DIR}/src/main.cpp)
  include(${CMAKE_SOURCE_DIR}/cmake/App.cmake OPTIONAL)
endif()
