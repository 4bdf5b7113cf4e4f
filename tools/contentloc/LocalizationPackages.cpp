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
    // The key under which the text goes into each language's string table; it is the same for all
    // languages, so only the text differs from one package to the next.
    const char* resourceID;
    // The position alone ties a text to its language: text[i] belongs to LanguageTags()[i]. In the
    // "ui_no" row, column 3 is "Nein" because tag 3 is "de". More than eight initialisers do not
    // compile, but fewer do, and leave null pointers in the last columns.
    const char* text[8];
};

// Neighbouring literals without a comma form one text, as in the French "ui_browse_help_text"; a
// comma lost between two languages would therefore merge them and move the later ones a column to
// the left. Placeholders such as {0} are copied as they stand, so a translation has to keep the
// numbers but may change their order: the Japanese "ui_browse_noresults_filter" puts {1} before
// {0}. Texts that do not vary by language are still repeated in all the columns, since the lookup
// has no fallback to English here.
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
    {"ui_results_cards_found",
     {"{0} cards found", "{0} cartes trouvées", "{0} carte trovate", "{0} Karten gefunden",
      "{0} cartas encontradas", "{0} cartas encontradas", "Найдено карт: {0}",
      "{0}枚のカードが見つかりました"}},
    {"ui_browse_noresults",
     {"No cards to show in {1}.", "Aucune carte à afficher dans {1}.", "Nessuna carta da mostrare in {1}.",
      "Keine Karten in {1} anzuzeigen.", "No hay cartas que mostrar en {1}.",
      "Nenhuma carta para mostrar em {1}.", "В «{1}» нет карт для показа.",
      "{1}に表示するカードはありません。"}},
    {"ui_browse_noresults_filter",
     {"No cards of {0} in {1} match the filters.", "Aucune carte de {0} dans {1} ne correspond aux filtres.",
      "Nessuna carta di {0} in {1} corrisponde ai filtri.",
      "Keine Karte von {0} in {1} passt zu den Filtern.",
      "Ninguna carta de {0} en {1} coincide con los filtros.",
      "Nenhuma carta de {0} em {1} corresponde aos filtros.",
      "Ни одна карта «{0}» в «{1}» не подходит под фильтры.", "{1}の{0}に条件に合うカードはありません。"}},
    {"ui_scanned", {"Owned", "Possédée", "Posseduta", "Im Besitz", "Tengo", "Tenho", "Есть", "所持"}},
    {"ui_unscanned",
     {"Not owned", "Non possédée", "Non posseduta", "Nicht im Besitz", "No la tengo", "Não tenho", "Нет",
      "未所持"}},
    {"ui_title_results",
     {"Results", "Résultats", "Risultati", "Ergebnisse", "Resultados", "Resultados", "Результаты",
      "検索結果"}},
    {"ui_search_placeholder_name",
     {"Search card names", "Rechercher un nom de carte", "Cerca un nome di carta", "Kartennamen suchen",
      "Buscar nombres de cartas", "Buscar nomes de cartas", "Поиск по названию", "カード名で検索"}},
    {"ui_search_placeholder_number",
     {"Card number", "Numéro de carte", "Numero della carta", "Kartennummer", "Número de carta",
      "Número da carta", "Номер карты", "カード番号"}},
    {"ui_search_placeholder_line",
     {"Evolution line", "Lignée d'évolution", "Linea evolutiva", "Entwicklungsreihe", "Línea evolutiva",
      "Linha evolutiva", "Линия развития", "進化ライン"}},
    {"ui_search_clear", {"×", "×", "×", "×", "×", "×", "×", "×"}},
    {"ui_search_in_name", {"Name", "Nom", "Nome", "Name", "Nombre", "Nome", "Название", "名前"}},
    {"ui_search_in_number", {"Number", "Numéro", "Numero", "Nummer", "Número", "Número", "Номер", "番号"}},
    {"ui_search_in_line",
     {"Evolution", "Évolution", "Evoluzione", "Entwicklung", "Evolución", "Evolução", "Развитие", "進化"}},
    {"ui_search_owned_only",
     {"Only cards I own", "Seulement mes cartes", "Solo le carte che ho", "Nur Karten, die ich habe",
      "Solo cartas que tengo", "Só cartas que tenho", "Только мои карты", "所持カードのみ"}},
    {"ui_search_stage", {"Stage", "Niveau", "Stadio", "Stufe", "Fase", "Estágio", "Стадия", "進化段階"}},
    {"ui_search_basic", {"Basic", "De base", "Base", "Basis", "Básico", "Básico", "Базовая", "たね"}},
    {"ui_search_stage1",
     {"Stage 1", "Niveau 1", "Stadio 1", "Phase 1", "Fase 1", "Estágio 1", "Стадия 1", "1進化"}},
    {"ui_search_stage2",
     {"Stage 2", "Niveau 2", "Stadio 2", "Phase 2", "Fase 2", "Estágio 2", "Стадия 2", "2進化"}},
    {"ui_search_kind",
     {"Card kind", "Type de carte", "Tipo di carta", "Kartenart", "Tipo de carta", "Tipo de carta",
      "Вид карты", "カードの種類"}},
    {"ui_search_item", {"Item", "Objet", "Strumento", "Item", "Objeto", "Item", "Предмет", "グッズ"}},
    {"ui_search_supporter",
     {"Supporter", "Supporter", "Aiuto", "Unterstützer", "Partidario", "Apoiador", "Помощник", "サポート"}},
    {"ui_search_tool",
     {"Tool", "Outil", "Oggetto", "Ausrüstung", "Herramienta", "Ferramenta", "Инструмент", "道具"}},
    {"ui_search_stadium",
     {"Stadium", "Stade", "Stadio", "Stadion", "Estadio", "Estádio", "Стадион", "スタジアム"}},
    {"ui_search_energy",
     {"Energy", "Énergie", "Energia", "Energie", "Energía", "Energia", "Энергия", "エネルギー"}},
    {"ui_search_special",
     {"Special kinds", "Types spéciaux", "Tipi speciali", "Besondere Arten", "Tipos especiales",
      "Tipos especiais", "Особые виды", "特別な種類"}},
    {"ui_search_glimmer",
     {"GLIMMER", "GLIMMER", "GLIMMER", "GLIMMER", "GLIMMER", "GLIMMER", "GLIMMER", "GLIMMER"}},
    {"ui_search_crest", {"CREST", "CREST", "CREST", "CREST", "CREST", "CREST", "CREST", "CREST"}},
    {"ui_search_bloom", {"BLOOM", "BLOOM", "BLOOM", "BLOOM", "BLOOM", "BLOOM", "BLOOM", "BLOOM"}},
    {"ui_search_ember", {"ember", "ember", "ember", "ember", "ember", "ember", "ember", "ember"}},
    {"ui_search_echo", {"ECHO", "ECHO", "ECHO", "ECHO", "ECHO", "ECHO", "ECHO", "ECHO"}},
    {"ui_search_prime", {"PRIME", "PRIME", "PRIME", "PRIME", "PRIME", "PRIME", "PRIME", "PRIME"}},
    {"ui_search_only_ticked",
     {"Leave out unticked kinds and trainers", "Exclure les types non cochés et les dresseurs",
      "Escludi i tipi non spuntati e gli allenatori", "Nicht angehakte Arten und Trainer weglassen",
      "Excluir tipos sin marcar y entrenadores", "Excluir tipos não marcados e treinadores",
      "Без неотмеченных видов и тренеров", "チェックしていない種類とトレーナーを除く"}},
    {"ui_search_rarity",
     {"Rarity (0 common – 80 secret)", "Rareté (0 commune – 80 secrète)", "Rarità (0 comune – 80 segreta)",
      "Seltenheit (0 häufig – 80 geheim)", "Rareza (0 común – 80 secreta)", "Raridade (0 comum – 80 secreta)",
      "Редкость (0 обычная – 80 секретная)", "レア度（0 コモン～80 シークレット）"}},
    {"ui_search_sets",
     {"Sets", "Extensions", "Espansioni", "Sets", "Expansiones", "Coleções", "Выпуски", "セット"}},
    {"ui_search_all", {"All", "Toutes", "Tutte", "Alle", "Todas", "Todas", "Все", "すべて"}},
    {"ui_search_reset",
     {"Reset", "Réinitialiser", "Azzera", "Zurücksetzen", "Restablecer", "Limpar", "Сбросить", "リセット"}},
    {"ui_search_go", {"Search", "Rechercher", "Cerca", "Suchen", "Buscar", "Buscar", "Найти", "検索"}},
    {"ui_search_noresults",
     {"No cards match these filters. Touch anywhere to go back.",
      "Aucune carte ne correspond à ces filtres. Touchez l'écran pour revenir.",
      "Nessuna carta corrisponde a questi filtri. Tocca per tornare indietro.",
      "Keine Karte passt zu diesen Filtern. Tippe irgendwo, um zurückzugehen.",
      "Ninguna carta coincide con estos filtros. Toca para volver.",
      "Nenhuma carta corresponde a estes filtros. Toque para voltar.",
      "Нет карт под эти фильтры. Коснитесь экрана, чтобы вернуться.",
      "条件に合うカードはありません。画面をタッチして戻ります。"}},
    {"ui_search_omitted_sets",
     {"Some sets are left out: their pictures are not downloaded yet.",
      "Certaines extensions sont exclues : leurs images ne sont pas encore téléchargées.",
      "Alcune espansioni sono escluse: le loro immagini non sono ancora scaricate.",
      "Einige Sets fehlen: Ihre Bilder sind noch nicht geladen.",
      "Faltan algunas expansiones: sus imágenes aún no se han descargado.",
      "Algumas coleções ficaram de fora: as imagens ainda não foram baixadas.",
      "Некоторые выпуски пропущены: их изображения ещё не загружены.",
      "画像が未ダウンロードのセットは含まれていません。"}},
    {"ui_search_to_browse",
     {"Download", "Télécharger", "Scarica", "Laden", "Descargar", "Baixar", "Загрузить", "ダウンロード"}},
};

}  // namespace

