// The cloud copy's binary object record: any stream read into its graph, and a root whose members are
// dictionaries read as the cloud data is; what reads is written again and must read back equal.

#include "fuzz/FuzzSupport.h"

#include "foundation/data/BinaryStream.h"
#include "foundation/data/NrbfRecord.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace korvun::engine;
    vesko_fuzz::Environment::Get();
    MemoryStream stream(std::vector<uint8_t>(data, data + size));
    nrbf::Graph graph;
    try {
        graph = nrbf::ReadGraph(stream);
    } catch (const DataFormatError&) {
        return 0; // refused, with its reason
    }
    const auto root = graph.objects.find(graph.root);
    if (root == graph.objects.end()) return 0;
    nrbf::LongDictionary longs;
    nrbf::DoubleDictionary doubles;
    nrbf::StringDictionary texts;
    try {
        longs = nrbf::ReadLongDictionary(graph, root->second, "cloudLong");
        doubles = nrbf::ReadDoubleDictionary(graph, root->second, "cloudDouble");
        texts = nrbf::ReadStringDictionary(graph, root->second, "cloudString");
    } catch (const DataFormatError&) {
        return 0;
    }
    MemoryStream written;
    nrbf::WriteDictionaryRecord(written, "Vesko", root->second.className,
        { { "cloudLong", longs }, { "cloudDouble", doubles }, { "cloudString", texts } });
    written.SetPosition(0);
    const nrbf::Graph again = nrbf::ReadGraph(written);
    const nrbf::Object& record = again.objects.at(again.root);
    // Real numbers compare by their bits: a NaN read from the input is written and read back as the same NaN.
    const nrbf::DoubleDictionary doubles_again = nrbf::ReadDoubleDictionary(again, record, "cloudDouble");
    bool same_doubles = doubles_again.size() == doubles.size();
    for (const auto& [key, value] : doubles)
        same_doubles = same_doubles && doubles_again.contains(key)
            && std::bit_cast<uint64_t>(doubles_again.at(key)) == std::bit_cast<uint64_t>(value);
    if (nrbf::ReadLongDictionary(again, record, "cloudLong") != longs || !same_doubles
        || nrbf::ReadStringDictionary(again, record, "cloudString") != texts)
        vesko_fuzz::Broken("a cloud record read back differently once written");
    return 0;
}
