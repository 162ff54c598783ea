// Writes the seed corpora of the fuzz targets: valid inputs made by the game's own writers where it has
// them (saves, the enciphered settings file, JSON records, PNG images), hand-made texts where it reads
// files people write (sheets, templates, scene files, input scripts), and a few broken files of each.
//
//     vesko_fuzz_seeds <corpus folder>      (scripts/fuzz --seeds writes into fuzz/corpus)

#include "fuzz/FuzzSupport.h"
#include "fuzz/JsonSample.h"
#include "fuzz/SaveGameSample.h"
#include "fuzz/SettingsSample.h"

#include "foundation/data/CryptFile.h"
#include "foundation/data/SaveContext.h"
#include "foundation/data/SaveMeta.h"

#include "eng/io/Files.h"
#include "eng/io/Json.h"
#include "eng/io/Png.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace korvun::engine;

fs::path g_root;

void Put(std::string_view loader, std::string_view name, std::span<const uint8_t> bytes)
{
    const fs::path folder = g_root / loader;
    fs::create_directories(folder);
    if (eng::WriteFileBytes(folder / name, bytes).HasError()) {
        std::fprintf(stderr, "cannot write %s\n", (folder / name).c_str());
        std::exit(1);
    }
}
void Put(std::string_view loader, std::string_view name, std::string_view text)
{
    Put(loader, name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// ---- Saved games ----

std::vector<uint8_t> SampleSave(SerializationVersion version)
{
    SaveContext save(version, false);
    SaveMeta meta;
    meta.operationName = "Operation Quellmark";
    meta.mapIdent = "khost";
    meta.partnerIdent = "partner";
    meta.difficulty = 2;
    meta.reputation = 0.5f;
    meta.stability = 42;
    meta.gamedate = VeskoDate(2012, 5, 17);
    meta.startdate = VeskoDate(2012, 1, 1);
    meta.realdate = "26/12/2026";
    meta.time = "10:15:02";
    meta.filename = "2026-12-26 10-15-02.quellmarksave";
    meta.scenarioDir = "";
    meta.turn = 17;
    save.Serialize(meta);

    vesko_fuzz::Sample sample;
    sample.byte = 200;
    sample.shorty = -300;
    sample.integer = 123456;
    sample.longy = -9000000000;
    sample.ulongy = 18000000000000000000ull;
    sample.real = 2.5f;
    sample.text = "Zone Ост \"north\"";
    sample.maybe_text = std::string("present");
    sample.flag = true;
    sample.v2 = { 1, -2 };
    sample.v3 = { 1, 2, 3 };
    sample.colour = { 0.25f, 0.5f, 0.75f, 1 };
    sample.leaf.value = 7;
    sample.leaf.name = "leaf";
    sample.nullable.value = 8;
    sample.nullable.name = "nullable";
    sample.float_list = { 1.5f, -0.5f };
    sample.point_list = { { 1, 2 }, { 3, 4 } };
    sample.bytes = { 1, 2, 255 };
    sample.shorts = { -1, 300 };
    sample.ints = { 1, -2, 3 };
    sample.floats = { 0.125f };
    sample.when = DateTime::FromUnixSeconds(1798280102, DateTimeKind::Utc);
    sample.how_long = { 36000000000 };
    sample.id = Guid::Parse("00112233-4455-6677-8899-aabbccddeeff").value_or(Guid {});
    sample.fixed[1].value = 5;
    sample.stance = vesko_fuzz::Stance::Hostile;
    sample.date = VeskoDate(2012, 2, 3);
    sample.visited.Add("Khost");
    sample.visited.Add("Paktia");
    sample.tallies.SetItem("raids", 4);
    sample.by_stance.SetItem(vesko_fuzz::Stance::Wary, 12);
    sample.locks.Retain("menu");
    sample.has_extra = true;
    sample.extra = 99;
    save.Chapter("World");
    save.Serialize(sample);

    save.Chapter("Counters");
    int32_t turns = 17;
    std::string last = "Khost";
    save.Serialize(turns).Serialize(last);
    return save.ToFileBytes();
}

void SaveGames()
{
    const std::vector<uint8_t> current = SampleSave(CurrentSerializationVersion);
    Put("SaveGame", "current.quellmarksave", current);
    Put("SaveGame", "v38-fields-in-order.quellmarksave", SampleSave(SerializationVersion::V38));
    Put("SaveGame", "v26-before-rand-marker.quellmarksave", SampleSave(SerializationVersion::V26));
    SaveContext empty(CurrentSerializationVersion, true);
    Put("SaveGame", "no-chapters.quellmarksave", empty.ToFileBytes());

    // Broken: cut in the body, cut in the chapter table, a version no release wrote, a table that cannot fit.
    Put("SaveGame", "broken-truncated-body", std::span(current).first(current.size() * 2 / 3));
    Put("SaveGame", "broken-truncated-table", std::span(current).first(40));
    std::vector<uint8_t> unknown = current;
    unknown[18] = 19; // the version number after the magic text
    Put("SaveGame", "broken-unknown-version", unknown);
    std::vector<uint8_t> huge_table = current;
    huge_table[22] = 0xFF;
    huge_table[23] = 0xFF;
    huge_table[24] = 0xFF;
    huge_table[25] = 0x7F;
    Put("SaveGame", "broken-huge-chapter-count", huge_table);
    Put("SaveGame", "broken-not-a-save", std::string_view("PK\x03\x04 not a save at all"));
}

// ---- The settings file ----

void Settings()
{
    vesko_fuzz::Environment::Get();
    fuzz_settings::FuzzSettings settings(std::vector<uint8_t> {});
    settings.volume = 9;
    settings.gamma = 1.25f;
    settings.language = "Deutsch";
    settings.quality = fuzz_settings::Quality::High;
    settings.seen = { "intro", "tutorial" };
    settings.window = { 1920, 1080, true };
    settings.stats.SetItem("games", 12);
    settings.stats.SetItem("wins", 3);
    settings.names.SetItem("slot1", "Khost");
    settings.values.SetItem("best", 0.75f);
    settings.last_save = 638712345678901234;
    if (settings.Save().HasError()) return;
    const std::vector<uint8_t> file = settings.File().bytes.value_or(std::vector<uint8_t> {});
    Put("Settings", "gamesettings.bin", file);
    const std::string json = settings.Json();
    // The fuzzer also enciphers its input itself, so plain JSON reaches the field fill directly.
    Put("Settings", "plain.json", json);
    Put("Settings", "plain-partial.json", R"({"volume":3,"quality":"low","stats":{"keys":["a"],"values":[1]}})");
    Put("Settings", "plain-wrong-types.json", R"({"volume":"loud","window":[1,2],"accent":{"r":"red"}})");

    // Broken: cut to a non-block length, enciphered with another key, one flipped byte (bad padding).
    Put("Settings", "broken-not-whole-blocks", std::span(file).first(file.size() - 5));
    const CryptFile other(CryptFile::ParseKey("00112233445566778899aabbccddeeff"),
        CryptFile::ParseKey("0f0e0d0c0b0a09080706050403020100"));
    Put("Settings", "broken-other-key.bin", other.EncryptData(json));
    std::vector<uint8_t> flipped = file;
    flipped.back() ^= 0x5A;
    Put("Settings", "broken-bad-padding.bin", flipped);
    Put("Settings", "broken-not-utf8.bin", CryptFile().EncryptData("{\"language\":\"\xC3\x28\"}"));
}

// ---- Sheets ----

void Sheets()
{
    Put("Csv", "units.csv",
        "\"ident\",\"cost\",\"small\",\"Upkeep per turn\",\"active\",\"needs\",\"tint\",\"tier\",\"tags\",\"ranks\","
        "\"speeds\",\"tiers\",\"secret\",\"spawn\",\"wide\"\n"
        "\"scout\",\"1,000\",\"-12\",\"12.5%\",\"yes\",\"optional\",\"#FF8800\",\"Mid\",\"fast, light\",\"1 2,3\","
        "\"0.5, 1.5\",\"Low Top\",\"1\",\"1,2\",\"5\"\n"
        "\"medic\",\"-7\",\"40000\",\"infinity\",\"off\",\"Yes\",\"red\",\"top\",\"\",\"\",\"x\",\"Nope\",\"2\",\"\","
        "\"\"\n");
    Put("Csv", "quotes-and-line-breaks.csv",
        "\"name\",\"text\"\r\n\"a \"\"quoted\"\" word\",\"line one\nline two\"\r\n\"comma, "
        "inside\",\"escaped\\nbreak\"\r\n");
    Put("Csv", "short-and-long-rows.csv", "\"a\",\"b\",\"c\"\n\"1\"\n\"1\",\"2\",\"3\",\"4\"\n\"\",\"\",\"\"");
    Put("Csv", "duplicate-columns.csv", "\"id\",\"id\",\"value\"\r\"x\",\"y\",\"1.5e3\"\r");
    Put("Csv", "broken-unquoted.csv", "\"a\",b\n\"1\",\"2\"\n");
    Put("Csv", "broken-unclosed-quote.csv", "\"a\",\"b\n\"1\",\"2\"\n");
    Put("Csv", "broken-blank-line.csv", "\"a\"\n\n\"1\"\n");
}

// ---- JSON of records ----

void Json()
{
    fuzz_json::Everything record;
    record.flag = true;
    record.text = "Hold \"north\" \\ ";
    record.named = fuzz_json::Named::On;
    record.bare = fuzz_json::Bare::Huge;
    record.real = -0.0f;
    record.precise = 1e300;
    record.nameds = { fuzz_json::Named::Off, fuzz_json::Named::Auto };
    record.inners.resize(2);
    record.inners[1].weights = { 1, 2, 3 };
    record.nested = { { 1, 2 }, {} };
    record.colours = { { 0, 0, 0, 1 } };
    Put("Json", "everything.json", eng::ToJsonText(record, eng::JsonLayout::Indented));
    fuzz_json::Small small;
    small.parts.resize(1);
    Put("Json", "small.json", eng::ToJsonText(small));
    Put("Json", "references.json", R"({"unit":"Scout","anything":"Depot","units":["Medic","Scout"]})");
    Put("Json", "special-numbers.json",
        R"({"real":"Infinity","precise":"NaN","named":"auto","byte":255,"ulongy":18446744073709551615})");
    Put("Json", "broken-wrong-types.json", R"({"shorty":5000,"v2":[1,2],"inners":[{"id":"x"}],"unit":"Depot"})");
    Put("Json", "broken-truncated.json", R"({"inner":{"name":"a","weights":[1,)");
}

// ---- PNG ----

void Pngs()
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 3 * 2; ++i)
        pixels.insert(pixels.end(),
            { static_cast<uint8_t>(i * 40), static_cast<uint8_t>(255 - i * 40), 128, static_cast<uint8_t>(i * 50) });
    const std::vector<uint8_t> small = eng::EncodePng(3, 2, pixels).Value();
    Put("Png", "rgba-3x2.png", small);
    const std::vector<uint8_t> one = { 255, 0, 0, 255 };
    Put("Png", "red-1x1.png", eng::EncodePng(1, 1, one).Value());
    Put("Png", "broken-truncated.png", std::span(small).first(small.size() / 2));
    Put("Png", "broken-signature-only.png", std::span(small).first(8));
}

