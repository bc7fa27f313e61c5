#pragma once
// The view tree's core, added to the reactive family (cmake/pch_rx.h) for the
// modules that link the UI stand-in (about 530 units include View.h).
#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
