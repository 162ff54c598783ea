// Writes the seed corpora of the fuzz targets: valid inputs made by the game's own writers where it has
// them (saves, the enciphered settings file, JSON records, PNG images, the campaign file, the cloud store and
// the account record, a scenario's group files and sheets, lobby data, the game service's replies), hand-made
// texts where it reads files people write (sheets, templates, scene files, input scripts, small levels cut
// from the fixture level, a match's messages), and a few broken files of each.
//
//     vesko_fuzz_seeds <corpus folder>      (scripts/fuzz --seeds writes into fuzz/corpus)

#include "fuzz/FuzzSupport.h"
#include "fuzz/JsonSample.h"
#include "fuzz/SaveGameSample.h"
#include "fuzz/ScenarioScriptSample.h"
#include "fuzz/SettingsSample.h"

#include "game/app/perks/Perk.h"
#include "game/app/settings/ServerMessages.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/ScoreCard.h"
#include "game/matchrecords/lobby/SteamLobbyData.h"
#include "platform/CloudKeyValueStore.h"

#include "customscenarios/AllScenarioGroups.h"
#include "customscenarios/LuaScenarioRoot.h"
#include "customscenarios/Scenario.h"
#include "customscenarios/ScenarioChecksum.h"
#include "customscenarios/attributes/AttributeBundleGenerator.h"
#include "foundation/server/KorvunUser.h"

#include "foundation/data/CryptFile.h"
#include "foundation/data/SaveContext.h"
#include "foundation/data/SaveMeta.h"

#include "eng/core/Fields.h"
#include "eng/io/Files.h"
#include "eng/io/Json.h"
#include "eng/io/Png.h"
#include "eng/res/Resources.h"
#include "tests/support/SourceDir.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace korvun::engine;

// Set once by main from its argument. Both forms of Put build their paths on it, so it has to be
// set before the first writer runs.
fs::path g_root;

