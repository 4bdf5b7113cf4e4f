// SPDX-License-Identifier: MIT
#include "ui/cardview/SavePromoImage.h"

#include <algorithm>

#include "engine/device/GallerySaver.h"
#include "engine/device/Permissions.h"
#include "engine/files/AppFolders.h"
#include "engine/files/FileIO.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "ui/cardview/TarvishFullCard.h"
#include "ui/kit/OxelNativeManager.h"

using engine::packages::Color32;
using engine::packages::Texture2D;

// Draws a watermark onto the art and stores the result as a PNG in the device's gallery.
// CombineImage composes into finalImage, which must exist when WriteAndStore runs at the end of
// the frame; disabling the component discards it. WriteAndStore writes the file, checks the
// permissions and then passes the path to the gallery. Failures and permission requests end the
// save through TarvishFullCard::EndSave, while the gallery's own result travels through
// OxelNativeManager when there is an instance.
void SavePromoImage::Awake() {
    // The listener captures nothing, so it does not depend on this component still being there
    // when a save ends.
    OxelNativeManager::SetSaveEndedListener([](bool succeeded) {
        TarvishFullCard::EndSave(succeeded ? TarvishFullCard::kSavedKey : TarvishFullCard::kSaveFailedKey);
    });
}

void SavePromoImage::SetBackgroundImage(std::shared_ptr<Texture2D> texture) {
    backgroundImage = std::move(texture);
    CombineImage();
}

void SavePromoImage::CombineImage() {
    if (!backgroundImage || backgroundImage->width() <= 0 || backgroundImage->height() <= 0) return;
    const int W = backgroundImage->width();
    const int H = backgroundImage->height();
    // A composed image kept from an earlier save of another art size would cut or pad the new one.
    if (finalImage && (finalImage->width() != W || finalImage->height() != H)) finalImage.reset();
    if (!finalImage) finalImage = std::make_shared<Texture2D>("promo", W, H, Texture2D::Format::RGB24);
    // Copying the whole background again wipes the previous watermark, so composing twice does not
    // blend it twice.
    finalImage->SetPixels32(backgroundImage->GetPixels32());
    // Without a watermark the plain art is the finished image.
    if (!waterMark || waterMark->width() <= 0 || waterMark->height() <= 0) return;
    const int w = waterMark->width();
    const int h = waterMark->height();
    const bool right = wmAnchor == WmAnchor::BottomRight || wmAnchor == WmAnchor::TopRight;
    const bool top = wmAnchor == WmAnchor::TopLeft || wmAnchor == WmAnchor::TopRight;
    const int bx = right ? W - w : 0;
    const int by = top ? H - h : 0;
    // For art of 1000 by 700 and a mark of 200 by 80 at the bottom right with offsets -16 and 16,
    // x runs from 784 to 984 and y from 16 to 96. Clamping keeps the loops inside the art, and a
    // mark wholly outside gives an empty range.
    const int x0 = std::min(W, std::max(0, bx + xOffset));
    const int x1 = std::min(W, std::max(0, bx + xOffset + w));
    const int y0 = std::min(H, std::max(0, by + yOffset));
    const int y1 = std::min(H, std::max(0, by + yOffset + h));
    auto lerp = [](std::uint8_t d, std::uint8_t s, std::uint8_t a) {
        // Integer division cuts towards zero, so 127 is added with the sign of the difference to
        // round it. Going from 100 to 200 at alpha 128 gives 150, and alpha 255 gives exactly the
        // mark's value.
        return static_cast<std::uint8_t>(d + ((s - d) * a + (s >= d ? 127 : -127)) / 255);
    };
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y) {
            const Color32 d = finalImage->GetPixel(x, y);
            const Color32 s = waterMark->GetPixel(x - x0, y - y0);
            finalImage->SetPixel(x, y, {lerp(d.r, s.r, s.a), lerp(d.g, s.g, s.a), lerp(d.b, s.b, s.a), 255});
        }
}

void SavePromoImage::SaveImageToDevice() {
    StartRoutine(WriteAndStore());
}

void SavePromoImage::CreateAndSaveImage() {
    CombineImage();
    SaveImageToDevice();
}

void SavePromoImage::ClearImage() {
    finalImage.reset();
}

void SavePromoImage::OnDisable() {
    ClearImage();
}

engine::Routine SavePromoImage::WriteAndStore() {
    co_await engine::EndOfFrame{};
    // Tested after the wait, since finalImage may have been cleared in the meantime.
    if (!finalImage) {
        engine::Debug::LogError("SavePromoImage: there is no composed image to save");
        TarvishFullCard::EndSave(TarvishFullCard::kSaveFailedKey);
        co_return;
    }
    const auto path = engine::AppFolders::DataFolder() / kFileName;
    // The gallery is given a path, so the picture has to be on disk first. The name is fixed, and
    // each save replaces the last file.
    if (const auto written = engine::FileIO::WriteAtomic(path, finalImage->EncodeToPNG()); !written) {
        engine::Debug::LogError("SavePromoImage could not write " + path.string() + ": " + written.error());
        TarvishFullCard::EndSave(TarvishFullCard::kSaveFailedKey);
        co_return;
    }
    using engine::GallerySaver;
    using engine::Permissions;
    // The storage permission is requested here once, and the preference remembers that. This save
    // ends without a result key; later saves that still lack the permission report failure below.
    if (engine::PlayerPrefs::GetInt(kAskedPref, 0) == 0 && !Permissions::HasStorageWritePermission()) {
        engine::PlayerPrefs::SetInt(kAskedPref, 1);
        Permissions::RequestStorageWritePermission();
        TarvishFullCard::EndSave(nullptr);
        co_return;
    }
    if (!Permissions::HasStorageWritePermission()) {
        TarvishFullCard::EndSave(TarvishFullCard::kSaveFailedKey);
        co_return;
    }
    // Serves both the check before the save and the value the save call returns. Granted does
    // nothing here, because the completion callback reports that outcome.
    auto answer = [](GallerySaver::Permission permission) {
        if (permission == GallerySaver::Permission::ShouldAsk) {
            GallerySaver::RequestPermission();
            TarvishFullCard::EndSave(nullptr);
        } else if (permission == GallerySaver::Permission::Denied) {
            TarvishFullCard::EndSave(TarvishFullCard::kSaveFailedKey);
        }
    };
    const GallerySaver::Permission permission = GallerySaver::CheckPermission();
    if (permission != GallerySaver::Permission::Granted) {
        answer(permission);
        co_return;
    }
    // The store's completion is the native side's callback: exactly one of its two events per save.
    answer(GallerySaver::SaveImageToGallery(path, kAlbum, kPictureName, [](bool ok, const std::string&) {
        // The instance is looked up when the result arrives; if there is none, the result goes
        // straight to EndSave so that the save still ends.
        if (OxelNativeManager* native = OxelNativeManager::instance()) {
            if (ok)
                native->saveImageToPhotoAlbumSucceededEvent();
            else
                native->saveImageToPhotoAlbumFailedEvent("the picture could not be stored");
        } else {
            TarvishFullCard::EndSave(ok ? TarvishFullCard::kSavedKey : TarvishFullCard::kSaveFailedKey);
        }
    }));
}
