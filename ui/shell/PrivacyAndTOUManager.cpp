// SPDX-License-Identifier: MIT
#include "ui/shell/PrivacyAndTOUManager.h"

#include <nlohmann/json.hpp>

#include "content/config/ConfigService.h"
#include "content/config/ConfigSetup.h"
#include "content/localization/LocalizationManager.h"
#include "engine/base/AsciiText.h"
#include "engine/files/AppFolders.h"
#include "engine/files/FileIO.h"
#include "engine/log/Log.h"
#include "engine/web/WebRequest.h"
#include "ui/shell/LegalDate.h"
#include "ui/shell/LegalTextWorker.h"

namespace {

// Provides the two legal texts in the current language, from the data folder when they are up to
// date and from the configured paths otherwise. Initialize compares the stored date with the
// configured one, downloads the texts one after the other, writes them to disk and fills
// termsOfUse and privacy from the files. Both downloads hand over their result in the one member
// textFileWebRequestResult, so they must not overlap.
std::string Config(const std::string& key) {
    content::ConfigService* config = content::ConfigService::instance();
    return config ? config->GetValue(key, "") : std::string();
}

// Lower-cased because the code becomes part of file names and download paths; "en" stands in when
// there is no LocalizationManager.
std::string CurrentLanguage() {
    content::LocalizationManager* loc = content::LocalizationManager::instance();
    return engine::AsciiLower(loc ? loc->GetCurrentLanguage() : std::string("en"));
}

core::DateTime ConfiguredLegalDate() {
    std::string text = Config("legal_date");
    if (text.empty()) text = PrivacyAndTOUManager::kDefaultLegalDate;
    if (auto date = LegalDate::ParseConfig(text)) return *date;
    // A date that cannot be read must not stop start-up: the shipped default stands in.
    engine::Debug::LogError("PrivacyAndTOUManager: legal_date \"" + text + "\" is not a date of the form " +
                            "M/d/yyyy_h:mmtt; using " + PrivacyAndTOUManager::kDefaultLegalDate);
    // Dereferenced without a test, so kDefaultLegalDate must stay in a form that
    // LegalDate::ParseConfig reads.
    return *LegalDate::ParseConfig(PrivacyAndTOUManager::kDefaultLegalDate);
}

// The smallest date when the file is missing or unreadable, so the texts are fetched again.
core::DateTime LastUpdate(const std::filesystem::path& file) {
    // A missing file is normal on a first run and is not logged, unlike a file that exists but
    // yields no date.
    if (!engine::FileIO::Exists(file)) return core::MinDateTime();
    const auto read = engine::FileIO::ReadAll(file);
    if (read.ok())
        if (auto date = LegalDate::ParseLastUpdate(read.value())) return *date;
    engine::Debug::LogError("PrivacyAndTOUManager: " + file.string() +
                            " holds no date; fetching the texts again");
    return core::MinDateTime();
}

std::string ReadText(const std::filesystem::path& file) {
    if (!engine::FileIO::Exists(file)) {
        engine::Debug::LogError("PrivacyAndTOUManager: no text at " + file.string());
        return {};
    }
    auto read = engine::FileIO::ReadAll(file);
    if (!read.ok()) {
        engine::Debug::LogError("PrivacyAndTOUManager: " + read.error());
        return {};
    }
    return std::move(read.value());
}

bool Write(const std::filesystem::path& file, const std::string& text) {
    const auto written = engine::FileIO::WriteAtomic(file, text);
    if (!written) engine::Debug::LogError("PrivacyAndTOUManager: " + written.error());
    return static_cast<bool>(written);
}

}  // namespace

std::filesystem::path PrivacyAndTOUManager::TermsFile(const std::string& language) {
    return engine::AppFolders::DataFolder() / ("tou_" + language + ".txt");
}

std::filesystem::path PrivacyAndTOUManager::PrivacyFile(const std::string& language) {
    return engine::AppFolders::DataFolder() / ("privacy_" + language + ".txt");
}

std::filesystem::path PrivacyAndTOUManager::LastUpdateFile() {
    return engine::AppFolders::DataFolder() / kLastUpdateFile;
}