// The loader's name becomes a folder under the corpus root, made on demand; one that already
// exists is no error. A failed write ends the process with code 1, so later writers don't run.
void Put(std::string_view loader, std::string_view name, std::span<const uint8_t> bytes)
{
    const fs::path folder = g_root / loader;
    fs::create_directories(folder);
    if (eng::WriteFileBytes(folder / name, bytes).HasError()) {
        std::fprintf(stderr, "cannot write %s\n", (folder / name).c_str());
        std::exit(1);
    }
}
// The length comes from the view and not from a terminating zero, so a text with zero bytes inside
// arrives whole if its view was built with an explicit length.
void Put(std::string_view loader, std::string_view name, std::string_view text)
{
    Put(loader, name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// ---- Saved games ----

std::vector<uint8_t> SampleSave(SerializationVersion version)
{
    // Builds a whole save in memory: the meta first, then the chapter World with the sample
    // record, then the chapter Counters with two loose values. The values are the same on each
    // call, so files made for different versions differ only through the version passed in.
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
    // Too wide for 32 bits, as -300 above is for a signed byte. The 18000000000000000000 below
    // lies over the signed 64-bit maximum of 9223372036854775807. A reader that takes the wrong
    // width or sign gets another number.
    sample.longy = -9000000000;
    sample.ulongy = 18000000000000000000ull;
    sample.real = 2.5f;
    // Three Cyrillic letters take two bytes each in UTF-8, so this text has 16 characters but 19
    // bytes; a length counted in characters would cut it short.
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
    // The same moment as the meta's realdate and time above, taken as UTC.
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
    // The calls are chained, so the number goes in before the text; a reader has to take them in
    // that order.
    save.Serialize(turns).Serialize(last);
    return save.ToFileBytes();
}

void SaveGames()
{
    // Kept because the cut and patched files below start from these bytes, so each of them differs
    // from current.quellmarksave by its one change.
    const std::vector<uint8_t> current = SampleSave(CurrentSerializationVersion);
    Put("SaveGame", "current.quellmarksave", current);
    Put("SaveGame", "v38-fields-in-order.quellmarksave", SampleSave(SerializationVersion::V38));
    Put("SaveGame", "v26-before-rand-marker.quellmarksave", SampleSave(SerializationVersion::V26));
    // No meta, chapter or record goes in, so the file holds just what ToFileBytes writes by
    // itself.
    SaveContext empty(CurrentSerializationVersion, true);
    Put("SaveGame", "no-chapters.quellmarksave", empty.ToFileBytes());

    // Broken: cut in the body, cut in the chapter table, a version no release wrote, a table that cannot fit.
    Put("SaveGame", "broken-truncated-body", std::span(current).first(current.size() * 2 / 3));
    // By the patches below, the version sits at byte 18 and the chapter count at bytes 22 to 25.
    // Keeping 40 bytes therefore leaves the count whole and 14 bytes after it. The save must be at
    // least 40 bytes long for this cut.
    Put("SaveGame", "broken-truncated-table", std::span(current).first(40));
    std::vector<uint8_t> unknown = current;
    unknown[18] = 19; // the version number after the magic text
    Put("SaveGame", "broken-unknown-version", unknown);
    std::vector<uint8_t> huge_table = current;
    // The four bytes FF FF FF 7F, read as a little-endian number, give 2147483647, the largest
    // positive 32-bit count. It passes a test for negative counts, so only a comparison with the
    // file's size or a failing read can stop it.
    huge_table[22] = 0xFF;
    huge_table[23] = 0xFF;
    huge_table[24] = 0xFF;
    huge_table[25] = 0x7F;
    Put("SaveGame", "broken-huge-chapter-count", huge_table);
    // Begins with the signature of a ZIP file. The space after the last escape matters: a hex
    // digit there would be read as part of the escape.
    Put("SaveGame", "broken-not-a-save", std::string_view("PK\x03\x04 not a save at all"));
}

// ---- The settings file ----

void Settings()
{
    vesko_fuzz::Environment::Get();
    // Starts from an empty file, so the constructor's Load has nothing to read. The fields not
    // assigned below, such as subtitles and accent, go into the seed as the constructor left them.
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
    // The files below are cut and patched from the saved bytes, so a failed save leaves out this
    // whole group while the other writers still run.
    if (settings.Save().HasError()) return;
    const std::vector<uint8_t> file = settings.File().bytes.value_or(std::vector<uint8_t> {});
    Put("Settings", "gamesettings.bin", file);
    const std::string json = settings.Json();
    // The fuzzer also enciphers its input itself, so plain JSON reaches the field fill directly.
    Put("Settings", "plain.json", json);
    // Gives three of the twelve fields, so the rest must come from somewhere else than the file.
    // It also writes low in lower case where the enum's name is Low, and shows a dictionary's
    // form: one list of keys beside one list of values.
    Put("Settings", "plain-partial.json", R"({"volume":3,"quality":"low","stats":{"keys":["a"],"values":[1]}})");
    // Valid JSON whose kinds don't match the fields: a text for a number, a list for the window
    // object, and a text for one channel of a colour. Parsing succeeds, and the mismatch shows up
    // only when the fields are filled.
    Put("Settings", "plain-wrong-types.json", R"({"volume":"loud","window":[1,2],"accent":{"r":"red"}})");

    // Broken: cut to a non-block length, enciphered with another key, one flipped byte (bad padding).
    Put("Settings", "broken-not-whole-blocks", std::span(file).first(file.size() - 5));
    const CryptFile other(CryptFile::ParseKey("00112233445566778899aabbccddeeff"),
        CryptFile::ParseKey("0f0e0d0c0b0a09080706050403020100"));
    // The text is the same as in plain.json, so what sets this file apart is the pair of keys and
    // not its content.
    Put("Settings", "broken-other-key.bin", other.EncryptData(json));
    std::vector<uint8_t> flipped = file;
    // A XOR with a value other than zero changes the byte whatever it was. The last byte belongs
    // to the last cipher block, which is where padding lies.
    flipped.back() ^= 0x5A;
    Put("Settings", "broken-bad-padding.bin", flipped);
    // Enciphered with the default keys, so deciphering works and the trouble comes a step later:
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is an opening parenthesis and not a
    // continuation byte, which would lie between 0x80 and 0xBF.
    Put("Settings", "broken-not-utf8.bin", CryptFile().EncryptData("{\"language\":\"\xC3\x28\"}"));
}

// ---- Sheets ----

void Sheets()
{
    // Fifteen columns, and both rows have fifteen cells. The first row holds the forms people
    // write, such as 1,000 with its comma, 12.5% and #FF8800. The second goes to the edges: 40000
    // under small is over the signed 16-bit maximum of 32767, x stands in a list of speeds, and
    // Nope in a list of tiers.
    Put("Csv", "units.csv",
        "\"ident\",\"cost\",\"small\",\"Upkeep per turn\",\"active\",\"needs\",\"tint\",\"tier\",\"tags\",\"ranks\","
        "\"speeds\",\"tiers\",\"secret\",\"spawn\",\"wide\"\n"
        "\"scout\",\"1,000\",\"-12\",\"12.5%\",\"yes\",\"optional\",\"#FF8800\",\"Mid\",\"fast, light\",\"1 2,3\","
        "\"0.5, 1.5\",\"Low Top\",\"1\",\"1,2\",\"5\"\n"
        "\"medic\",\"-7\",\"40000\",\"infinity\",\"off\",\"Yes\",\"red\",\"top\",\"\",\"\",\"x\",\"Nope\",\"2\",\"\","
        "\"\"\n");
    // Rows end in CR LF, while the line break inside a cell is a bare LF. The last cell holds a
    // backslash and the letter n as two characters, so the sheet has both a real break and a
    // written one.
    Put("Csv", "quotes-and-line-breaks.csv",
        "\"name\",\"text\"\r\n\"a \"\"quoted\"\" word\",\"line one\nline two\"\r\n\"comma, "
        "inside\",\"escaped\\nbreak\"\r\n");
    // Three columns, then rows of one, four and three cells. The last row ends without a line
    // break, so a reader that emits rows on a break alone would lose it.
    Put("Csv", "short-and-long-rows.csv", "\"a\",\"b\",\"c\"\n\"1\"\n\"1\",\"2\",\"3\",\"4\"\n\"\",\"\",\"\"");
    // Rows end in a lone CR, and the header has id twice, so a lookup by that name has two
    // candidates, x and y. The number 1.5e3 is 1500 in exponent form.
    Put("Csv", "duplicate-columns.csv", "\"id\",\"id\",\"value\"\r\"x\",\"y\",\"1.5e3\"\r");
    Put("Csv", "broken-unquoted.csv", "\"a\",b\n\"1\",\"2\"\n");
    // The quote opened before b is closed by the one before 1, so that cell becomes b with a line
    // break after it. The 1 then follows a closing quote, where a comma or a line end belongs.
    Put("Csv", "broken-unclosed-quote.csv", "\"a\",\"b\n\"1\",\"2\"\n");
    Put("Csv", "broken-blank-line.csv", "\"a\"\n\n\"1\"\n");
}

// ---- JSON of records ----

void Json()
{
    fuzz_json::Everything record;
    record.flag = true;
    // Has quotes, a backslash and a trailing space. The first two need escapes in JSON, and the
    // space is lost if a reader trims.
    record.text = "Hold \"north\" \\ ";
    record.named = fuzz_json::Named::On;
    record.bare = fuzz_json::Bare::Huge;
    // Negative zero equals zero when compared, so a writer or reader that drops the sign is
    // noticed only by looking at the sign bit or the text.
    record.real = -0.0f;
    // Far over the float maximum of about 3.4e38; passing through a float on the way would turn it
    // into infinity.
    record.precise = 1e300;
    record.nameds = { fuzz_json::Named::Off, fuzz_json::Named::Auto };
    // Only the second element gets weights below, so the list holds one record at its defaults
    // beside one that is filled.
    record.inners.resize(2);
    record.inners[1].weights = { 1, 2, 3 };
    record.nested = { { 1, 2 }, {} };
    record.colours = { { 0, 0, 0, 1 } };
    Put("Json", "everything.json", eng::ToJsonText(record, eng::JsonLayout::Indented));
    fuzz_json::Small small;
    small.parts.resize(1);
    Put("Json", "small.json", eng::ToJsonText(small));
    Put("Json", "references.json", R"({"unit":"Scout","anything":"Depot","units":["Medic","Scout"]})");
    // JSON numbers can't express infinity or NaN, so these are given as texts. 255 is the top of
    // an unsigned byte, and 18446744073709551615 the top of an unsigned 64-bit number, which a
    // detour through double would not keep exactly.
    Put("Json", "special-numbers.json",
        R"({"real":"Infinity","precise":"NaN","named":"auto","byte":255,"ulongy":18446744073709551615})");
    Put("Json", "broken-wrong-types.json", R"({"shorty":5000,"v2":[1,2],"inners":[{"id":"x"}],"unit":"Depot"})");
    // Ends after the comma in the list, with the list and two objects still open.
    Put("Json", "broken-truncated.json", R"({"inner":{"name":"a","weights":[1,)");
}

// ---- PNG ----

void Pngs()
{
    std::vector<uint8_t> pixels;
    // Six pixels of four bytes give the 24 bytes that a 3 by 2 RGBA image needs. The casts lose
    // nothing: at the last pixel, i = 5, the channels are 200, 55, 128 and 250. Alpha starts at 0,
    // so the first pixel is fully transparent.
    for (int i = 0; i < 3 * 2; ++i)
        pixels.insert(pixels.end(),
            { static_cast<uint8_t>(i * 40), static_cast<uint8_t>(255 - i * 40), 128, static_cast<uint8_t>(i * 50) });
    const std::vector<uint8_t> small = eng::EncodePng(3, 2, pixels).Value();
    Put("Png", "rgba-3x2.png", small);
    const std::vector<uint8_t> one = { 255, 0, 0, 255 };
    Put("Png", "red-1x1.png", eng::EncodePng(1, 1, one).Value());
    Put("Png", "broken-truncated.png", std::span(small).first(small.size() / 2));
    // A PNG signature is eight bytes long, so this passes a signature test and then ends before
    // the first chunk.
    Put("Png", "broken-signature-only.png", std::span(small).first(8));
}

// ---- Templates and scene files ----

void Templates()
{
    // Shows the spellings of a reference, with paths that start at the token itself: a dot for the
    // token, Flag for a child, Flag/Pole for a child's child, and a number sign followed by a type
    // for a component on the entity. The flag script has to be found in a child that stands later
    // in the text than the reference to it.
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
    // The JSON and the component type are good, so this gets as far as resolving references, where
    // no child is called Nowhere.
    Put("Template", "broken-bad-reference.json",
        R"({"name":"T","components":[{"type":"fuzz_scene.TokenScript","fields":{"flag_script":"Nowhere#fuzz_scene.FlagScript"}}]})");
    // The layer with the wrong kind lies two levels down, so parents have already been read when
    // it turns up.
    Put("Template", "broken-children.json", R"({"name":"T","children":[{"name":"A","children":[{"layer":"x"}]}]})");

    // Here paths begin with the name of a root entity, as in Banner/Cloth, and not at the entity
    // that holds the component. Map refers to Banner, which comes after it in the list, so
    // references can't be resolved while the entities are still being read in order.
    Put("SceneFile", "two-roots.json", R"({ "entities": [
    { "name": "Map", "components": [ { "type": "fuzz_scene.TokenScript", "fields": {
        "strength": 9, "flag": "Banner/Cloth", "flag_script": "Banner/Cloth#fuzz_scene.FlagScript", "others": ["Map", "Banner"] } } ] },
    { "name": "Banner", "children": [ { "name": "Cloth", "components": [ { "type": "fuzz_scene.FlagScript" } ] } ] } ] })");
    Put("SceneFile", "empty.json", R"({ "entities": [] })");
    // Well-formed JSON with the key entity where the files above have entities.
    Put("SceneFile", "broken-no-entities.json", R"({ "entity": [] })");
    Put("SceneFile", "broken-bad-reference.json",
        R"({ "entities": [ { "name": "Map", "components": [ { "type": "fuzz_scene.TokenScript", "fields": { "flag": "Nowhere" } } ] } ] })");
}

// ---- Input scripts ----

void InputScripts()
{
    // Twelve kinds of event. Frame 3 carries two of them, one for each finger, so a frame isn't a
    // unique key. The key is given once by its name Space and once as the number 32, the ASCII
    // code of a space. The composition's cursor 2 and selection of 1 stay within the five letters
    // of its text.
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
    // Each touch begins and ends in the same frame, so the order in the list is all that separates
    // the two events. The second tap comes one frame later and two units to the right.
    Put("InputScript", "double-tap.json", R"({ "events": [
    { "frame": 1, "event": "touch_began", "finger": 3, "x": 10, "y": 10 },
    { "frame": 1, "event": "touch_ended", "finger": 3, "x": 10, "y": 10 },
    { "frame": 2, "event": "touch_began", "finger": 3, "x": 12, "y": 10 },
    { "frame": 2, "event": "touch_ended", "finger": 3, "x": 12, "y": 10 } ] })");
    Put("InputScript", "broken-unknown-event.json", R"({ "events": [ { "frame": 1, "event": "jump" } ] })");
    // Two things are wrong at once: the frame is negative and the key's name is unknown. Which one
    // is reported depends on what the reader looks at first.
    Put("InputScript", "broken-bad-key.json",
        R"({ "events": [ { "frame": -5, "event": "key_down", "key": "Nokey" } ] })");
}

