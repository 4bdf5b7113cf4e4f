// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

#include "core/singletons/ManagerSingleton.h"
#include "engine/routine/Routine.h"

// The terms of use and the privacy notice of the current language: downloaded from the configured
// places, kept in the data folder, and downloaded again only when the configured legal date is newer.
class PrivacyAndTOUManager : public ManagerSingleton<PrivacyAndTOUManager> {
  public:
    static constexpr const char* kDefaultLegalDate = "1/8/2019_9:42AM";
    static constexpr const char* kLastUpdateFile = "lastUpdate.txt";
    // Whole-request limit of every download, in seconds.
    static constexpr double kRequestTimeout = 20;

    std::string jsonPost;
    // The POST body as sent (ASCII bytes of jsonPost) with its content type.
    struct UploadHandler {
        std::string data;
        std::string contentType;
    };
    UploadHandler uploadHandler;
    std::string textFileWebRequestResult;
    std::string privacy;
    std::string termsOfUse;

    engine::Routine ConfigServiceWebRequestForTextFile(std::string urlEndpoint);
    // The GET of one text with its tries (LegalTextWorker).
    engine::Routine RequestTextFile(std::string urlEndpoint);
    const std::string& CreateOrGetJsonPost();
    const UploadHandler& CreateOrGetUploadHandler();

    static std::filesystem::path TermsFile(const std::string& language);
    static std::filesystem::path PrivacyFile(const std::string& language);
    static std::filesystem::path LastUpdateFile();

  protected:
    engine::Routine Initialize() override;

  private:
    engine::Routine Download(std::string url, bool post, std::string& into);
    void ReadTexts(const std::filesystem::path& touFile, const std::filesystem::path& privacyFile);
};
