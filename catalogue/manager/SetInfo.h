// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/packages/Asset.h"
#include "engine/routine/Routine.h"

namespace catalogue {

class SetInfo : public engine::packages::DataAsset {
  public:
    static constexpr const char* kTypeName = "SetInfo";
    template <class T>
    using Callback = std::function<void(std::shared_ptr<T>)>;

    std::string_view typeName() const override { return kTypeName; }
    void FromJson(const Json& json) override;
    // The stored form FromJson reads; the sample content is written with it.
    Json ToJson() const;

    // Package and asset names of the set's pictures.
    std::string ButtonName() const;
    std::string BackgroundName() const;
    std::string LogoName(const std::string& lang) const;
    std::string LogoResourcesPath() const;

    // Each loads its picture once and keeps it; the callback is not called when there is none.
    engine::Routine GetSetLogo(Callback<engine::packages::Sprite> resultCallback);
    engine::Routine GetButtonImage(Callback<engine::packages::Texture2D> resultCallback);
    engine::Routine GetSetBackground(Callback<engine::packages::Sprite> resultCallback);

    std::string setTitle;
    std::string setId;
    // The name of the set symbol's image in the set package.
    std::string setIcon;
    bool isQvt = false;
    bool isTarvish = false;
    std::vector<std::string> setAlternateIds;
    std::shared_ptr<engine::packages::Sprite> setLogo;
    std::shared_ptr<engine::packages::Texture2D> buttonImage;
    std::shared_ptr<engine::packages::Sprite> setBG;

  private:
    // The set's pictures outlive no package manager; the asset itself may outlive the run's objects.
    template <class T>
    engine::Routine LoadPicture(std::string name, std::string resourcesPath, std::shared_ptr<T>* kept,
                                Callback<T> callback);
};

}  // namespace catalogue