// ---- The headless runner's orders ----

void OrdersFiles()
{
    // The orders aren't sorted by turn: the one for turn 7 stands before the one for turn 3. The
    // second training order leaves out count and turns, so it relies on defaults.
    Put("SimOrders", "every-order.json", R"({ "orders": [
    { "turn": 1, "order": "train", "party": "International", "count": 2, "turns": 5 },
    { "turn": 1, "order": "train", "party": "Expert" },
    { "turn": 7, "order": "deploy", "party": "International", "zone": "Alpha" },
    { "turn": 3, "order": "deploy", "party": "National", "zone": "Bravo" },
    { "turn": 12, "order": "move", "from": "Alpha", "zone": "Bravo" } ] })");
    Put("SimOrders", "empty.json", R"({ "orders": [] })");
    Put("SimOrders", "broken-unknown-order.json", R"({ "orders": [ { "turn": 1, "order": "fly" } ] })");
    // This is 2 to the power of 64, less one. It fits an unsigned 64-bit number, but converted to
    // a signed one it becomes -1.
    Put("SimOrders", "broken-huge-turn.json",
        R"({ "orders": [ { "turn": 18446744073709551615, "order": "train" } ] })");
    Put("SimOrders", "broken-count.json", R"({ "orders": [ { "turn": 2, "order": "train", "count": 101 } ] })");
    Put("SimOrders", "broken-no-list.json", R"({ "order": [] })");
}

// ---- A scenario's script snippets ----

void ScriptSnippets()
{
    // Returns true: 7 / 2 is 3.5 in Lua, floor makes it 3, and the larger of 1 and 2 is 2. It
    // needs tables and the math library, but nothing else.
    Put("LuaSnippet", "condition.lua",
        "local r = {} r[1] = math.floor(7 / 2) return r[1] == 3 and math.max(1, 2) == 2");
    // Has no exit, so running it comes back only if whoever runs it sets a limit.
    Put("LuaSnippet", "endless-loop.lua", "local n = 0 while true do n = n + 1 end");
    // The text doubles on each round. Eight characters after 40 rounds would be 8796093022208
    // bytes, so memory gives out long before the loop ends.
    Put("LuaSnippet", "runaway-allocation.lua", "local s = 'xxxxxxxx' for i = 1, 40 do s = s .. s end return true");
    // The addition waits for the inner call, so this is no tail call and each level keeps its
    // stack frame. Written as a plain return of f(n + 1), it would run on without growing the
    // stack.
    Put("LuaSnippet", "deep-recursion.lua", "local function f(n) return 1 + f(n + 1) end return f(1)");
    // Where io is absent, indexing it raises an error in the first statement, and the two calls
    // after it aren't reached.
    Put("LuaSnippet", "restricted.lua", "io.open('x', 'w') os.execute('true') require('lfs') return false");
    Put("LuaSnippet", "broken-syntax.lua", "return (1 +");
    // The header of a precompiled Lua chunk. The length of 12 is given because the sixth byte is
    // zero: a view made from the bare literal would stop after five bytes.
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
    // Format pictures in the .NET notation: fixed decimals, a separate section for negative
    // numbers, hexadecimal, exponent, and alignment to the left in a width of six. Source and
    // translation don't use the same arguments: the second row adds argument 1 in the German text,
    // and the third goes from argument 2 to argument 3.
    Put("Localizer", "pictures.csv",
        "\"Source Text\",\"German\"\n\"{0:0.000}\",\"{0:+0;-#}\"\n\"{0:X}\",\"{0:E3} "
        "{1:G}\"\n\"{2,-6}|\",\"{3:D4}\"\n");
    // An opened brace that isn't closed, a closing brace without an opening one, a name where
    // other cells have a number, and a colon with no format after it.
    Put("Localizer", "broken-braces.csv",
        "\"Source Text\",\"German\",\"original\",\"fr\"\n\"a {0\",\"b }\",\"{x}\",\"{0:}\"\n");
}