// This order is a contract: it selects the column of each row in kScreenTexts and sets the order
// of the built packages. The list is created on the first call and lives until the program ends,
// so references to it and to its strings can be kept.
const std::vector<std::string>& LanguageTags() {
    // A ninth tag would make the build loop read past text[8], so the array and each row must grow
    // with this list. Swapping two tags without swapping the columns would put texts in the wrong
    // language with no error. Each tag is also the end of a package name and the key looked up in
    // the extra texts, so its spelling, such as "ptbr" without a hyphen, has to match there.
    static const std::vector<std::string> tags = {"en", "fr", "it", "de", "es", "ptbr", "ru", "ja"};
    return tags;
}

// Fills one string table per language from three sources, turns it into JSON and wraps it as the
// only asset of a package. All of it happens in memory; writing the packages to disk is left to
// the caller. An exception from BuildPackage passes through, so the caller gets either the full
// list or nothing.
std::vector<contentpack::BuiltPackage> BuildLocalizationPackages(const ExtraTexts& extra) {
    auto stub = content::LocalizationAssetStub::instance();
    // Checked before the loop, so no package is built without the start-up texts; the rows are
    // read through this pointer for each language below.
    if (!stub) throw std::runtime_error("the built-in start-up texts could not be read");
    std::vector<contentpack::BuiltPackage> packages;
    // Counts by index because the number is needed twice: for the tag and for the matching column
    // of kScreenTexts.
    for (std::size_t column = 0; column < LanguageTags().size(); ++column) {
        const std::string& tag = LanguageTags()[column];
        // A fresh table for each language keeps texts from leaking into the next one. With a
        // shared table, an extra text given only in "fr" would still be there when the "it"
        // package is written, as nothing would replace it.
        content::LocalizationAsset table;
        // The table carries the bare tag, such as "de", while the package and its asset carry the
        // prefixed name made further down.
        table.languageID = tag;
        // The start-up rows are asked for their text by tag, not by position, so the order of
        // LanguageTags() does not matter for this source.
        for (const auto& row : stub->localizationStubObjs)
            table.locTable.Set(row.resourceID, row.Column(tag));
        // Here the position decides: for "es" the column is 4, so "ui_yes" gives "Sí". This source
        // comes after the start-up texts and before the extra ones; keep that order, as a key
        // found in several sources is set once for each of them, the extra text last.
        for (const auto& texts : kScreenTexts) table.locTable.Set(texts.resourceID, texts.text[column]);
        // The extra texts are a list of pairs, not a map, so they are handled in the caller's
        // order and a key may occur twice; each occurrence then makes its own Set call.
        for (const auto& [resourceID, byLanguage] : extra) {
            // Uses find because the map is const and a missing language must be told apart from
            // one that is there. An entry that exists counts even if its text is empty, and then
            // English does not step in.
            auto text = byLanguage.find(tag);
            // With {"en": "Dawn", "fr": "Aube"} the French table gets "Aube" and the other seven
            // get "Dawn". For the tag "en" itself this repeats the failed search and changes
            // nothing.
            if (text == byLanguage.end()) text = byLanguage.find("en");
            // Without a text in the language or in English the key is left out of this table
            // instead of being set to a blank. A key with only a "fr" text thus appears in the
            // French package alone, and no error tells the caller.
            if (text != byLanguage.end()) table.locTable.Set(resourceID, text->second);
        }
        // One name serves as package name, asset name and, with ".json" added, as the file name
        // inside the archive. It uses the manager's own prefix constant, so a change of the prefix
        // there reaches the built packages too.
        const std::string name = content::LocalizationManager::kPackagePrefix + tag;
        // The braces fill a PackageSpec: name, folder and a list with a single entry. The table is
        // turned into JSON only here, after all three sources are in; texts set later would not
        // reach the package. For "ja" the archive holds localization_ja.json, and the package
        // itself ends up below "localization/".
        packages.push_back(contentpack::BuildPackage(
            {name,
             kFolder,
             {contentpack::DataAssetEntry(name, content::LocalizationAsset::kTypeName,
                                          table.ToJson().dump())}}));
    }
    return packages;
}

}  // namespace contentloc
