/*
 * Builds an item by moving in its title and images, without calling a change handler.
 */
#include "platform/ui/TabBarItem.h"

namespace platform::ui {

TabBarItem::TabBarItem(std::string title, std::shared_ptr<Image> image, std::shared_ptr<Image> selectedImage)
    : title_(std::move(title)), image_(std::move(image)), selectedImage_(std::move(selectedImage)) {}

}  // namespace platform::ui