// ---- Configuration overrides ----

void Configurations()
{
    // The key is 32 hex digits, which make 16 bytes. The Net section mixes a number, a list and a
    // boolean, so values of several kinds pass through the same lookup.
    Put("Configuration", "overrides.json",
        "{\n  \"CryptFile\": { \"defaultKey\": \"0F0E0D0C0B0A09080706050403020100\" },\n"
        "  \"Net\": { \"port\": 9000, \"hosts\": [\"a\", \"b\"], \"tls\": true }\n}\n");
    // The JSON itself is good; the values are what can't be used, a key that isn't hex and a null
    // port. This is met when a value is asked for, not when the file is parsed.
    Put("Configuration", "bad-key.json", R"({"CryptFile":{"defaultKey":"not hex at all"},"Net":{"port":null}})");
    Put("Configuration", "broken-truncated.json", R"({"CryptFile":{"defaultKey":)");
    Put("Configuration", "broken-not-an-object.json", "[1,2,3]");
}

// ---- The campaign's file ----

/// The bytes a campaign's record takes in its file, without its chapter's name.
std::vector<uint8_t> CampaignRecord(korvun::game::Campaign& campaign, SerializationVersion version)
{
    SaveContext context(version, false);
    context.Chapter(korvun::game::Campaign::kChapter);
    // Taken after the chapter is opened and before the campaign writes. Any earlier, the result
    // would begin with the chapter's name; any later, it would lack the start of the record.
    const auto start = static_cast<size_t>(context.Stream().Length());
    campaign.Serialize(context, Phase::Saving);
    // A reference into the context's own stream, which ends with this function. The return below
    // therefore copies the part after start into a new vector.
    const std::vector<uint8_t>& body = context.Stream().Bytes();
    return std::vector<uint8_t>(body.begin() + static_cast<std::ptrdiff_t>(start), body.end());
}

// Puts a selector byte before the content, for targets that read several kinds of input. Pick 2
// with the bytes 7 and 8 gives 2, 7, 8. What the selector means differs from target to target, so
// a number used here must match the target's own reading of it.
std::vector<uint8_t> Picked(uint8_t pick, std::span<const uint8_t> rest)
{
    // The braces make one element holding pick; parentheses would make pick the number of
    // elements.
    std::vector<uint8_t> input { pick };
    input.insert(input.end(), rest.begin(), rest.end());
    return input;
}

std::vector<uint8_t> Picked(uint8_t pick, std::string_view rest)
{
    // An empty text is allowed and leaves the selector byte alone, as in the no-answer seed.
    return Picked(pick, std::span(reinterpret_cast<const uint8_t*>(rest.data()), rest.size()));
}

void Campaigns()
{
    using namespace korvun::game;
    // A fixed seed makes the draws from this shared generator repeat from run to run, so the
    // campaign seeds don't change without cause.
    Rand::Default().Seed(5);
    Campaign campaign(std::string(Constants::CampaignFilename), 2);
    // This and the two returns further down come before the first Put, so when a step fails the
    // Campaign folder gets no seeds at all from this run, and main goes on with the next writer.
    if (campaign.GenerateGauntlets().HasError()) return;
    campaign.campaignName = "Quiet Harvest";
    campaign.minimapPreset = "Minimap Five";
    const std::vector<const Perk*> offer = campaign.OfferPlayerPerks(PerkType::PLAYER_MINOR, 3);
    // The offer may be empty, in which case the campaign simply goes on without this perk.
    if (!offer.empty()) campaign.TakePlayerPerk(*offer.front(), false);
    static_cast<void>(campaign.AddRebelPerk());
    ScoreCard::EndValues end;
    end.authority = 55.0f;
    end.gameturn = 140.0f;
    end.difficulty = 2;
    // The card goes to the gauntlet that is current at this point, before SelectGauntlet below
    // picks another.
    campaign.gauntlet()->scoreCard = std::make_shared<const ScoreCard>(true, end, 5, ScoreCard::CustomReason::None);
    campaign.incrementMap();
    campaign.PostGameExhaustionUpdate(&Partner::General(), DynBitSet());
    campaign.staffSelected.Add(3);
    if (campaign.gauntlets.size() > 1) campaign.SelectGauntlet(campaign.gauntlets[1]);
    // Has to be set before Write, and the same name is used right after it to read the file back
    // from the save folder.
    campaign.savefile = "seed.v2.vesko.save";
    if (campaign.Write().HasError()) return;
    const eng::IoValue<std::vector<uint8_t>> file = eng::ReadFileBytes(Constants::SaveLocation() / campaign.savefile);
    if (file.HasError()) return;
    // The first byte: 1 for a whole file, else the record alone at the version its next bits pick.
    Put("Campaign", "whole-file.bin", Picked(1, file.Value()));
    const std::vector<uint8_t> record = CampaignRecord(campaign, SerializationVersion::V47_SIMPLIFICATION);
    Put("Campaign", "record-v47.bin", Picked(0, record));
    Put("Campaign", "record-v30.bin", Picked(2, CampaignRecord(campaign, SerializationVersion::V30)));
    Put("Campaign", "record-v29.bin", Picked(4, CampaignRecord(campaign, SerializationVersion::V29)));
    // The selector 6 is 110 in binary: the low bit is clear, so a record alone follows, and the
    // next bits give 3. In the same way 0, 2 and 4 above give 0, 1 and 2, for V47, V30 and V29.
    Put("Campaign", "record-v15.bin", Picked(6, CampaignRecord(campaign, SerializationVersion::V15)));
    // Made without generating gauntlets or taking a perk, so the record is written from the values
    // a new campaign starts with.
    Campaign empty;
    Put("Campaign", "record-empty.bin", Picked(0, CampaignRecord(empty, SerializationVersion::V47_SIMPLIFICATION)));

    std::vector<uint8_t> flipped = file.Value();
    // Turns over a single bit two thirds of the way in, so the length and the beginning of the
    // file stay as they were. The file must not be empty.
    flipped[flipped.size() * 2 / 3] ^= 0x10;
    Put("Campaign", "broken-flipped-byte.bin", Picked(1, flipped));
    Put("Campaign", "broken-cut-record.bin", Picked(0, std::span(record).first(record.size() / 2)));
    Put("Campaign", "broken-not-a-campaign.bin", Picked(1, std::string_view("{\"not\": \"a campaign\"}")));
}

// ---- The cloud store's file and the account record ----