engine::Routine PrivacyAndTOUManager::Initialize() {
    const core::DateTime legalDate = ConfiguredLegalDate();
    const std::string language = CurrentLanguage();
    const auto touFile = TermsFile(language);
    const auto privacyFile = PrivacyFile(language);
    const core::DateTime lastUpdate = LastUpdate(LastUpdateFile());
    // Equal dates count as up to date: with both at 1/8/2019 9:42 AM the comparison is false and
    // nothing is downloaded. The files are tested too because one date serves all languages, so
    // after a change of language it can be current while the new language has no files yet.
    if (!(lastUpdate < legalDate) && engine::FileIO::Exists(touFile) && engine::FileIO::Exists(privacyFile)) {
        ReadTexts(touFile, privacyFile);
        co_await engine::NextFrame{};
        co_return;
    }
    // The configured value is a plain prefix and no separator is added: "legal/" with language
    // "en" gives "legal/tou_en.txt".
    const std::string touPath = Config("tou_path") + "tou_" + language + ".txt";
    const std::string privacyPath = Config("privacy_path") + "privacy_" + language + ".txt";
    std::string touText, privacyText;
    const auto setup = content::ConfigSetup::instance();
    const bool post = setup && setup->useConfigService;
    co_await Download(touPath, post, touText);
    co_await Download(privacyPath, post, privacyText);

    bool touWritten = false, privacyWritten = false;
    // An empty text counts as a failed download and is not written, so a copy from an earlier run
    // survives.
    if (!touText.empty())
        touWritten = Write(touFile, touText);
    else
        engine::Debug::LogError("PrivacyAndTOUManager: TOU could not be downloaded: (" + touPath + ")");
    if (!privacyText.empty())
        privacyWritten = Write(privacyFile, privacyText);
    else
        engine::Debug::LogError("PrivacyAndTOUManager: Privacy could not be downloaded: (" + privacyPath +
                                ")");
    // Written last and only when both texts are on disk, so a partial failure never marks an old
    // text as current. It holds the configured legal date, not the time of the download, because
    // that is what the next start compares.
    if (touWritten && privacyWritten) Write(LastUpdateFile(), core::FormatGeneral(legalDate));
    // Read back from disk instead of using the downloaded strings, so an earlier copy still serves
    // after a failed download.
    ReadTexts(touFile, privacyFile);
    co_await engine::NextFrame{};
}

void PrivacyAndTOUManager::ReadTexts(const std::filesystem::path& touFile,
                                     const std::filesystem::path& privacyFile) {
    termsOfUse = ReadText(touFile);
    privacy = ReadText(privacyFile);
}

// The reference is written after a suspension, so the caller's string must outlive the routine;
// Initialize ensures this by awaiting each download while its locals are alive.
engine::Routine PrivacyAndTOUManager::Download(std::string url, bool post, std::string& into) {
    if (post) {
        co_await ConfigServiceWebRequestForTextFile(url);
        into = textFileWebRequestResult;
        co_return;
    }
    co_await RequestTextFile(url);
    into = textFileWebRequestResult;
}

engine::Routine PrivacyAndTOUManager::RequestTextFile(std::string urlEndpoint) {
    textFileWebRequestResult.clear();
    auto worker = LegalTextWorker::Make(std::move(urlEndpoint));
    co_await worker->Send();
    textFileWebRequestResult = worker->Text();
}

engine::Routine PrivacyAndTOUManager::ConfigServiceWebRequestForTextFile(std::string urlEndpoint) {
    // Cleared first so that a failure leaves an empty result and not the text of the previous
    // download.
    textFileWebRequestResult.clear();
    const UploadHandler& upload = CreateOrGetUploadHandler();
    auto request = engine::WebRequest::Post(urlEndpoint, upload.data, upload.contentType);
    request->SetRequestHeader("Content-Type", "application/json");
    // A server that never answers must not hold start-up for good.
    request->SetTimeout(kRequestTimeout);
    co_await request->Send();
    if (request->isNetworkError() || request->isHttpError())
        engine::Debug::LogError("Error downloading tou/privacy (" + urlEndpoint + ": " + request->error());
    else
        textFileWebRequestResult = request->data();
}

const std::string& PrivacyAndTOUManager::CreateOrGetJsonPost() {
    if (jsonPost.empty()) {
        const auto setup = content::ConfigSetup::instance();
        // The inner pair starts with a string, so the JSON library builds an object,
        // {"clientTypeAccessKey":"..."}, and not an array. The dumped body is never empty, even
        // without a ConfigSetup, so it is built once and a key changed later does not reach it.
        nlohmann::json body = {{"clientTypeAccessKey", setup ? setup->clientTypeAccessKey : std::string()}};
        jsonPost = body.dump();
    }
    return jsonPost;
}

const PrivacyAndTOUManager::UploadHandler& PrivacyAndTOUManager::CreateOrGetUploadHandler() {
    if (uploadHandler.data.empty()) uploadHandler = {CreateOrGetJsonPost(), "application/json"};
    return uploadHandler;
}
