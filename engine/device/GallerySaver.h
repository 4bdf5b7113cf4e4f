// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Stores pictures in the user's pictures folder, one subfolder per album. The desktop asks no one for
// permission: the answer is granted when the folder can be written and denied when it cannot.
class GallerySaver {
  public:
    enum class Permission { Denied = 0, Granted = 1, ShouldAsk = 2 };
    using Completion = std::function<void(bool success, const std::string& savedPath)>;

    static Permission CheckPermission();
    // Answers at once with the same state as CheckPermission.
    static Permission RequestPermission();

    // Copies an existing image file into the album as fileName plus the file's own extension, never over
    // an earlier picture ("Picture.png", then "Picture 1.png", ...). The completion runs before this
    // returns, when the permission is granted; a failed copy reports false and logs why.
    static Permission SaveImageToGallery(const std::filesystem::path& existingImage, std::string_view album,
                                         std::string_view fileName, const Completion& completion);

    // $XDG_PICTURES_DIR, else the pictures entry of the user's user-dirs.dirs, else ~/Pictures.
    static std::filesystem::path PicturesFolder();
    // Tests save into a temporary folder; an empty path goes back to the rules above.
    static void SetPicturesFolderOverride(const std::filesystem::path& folder);
    // Tests make the permission answer what they need (a saving asked about with ShouldAsk, a refusal);
    // none goes back to the folder's writability. A permission request made while ShouldAsk is set
    // counts and answers ShouldAsk again: on a phone the answer comes later, through the prompt.
    static void SetPermissionOverride(std::optional<Permission> answer);
    static int permissionRequests();
};

}  // namespace engine
