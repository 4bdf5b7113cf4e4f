// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/build/UDateTime.h"

namespace catalogue {

// A release schedule that is not the JSON the app reads, or holds a date that does not parse.
class ReleaseScheduleError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ReleaseDateInfo {
  public:
    struct DatabaseRelease {
        std::string seriesID;
        std::string databaseName;
    };
    struct ReleaseDataForSerialization {
        std::string releaseDateUTC;
        std::vector<DatabaseRelease> cardDatabases;
        std::vector<std::string> assetBundles;
    };
    struct SerializationWrapper {
        std::vector<ReleaseDataForSerialization> releases;
    };
    struct ReleaseData {
        UDateTime releaseDateUTC;
        std::vector<DatabaseRelease> cardDatabases;
        std::vector<std::string> assetBundles;
    };

    class IReleasesProvider {
      public:
        virtual ~IReleasesProvider() = default;
        virtual std::vector<ReleaseData> GetReleasesData() = 0;
    };
    // Kept for the schedule's writer side; nothing is written.
    class IReleaseDateInfoWriter {
      public:
        virtual ~IReleaseDateInfoWriter() = default;
    };

    // Takes the releases from the provider; none, or a provider that yields none, gives an empty list.
    explicit ReleaseDateInfo(IReleasesProvider* releasesProvider,
                             std::shared_ptr<IReleaseDateInfoWriter> releaseDateInfoWriter = nullptr);

    std::vector<ReleaseData> releases;
    std::shared_ptr<IReleaseDateInfoWriter> releaseDateInfoWriter;
};

// Reads the schedule text. Throws ReleaseScheduleError naming what is wrong.
class JsonReleasesProvider : public ReleaseDateInfo::IReleasesProvider {
  public:
    explicit JsonReleasesProvider(std::string jsonText) : jsonText_(std::move(jsonText)) {}
    std::vector<ReleaseDateInfo::ReleaseData> GetReleasesData() override;

  private:
    std::string jsonText_;
};

class JsonReleaseDateInfoWriter : public ReleaseDateInfo::IReleaseDateInfoWriter {};

// The schedule text that JsonReleasesProvider reads, indented; the sample content is written with it.
std::string WriteReleaseSchedule(const ReleaseDateInfo::SerializationWrapper& schedule);

}  // namespace catalogue
