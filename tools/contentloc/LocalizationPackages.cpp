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
    {"ui_featuredisabled",
     {"This feature is switched off for now. Restart the app to check again?",
      "Cette fonction est désactivée pour le moment. Redémarrer l'application pour vérifier à nouveau ?",
      "Questa funzione è disattivata per ora. Riavviare l'app per controllare di nuovo?",
      "Diese Funktion ist gerade ausgeschaltet. App neu starten, um es erneut zu prüfen?",
      "Esta función está desactivada por ahora. ¿Reiniciar la aplicación para comprobarlo de nuevo?",
      "Este recurso está desativado no momento. Reiniciar o aplicativo para verificar novamente?",
      "Эта функция сейчас отключена. Перезапустить приложение, чтобы проверить снова?",
      "この機能は現在オフになっています。アプリを再起動してもう一度確認しますか？"}},
    {"ui_title_search", {"Search", "Recherche", "Cerca", "Suche", "Buscar", "Busca", "Поиск", "検索"}},
    {"ui_title_browse",
     {"Browse", "Parcourir", "Sfoglia", "Stöbern", "Explorar", "Explorar", "Обзор", "一覧"}},
    {"ui_title_scan",
     {"Scan", "Scanner", "Scansiona", "Scannen", "Escanear", "Escanear", "Сканер", "スキャン"}},
    {"ui_options_title",
     {"Options", "Options", "Opzioni", "Optionen", "Opciones", "Opções", "Настройки", "オプション"}},
    {"ui_options_audio", {"Sound", "Son", "Audio", "Ton", "Sonido", "Som", "Звук", "サウンド"}},
    {"ui_options_language", {"Language", "Langue", "Lingua", "Sprache", "Idioma", "Idioma", "Язык", "言語"}},
    {"ui_options_settings",
     {"Settings", "Réglages", "Impostazioni", "Einstellungen", "Ajustes", "Configurações", "Параметры",
      "設定"}},
    {"ui_options_legal",
     {"Legal and privacy", "Mentions légales et confidentialité", "Note legali e privacy",
      "Rechtliches und Datenschutz", "Aviso legal y privacidad", "Jurídico e privacidade",
      "Правовая информация и конфиденциальность", "法的情報とプライバシー"}},
    {"ui_options_support",
     {"Help and support", "Aide et assistance", "Aiuto e assistenza", "Hilfe und Support", "Ayuda y soporte",
      "Ajuda e suporte", "Помощь и поддержка", "ヘルプとサポート"}},
    {"ui_options_debug",
     {"Debug tools", "Outils de débogage", "Strumenti di debug", "Debug-Werkzeuge",
      "Herramientas de depuración", "Ferramentas de depuração", "Отладка", "デバッグツール"}},
    {"ui_options_music", {"Music", "Musique", "Musica", "Musik", "Música", "Música", "Музыка", "音楽"}},
    {"ui_options_effects",
     {"Sound effects", "Effets sonores", "Effetti sonori", "Soundeffekte", "Efectos de sonido",
      "Efeitos sonoros", "Звуковые эффекты", "効果音"}},
    {"ui_options_mute",
     {"Mute all sounds", "Couper tous les sons", "Disattiva tutti i suoni", "Alle Töne aus", "Silenciar todo",
      "Silenciar tudo", "Выключить весь звук", "すべての音を消す"}},
    {"ui_options_youngster",
     {"Open sets on their goals", "Ouvrir les extensions sur leurs objectifs",
      "Apri le espansioni sugli obiettivi", "Sets mit ihren Zielen öffnen",
      "Abrir expansiones en sus objetivos", "Abrir coleções nas metas", "Открывать выпуски с целей",
      "セットを目標から開く"}},
    {"ui_options_owned_only",
     {"Show only cards I own", "N'afficher que mes cartes", "Mostra solo le mie carte",
      "Nur eigene Karten zeigen", "Mostrar solo mis cartas", "Mostrar só minhas cartas", "Только мои карты",
      "持っているカードだけ表示"}},
    {"ui_options_consent",
     {"Privacy choices", "Choix de confidentialité", "Scelte sulla privacy", "Datenschutzeinstellungen",
      "Opciones de privacidad", "Escolhas de privacidade", "Настройки конфиденциальности",
      "プライバシーの選択"}},
    // Each language by its own name, the same in every table.
    {"ui_language_en",
     {"English", "English", "English", "English", "English", "English", "English", "English"}},
    {"ui_language_fr",
     {"Français", "Français", "Français", "Français", "Français", "Français", "Français", "Français"}},
    {"ui_language_it",
     {"Italiano", "Italiano", "Italiano", "Italiano", "Italiano", "Italiano", "Italiano", "Italiano"}},
    {"ui_language_de",
     {"Deutsch", "Deutsch", "Deutsch", "Deutsch", "Deutsch", "Deutsch", "Deutsch", "Deutsch"}},
    {"ui_language_es",
     {"Español", "Español", "Español", "Español", "Español", "Español", "Español", "Español"}},
    {"ui_language_ptbr",
     {"Português (Brasil)", "Português (Brasil)", "Português (Brasil)", "Português (Brasil)",
      "Português (Brasil)", "Português (Brasil)", "Português (Brasil)", "Português (Brasil)"}},
    {"ui_language_ru",
     {"Русский", "Русский", "Русский", "Русский", "Русский", "Русский", "Русский", "Русский"}},
    {"ui_language_ja", {"日本語", "日本語", "日本語", "日本語", "日本語", "日本語", "日本語", "日本語"}},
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