void CloudFiles()
{
    // The first byte of each seed in this group tells the kinds apart: 0 stands before the store's
    // JSON, 1 before the bytes of the account file, and 2 before the account as plain JSON.
    const vesko_fuzz::Environment& environment = vesko_fuzz::Environment::Get();
    const fs::path store_file = environment.Persistent() / "cloud_store.json";
    platform::LocalCloudKeyValueStore store(store_file);
    platform::CloudValues values;
    // Two of the names begin with id. and ID., so a prefix test that minds case treats them
    // differently.
    values.longs = { { "games_won", 12 }, { "uniqueid", 8842113 }, { "best_campaign_time", 7200 },
        { "id.FloodPlains_games", 4 }, { "ID.Khost_wins", 2 } };
    values.doubles = { { "total_money_spent", 1250.5 }, { "fd.best_stability", 0.875 } };
    values.strings = { { "unlockables", "10110" }, { "perks_played", "0001" }, { "sd.last_map", "Khost" } };
    // The seed is read back from the file the store wrote. If the upload or the read fails, this
    // one is left out and the hand-made ones below are still written.
    if (!store.Upload(values).HasError())
        if (const eng::IoValue<std::string> text = eng::ReadFileText(store_file); !text.HasError())
            Put("CloudStore", "store.json", Picked(0, text.Value()));
    // The first number is over the signed 64-bit maximum, and the second is exactly the minimum.
    // The text is split into three raw strings that the compiler joins with nothing between them,
    // so each break falls where the JSON goes on unbroken.
    Put("CloudStore", "store-edges.json",
        Picked(0,
            std::string_view(R"({"long":{"id.huge":18446744073709551615,"id.low":-9223372036854775808,)"
                             R"("best_campaign_time":-5},"double":{"fd.far":1e300,"total_money_spent":-1e-300},)"
                             R"("string":{"unlockables":"1x1","id.text":"12"}})")));
    Put("CloudStore", "broken-array.json", Picked(0, std::string_view("[1,2]")));
    Put("CloudStore", "broken-kind.json", Picked(0, std::string_view(R"({"long":{"games_won":"twelve"}})")));

    {
        // The block ends the life of the services and of the account pointer before the file is
        // read back below.
        korvun::game::VeskoFoundationServices services;
        const auto account = services.GetUserSettings();
        account->sessionId = "7f3a9c";
        account->email = "aino@example.invalid";
        account->username = "aino";
        services.SaveUserSettings();
    }
    const fs::path account_file = environment.Persistent() / korvun::game::VeskoFoundationServices::accountFileName;
    if (const eng::IoValue<std::vector<uint8_t>> bytes = eng::ReadFileBytes(account_file); !bytes.HasError())
        Put("CloudStore", "account.bin", Picked(1, bytes.Value()));
    Put("CloudStore", "account-text.json",
        Picked(2, std::string_view(R"({"sessionId":"7f3a9c","email":"aino@example.invalid","username":"aino"})")));
    // Leaves out the sessionId and gives an empty username, which are two different cases for a
    // reader: a missing field and one that is present but blank.
    Put("CloudStore", "account-partial.json", Picked(2, std::string_view(R"({"username":"","email":"b@c"})")));
    Put("CloudStore", "broken-account-kind.json", Picked(2, std::string_view(R"({"sessionId":5})")));
    // Selector 1 promises enciphered bytes, but plain text follows, so deciphering is what has to
    // cope with it.
    Put("CloudStore", "broken-account-cipher.bin", Picked(1, std::string_view("not enciphered at all")));
}

// ---- The lobby data of another game ----

std::string LobbyTexts(const korvun::game::SteamLobbyData& record, std::string_view stray = {})
{
    // Joins the texts in the order GetLobbyData gives them and ends each with a zero byte. The
    // keys are dropped, so a text's place is what ties it to its field: the values 1 and true
    // become 1, zero, true, zero. The stray text goes last and gets no zero after it.
    std::string texts;
    for (const auto& [key, text] : record.GetLobbyData())
        texts += text + '\0';
    texts += stray;
    return texts;
}

void LobbyData()
{
    using korvun::game::SteamLobbyData;
    korvun::game::VeskoLobbyData versus;
    versus.hostPlayerID = "76561198000000001";
    versus.gameVersion = 1;
    versus.lobbyID = "109775241000000077";
    versus.isPrivate = true;
    versus.gameMode = SteamLobbyData::NetworkGameMode::versus;
    versus.versusRank = 1450;
    // The range reaches 200 to either side of the rank of 1450, so this lobby would accept a
    // player of its own rank.
    versus.minVersusRank = 1250;
    versus.maxVersusRank = 1650;
    versus.distanceFilter = 1;
    versus.mapSeed = 2147483647;
    Put("LobbyData", "versus.bin", Picked(1, LobbyTexts(versus)));
    korvun::game::SteamLobbyData coop;
    coop.gameVersion = 1;
    // The stray mapSeed comes after the texts of the common record and has no closing zero, so a
    // reader meets one piece more than the record has, and an unfinished one.
    Put("LobbyData", "coop-common.bin", Picked(0, LobbyTexts(coop, "mapSeed")));
    // Texts at the edges of reading a number: -2147483648 is the 32-bit minimum and fits,
    // 2147483648 is one over the maximum, and 99999999999 is too wide altogether. Others have
    // blanks around the digits, two signs, a sign alone, or a hex prefix. The empty one becomes a
    // lone zero byte.
    const std::string_view odd[] = { "", " 7 ", "+-5", "-2147483648", "TRUE", "chess", "2147483648", "-", "0x10",
        "\t42\n", "99999999999", "-0" };
    std::string texts;
    for (const std::string_view text : odd)
        texts += std::string(text) + '\0';
    Put("LobbyData", "odd-texts.bin", Picked(1, texts));
}

// ---- The game service's replies ----

