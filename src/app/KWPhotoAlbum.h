#pragma once
// The photo album of this desktop build: PNG files in a "Photos" folder
// under the documents. Every save gets a name of its own, so two pictures
// saved in the same millisecond (the manual clock of a test, a fast double
// tap) never overwrite each other.

#include <filesystem>
#include <optional>

namespace platform::ui {
class Image;
}

namespace tolvan {

// The file written, none when the folder or the file could not be written.
std::optional<std::filesystem::path> kw_savePictureToPhotoAlbum(const platform::ui::Image& image);
// The album's folder (it may not exist yet).
std::filesystem::path kw_photoAlbumFolder();

}  // namespace tolvan