// ---- Templates and scene files ----

void Templates()
{
    Put("Template", "token.json", R"({
    "name": "Headquarter", "layer": 8, "tag": "Token", "position": { "x": 1, "y": 2, "z": -0.5 },
    "components": [ { "type": "fuzz_scene.TokenScript", "fields": {
        "strength": 5, "label": "HQ", "ranks": [3, 1], "side": "Right", "parts": [ { "name": "a", "owner": "." } ],
        "flag": "Flag", "flag_script": "Flag#fuzz_scene.FlagScript", "root_transform": ".#Transform", "others": ["Flag/Pole"] } } ],
    "children": [
        { "name": "Flag", "position": { "x": 0.25 },
          "components": [ { "type": "fuzz_scene.FlagScript", "fields": { "colour": { "r": 1, "g": 0, "b": 0, "a": 1 } } } ],
          "children": [ { "name": "Pole" } ] },
        { "name": "Hidden", "active": false, "components": [ { "type": "fuzz_scene.TokenScript" } ] } ] })");
    Put("Template", "empty.json", R"({})");
    Put("Template", "broken-unknown-type.json", R"({"name":"T","components":[{"type":"Nope"}]})");
    Put("Template", "broken-bad-reference.json",
        R"({"name":"T","components":[{"type":"fuzz_scene.TokenScript","fields":{"flag_script":"Nowhere#fuzz_scene.FlagScript"}}]})");
    Put("Template", "broken-children.json", R"({"name":"T","children":[{"name":"A","children":[{"layer":"x"}]}]})");

    Put("SceneFile", "two-roots.json", R"({ "entities": [
    { "name": "Map", "components": [ { "type": "fuzz_scene.TokenScript", "fields": {
        "strength": 9, "flag": "Banner/Cloth", "flag_script": "Banner/Cloth#fuzz_scene.FlagScript", "others": ["Map", "Banner"] } } ] },
    { "name": "Banner", "children": [ { "name": "Cloth", "components": [ { "type": "fuzz_scene.FlagScript" } ] } ] } ] })");
    Put("SceneFile", "empty.json", R"({ "entities": [] })");
    Put("SceneFile", "broken-no-entities.json", R"({ "entity": [] })");
    Put("SceneFile", "broken-bad-reference.json",
        R"({ "entities": [ { "name": "Map", "components": [ { "type": "fuzz_scene.TokenScript", "fields": { "flag": "Nowhere" } } ] } ] })");
}

