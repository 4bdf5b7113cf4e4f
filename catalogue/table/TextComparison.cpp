// SPDX-License-Identifier: MIT
#include "catalogue/table/TextComparison.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>

namespace catalogue {

// Compares texts by a culture's rules through ICU, in three forms that have to agree: a direct
// comparison, a sort key and a fold for substring tests. Each form first drops trailing spaces
// here. ForLocale builds one comparison per normalised locale id and shares it through a
// process-wide map; Current feeds it the locale chosen by SetCurrentLocale, or ICU's default.
// Sharing between threads rests on the collator staying unchanged after construction and on the
// one table that is filled later being atomic.
std::string_view TrimTrailingSpaces(std::string_view text) {
    // Loops because the two kinds of space can alternate: after a U+0020 is gone, a U+3000 (three
    // bytes in UTF-8) may be last, and the other way round.
    for (;;) {
        if (!text.empty() && text.back() == ' ') {
            text.remove_suffix(1);
        } else if (text.size() >= 3 && text.substr(text.size() - 3) == "\xE3\x80\x80") {
            text.remove_suffix(3);
        } else {
            return text;
        }
    }
}

namespace {

// Kana type is ignored by the collation at secondary strength, and so are the small forms of kana.
UChar32 FoldKana(UChar32 c) {
    // Katakana lies 0x60 above hiragana, so U+30A2 becomes U+3042. A small katakana U+30A1 first
    // becomes U+3041 and then, in the switch, the full-size U+3042.
    if (c >= 0x30A1 && c <= 0x30F6) c -= 0x60;
    if (c == 0x30FD || c == 0x30FE) c -= 0x60;
    switch (c) {
        case 0x3041:
        case 0x3043:
        case 0x3045:
        case 0x3047:
        case 0x3049:
        case 0x3063:
        case 0x3083:
        case 0x3085:
        case 0x3087:
        case 0x308E:
            return c + 1;
        // These two small forms have no full-size neighbour at c + 1, so their targets are spelled
        // out.
        case 0x3095:
            return 0x304B;
        case 0x3096:
            return 0x3051;
        default:
            return c;
    }
}

// Owns the collator and closes it in the destructor; the two normalizers are ICU's shared
// instances and must not be deleted.
class IcuTextComparison final : public TextComparison {
  public:
    explicit IcuTextComparison(std::string locale) : TextComparison(std::move(locale)) {
        UErrorCode status = U_ZERO_ERROR;
        collator_ = ucol_open(Locale().c_str(), &status);
        if (U_FAILURE(status)) throw std::runtime_error("no collation for locale " + Locale());
        ucol_setStrength(collator_, UCOL_SECONDARY);
        // Lets a precomposed letter equal its decomposed spelling in any input.
        ucol_setAttribute(collator_, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
        nfkd_ = icu::Normalizer2::getNFKDInstance(status);
        nfc_ = icu::Normalizer2::getNFCInstance(status);
        if (U_FAILURE(status)) throw std::runtime_error("ICU normalisation data missing");
        // Needs the configured collator, because IgnorableUncached asks it. The table holds the
        // lower-case code, 97 for 'A', or -1 for a character that the fold drops.
        for (int c = 0; c < 128; ++c) {
            int folded = (c >= 'A' && c <= 'Z') ? c + 32 : c;
            asciiFold_[c] = IgnorableUncached(c) ? -1 : static_cast<std::int16_t>(folded);
        }
        // Zero means not asked yet; Ignorable later stores 1 for ignorable and 2 for kept.
        for (auto& v : bmpIgnorable_) v.store(0, std::memory_order_relaxed);
    }
    ~IcuTextComparison() override { ucol_close(collator_); }

    int Compare(std::string_view a, std::string_view b) const override {
        a = TrimTrailingSpaces(a);
        b = TrimTrailingSpaces(b);
        UErrorCode status = U_ZERO_ERROR;
        UCollationResult r = ucol_strcollUTF8(collator_, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                              static_cast<int32_t>(b.size()), &status);
        return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
    }

    void AppendSortKey(std::string_view text, std::string& out) const override {
        text = TrimTrailingSpaces(text);
        // UTF-16 for the collator; short ASCII texts (most card table cells) skip the converter.
        UChar stack[128];
        std::u16string heap;
        const UChar* src = stack;
        int32_t length = 0;
        bool ascii = text.size() <= std::size(stack);
        for (std::size_t i = 0; ascii && i < text.size(); ++i) {
            auto b = static_cast<unsigned char>(text[i]);
            if (b >= 0x80) ascii = false;
            stack[i] = b;
        }
        if (ascii) {
            length = static_cast<int32_t>(text.size());
        } else {
            UErrorCode status = U_ZERO_ERROR;
            // UTF-16 needs no more units than UTF-8 has bytes, and the extra one leaves room for a
            // terminator.
            heap.resize(text.size() + 1);
            u_strFromUTF8WithSub(reinterpret_cast<UChar*>(heap.data()), static_cast<int32_t>(heap.size()),
                                 &length, text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr,
                                 &status);
            src = reinterpret_cast<const UChar*>(heap.data());
        }
        std::size_t base = out.size();
        // A first guess, 46 bytes for 10 units. If the key is longer, ICU returns the size it
        // needs and the second round uses exactly that.
        int32_t capacity = length * 3 + 16;
        for (;;) {
            out.resize(base + static_cast<std::size_t>(capacity));
            auto* dst = reinterpret_cast<std::uint8_t*>(out.data() + base);
            int32_t n = ucol_getSortKey(collator_, src, length, dst, capacity);
            if (n <= capacity) {
                out.resize(base + static_cast<std::size_t>(n > 0 ? n - 1 : 0));  // without the final zero
                return;
            }
            capacity = n;
        }
    }

    void AppendFold(std::string_view text, std::string& out) const override {
        text = TrimTrailingSpaces(text);
        bool ascii = true;
        for (char ch : text)
            if (static_cast<unsigned char>(ch) >= 0x80) {
                ascii = false;
                break;
            }
        // Normalisation leaves ASCII unchanged, so the table alone does the folding: "Ab " gives
        // "ab".
        if (ascii) {
            for (char ch : text) {
                std::int16_t f = asciiFold_[static_cast<unsigned char>(ch)];
                if (f >= 0) out.push_back(static_cast<char>(f));
            }
            return;
        }
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString s =
            icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
        // Decomposing first unifies widths and splits marks from their base, so that each part can
        // be folded or dropped alone. U+30AC becomes U+30AB and U+3099, the kana fold makes that
        // U+304B and U+3099, and the final composition gives U+304C.
        icu::UnicodeString decomposed = nfkd_->normalize(s, status);
        icu::UnicodeString kept;
        for (int32_t i = 0; i < decomposed.length();) {
            UChar32 c = decomposed.char32At(i);
            // Steps over both units of a surrogate pair.
            i += U16_LENGTH(c);
            // Simple folding: the collation tells ß from ss.
            c = FoldKana(u_foldCase(c, U_FOLD_CASE_DEFAULT));
            if (!Ignorable(c)) kept.append(c);
        }
        icu::UnicodeString composed = nfc_->normalize(kept, status);
        composed.toUTF8String(out);
    }

  private:
    // A character is ignorable when the collator finds it equal to a text of length zero.
    bool IgnorableUncached(UChar32 c) const {
        UChar buf[2];
        int32_t n = 0;
        U16_APPEND_UNSAFE(buf, n, c);
        return ucol_strcoll(collator_, buf, n, buf, 0) == UCOL_EQUAL;
    }

    bool Ignorable(UChar32 c) const {
        if (c < 128) return asciiFold_[c] < 0;
        if (c > 0xFFFF) return IgnorableUncached(c);
        // Relaxed order is enough: threads that race on an entry compute the same answer, and no
        // other data depends on it.
        std::uint8_t v = bmpIgnorable_[c].load(std::memory_order_relaxed);
        if (v == 0) {
            v = IgnorableUncached(c) ? 1 : 2;
            bmpIgnorable_[c].store(v, std::memory_order_relaxed);
        }
        return v == 1;
    }

    UCollator* collator_ = nullptr;
    const icu::Normalizer2* nfkd_ = nullptr;
    const icu::Normalizer2* nfc_ = nullptr;
    std::array<std::int16_t, 128> asciiFold_{};
    mutable std::array<std::atomic<std::uint8_t>, 0x10000> bmpIgnorable_;
};

// Turns "en-US" into "en_US", so that both spellings share one map entry.
std::string NormaliseLocale(std::string_view locale) {
    std::string id(locale);
    for (char& c : id)
        if (c == '-') c = '_';
    // The POSIX locale's collation orders by code point and counts case: no device culture means that.
    if (id == "C" || id == "POSIX" || id == "c" || id.rfind("en_US_POSIX", 0) == 0) id = "en_US";
    return id;
}

// Guards the map and the current locale below.
std::mutex gLocalesMutex;
std::map<std::string, std::shared_ptr<const TextComparison>, std::less<>> gByLocale;
std::string gCurrentLocale;
bool gCurrentSet = false;

}  // namespace

std::shared_ptr<const TextComparison> TextComparison::ForLocale(std::string_view locale) {
    std::string id = NormaliseLocale(locale);
    std::lock_guard lock(gLocalesMutex);
    auto it = gByLocale.find(id);
    if (it != gByLocale.end()) return it->second;
    // Built under the lock, so two threads asking for a new locale cannot both build it. Entries
    // are not removed, which keeps each comparison alive to the end of the process.
    auto made = std::make_shared<IcuTextComparison>(id);
    gByLocale.emplace(id, made);
    return made;
}

std::shared_ptr<const TextComparison> TextComparison::Current() {
    std::string id;
    {
        // The lock ends with this block because ForLocale takes the same mutex, which is not
        // recursive; holding it on would deadlock.
        std::lock_guard lock(gLocalesMutex);
        id = gCurrentSet ? gCurrentLocale : std::string(uloc_getDefault());
    }
    return ForLocale(id);
}

// Affects later calls of Current; comparisons already handed out keep their locale.
void TextComparison::SetCurrentLocale(std::string_view locale) {
    std::lock_guard lock(gLocalesMutex);
    gCurrentLocale = std::string(locale);
    gCurrentSet = true;
}

}  // namespace catalogue