void ServiceReplies()
{
    korvun::game::SeedMessage start;
    start.seedOffset = 31;
    start.seedVersion = 2;
    start.timestamp = 1766880000;
    // The first byte: the question (its remainder by 3: the challenge, the active games, the ban check), and the
    // answer (0x40: 404, 0x80: 500, both: no answer).
    Put("ChallengeReply", "start.json", Picked(0, eng::ToJsonText(start)));
    // The same message is reused for three seeds. The flag is switched back off below, so the seed
    // with the far edges differs from the first one only in its offset and timestamp.
    start.clientUpdateRequired = true;
    Put("ChallengeReply", "start-update.json", Picked(0, eng::ToJsonText(start)));
    start.clientUpdateRequired = false;
    // Gives 2147483627, so adding more than 20 to it no longer fits 32 bits. The timestamp below
    // has no room left at all.
    start.seedOffset = std::numeric_limits<int32_t>::max() - 20;
    start.timestamp = std::numeric_limits<int64_t>::max();
    Put("ChallengeReply", "start-far-edges.json", Picked(0, eng::ToJsonText(start)));
    // 0x81 is 129, which 3 divides evenly, so the question is the challenge; the bit 0x80 makes
    // the answer a 500.
    Put("ChallengeReply", "refused-500.json", Picked(0x81, std::string_view(R"({"error":"challenge closed"})")));
    // 0x42 is 66, again the challenge, now with the bit for a 404. For no-answer below, 0xC0 is
    // 192, also a multiple of 3, with both bits set.
    Put("ChallengeReply", "refused-404-empty", Picked(0x42, std::string_view()));
    Put("ChallengeReply", "no-answer", Picked(0xC0, std::string_view()));
    Put("ChallengeReply", "broken-start.json", Picked(0, std::string_view(R"({"seedOffset":[)")));
    Put("ChallengeReply", "games.txt", Picked(1, std::string_view("12\n")));
    Put("ChallengeReply", "games-spaced.txt", Picked(1, std::string_view(" -3 \n\n")));
    // 0x82 is 130, with a remainder of 1, so this is the active games question with a 500. The
    // body is a good number, so only the status tells it from a normal reply.
    Put("ChallengeReply", "games-500.txt", Picked(0x82, std::string_view("12")));
    Put("ChallengeReply", "broken-games.txt", Picked(1, std::string_view("twelve")));
    // One over the signed 32-bit maximum, so the text consists of digits alone and still doesn't
    // fit.
    Put("ChallengeReply", "broken-games-too-many.txt", Picked(1, std::string_view("2147483648")));
    korvun::game::BanListGETResponse ban;
    ban.ban = "true";
    Put("ChallengeReply", "banned.json", Picked(2, eng::ToJsonText(ban)));
    // Differs from the banned reply in the capital T alone, so the outcome depends on the
    // comparison minding case.
    Put("ChallengeReply", "not-banned.json", Picked(2, std::string_view(R"({"ban":"True"})")));
    // 0x83 is 131, with a remainder of 2: the ban check, answered with a 500 although the body
    // says banned.
    Put("ChallengeReply", "ban-500.json", Picked(0x83, eng::ToJsonText(ban)));
}

// ---- A custom scenario's files ----

void ScenarioGroups()
{
    using namespace com::korvunworks::foundation;
    // The first byte picks the file: meta, overview, zones, civilian, military, insurgent, initiatives, then the
    // initiatives' sheets.
    const char* files[] = { "meta.json", "overview.json", "zones.json", "civilian.json", "military.json",
        "insurgent.json", "initiatives.json" };
    MetaVariables meta;
    OverviewVariables overview;
    ZoneVariables zones;
    CivilianVariables civilian;
    MilitaryVariables military;
    InsurgentVariables insurgent;
    InitiativeVariables initiatives;
    // The order has to match the files list above and the selector bytes, since one index picks
    // from both lists and is also written into the seed. A group added in the middle would pair
    // the later ones with the wrong selector.
    ScenarioVariables* groups[] = { &meta, &overview, &zones, &civilian, &military, &insurgent, &initiatives };
    const AttributeBundleGenerator generator;
    for (uint8_t pick = 0; pick < 7; ++pick) {
        // The initial values are filled in before the fields are collected, so the text below
        // shows a group as it stands for a new scenario.
        groups[pick]->AssignInitialValues(generator);
        eng::Fields fields;
        groups[pick]->Reflect(fields);
        Put("ScenarioFiles", std::string("initial-") + files[pick], Picked(pick, eng::FieldsToJsonText(fields)));
        for (const char* fixture : { "Coastline", "FieldClinics" }) {
            const fs::path file = fs::path(VESKO_SOURCE_DIR) / "tests/fixtures/scenarios" / fixture / files[pick];
            // A fixture without this file is passed over, so a scenario needn't have all seven.
            if (const eng::IoValue<std::string> text = eng::ReadFileText(file); !text.HasError())
                Put("ScenarioFiles", std::string(fixture) + "-" + files[pick], Picked(pick, text.Value()));
        }
    }
    // Selector 2 stands for zones. The ident has the wrong kind inside a list entry, while count
    // is null at the top level.
    Put("ScenarioFiles", "broken-zones-kinds.json",
        Picked(2, std::string_view(R"({"zones":[{"ident":5,"population":"many"}],"count":null})")));
    Put("ScenarioFiles", "broken-meta-array.json", Picked(0, std::string_view("[\"meta\"]")));

    const fs::path folder = vesko_fuzz::Environment::Get().Persistent() / "seed-initiatives";
    fs::create_directories(folder);
    InitiativeVariables sheets;
    TechVariables tech;
    // The quotes have to be escaped by the sheet's writer; left as they are, they would end the
    // cell early.
    tech.name = "Say \"hi\"";
    tech.ident = "tech_a";
    tech.andChoice2 = "tech_b";
    tech.partner = { "!Warlord" };
    tech.dollar_cost_to_do = 2.5f;
    sheets.techs.push_back(tech);
    ZoneActionVariables project;
    project.ident = "well";
    project.parent_tech = "tech_a";
    // Names tech_b, as andChoice2 does above, but tech_a is the one tech in the list. The saved
    // sheets thus contain a reference that leads nowhere.
    project.techs_required = { "tech_a", "tech_b" };
    project.cost_to_build = 12.0f;
    sheets.actions.push_back(project);
    // Save hands back a callable, and the second pair of parentheses runs it. Without that call
    // there would be no sheets to read below. On an error the function ends here, so the unclosed
    // sheet at the end is left out too.
    if (sheets.Save(folder.string())().HasError()) return;
    // The selectors 7 and 8 go on from the seven group files, which use 0 to 6.
    for (const auto& [pick, name] : { std::pair<uint8_t, std::string_view> { 7, InitiativeVariables::TECHS_FILE_NAME },
             std::pair<uint8_t, std::string_view> { 8, InitiativeVariables::ACTIONS_FILE_NAME } })
        if (const eng::IoValue<std::string> text = eng::ReadFileText(folder / name); !text.HasError())
            Put("ScenarioFiles", std::string(name), Picked(pick, text.Value()));
    Put("ScenarioFiles", "broken-techs-unclosed.csv", Picked(7, std::string_view("\"ident\"\n\"tech_a")));
}

void ScriptFiles()
{
    using namespace com::korvunworks::foundation;
    // The first byte: even for the script file, odd for the list naming it.
    const fs::path clinics = fs::path(VESKO_SOURCE_DIR) / "tests/fixtures/scenarios/FieldClinics/scripts.json";
    // An unreadable fixture costs this one seed; the ones below are built in code.
    if (const eng::IoValue<std::string> text = eng::ReadFileText(clinics); !text.HasError())
        Put("ScenarioScript", "clinics-scripts.json", Picked(0, text.Value()));
    LuaScenarioRoot root;
    root.version = 1;
    LuaDecisionInfo decision;
    decision.name = "well";
    decision.local = "return zone.ident == 'Bravo'";
    decision.options.push_back({ "OptionTitle('Dig') return true", "", "ResultGood('Dug', 'Water.') return true" });
    root.decisions.push_back(decision);
    Put("ScenarioScript", "decision.json", Picked(0, eng::ToJsonText(root)));
    Put("ScenarioScript", "broken-events-kind.json", Picked(0, std::string_view(R"({"events":5})")));

    // The checksum covers the exact characters of the shared script text. If that text or the key
    // changes, the lists below carry an outdated hash until the seeds are written again.
    const std::string hash = ScenarioChecksum(fuzz_scenario_script::kSignedScript, ScenarioChecksumKey());
    ScenarioScripts list;
    list.events = { "signed.json", hash };
    list.decisions = { "link.json", hash };
    Put("ScenarioScript", "list-signed-and-link.json", Picked(1, eng::ToJsonText(list)));
    // Here the path climbs out of the scenario's folder although the hash is a real one, and below
    // it a plain path comes with a hash of 0. Each entry is thus wrong in one respect only.
    list.events = { "../outside.json", hash };
    list.decisions = { "scripts.json", "0" };
    Put("ScenarioScript", "list-outside-and-unsigned.json", Picked(1, eng::ToJsonText(list)));
    Put("ScenarioScript", "broken-list.json", Picked(1, std::string_view("[]")));
}