// ---- Input scripts ----

void InputScripts()
{
    Put("InputScript", "every-event.json", R"({ "events": [
    { "frame": 1, "event": "touch_began", "finger": 0, "x": 100, "y": 200 },
    { "frame": 2, "event": "touch_moved", "finger": 0, "x": 110, "y": 200 },
    { "frame": 3, "event": "touch_ended", "finger": 0, "x": 110, "y": 200 },
    { "frame": 3, "event": "touch_canceled", "finger": 1 },
    { "frame": 4, "event": "key_down", "key": "Space" },
    { "frame": 5, "event": "key_up", "key": 32 },
    { "frame": 6, "event": "text", "text": "hello" },
    { "frame": 7, "event": "composition", "text": "nihon", "cursor": 2, "selection_length": 1 },
    { "frame": 8, "event": "mouse_move", "x": 5, "y": 6 },
    { "frame": 9, "event": "mouse_down", "button": 0, "x": 5, "y": 6 },
    { "frame": 10, "event": "mouse_up", "button": 0, "x": 5, "y": 6 },
    { "frame": 11, "event": "wheel", "x": 0, "y": -1 } ] })");
    Put("InputScript", "double-tap.json", R"({ "events": [
    { "frame": 1, "event": "touch_began", "finger": 3, "x": 10, "y": 10 },
    { "frame": 1, "event": "touch_ended", "finger": 3, "x": 10, "y": 10 },
    { "frame": 2, "event": "touch_began", "finger": 3, "x": 12, "y": 10 },
    { "frame": 2, "event": "touch_ended", "finger": 3, "x": 12, "y": 10 } ] })");
    Put("InputScript", "broken-unknown-event.json", R"({ "events": [ { "frame": 1, "event": "jump" } ] })");
    Put("InputScript", "broken-bad-key.json",
        R"({ "events": [ { "frame": -5, "event": "key_down", "key": "Nokey" } ] })");
}

