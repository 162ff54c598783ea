/*
 * Chooses the game's language and turns English texts into what the player sees. A text passes
 * through the chain of localizers, then has its named symbols replaced from a stack of symbol
 * tables, and last gets its numbered arguments. The chain, the tables and the language sit in one
 * LocaleState, and set-up runs on demand when a text, the current language or the chain is first
 * needed. Running set-up again rebuilds the chain but keeps the symbol tables. The number, money
 * and date functions build on the same language and text calls.
 */
#include "foundation/data/Locale.h"

#include "foundation/data/LanguageChoice.h"
#include "foundation/data/LocaleSymbolWrites.h"

#include "foundation/core/BuildInfo.h"
#include "foundation/core/FoundationServices.h"
#include "foundation/core/Log.h"
#include "foundation/core/VeskoDate.h"
#include "foundation/data/OverrideLocalizer.h"
#include "foundation/data/SpreadsheetLocalizer.h"

#include <algorithm>
#include <typeinfo>

namespace korvun::engine {

namespace {

using com::korvunworks::foundation::FoundationServices;

FoundationServices& Services()
{
    return FoundationServices::sharedInstance();
}

/// The service's state. Main thread only, as the whole service is.
struct LocaleState {
    // FormatString searches from the last table to the first, so a table added later hides equal
    // symbols in earlier ones.
    std::vector<std::shared_ptr<SymbolTable>> symbolsList; ///< Index 0 is the base table.
    std::optional<std::vector<std::unique_ptr<ILocalizer>>> localizers; ///< None until set-up.
    // Null until set-up, and again after ForgetSetup.
    const Language* language = nullptr;
    /// Set-up found neither a stored choice nor the device's language: texts look for the device's again.
    bool languageUndetermined = false;
    eng::Event<> languageSwitched;
    uint32_t baseSymbolWrites = 0; ///< Changes to the base table, as BaseSymbolWrites tells them.
};

LocaleState& State()
{
    // Built on first use, so code that runs during static initialisation can already reach it.
    static LocaleState s_state;
    return s_state;
}

std::vector<std::unique_ptr<ILocalizer>>& Chain()
{
    LocaleState& state = State();
    // Set-up always fills the optional, so the dereference below holds. The reference must not be
    // kept across ForgetSetup, which destroys the vector.
    if (!state.localizers) Locale::SetupLocalizers();
    return *state.localizers;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // An empty search string would be found at every position and the loop would not end.
    if (from.empty()) return;
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Steps over the inserted text, so a replacement that contains the search string is not
        // replaced again: "{a}" replaced by "x{a}" ends after one round.
        at += to.size();
    }
}

/// "{zone}" from "zone", "zone}", "{zone": leading "{" and trailing "}" stripped, one pair put back.
std::string BracedKey(std::string_view key)
{
    if (!key.empty() && key.front() == '{' && key.back() == '}') return std::string(key);
    Log::Warning(
        "Localisation translation symbol '{0}' does not start or end with a curly parentheses. Please add them.", key);
    // All surplus braces go, not just one: "{{zone" becomes "{zone}".
    while (!key.empty() && key.front() == '{')
        key.remove_prefix(1);
    while (!key.empty() && key.back() == '}')
        key.remove_suffix(1);
    return "{" + std::string(key) + "}";
}

SymbolTable& BaseTable()
{
    LocaleState& state = State();
    if (state.symbolsList.empty()) {
        state.symbolsList.push_back(std::make_shared<SymbolTable>());
        // Creating the table counts as a change, so a count read earlier no longer matches.
        ++state.baseSymbolWrites;
    }
    return *state.symbolsList.front();
}

std::shared_ptr<SymbolTable> MakeTable(const std::map<std::string, std::string>& symbols)
{
    // Fixed values are wrapped as functions that return their own copy, so they share a table type
    // with computed symbols. Keys are stored as they are, without BracedKey, and must carry their
    // braces to be found by FormatString.
    auto table = std::make_shared<SymbolTable>();
    for (const auto& [key, value] : symbols)
        table->insert_or_assign(key, [text = value]() { return text; });
    return table;
}

std::shared_ptr<const SymbolTable> PushTable(std::shared_ptr<SymbolTable> table)
{
    LocaleState& state = State();
    // Makes sure the base table exists first; otherwise the new table would take index 0, which
    // RemoveSymbolSet never removes.
    BaseTable();
    state.symbolsList.push_back(table);
    // The base table is included in the count, so the warning starts with the fifth added set.
    if (state.symbolsList.size() > 5)
        Log::Warning("More than 5 symbol sets initialised! currently {0} symbol sets are initialised!",
            static_cast<int>(state.symbolsList.size()));
    return table;
}

// Encodes one UTF-16 unit as one to three bytes, so characters above U+FFFF do not fit. The
// opening quote U+201C takes the last branch and becomes E2 80 9C.
std::string Utf8(char16_t c)
{
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

std::vector<std::string_view> SplitOnSpaces(std::string_view text)
{
    std::vector<std::string_view> words;
    size_t start = 0;
    // Runs one step past the last character to flush the final word. Double spaces give empty
    // words: "a  b" yields "a", "" and "b". The words are views and must not outlive the text.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ') {
            words.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return words;
}

/// A number in the sheet conventions; a value that rounds to zero shows no minus sign.
std::string Formatted(const FormatArg& value, const std::string& specifier)
{
    std::string text = FormatValue(value, specifier);
    // A minus followed only by zeros, separators or a percent sign is dropped: "-0.00" becomes
    // "0.00", while "-0.05" keeps its sign because of the 5.
    if (text.size() > 1 && text.front() == '-' && text.find_first_not_of("0.,%", 1) == std::string::npos)
        text.erase(0, 1);
    return text;
}

} // namespace

// ---- SymbolSet ----

SymbolSet::~SymbolSet()
{
    // A set that was disposed of or holds no table has nothing to remove, and RemoveSymbolSet
    // would log an error for it.
    if (!m_disposed && symbols) Locale::RemoveSymbolSet(*this);
}

void SymbolSet::Dispose()
{
    // Set so that the destructor does not try to remove the same table again.
    m_disposed = true;
    Locale::RemoveSymbolSet(*this);
}

// ---- Choosing the language ----

const Language& Locale::DefaultLanguage()
{
    std::vector<const Language*> available = Services().GetAvailableLanguages();
    // The first available language is the default; English stands in when the list is empty or its
    // first entry is null.
    return available.empty() || !available.front() ? EN() : *available.front();
}

int Locale::GetLanguageIndex(const Language& language)
{
    std::vector<const Language*> available = Services().GetAvailableLanguages();
    // Compared by address, so a copy of a language is not found. The fallback index 0 is also the
    // index of the first language, and only the warning tells them apart.
    for (size_t i = 0; i < available.size(); ++i)
        if (available[i] == &language) return static_cast<int>(i);
    Log::Warning("Could not determine the index of language '{0}'.", language.ident);
    return 0;
}

const Language* Locale::FindLanguageByIdent(std::string_view ident)
{
    for (const Language* language : Services().GetAvailableLanguages())
        if (language && language->ident == ident) return language;
    return nullptr;
}

const Language& Locale::CurrentLanguage()
{
    // Set-up always assigns the language, so the dereference below cannot meet null.
    if (!State().language) SetupLocalizers();
    return *State().language;
}

namespace {

/// The choice of SetupLocalizers; `undetermined` when neither a stored nor a device language was found.
const Language& ChooseLanguage(bool& undetermined)
{
    FoundationServices& services = Services();
    std::optional<std::string> preferred = services.GetUserPreferredLanguage();
    Log::Verbose("Game settings suggest to use: '{0}'", preferred.value_or(""));
    undetermined = false;
    // A stored identifier that is not among the available languages falls through to the device's
    // language, which then replaces it in the settings.
    if (preferred && !preferred->empty())
        if (const Language* stored = Locale::FindLanguageByIdent(*preferred)) return *stored;
    const Language* device = nullptr;
    if (services.GetPreferedDeviceLanguage().TryGet(device) && device) {
        Log::Info("Game language hasn't been set, or was unknown. Determined it to be: '{0}'.", device->ident);
        // Storing the device's language makes the next start take the branch above.
        services.SaveUserPreferredlanguage(device->ident);
        return *device;
    }
    // The fallback is not stored, so a device language that becomes known later can still be
    // chosen.
    const Language& fallback = Locale::DefaultLanguage();
    Log::Info("Unable to determine system language. Will try again later. Using '{0}' until then.", fallback.apple);
    undetermined = true;
    return fallback;
}

} // namespace

void StoreLanguageChoice()
{
    bool undetermined = false;
    // Only the side effect of ChooseLanguage is wanted. The flag is a local one, so the service's
    // own state stays untouched until set-up.
    static_cast<void>(ChooseLanguage(undetermined));
}

void Locale::SetupLocalizers()
{
    LocaleState& state = State();
    BaseTable();

    const Language* chosen = &ChooseLanguage(state.languageUndetermined);
    FoundationServices& services = Services();
    // Number formatting is British English everywhere by construction (Format), so there is no thread
    // culture to fix here.
    state.language = chosen;
    // Replaces the whole chain, so overrides put into the earlier one are dropped with it.
    state.localizers = services.GetLocalizers(*chosen);

    SymbolTable& base = BaseTable();
    // One count stands for the whole group of assignments below: the counter shows that the table
    // changed, not by how many symbols.
    ++state.baseSymbolWrites;
    base.insert_or_assign("{emph}", [] { return std::string("<b>"); });
    base.insert_or_assign("{/emph}", [] { return std::string("</b>"); });
    base.insert_or_assign("{green}", [] { return std::string("<color=#00FF00>"); });
    base.insert_or_assign("{red}", [] { return std::string("<color=#FF0000>"); });
    base.insert_or_assign("{/color}", [] { return std::string("</color>"); });
    base.insert_or_assign("{app_version}", [] { return BuildInfo::Version(); });
}

void Locale::SwitchLanguage(const Language& language)
{
    // Saved first because set-up reads the choice back from the stored preference and overwrites
    // the language assigned below with what it finds.
    Services().SaveUserPreferredlanguage(language.ident);
    State().language = &language;
    SetupLocalizers();
    // Raised last, so listeners that ask for texts already get them from the new chain.
    State().languageSwitched.Invoke();
}

eng::Event<>& Locale::LanguageSwitched()
{
    return State().languageSwitched;
}

// ---- Symbols ----

void Locale::AddSymbol(std::string_view key, std::string value)
{
    // Goes into the base table, where a later value for the same key replaces the earlier one.
    BaseTable().insert_or_assign(BracedKey(key), [value = std::move(value)]() { return value; });
    ++State().baseSymbolWrites;
}

void Locale::AddSymbol(std::string_view key, std::function<std::string()> value)
{
    // The function is kept and called whenever the symbol is replaced in a text, so its value may
    // change over time.
    BaseTable().insert_or_assign(BracedKey(key), std::move(value));
    ++State().baseSymbolWrites;
}

uint32_t BaseSymbolWrites()
{
    // Two equal readings suggest an unchanged base table. Tables pushed on top of it are not
    // counted.
    return State().baseSymbolWrites;
}

void Locale::AddSymbol(const std::map<std::string, std::string>& symbols)
{
    // No handle is returned, so these symbols stay until ForgetSetup.
    PushTable(MakeTable(symbols));
}

SymbolSet Locale::AddSymbolSet(const std::map<std::string, std::string>& symbols)
{
    // The returned set takes its table off the stack when it is disposed of or destroyed, so the
    // caller must hold it for as long as the symbols are needed.
    return SymbolSet(PushTable(MakeTable(symbols)));
}

void Locale::RemoveSymbolSet(const SymbolSet& set)
{
    // The list is empty before the first table and after ForgetSetup, and skipping the base entry
    // would then step past its end. Tables are matched by pointer, so sets with equal contents are
    // not mixed up.
    auto& list = State().symbolsList;
    // The base table is never removed.
    auto found = std::find_if(list.begin() + (list.empty() ? 0 : 1), list.end(),
        [&](const std::shared_ptr<SymbolTable>& table) { return table == set.symbols; });
    if (!set.symbols || found == list.end()) {
        Log::Error("Failed to remove symbol set");
        return;
    }
    list.erase(found);
}

// ---- Texts ----

std::string Locale::TextWithArgs(std::string_view englishFormat, FormatArgs args)
{
    LocaleState& state = State();
    if (!state.localizers) {
        SetupLocalizers();
    } else if (state.languageUndetermined) {
        // The device language may have become known since set-up. Once a language is determined the chain
        // stays, even where the services cannot keep the choice: setting it up is far dearer than a text.
        const Language* device = nullptr;
        if (Services().GetPreferedDeviceLanguage().TryGet(device) && device) {
            Log::Info("Device language detected. Switching to '{0}'.", device->apple);
            // This rebuilds the chain, so it has to happen before the loop below starts walking
            // over it.
            SwitchLanguage(*device);
        }
    }
    std::string current(englishFormat);
    // Each localizer receives what the one before it produced; one that returns nothing leaves the
    // text as it is.
    for (const std::unique_ptr<ILocalizer>& localizer : *state.localizers)
        if (std::optional<std::string> translated = localizer->Localize(current)) current = std::move(*translated);
    // Without a brace there is no symbol to replace and no argument to place: most texts are such.
    if (current.find('{') == std::string::npos && current.find('}') == std::string::npos) return current;
    try {
        // Symbols come before arguments, so braces inside an argument's text are not taken for
        // symbols. "{emph}{0}{/emph}" first becomes "<b>{0}</b>" and then, with the argument 5,
        // "<b>5</b>".
        return FormatWithArgs(FormatString(current), args);
    } catch (const std::exception&) {
        // A broken text or translation must never reach the player as an error: show the English.
        return std::string(englishFormat);
    }
}

std::string Locale::FormatString(std::string_view unformattedString, bool)
{
    const auto& tables = State().symbolsList;
    // The scan runs over the original text while replacements go into this copy. Positions
    // therefore stay valid, and inserted values are not scanned for further symbols.
    std::string working(unformattedString);
    bool in_brace = false;
    bool digit_last = false;
    size_t start = 0;
    for (size_t i = 0; i < unformattedString.size(); ++i) {
        // Outside a symbol only the brace that opens the next one matters.
        if (!in_brace) i = unformattedString.find('{', i);
        if (i == std::string_view::npos) break;
        const char c = unformattedString[i];
        if (c == '{') {
            // A second opening brace starts the symbol anew: in "{a{b}" only "{b}" is looked up.
            start = i;
            in_brace = true;
            digit_last = false;
            continue;
        }
        if (!in_brace) continue;
        if (c == '}') {
            // A digit just before the closing brace marks a numbered argument such as "{0}", which
            // is left for FormatWithArgs. Symbol names must therefore not end in a digit.
            if (!digit_last) {
                const std::string symbol(unformattedString.substr(start, i - start + 1));
                for (auto table = tables.rbegin(); table != tables.rend(); ++table) {
                    auto found = (*table)->find(symbol);
                    if (found != (*table)->end()) {
                        // Replaces all occurrences at once, so meeting the same symbol again later
                        // in the scan changes nothing.
                        ReplaceAll(working, symbol, found->second());
                        break;
                    }
                }
                if (working.find(symbol) != std::string::npos) {
                    // An unknown symbol loses its braces, "{foo}" becoming " foo ", so
                    // FormatWithArgs does not trip over it.
                    std::string neutral = symbol;
                    neutral.front() = ' ';
                    neutral.back() = ' ';
                    ReplaceAll(working, symbol, neutral);
                    Log::Info("Symbol '{0}' could not be formatted in string '{1}'. Symbol is not in lookup table.",
                        symbol, unformattedString);
                }
            }
            in_brace = false;
            digit_last = false;
            continue;
        }
        // An argument with a format, such as "{0:N}", is left alone too. Without this test its
        // last letter would make it look like a symbol.
        if (digit_last && c == ':') {
            in_brace = false;
            digit_last = false;
            continue;
        }
        digit_last = c >= '0' && c <= '9';
    }
    return working;
}

bool Locale::IsEnglish(std::string_view text, bool checkDynamic)
{
    std::vector<const SpreadsheetLocalizer*> sheets;
    for (const std::unique_ptr<ILocalizer>& localizer : Chain()) {
        if (!localizer) continue;
        const ILocalizer& held = *localizer; // the exact type, not types derived from it
        if (typeid(held) == typeid(SpreadsheetLocalizer))
            sheets.push_back(static_cast<const SpreadsheetLocalizer*>(&held));
    }
    const NormalizedString key { std::string(text) };
    for (const SpreadsheetLocalizer* sheet : sheets)
        if (sheet->Contains(key)) return true;
    // The search below goes through all keys word by word, so callers must ask for it.
    if (!checkDynamic) return false;
    Log::Info("Checking localization dictionary for dynamics. {0} text being searched for. This message should not "
              "appear frequently.",
        text);
    const std::vector<std::string_view> text_words = SplitOnSpaces(text);
    for (const SpreadsheetLocalizer* sheet : sheets) {
        for (const NormalizedString* source : sheet->Keys()) {
            const std::string& source_text = source->Normalized();
            // Keys without a placeholder were already covered by the exact lookup.
            if (source_text.find('{') == std::string::npos) continue;
            int literal_matches = 0;
            bool rejected = false;
            // A key matches when its words without braces all occur in the text and at least one
            // does. "sold {0} units" matches "sold 12 units" through "sold" and "units". Word
            // order and extra words in the text do not matter, and a key made only of placeholders
            // does not match by them.
            for (std::string_view word : SplitOnSpaces(source_text)) {
                if (std::find(text_words.begin(), text_words.end(), word) != text_words.end())
                    ++literal_matches;
                else if (word.find_first_of("{}") == std::string_view::npos) {
                    rejected = true;
                    break;
                }
            }
            if (!rejected && literal_matches > 0) return true;
        }
    }
    return false;
}

std::string Locale::DoubleQuoteStart()
{
    return Utf8(CurrentLanguage().doubleQuoteStart);
}
std::string Locale::DoubleQuoteEnd()
{
    return Utf8(CurrentLanguage().doubleQuoteEnd);
}
std::string Locale::SingleQuoteStart()
{
    return Utf8(CurrentLanguage().singleQuoteStart);
}
std::string Locale::SingleQuoteEnd()
{
    return Utf8(CurrentLanguage().singleQuoteEnd);
}

// ---- Numbers and dates ----

std::string Locale::Number(float num, int decimals, bool alwaysShowSign)
{
    decimals = std::clamp(decimals, 0, 99);
    std::string text = Formatted(FormatArg(num), "N" + std::to_string(decimals));
    // Zero gets no plus sign here, unlike in the whole-number form and in Percent.
    return alwaysShowSign && num > 0 ? "+" + text : text;
}

std::string Locale::Number(int32_t num, bool alwaysShowSign)
{
    // Widened explicitly so that the call picks the int64_t overload and not this function again.
    return Number(int64_t { num }, alwaysShowSign);
}

std::string Locale::Number(int64_t num, bool alwaysShowSign)
{
    // The signed form is plain digits, 12345 giving "+12345" and zero "+0"; only the unsigned form
    // goes through the "N0" format.
    if (alwaysShowSign) return num < 0 ? "-" + std::to_string(num).substr(1) : "+" + std::to_string(num);
    return FormatValue(FormatArg(num), "N0");
}

std::string Locale::Money(float num, int decimals)
{
    std::string text = CurrentLanguage().currencyFormat;
    ReplaceAll(text, "{0}", Number(num, decimals, false));
    return text;
}

std::string Locale::Money(int32_t num)
{
    std::string text = CurrentLanguage().currencyFormat;
    ReplaceAll(text, "{0}", Number(num, false));
    return text;
}

std::string Locale::Percent(float num, int decimals, bool alwaysShowSign)
{
    decimals = std::clamp(decimals, 0, 10);
    std::string text = Formatted(FormatArg(num), "P" + std::to_string(decimals));
    // Tests the value before rounding, so zero gets a plus sign while a small negative number
    // shown as zero gets none.
    return alwaysShowSign && num >= 0 ? "+" + text : text;
}

std::string Locale::Month(const VeskoDate& date)
{
    static constexpr std::array<const char*, 12> MONTHS { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep",
        "Oct", "Nov", "Dec" };
    // Months count from 0, so 0 is "Jan" and 11 is "Dec". Values outside that range give "Unk",
    // which is not translated.
    if (date.month < 0 || date.month > 11) return "Unk";
    // The English abbreviation is itself the text to translate.
    return Text(MONTHS[static_cast<size_t>(date.month)]);
}

std::string Locale::Date(const VeskoDate& dt)
{
    // Japanese puts the year first, followed by the translated "Year" and the month without
    // spaces; other languages get the month, a space and the year.
    if (CurrentLanguage().englishname == "Japanese") return Format("{0}{1}{2}", dt.year, Text("Year"), Month(dt));
    return Format("{0} {1}", Month(dt), dt.year);
}

// ---- Custom-scenario translations ----

void Locale::PrependStringOverride(std::string_view path, std::string_view languageIdent)
{
    // Chain runs set-up first if needed, so the override is not lost to a set-up that would happen
    // later.
    auto& chain = Chain();
    chain.push_back(
        std::make_unique<OverrideLocalizer>(std::string(path) + "$" + std::string(languageIdent), languageIdent));
    // Moves the new last entry to the front and shifts the others back by one, so this override
    // sees the English text before the other localizers do.
    std::rotate(chain.begin(), chain.end() - 1, chain.end());
}

void Locale::AppendStringOverride(std::string_view path, std::string_view languageIdent)
{
    // At the end of the chain the override receives the text as the localizers before it left it.
    Chain().push_back(
        std::make_unique<OverrideLocalizer>(std::string(path) + "$" + std::string(languageIdent), languageIdent));
}

void Locale::RemoveStringOverrides()
{
    // Read directly and not through Chain, since removing overrides is no reason to start set-up.
    auto& localizers = State().localizers;
    if (!localizers) return;
    // Goes from back to front, so erasing an entry does not shift those still to be checked.
    for (size_t i = localizers->size(); i-- > 0;)
        if (dynamic_cast<OverrideLocalizer*>((*localizers)[i].get()))
            localizers->erase(localizers->begin() + static_cast<std::ptrdiff_t>(i));
}

std::span<const std::unique_ptr<ILocalizer>> Locale::Localizers()
{
    const auto& localizers = State().localizers;
    // Before set-up the span is empty, and asking for it does not start one. A span handed out
    // earlier is no longer valid once the chain changes.
    if (!localizers) return {};
    return *localizers;
}

void Locale::ForgetSetup()
{
    LocaleState& state = State();
    state.symbolsList.clear();
    // Counted up and not reset, so a reader comparing with an earlier count notices that the table
    // is gone.
    ++state.baseSymbolWrites;
    // With the chain and the language gone, the next text or language request runs set-up again.
    // Listeners of the language event stay registered.
    state.localizers.reset();
    state.language = nullptr;
}

} // namespace korvun::engine
