// SPDX-License-Identifier: MIT
#include "tools/contentlegal/LegalTexts.h"

#include "engine/files/FileIO.h"

namespace contentlegal {
namespace {

// Builds placeholder-length terms and privacy documents from one table of phrases and writes them
// as text files. WriteLegalTexts walks the tags that LegalLanguageTags takes from the table, asks
// LegalText for each document and stops at the first failed write. LegalText finds its row through
// WordsOf and repeats that row's body under numbered headings. The table is the single source for
// both the tag list and the wording, so a new row adds a language to the output without other
// changes.
struct Words {
    const char* tag;
    const char* terms;
    const char* privacy;
    const char* section;
    const char* termsBody;
    const char* privacyBody;
};

// The first row doubles as the fallback in WordsOf, so it has to stay English. Neighbouring
// literals without a comma join into one string; a comma lost between two fields would shift the
// rest and leave privacyBody null, which std::string must not be built from.
const Words kWords[] = {
    {"en", "Terms of Use", "Privacy Notice", "Section",
     "These terms govern your use of the card collector app for the made-up card game of the sample content. "
     "By using the app you agree to them.",
     "This notice explains which data the app keeps on your device and which usage events it sends, and "
     "how you can change your choices."},
    {"fr", "Conditions d'utilisation", "Avis de confidentialité", "Section",
     "Ces conditions régissent votre utilisation de l'application de collection de cartes du jeu fictif "
     "du contenu d'exemple. En utilisant l'application, vous les acceptez.",
     "Cet avis explique quelles données l'application conserve sur votre appareil, quels événements "
     "d'utilisation elle envoie et comment modifier vos choix."},
    {"it", "Termini di utilizzo", "Informativa sulla privacy", "Sezione",
     "Questi termini regolano l'uso dell'app per collezionisti di carte del gioco immaginario del contenuto "
     "di esempio. Usando l'app li accetti.",
     "Questa informativa spiega quali dati l'app conserva sul dispositivo, quali eventi di utilizzo invia "
     "e come modificare le tue scelte."},
    {"de", "Nutzungsbedingungen", "Datenschutzhinweis", "Abschnitt",
     "Diese Bedingungen regeln die Nutzung der Sammelkarten-App für das erfundene Kartenspiel der "
     "Beispielinhalte. Mit der Nutzung der App stimmst du ihnen zu.",
     "Dieser Hinweis erklärt, welche Daten die App auf deinem Gerät speichert, welche Nutzungsereignisse "
     "sie sendet und wie du deine Auswahl ändern kannst."},
    {"es", "Condiciones de uso", "Aviso de privacidad", "Sección",
     "Estas condiciones regulan el uso de la aplicación de colección de cartas del juego inventado del "
     "contenido de ejemplo. Al usar la aplicación las aceptas.",
     "Este aviso explica qué datos guarda la aplicación en tu dispositivo, qué eventos de uso envía y cómo "
     "puedes cambiar tus opciones."},
    {"ptbr", "Termos de uso", "Aviso de privacidade", "Seção",
     "Estes termos regem o uso do aplicativo de coleção de cartas do jogo fictício do conteúdo de exemplo. "
     "Ao usar o aplicativo, você os aceita.",
     "Este aviso explica quais dados o aplicativo guarda no seu dispositivo, quais eventos de uso envia e "
     "como você pode mudar suas escolhas."},
    {"ru", "Условия использования", "Уведомление о конфиденциальности", "Раздел",
     "Эти условия регулируют использование приложения для коллекционеров карт вымышленной карточной игры "
     "из примера контента. Используя приложение, вы принимаете их.",
     "В этом уведомлении описано, какие данные приложение хранит на устройстве, какие события "
     "использования отправляет и как изменить ваш выбор."},
    {"ja", "利用規約", "プライバシーに関するお知らせ", "第",
     "本規約は、サンプルコンテンツの架空のカードゲーム用カードコレクターアプリの利用に適用されます。"
     "アプリを利用することで、本規約に同意したものとみなされます。",
     "本お知らせでは、アプリが端末に保存するデータ、送信する利用イベント、および選択を変更する方法について説"
     "明します。"},
};

constexpr int kSections = 6;

// Tags match exactly, with case: "DE" or "pt-br" falls through to the first row. The returned
// reference points into the static table and stays valid.
const Words& WordsOf(const std::string& tag) {
    for (const Words& w : kWords)
        if (tag == w.tag) return w;
    return kWords[0];
}

}  // namespace

const std::vector<std::string>& LegalLanguageTags() {
    // Built on the first call and kept, so callers may hold the reference.
    static const std::vector<std::string> tags = [] {
        std::vector<std::string> out;
        for (const Words& w : kWords) out.emplace_back(w.tag);
        return out;
    }();
    return tags;
}

std::string LegalText(const std::string& kind, const std::string& tag) {
    const Words& w = WordsOf(tag);
    // Anything other than "tou" selects the privacy text, a misspelt kind included.
    const bool terms = kind == "tou";
    std::string text = std::string(terms ? w.terms : w.privacy) + "\n\n";
    // Numbers start at 1 because they are printed: the German text runs from "Abschnitt 1" to
    // "Abschnitt 6", with the same body each time.
    for (int i = 1; i <= kSections; ++i) {
        text += std::string(w.section) + " " + std::to_string(i) + "\n";
        text += std::string(terms ? w.termsBody : w.privacyBody) + "\n\n";
    }
    return text;
}

std::string WriteLegalTexts(const std::filesystem::path& root) {
    for (const std::string& tag : LegalLanguageTags())
        for (const char* kind : {"tou", "privacy"}) {
            const auto file = root / "legal" / (std::string(kind) + "_" + tag + ".txt");
            // Files written before a failure stay on disk: if privacy_fr.txt fails, tou_en,
            // privacy_en and tou_fr are already there.
            if (auto status = engine::FileIO::WriteAtomic(file, LegalText(kind, tag)); !status)
                return status.error();
        }
    return {};
}

}  // namespace contentlegal