// ---- The headless runner's orders ----

void OrdersFiles()
{
    Put("SimOrders", "every-order.json", R"({ "orders": [
    { "turn": 1, "order": "train", "party": "International", "count": 2, "turns": 5 },
    { "turn": 1, "order": "train", "party": "Expert" },
    { "turn": 7, "order": "deploy", "party": "International", "zone": "Alpha" },
    { "turn": 3, "order": "deploy", "party": "National", "zone": "Bravo" },
    { "turn": 12, "order": "move", "from": "Alpha", "zone": "Bravo" } ] })");
    Put("SimOrders", "empty.json", R"({ "orders": [] })");
    Put("SimOrders", "broken-unknown-order.json", R"({ "orders": [ { "turn": 1, "order": "fly" } ] })");
    Put("SimOrders", "broken-huge-turn.json",
        R"({ "orders": [ { "turn": 18446744073709551615, "order": "train" } ] })");
    Put("SimOrders", "broken-count.json", R"({ "orders": [ { "turn": 2, "order": "train", "count": 101 } ] })");
    Put("SimOrders", "broken-no-list.json", R"({ "order": [] })");
}

// ---- A scenario's script snippets ----

void ScriptSnippets()
{
    Put("LuaSnippet", "condition.lua",
        "local r = {} r[1] = math.floor(7 / 2) return r[1] == 3 and math.max(1, 2) == 2");
    Put("LuaSnippet", "endless-loop.lua", "local n = 0 while true do n = n + 1 end");
    Put("LuaSnippet", "runaway-allocation.lua", "local s = 'xxxxxxxx' for i = 1, 40 do s = s .. s end return true");
    Put("LuaSnippet", "deep-recursion.lua", "local function f(n) return 1 + f(n + 1) end return f(1)");
    Put("LuaSnippet", "restricted.lua", "io.open('x', 'w') os.execute('true') require('lfs') return false");
    Put("LuaSnippet", "broken-syntax.lua", "return (1 +");
    Put("LuaSnippet", "broken-binary.lua", std::string_view("\x1bLua\x54\x00\x19\x93\r\n\x1a\n", 12));
}

