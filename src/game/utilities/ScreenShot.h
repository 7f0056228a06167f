#pragma once

#include "runtime/render/Bitmap.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace game {

// Photographs the whole display for the throne room: renders the tree on white, writes it as
// gallery/scrshot_<n>.jpg in the documents folder and keeps the picture for sharing.
class ScreenShot {
public:
    static constexpr int kQuality = 70;
    static constexpr double kUiBackDelay = 1.0;

    // The user's documents folder (set by Global::init from the App's paths; tests set it).
    std::filesystem::path documentsFolder;
    std::filesystem::path galleryFolder;
    // The last picture taken (shared by the sharing operations).
    std::shared_ptr<const rt::Bitmap> bmData;
    // Where bmData was written (the sharing services send files); empty when it was not.
    std::filesystem::path lastFile;

    // Makes the gallery folder when missing. False (logged) when it cannot be made.
    bool createFolder();
    // The whole display tree on opaque white at the native stage size; a white picture
    // without a renderer or when drawing fails.
    rt::Bitmap takeSnapshot() const;
    // Takes, encodes and writes the picture, then brings the throne room's controls back
    // 1 s later. True only when the file was written; a failed write leaves no file behind.
    bool takeScreenShot(int n);

    // What brings the throne room's controls back after a picture: the throne room installs
    // it (a utility knows no screen). Returns the previous one.
    static std::function<void()> setUiBack(std::function<void()> uiBack);

    static std::string fileName(int n) { return "scrshot_" + std::to_string(n) + ".jpg"; }
    std::filesystem::path file(int n) const { return galleryFolder / fileName(n); }
};

}  // namespace game