// ---- A level set up as a world ----

/// The fixture level with a few hexes a zone and none outside the zones, and, when `zones` is given, only the
/// first that many zones (their links to the others dropped): small levels that still set a world up.
std::string SmallLevel(const nlohmann::ordered_json& fixture, size_t hexes, std::optional<size_t> zones)
{
    // A copy, so the caller can cut the same fixture several times with different limits.
    nlohmann::ordered_json level = fixture;
    for (nlohmann::ordered_json& entity : level["entities"]) {
        // Entities with another name go into the result unchanged.
        if (entity.value("name", "") != "Map") continue;
        std::vector<std::string> kept;
        if (zones && entity.contains("children")) {
            nlohmann::ordered_json& children = entity["children"];
            // The number is held to what is there, so asking for more zones than the level has
            // keeps them all. This runs before the loop below, which must see only the zones that
            // stay.
            children.erase(
                children.begin() + static_cast<std::ptrdiff_t>(std::min(*zones, children.size())), children.end());
            for (const nlohmann::ordered_json& child : children)
                kept.push_back("Map/" + child.value("name", "") + "#korvun.game.ZoneController");
        }
        // Tells whether a reference leads to a zone that stays. With a limit of 2 and children A,
        // B and C, the references to Map/A and Map/B pass and the one to Map/C does not. Without a
        // limit everything passes, and the list of kept names stays empty.
        const auto keeps = [&](const std::string& reference) {
            return !zones || std::find(kept.begin(), kept.end(), reference) != kept.end();
        };
        for (nlohmann::ordered_json& component : entity["components"]) {
            nlohmann::ordered_json& fields = component["fields"];
            if (component.value("type", "") == "korvun.game.WorldMeta" && zones) {
                nlohmann::ordered_json listed = nlohmann::ordered_json::array();
                for (const nlohmann::ordered_json& zone : fields["zones"])
                    if (keeps(zone.get<std::string>())) listed.push_back(zone);
                // The shortened list is built apart and assigned after the loop, since removing
                // entries from the list being walked would upset the iteration.
                fields["zones"] = listed;
            }
            if (component.value("type", "") != "korvun.game.Lattice") continue;
            // Emptied whether or not the number of zones is limited; these are the hexes outside
            // the zones.
            fields["orphans"] = nlohmann::ordered_json::array();
            nlohmann::ordered_json bundles = nlohmann::ordered_json::array();
            // Each bundle is taken by value, so cutting its hexes leaves the list being walked
            // alone; the new list replaces the old one afterwards.
            for (nlohmann::ordered_json bundle : fields["perzone"]) {
                if (!keeps("Map/" + bundle.value("ident", "") + "#korvun.game.ZoneController")) continue;
                nlohmann::ordered_json& list = bundle["hexes"];
                // Keeps the first entries: with a limit of 2, a list of five loses those at index
                // 2, 3 and 4. A shorter list stays whole, and the test keeps the erase from
                // starting past the end.
                if (list.size() > hexes) list.erase(list.begin() + static_cast<std::ptrdiff_t>(hexes), list.end());
                bundles.push_back(bundle);
            }
            fields["perzone"] = bundles;
        }
        if (!zones || !entity.contains("children")) continue;
        for (nlohmann::ordered_json& child : entity["children"])
            for (nlohmann::ordered_json& component : child["components"]) {
                nlohmann::ordered_json& fields = component["fields"];
                if (!fields.contains("neighbours")) continue;
                nlohmann::ordered_json linked = nlohmann::ordered_json::array();
                for (const nlohmann::ordered_json& link : fields["neighbours"])
                    if (keeps(link.value("zone", ""))) linked.push_back(link);
                // Links between the zones that stay are kept. One to a removed zone would point at
                // an entity the level no longer has.
                fields["neighbours"] = linked;
            }
    }
    return level.dump();
}

