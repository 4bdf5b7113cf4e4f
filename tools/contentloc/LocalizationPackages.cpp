// SPDX-License-Identifier: MIT
#include "tools/contentloc/LocalizationPackages.h"

#include <stdexcept>

#include "content/localization/LocalizationAsset.h"
#include "content/localization/LocalizationAssetStub.h"
#include "content/localization/LocalizationManager.h"

namespace contentloc {
namespace {

// Texts the screens look up beyond those of start-up, one per tag in LanguageTags() order.
struct Texts {
    const char* resourceID;
    const char* text[8];
};

const Texts kScreenTexts[] = {
    {"ui_failed_download",
     {"The download failed. Please try again.", "Le téléchargement a échoué. Veuillez réessayer.",
      "Download non riuscito. Riprova.", "Der Download ist fehlgeschlagen. Bitte versuche es erneut.",
      "La descarga ha fallado. Inténtalo de nuevo.", "O download falhou. Tente novamente.",
      "Не удалось выполнить загрузку. Повторите попытку.",
      "ダウンロードに失敗しました。もう一度お試しください。"}},
    {"ui_language_confirm",
     {"Change the language to {0}? The app will restart.",
      "Passer la langue en {0} ? L'application va redémarrer.",
      "Cambiare la lingua in {0}? L'app verrà riavviata.",
      "Sprache zu {0} wechseln? Die App wird neu gestartet.",
      "¿Cambiar el idioma a {0}? La aplicación se reiniciará.",
      "Mudar o idioma para {0}? O aplicativo será reiniciado.",
      "Сменить язык на {0}? Приложение будет перезапущено.",
      "言語を{0}に変更しますか？アプリが再起動します。"}},
    {"ui_yes", {"Yes", "Oui", "Sì", "Ja", "Sí", "Sim", "Да", "はい"}},
    {"ui_no", {"No", "Non", "No", "Nein", "No", "Não", "Нет", "いいえ"}},
};

}  // namespace

const std::vector<std::string>& LanguageTags() {
    static const std::vector<std::string> tags = {"en", "fr", "it", "de", "es", "ptbr", "ru", "ja"};
    return tags;
}

std::vector<contentpack::BuiltPackage> BuildLocalizationPackages() {
    auto stub = content::LocalizationAssetStub::instance();
    if (!stub) throw std::runtime_error("the built-in start-up texts could not be read");
    std::vector<contentpack::BuiltPackage> packages;
    for (std::size_t column = 0; column < LanguageTags().size(); ++column) {
        const std::string& tag = LanguageTags()[column];
        content::LocalizationAsset table;
        table.languageID = tag;
        for (const auto& row : stub->localizationStubObjs)
            table.locTable.Set(row.resourceID, row.Column(tag));
        for (const auto& texts : kScreenTexts) table.locTable.Set(texts.resourceID, texts.text[column]);
        const std::string name = content::LocalizationManager::kPackagePrefix + tag;
        packages.push_back(contentpack::BuildPackage(
            {name,
             kFolder,
             {contentpack::DataAssetEntry(name, content::LocalizationAsset::kTypeName,
                                          table.ToJson().dump())}}));
    }
    return packages;
}

}  // namespace contentloc
