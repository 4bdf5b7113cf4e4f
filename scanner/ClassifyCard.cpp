// SPDX-License-Identifier: MIT
#include "scanner/ClassifyCard.h"

#include <stdexcept>
#include <string>

#include <opencv2/core.hpp>

#include "engine/log/Log.h"
#include "scanner/WarpPerspective.h"

namespace scanner {

int GetFlagForRotation(int rotateAmount) {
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

std::optional<ResultList> ClassifyFrame(cv::Mat& frame, int counterRotation, const HashMatcher& matcher,
                                        bool logVerbose, MatchRule* rule) {
    try {
        if (counterRotation != 0) {
            if (logVerbose) engine::Debug::Log("Counter rotate by " + std::to_string(counterRotation));
            cv::rotate(frame, frame, GetFlagForRotation(counterRotation));
        } else if (logVerbose) {
            engine::Debug::Log("No need to counter roation.");
        }
        if (logVerbose) engine::Debug::Log("Get Perspective Corrected Cropped Card...");
        cv::Mat card;
        std::vector<std::vector<cv::Point>> polygon;
        const bool found = WarpPerspective::GetPerspectiveCorrectedCroppedCard(frame, card, polygon);
        if (logVerbose) engine::Debug::Log(std::string("Success? ") + (found ? "True" : "False"));
        if (!found) return std::nullopt;
        ResultList results = matcher.FindBestMatch(card, rule);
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