void Levels()
{
    const fs::path file = fs::path(VESKO_SOURCE_DIR) / "tests/fixtures/world/levels/Fixture2d.json";
    const eng::IoValue<std::string> text = eng::ReadFileText(file);
    // The broken seeds below could do without the fixture except for the last, but they are left
    // out with the rest when it can't be read.
    if (text.HasError()) return;
    // The last argument turns exceptions off, so bad JSON gives a discarded value, which the next
    // line tests for.
    const nlohmann::ordered_json fixture = nlohmann::ordered_json::parse(text.Value(), nullptr, false);
    if (fixture.is_discarded()) return;
    Put("LevelWorld", "six-zones.json", SmallLevel(fixture, 2, std::nullopt));
    Put("LevelWorld", "two-zones.json", SmallLevel(fixture, 3, 2));
    Put("LevelWorld", "one-zone.json", SmallLevel(fixture, 1, 1));
    // The JSON is sound, but it has neither a simulator nor a world controller, and the zone it
    // names isn't among its entities.
    Put("LevelWorld", "broken-no-world.json",
        R"({"entities":[{"name":"Map","components":[{"type":"korvun.game.WorldMeta","fields":{"zones":["Map/A#korvun.game.ZoneController"],"mapdata":"generated/Fixture - zones"}}]}]})");
    // Here the simulator and the controller are present and linked, so the zone that doesn't exist
    // is what is left to go wrong. The two raw strings are joined as they stand, with the comma at
    // the end of the first.
    Put("LevelWorld", "broken-missing-zone.json",
        R"({"entities":[{"name":"W","components":[{"type":"korvun.game.Simulator","fields":{}},{"type":"korvun.game.WorldController","fields":{"simulator":"W#korvun.game.Simulator"}}]},)"
        R"({"name":"Map","components":[{"type":"korvun.game.WorldMeta","fields":{"zones":["Map/Nowhere#korvun.game.ZoneController"],"mapdata":"generated/Fixture - zones"}}]}]})");
    // Cut from the fixture's own text and not from a shortened level. A fixture under 300
    // characters would come out whole, since substr stops at the end.
    Put("LevelWorld", "broken-truncated.json", std::string_view(text.Value()).substr(0, 300));
}

// ---- A match's messages ----

/// A message by its name: 0xF0 and the count of values, the name's length and letters, then the values.
class Messages {
public:
    // Adds one message and returns the object, so calls can be chained on a temporary.
    // ReceiveExpert with Int(2) becomes 0xF1 for one value, 13 for the length, the 13 letters,
    // then 0 for the kind and the four bytes of the number.
    Messages& Send(std::string_view name, std::initializer_list<std::vector<uint8_t>> values)
    {
        // The count has four bits, so at most 15 values fit. With 16 the extra bit falls on one
        // that is already set, and the byte would read as 0xF0, a message without values.
        m_bytes.push_back(static_cast<uint8_t>(0xF0 | values.size()));
        m_bytes.push_back(static_cast<uint8_t>(name.size()));
        m_bytes.insert(m_bytes.end(), name.begin(), name.end());
        for (const std::vector<uint8_t>& value : values)
            m_bytes.insert(m_bytes.end(), value.begin(), value.end());
        return *this;
    }
    static std::vector<uint8_t> Int(int32_t value) { return Raw(0, value); }
    static std::vector<uint8_t> Float(float value) { return Raw(1, value); }
    static std::vector<uint8_t> Bool(bool value) { return { 2, static_cast<uint8_t>(value) }; }
    static std::vector<uint8_t> Text(std::string_view text)
    {
        // The length is a single byte, so the text may have at most 255 bytes; a longer one would
        // be announced with a wrapped length and still be written in full.
        std::vector<uint8_t> bytes { 3, static_cast<uint8_t>(text.size()) };
        bytes.insert(bytes.end(), text.begin(), text.end());
        return bytes;
    }
    // Makes a new vector, so the bytes outlive the temporary the messages were chained on. The
    // selector is 1 for a versus match and 0 otherwise.
    std::vector<uint8_t> Input(bool versus) const { return Picked(versus ? 1 : 0, m_bytes); }

private:
    template <class T> static std::vector<uint8_t> Raw(uint8_t kind, T value)
    {
        // Fills the whole vector with the kind; the copy below then overwrites everything but the
        // first byte. The value goes in with the byte order of the machine that writes the seeds.
        std::vector<uint8_t> bytes(1 + sizeof(T), kind);
        std::memcpy(bytes.data() + 1, &value, sizeof(T));
        return bytes;
    }
    std::vector<uint8_t> m_bytes;
};

void MatchMessages()
{
    using M = Messages;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const int32_t most = std::numeric_limits<int32_t>::max();
    Put("MatchMessage", "gifts.bin",
        M {}.Send("ReceiveMoney", { M::Float(10), M::Bool(false) })
            .Send("ReceiveIntSoldier", { M::Int(0), M::Int(2), M::Float(1), M::Float(0), M::Float(0), M::Bool(false) })
            .Send("ReceiveNatSoldier", { M::Int(0), M::Int(3), M::Float(0), M::Bool(false) })
            .Send("ReceiveAirstrike", { M::Int(1), M::Bool(false) })
            .Send("ReceiveExpert", { M::Int(2) })
            .Input(false));
    Put("MatchMessage", "versus-cards.bin",
        M {}.Send("ReceiveRebelInZone", { M::Int(2), M::Int(3) })
            .Send("ReceiveCaveInZone", { M::Int(4) })
            .Send("ReceiveDestroyFortInZone", { M::Int(1) })
            .Send("ReceiveRBuildingInZone", { M::Int(2), M::Int(1) })
            .Send("VersusReceiveDefense", { M::Float(0.5f) })
            .Send("ReceiveRebelMoveAbility", { M::Int(0), M::Int(5), M::Bool(true), M::Int(3) })
            .Input(true));
    // Zone numbers with no zone behind them, on both sides of the range: 999 is too high, -1 and
    // -7 are negative. Used as an index without a test, each would reach outside a list.
    Put("MatchMessage", "zones-that-are-none.bin",
        M {}.Send("ReceiveActiveAbility", { M::Int(1), M::Int(999) })
            .Send("ReceivePingOnOpponentLocalZone", { M::Int(-1) })
            .Send("ReceiveZoneNotification",
                { M::Int(999), M::Text("Cave!"), M::Text("icon"), M::Float(1), M::Float(0), M::Float(0), M::Float(1) })
            .Send("ReceiveRebelMoveAbility", { M::Int(-7), M::Int(99), M::Bool(false), M::Int(-1) })
            .Send("OpponentRequestedDrone", { M::Int(6) })
            .Input(true));
    // Counts that would keep a loop busy or exhaust memory if taken at their word. Negating the
    // maximum is fine, as -2147483647 still fits; negating the minimum would overflow.
    Put("MatchMessage", "huge-counts.bin",
        M {}.Send("ReceiveNatSoldier", { M::Int(0), M::Int(most), M::Float(0), M::Bool(false) })
            .Send("ReceiveRebelInZone", { M::Int(2), M::Int(most) })
            .Send("ReceiveExpert", { M::Int(100000000) })
            .Send("UpdateCharges", { M::Int(1), M::Int(-most) })
            .Input(true));
    // Comparisons with NaN using less or greater are false, so a test such as amount < 0 lets it
    // through, and a sum it enters becomes NaN as well. The infinities do compare, but they
    // swallow any finite amount added to them.
    Put("MatchMessage", "amounts-that-are-no-numbers.bin",
        M {}.Send("ReceiveMoney", { M::Float(nan), M::Bool(false) })
            .Send("CoopChangeAuthRemote", { M::Float(inf) })
            .Send("ReceiveCoopTrain", { M::Float(nan) })
            .Send("CoopChangeAuthFromPerkTech", { M::Float(-inf) })
            .Input(false));
    // The names travel as text and have to match letter by letter, so spellings such as
    // RecieveTechClaimResponse are part of the message and can't be changed on this side alone.
    Put("MatchMessage", "claims-and-results.bin",
        M {}.Send("RequestExclusiveTech", { M::Text("tech_wells") })
            .Send("RecieveTechClaimResponse", { M::Text("tech_wells"), M::Bool(true) })
            .Send("RecieveTechPurchaseNotification", { M::Text("tech_roads"), M::Bool(true) })
            .Send("ReceiveEndVSStats",
                { M::Float(40), M::Float(0.5f), M::Float(0.25f), M::Int(2), M::Float(60), M::Float(900) })
            .Send("OpponentLost", { M::Float(0.5f) })
            .Input(false));
}

} // namespace

int main(int argc, char** argv)
{
    // Exit code 2 means wrong arguments, and 1 a seed that couldn't be written. A writer that
    // returns early for lack of its input doesn't change the 0 at the end.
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
    // The game's own records: its packaged perks, maps and presets.
    eng::SetPackagedDataFolder(fs::path(VESKO_SOURCE_DIR) / "data");
    // Comes after the data folder is set and before Campaigns, the first writer that needs the
    // packaged records; anything held from before the switch would not belong to that folder.
    eng::Resources::Reset();
    Campaigns();
    CloudFiles();
    LobbyData();
    ServiceReplies();
    ScenarioGroups();
    ScriptFiles();
    Levels();
    MatchMessages();
    return 0;
}
