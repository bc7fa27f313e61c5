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
  platform/media
  platform/storekit
  platform/notifications
  net/cipher
  util
  util/store
  util/ui
  frameworks/analytics
  protocol
  app/core
  app/core/testing
  util/stats
  net
  store
  webapi
  chat
  ui
  ui/placeholders
  app/config
  contacts
  clans
  account
  account/screens
  live
  live/player
  live/pip
  videochannel
  forum
  forumv2
  comments
  tournaments
  luckydraw
  web
  scriptui
  games
  frameworks/imageeditor
  media
  payments
  notifications
  sharing
  profiles
  settings
  input
  input/screens
  app/ui
  app
)
foreach(m IN LISTS TOLVAN_MODULE_ORDER)
  if(EXISTS ${CMAKE_SOURCE_DIR}/src/${m}/CMakeLists.txt)
    add_subdirectory(src/${m})
  endif()
endforeach()
if(EXISTS ${CMAKE_SOURCE_DIR}/src/main.cpp)
  include(${CMAKE_SOURCE_DIR}/cmake/App.cmake OPTIONAL)
endif()