// ---- Localisation sheets ----

void Localisation()
{
    // Both localizers read the same input: the shipped sheet's columns and the override sheet's side by side.
    Put("Localizer", "strings.csv",
        "\"Source Text\",\"German\",\"original\",\"fr\"\n"
        "\"Hold {zone} for {0} turns.\",\"Halte {zone} {0} Runden lang.\",\"Yes\",\"Oui\"\n"
        "\"Budget: {0:N0} of {1,8:F2}\",\"Budget: {0:N0} von {1,8:F2}\",\"Budget: {0}\",\"Budget : {0:P1}\"\n"
        "\"Hello\\nworld\",\"Hallo\nWelt\",\"{{literal}}\",\"\"\n"
        "\"Untranslated\",\"\",\"Untranslated\",\"{5}\"\n");
    Put("Localizer", "pictures.csv",
        "\"Source Text\",\"German\"\n\"{0:0.000}\",\"{0:+0;-#}\"\n\"{0:X}\",\"{0:E3} "
        "{1:G}\"\n\"{2,-6}|\",\"{3:D4}\"\n");
    Put("Localizer", "broken-braces.csv",
        "\"Source Text\",\"German\",\"original\",\"fr\"\n\"a {0\",\"b }\",\"{x}\",\"{0:}\"\n");
}

// ---- Configuration overrides ----

void Configurations()
{
    Put("Configuration", "overrides.json",
        "{\n  \"CryptFile\": { \"defaultKey\": \"0F0E0D0C0B0A09080706050403020100\" },\n"
        "  \"Net\": { \"port\": 9000, \"hosts\": [\"a\", \"b\"], \"tls\": true }\n}\n");
    Put("Configuration", "bad-key.json", R"({"CryptFile":{"defaultKey":"not hex at all"},"Net":{"port":null}})");
    Put("Configuration", "broken-truncated.json", R"({"CryptFile":{"defaultKey":)");
    Put("Configuration", "broken-not-an-object.json", "[1,2,3]");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    g_root = argv[1];
    vesko_fuzz::Environment::Get();
    SaveGames();
    Settings();
    Sheets();
    Json();
    Pngs();
    Templates();
    InputScripts();
    OrdersFiles();
    ScriptSnippets();
    Localisation();
    Configurations();
    return 0;
}
