// SPDX-License-Identifier: MIT
#include "scanner/ClassifyCard.h"

#include <stdexcept>
#include <string>

#include <opencv2/core.hpp>

#include "engine/log/Log.h"
#include "scanner/CardSampler.h"
#include "scanner/WarpPerspective.h"

namespace scanner {

// Takes one camera frame to a ranked list of matches. ClassifyFrame turns the rotation into a
// flag, FindCardHashes locates the card in an upright edge image and hashes pixels sampled
// straight from the unturned frame, and the matcher ranks the hashes. The scratch images belong to
// the calling thread and are reused, so calls on different threads do not share them.
int GetFlagForRotation(int rotateAmount) {
    // Adding 360 first admits negative angles down to -360: -90 becomes 270, and 450 becomes 90.
    // Both 0 and 360 become 0 and throw.
    const int r = (rotateAmount + 360) % 360;
    switch (r) {
        case 90:
            return cv::ROTATE_90_CLOCKWISE;
        case 180:
            return cv::ROTATE_180;
        case 270:
            return cv::ROTATE_90_COUNTERCLOCKWISE;
        default:
            throw std::invalid_argument("GetFlagForRotation was called with unsupported rotation:" +
                                        std::to_string(r));
    }
}

std::optional<CardHashes> FindCardHashes(const cv::Mat& frame, int rotateFlag, bool logVerbose) {
    if (logVerbose) engine::Debug::Log("Get Perspective Corrected Cropped Card...");
    // The frame itself is never turned: the card is found in its turned grey image, and only the card's
    // pixels the hashes read are fetched, from where the turned frame would have them.
    thread_local cv::Mat edges, canvas;
    // The same matrix holds the grey image here and the edge image after CloseEdges.
    CardSampler::UprightGrey(frame, rotateFlag, edges);
    WarpPerspective::CloseEdges(edges);
    std::vector<std::vector<cv::Point>> polygon;
    // Placement is in turned coordinates, so a 640 x 480 frame turned by 90 degrees is passed as
    // 480 x 640.
    const auto placement =
        WarpPerspective::PlaceCard(edges, CardSampler::TurnedSize(frame.size(), rotateFlag), polygon);
    if (logVerbose) engine::Debug::Log(std::string("Success? ") + (placement ? "True" : "False"));
    if (!placement) return std::nullopt;
    const auto grids = HashMatcher::PixelsHashed(placement->target.size());
    // The sample is a view into canvas, so it must be hashed before this thread's next call
    // overwrites it. With grids, pixels outside them are leftovers: whatever the hashing reads has
    // to be listed by PixelsHashed.
    return HashMatcher::ComputeCardHashes(
        CardSampler::Sample(frame, rotateFlag, *placement, grids ? &*grids : nullptr, canvas));
}

std::optional<ResultList> ClassifyFrame(const cv::Mat& frame, int counterRotation, const HashMatcher& matcher,
                                        bool logVerbose, MatchRule* rule) {
    // An unsupported rotation or a frame of the wrong type ends in the handler below, so callers
    // can tell it from a missing card only by the log.
    try {
        int rotateFlag = -1;
        if (counterRotation != 0) {
            if (logVerbose) engine::Debug::Log("Counter rotate by " + std::to_string(counterRotation));
            rotateFlag = GetFlagForRotation(counterRotation);
        } else if (logVerbose) {
            engine::Debug::Log("No need to counter roation.");
        }
        const auto hashes = FindCardHashes(frame, rotateFlag, logVerbose);
        if (!hashes) return std::nullopt;
        ResultList results = matcher.FindBestMatch(*hashes, rule);
        if (logVerbose) {
            std::string text = "Best Matches:\n";
            for (const auto& r : results) text += r.First + " : " + std::to_string(r.Second) + "\n";
            engine::Debug::Log(text + "--------");
        }
        return results;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Classify failed:\nException msg: ") + e.what() +
                                "\nStack Trace\n");
        return std::nullopt;
    }
}

}  // namespace scanner
