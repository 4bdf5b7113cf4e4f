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
    {"ui_consent_title",
     {"Before you start", "Avant de commencer", "Prima di iniziare", "Bevor es losgeht", "Antes de empezar",
      "Antes de começar", "Прежде чем начать", "はじめる前に"}},
    {"ui_consent_intro",
     {"Please read and accept the Terms of Use and the Privacy Policy to use the app.",
      "Veuillez lire et accepter les conditions d'utilisation et la politique de confidentialité pour "
      "utiliser l'application.",
      "Leggi e accetta i Termini di utilizzo e l'Informativa sulla privacy per usare l'app.",
      "Bitte lies und akzeptiere die Nutzungsbedingungen und die Datenschutzerklärung, um die App zu nutzen.",
      "Lee y acepta las Condiciones de uso y la Política de privacidad para usar la aplicación.",
      "Leia e aceite os Termos de Uso e a Política de Privacidade para usar o aplicativo.",
      "Чтобы пользоваться приложением, прочитайте и примите Условия использования и Политику "
      "конфиденциальности.",
      "アプリを使うには、利用規約とプライバシーポリシーをお読みのうえ同意してください。"}},
    {"ui_consent_privacy",
     {"Privacy Policy", "Politique de confidentialité", "Informativa sulla privacy", "Datenschutzerklärung",
      "Política de privacidad", "Política de Privacidade", "Политика конфиденциальности",
      "プライバシーポリシー"}},
    {"ui_consent_terms",
     {"Terms of Use", "Conditions d'utilisation", "Termini di utilizzo", "Nutzungsbedingungen",
      "Condiciones de uso", "Termos de Uso", "Условия использования", "利用規約"}},
    {"ui_consent_accept",
     {"Accept", "Accepter", "Accetto", "Akzeptieren", "Aceptar", "Aceitar", "Принять", "同意する"}},
    {"ui_consent_cancel",
     {"Cancel", "Annuler", "Annulla", "Abbrechen", "Cancelar", "Cancelar", "Отмена", "キャンセル"}},
    {"ui_consent_close", {"Close", "Fermer", "Chiudi", "Schließen", "Cerrar", "Fechar", "Закрыть", "閉じる"}},
    {"ui_consent_options",
     {"Options", "Options", "Opzioni", "Optionen", "Opciones", "Opções", "Настройки", "オプション"}},
    {"ui_consent_options_text",
     {"You can read these texts again at any time in the options.",
      "Vous pouvez relire ces textes à tout moment dans les options.",
      "Puoi rileggere questi testi in qualsiasi momento nelle opzioni.",
      "Du kannst diese Texte jederzeit in den Optionen erneut lesen.",
      "Puedes volver a leer estos textos en cualquier momento en las opciones.",
      "Você pode ler estes textos novamente a qualquer momento nas opções.",
      "Эти тексты всегда можно перечитать в настройках.",
      "これらの文章はオプションからいつでも読み返せます。"}},
    {"ui_browse_help_text",
     {"Tap a set to see its cards. Use the search to find cards by name or kind.",
      "Touchez une extension pour voir ses cartes. Utilisez la recherche pour trouver des cartes par nom ou "
      "par type.",
      "Tocca un'espansione per vederne le carte. Usa la ricerca per trovare le carte per nome o tipo.",
      "Tippe auf ein Set, um seine Karten zu sehen. Mit der Suche findest du Karten nach Name oder Art.",
      "Toca una expansión para ver sus cartas. Usa la búsqueda para encontrar cartas por nombre o tipo.",
      "Toque em uma coleção para ver suas cartas. Use a busca para encontrar cartas por nome ou tipo.",
      "Нажмите на выпуск, чтобы увидеть его карты. Поиск находит карты по названию или виду.",
      "セットをタップするとカードが表示されます。検索で名前や種類からカードを探せます。"}},
    {"ui_yes", {"Yes", "Oui", "Sì", "Ja", "Sí", "Sim", "Да", "はい"}},
    {"ui_no", {"No", "Non", "No", "Nein", "No", "Não", "Нет", "いいえ"}},
    {"ui_tarvish_cardsaving",
     {"Saving the picture…", "Enregistrement de l'image…", "Salvataggio dell'immagine…",
      "Bild wird gespeichert…", "Guardando la imagen…", "Salvando a imagem…", "Сохранение изображения…",
      "画像を保存しています…"}},
    {"ui_tarvish_cardsaved",
     {"The picture was saved to your photos.", "L'image a été enregistrée dans vos photos.",
      "L'immagine è stata salvata nelle tue foto.", "Das Bild wurde in deinen Fotos gespeichert.",
      "La imagen se ha guardado en tus fotos.", "A imagem foi salva nas suas fotos.",
      "Изображение сохранено в ваших фото.", "画像を写真に保存しました。"}},
    {"ui_tarvish_cardsavedfailed",
     {"The picture could not be saved.", "Impossible d'enregistrer l'image.",
      "Impossibile salvare l'immagine.", "Das Bild konnte nicht gespeichert werden.",
      "No se ha podido guardar la imagen.", "Não foi possível salvar a imagem.",
      "Не удалось сохранить изображение.", "画像を保存できませんでした。"}},
    {"ui_full_card_download_failed",
     {"The card picture could not be downloaded.", "Impossible de télécharger l'image de la carte.",
      "Impossibile scaricare l'immagine della carta.", "Das Kartenbild konnte nicht geladen werden.",
      "No se ha podido descargar la imagen de la carta.", "Não foi possível baixar a imagem da carta.",
      "Не удалось загрузить изображение карты.", "カードの画像をダウンロードできませんでした。"}},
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
