/*
 * Checks the three header packets of an Ogg Vorbis file and gives the reason when one of them is
 * unacceptable, without decoding any audio. The packets are first gathered from the pages, then
 * checked in stream order, since the setup check needs the channel count from the identification
 * header. The setup header is a run of bit fields with no section lengths, so each check must
 * consume exactly the bits of its part or the next one starts at the wrong place. Any failure
 * throws Refused, which Refusal turns into its text.
 */
#include "eng/audio/VorbisHeaders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace eng {

namespace {

/// A header that cannot be decoded: the reason ends the check.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

uint32_t Little32(std::span<const uint8_t> bytes, std::size_t at)
{
    // Bytes are widened to unsigned before shifting, as a top byte of 128 or more would not fit a
    // signed int. The bytes 1, 2, 0, 0 give 1 + 2 x 256 = 513.
    if (at + 4 > bytes.size()) throw Refused("a header packet is cut short");
    return uint32_t { bytes[at] } | (uint32_t { bytes[at + 1] } << 8) | (uint32_t { bytes[at + 2] } << 16)
        | (uint32_t { bytes[at + 3] } << 24);
}

/// The first three packets of the file's pages, each whole: a packet ends at a segment shorter than 255 bytes.
std::array<std::vector<uint8_t>, 3> HeaderPackets(std::span<const uint8_t> file)
{
    std::array<std::vector<uint8_t>, 3> packets;
    std::size_t done = 0;
    std::size_t at = 0;
    while (done < packets.size()) {
        constexpr std::size_t kPageHeader = 27;
        if (at + kPageHeader > file.size()) throw Refused("its header packets are cut short");
        if (std::memcmp(file.data() + at, "OggS", 4) != 0) throw Refused("its header pages do not follow each other");
        // Byte 26 of a page header counts the segments; that many length bytes follow, and then
        // the payload they describe.
        const std::size_t segments = file[at + 26];
        std::size_t payload = at + kPageHeader + segments;
        if (payload > file.size()) throw Refused("its header packets are cut short");
        for (std::size_t s = 0; s < segments && done < packets.size(); ++s) {
            const std::size_t lace = file[at + kPageHeader + s];
            if (payload + lace > file.size()) throw Refused("its header packets are cut short");
            packets[done].insert(packets[done].end(), file.begin() + static_cast<std::ptrdiff_t>(payload),
                file.begin() + static_cast<std::ptrdiff_t>(payload + lace));
            payload += lace;
            // A packet of 300 bytes has the lengths 255 and 45, and one of 255 bytes has 255 and
            // 0. A page that ends on 255 leaves done as it is, so the next page's segments append
            // to the same packet.
            if (lace < 255) ++done;
        }
        at = payload;
    }
    return packets;
}

void ExpectPacket(const std::vector<uint8_t>& packet, uint8_t type, const char* what)
{
    // A header packet opens with its type byte and the six letters, so the size must be tested
    // before either is read. Callers rely on at least 7 bytes afterwards.
    if (packet.size() < 7 || packet[0] != type || std::memcmp(packet.data() + 1, "vorbis", 6) != 0)
        throw Refused(std::string("its ") + what + " header is not where the stream's headers begin");
}

void CheckIdentification(const std::vector<uint8_t>& packet)
{
    ExpectPacket(packet, 1, "identification");
    if (packet.size() < 30) throw Refused("its identification header is cut short");
    if (Little32(packet, 7) != 0) throw Refused("it is of a Vorbis version other than 0");
    // One byte holds both block sizes as powers of two: 0xB8 gives 8 and 11, blocks of 256 and
    // 2048. With small at most large, testing the low end of one and the high end of the other
    // bounds both.
    const int small = packet[28] & 0x0F;
    const int large = packet[28] >> 4;
    if (small < 6 || large > 13 || small > large) throw Refused("its block sizes are none a stream may have");
    if ((packet[29] & 1) == 0) throw Refused("its identification header has no framing bit");
}

void CheckComments(const std::vector<uint8_t>& packet)
{
    ExpectPacket(packet, 3, "comment");
    const std::span<const uint8_t> bytes(packet);
    std::size_t at = 7;
    const auto text = [&] {
        const uint32_t length = Little32(bytes, at);
        at += 4;
        // Little32 has shown that the four length bytes exist, so the subtraction cannot wrap.
        // Comparing with what remains also avoids adding a huge length to the offset.
        if (length > bytes.size() - at) throw Refused("a text of its comment header runs past the header");
        at += length;
    };
    text();
    const uint32_t comments = Little32(bytes, at);
    at += 4;
    // A huge count cannot run long: each text takes at least its four length bytes, so the loop
    // throws once the packet is used up.
    for (uint32_t i = 0; i < comments; ++i)
        text();
}

/// Vorbis' bit packing: each value from the lowest unread bit of the current byte upward.
class Bits {
public:
    explicit Bits(std::span<const uint8_t> bytes)
        : m_bytes(bytes)
    {
    }
    uint32_t Read(int count)
    {
        // For the byte 0xB5, Read(3) gives 5 and a following Read(5) gives 22. Reading 0 bits
        // gives 0 and moves nothing, which the callers with computed widths rely on. A count may
        // be at most 32.
        uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            if (m_bit >= m_bytes.size() * 8) throw Refused("its setup header is cut short");
            value |= static_cast<uint32_t>((m_bytes[m_bit / 8] >> (m_bit % 8)) & 1) << i;
            ++m_bit;
        }
        return value;
    }
    bool Flag() { return Read(1) != 0; }
    /// Skips count bits, refusing a header that ends within them.
    void Skip(uint64_t count)
    {
        // Compared with the bits left, as m_bit + count could wrap; m_bit never passes the end, so
        // the difference is not negative.
        if (count > m_bytes.size() * 8 - m_bit) throw Refused("its setup header is cut short");
        m_bit += static_cast<std::size_t>(count);
    }

private:
    std::span<const uint8_t> m_bytes;
    std::size_t m_bit = 0;
};

/// The bits a number of at most `value` takes.
int BitsFor(uint32_t value)
{
    // Zero takes 0 bits, 7 takes 3 and 8 takes 4.
    int bits = 0;
    for (; value != 0; value >>= 1)
        ++bits;
    return bits;
}

/// The largest r whose `dimensions`th power is at most `entries`.
uint64_t Lookup1Values(uint32_t entries, uint32_t dimensions)
{
    const auto power = [dimensions](uint64_t r) {
        double product = 1.0;
        // Stopping at 1e18 is enough, since an entry count of 24 bits is long exceeded by then; it
        // also keeps the product finite for thousands of dimensions.
        for (uint32_t i = 0; i < dimensions && product <= 1e18; ++i)
            product *= static_cast<double>(r);
        return product;
    };
    // The floating-point root may land just beside a whole number, so it is only a first guess
    // that the two loops correct. For 81 entries of 4 dimensions, a root of 2.999 would start at 2
    // and be raised to 3, as 3^4 = 81.
    auto r = static_cast<uint64_t>(std::floor(std::pow(static_cast<double>(entries), 1.0 / dimensions)));
    while (r > 0 && power(r) > entries)
        --r;
    while (power(r + 1) <= entries)
        ++r;
    return r;
}

void CheckCodebook(Bits& bits)
{
    if (bits.Read(24) != 0x564342) throw Refused("a codebook of its setup header has no codebook mark");
    const uint32_t dimensions = bits.Read(16);
    const uint32_t entries = bits.Read(24);
    // The product can take 40 bits, hence the 64-bit type. Counting zero dimensions as one keeps
    // the entry count itself under the limit, before the loops below run over it.
    const int64_t values = static_cast<int64_t>(entries) * std::max<uint32_t>(dimensions, 1);
    if (values > VorbisHeaders::kMaxCodebookValues)
        throw Refused("a codebook of " + std::to_string(entries) + " entries of " + std::to_string(dimensions)
            + " values, more than the " + std::to_string(VorbisHeaders::kMaxCodebookValues) + " a stream may hold");
    if (bits.Flag()) { // ordered lengths
        uint32_t entry = 0;
        uint32_t length = bits.Read(5) + 1;
        while (entry < entries) {
            if (length > 32) throw Refused("a codebook of its setup header has codewords longer than 32 bits");
            // Reads how many entries have the current length, in just enough bits for those left.
            // With 8 entries the first count takes 4 bits; if it is 3, the next takes 3 bits and
            // could say 7, making 10, which the next line refuses. A count of 0 is valid, and the
            // length limit ends a run of them.
            entry += bits.Read(BitsFor(entries - entry));
            if (entry > entries) throw Refused("a codebook of its setup header lists more entries than it has");
            ++length;
        }
    } else {
        const bool sparse = bits.Flag();
        // In a sparse book a flag before each entry tells whether a length follows; otherwise
        // every entry has one.
        for (uint32_t i = 0; i < entries; ++i)
            if (!sparse || bits.Flag()) bits.Read(5);
    }
    const uint32_t lookup = bits.Read(4);
    if (lookup == 0) return;
    if (lookup > 2) throw Refused("a codebook of its setup header has a lookup of kind " + std::to_string(lookup));
    if (dimensions == 0) throw Refused("a codebook of its setup header looks up values of no dimension");
    bits.Skip(64); // the minimum and the delta
    const uint32_t valueBits = bits.Read(4) + 1;
    bits.Read(1); // sequence
    // Kind 1 stores one list of values shared by the dimensions, kind 2 a value for each entry and
    // dimension: 81 entries of 4 dimensions store 3 or 324. The zero-dimension test above must
    // come first, as Lookup1Values divides by the dimensions.
    const uint64_t lookupValues = lookup == 1 ? Lookup1Values(entries, dimensions) : uint64_t { entries } * dimensions;
    if (lookupValues == 0) throw Refused("a codebook of its setup header looks up no values");
    bits.Skip(lookupValues * valueBits);
}

/// A book number read from the header, which must name one of the codebooks.
void Book(Bits& bits, uint32_t books, int width = 8, uint32_t less = 0)
{
    const uint32_t book = bits.Read(width) - less;
    if (book >= books)
        throw Refused("its setup header names the codebook " + std::to_string(book) + " of " + std::to_string(books));
}

void CheckFloor(Bits& bits, uint32_t books)
{
    const uint32_t type = bits.Read(16);
    if (type == 0) throw Refused("it uses a floor of type 0, which the decoder does not play");
    if (type != 1) throw Refused("its setup header has a floor of type " + std::to_string(type));
    const uint32_t partitions = bits.Read(5);
    // A 5-bit count is at most 31 and a 4-bit class at most 15, so this array and the 16
    // dimensions below cannot be overrun.
    std::array<uint32_t, 31> classOf {};
    uint32_t classes = 0;
    for (uint32_t i = 0; i < partitions; ++i) {
        classOf[i] = bits.Read(4);
        // The class count is not stored but follows from the highest class used: classes 0, 2, 1,
        // 2 make 3.
        classes = std::max(classes, classOf[i] + 1);
    }
    std::array<uint32_t, 16> dimensions {};
    for (uint32_t c = 0; c < classes; ++c) {
        dimensions[c] = bits.Read(3) + 1;
        const uint32_t subclasses = bits.Read(2);
        if (subclasses != 0) Book(bits, books);
        for (uint32_t j = 0; j < (1u << subclasses); ++j) {
            // Stored plus one, with 0 for no book: 5 means codebook 4. Hence the test on book - 1,
            // unlike the plain numbers that Book reads.
            const uint32_t book = bits.Read(8);
            if (book != 0 && book - 1 >= books)
                throw Refused(
                    "its setup header names the codebook " + std::to_string(book - 1) + " of " + std::to_string(books));
        }
    }
    bits.Read(2); // multiplier
    const int rangeBits = static_cast<int>(bits.Read(4));
    // The two end points are implied, not stored. Points read below are smaller than the upper
    // end, so they can only collide with 0 or with each other.
    std::vector<uint32_t> xs { 0, 1u << rangeBits };
    for (uint32_t i = 0; i < partitions; ++i)
        for (uint32_t j = 0; j < dimensions[classOf[i]]; ++j)
            xs.push_back(bits.Read(rangeBits));
    // Sorting brings equal positions side by side, which is all adjacent_find can see.
    std::sort(xs.begin(), xs.end());
    if (std::adjacent_find(xs.begin(), xs.end()) != xs.end())
        throw Refused("a floor of its setup header places two points at one position");
}

void CheckResidue(Bits& bits, uint32_t books)
{
    const uint32_t type = bits.Read(16);
    if (type > 2) throw Refused("its setup header has a residue of type " + std::to_string(type));
    const uint32_t begin = bits.Read(24);
    const uint32_t end = bits.Read(24);
    if (begin > end) throw Refused("a residue of its setup header ends before it begins");
    bits.Read(24); // partition size
    const uint32_t classifications = bits.Read(6) + 1;
    Book(bits, books);
    std::vector<uint32_t> cascades(classifications);
    for (uint32_t& cascade : cascades) {
        // Read in its own statement because the operands of + have no fixed order, and these bits
        // come before the flag.
        const uint32_t low = bits.Read(3);
        cascade = (bits.Flag() ? bits.Read(5) : 0) * 8 + low;
    }
    // A second loop, as the stream lists all cascades before the first book. Each set bit stands
    // for one book: low 5 with high 2 gives 21, binary 10101, so three books follow.
    for (const uint32_t cascade : cascades)
        for (int j = 0; j < 8; ++j)
            if ((cascade >> j) & 1) Book(bits, books);
}

void CheckMapping(Bits& bits, uint32_t channels, uint32_t floors, uint32_t residues)
{
    if (bits.Read(16) != 0) throw Refused("its setup header has a mapping of a type other than 0");
    const uint32_t submaps = bits.Flag() ? bits.Read(4) + 1 : 1;
    if (bits.Flag()) {
        const uint32_t steps = bits.Read(8) + 1;
        // Just wide enough for the highest channel number: 1 bit for stereo. Mono reads 0 bits, so
        // both numbers are 0 and the equality test refuses the coupling.
        const int width = BitsFor(channels - 1);
        for (uint32_t i = 0; i < steps; ++i) {
            const uint32_t magnitude = bits.Read(width);
            const uint32_t angle = bits.Read(width);
            if (magnitude >= channels || angle >= channels || magnitude == angle)
                throw Refused("a mapping of its setup header couples channels the stream does not have");
        }
    }
    if (bits.Read(2) != 0) throw Refused("a mapping of its setup header sets its reserved bits");
    // Channels carry a submap number only when there is a choice; reading it for a single submap
    // would shift all later fields.
    if (submaps > 1)
        for (uint32_t c = 0; c < channels; ++c)
            if (bits.Read(4) >= submaps) throw Refused("a mapping of its setup header names a submap it lacks");
    for (uint32_t s = 0; s < submaps; ++s) {
        // Read only to reach the floor number behind it.
        bits.Read(8);
        if (bits.Read(8) >= floors) throw Refused("a mapping of its setup header names a floor it lacks");
        if (bits.Read(8) >= residues) throw Refused("a mapping of its setup header names a residue it lacks");
    }
}

void CheckSetup(const std::vector<uint8_t>& packet, uint32_t channels)
{
    ExpectPacket(packet, 5, "setup");
    Bits bits(std::span<const uint8_t>(packet).subspan(7));
    // Counts in this header are stored less one, so there is at least one of each part. The parts
    // come in a fixed order, and the counts of earlier ones bound the numbers that later ones may
    // name.
    const uint32_t books = bits.Read(8) + 1;
    for (uint32_t i = 0; i < books; ++i)
        CheckCodebook(bits);
    const uint32_t times = bits.Read(6) + 1;
    for (uint32_t i = 0; i < times; ++i)
        if (bits.Read(16) != 0) throw Refused("its setup header has a time transform other than 0");
    const uint32_t floors = bits.Read(6) + 1;
    for (uint32_t i = 0; i < floors; ++i)
        CheckFloor(bits, books);
    const uint32_t residues = bits.Read(6) + 1;
    for (uint32_t i = 0; i < residues; ++i)
        CheckResidue(bits, books);
    const uint32_t mappings = bits.Read(6) + 1;
    for (uint32_t i = 0; i < mappings; ++i)
        CheckMapping(bits, channels, floors, residues);
    const uint32_t modes = bits.Read(6) + 1;
    for (uint32_t i = 0; i < modes; ++i) {
        bits.Read(1);
        // If the first value is not 0 the second is not read, which does no harm as the check ends
        // there.
        if (bits.Read(16) != 0 || bits.Read(16) != 0) throw Refused("a mode of its setup header has no MDCT window");
        if (bits.Read(8) >= mappings) throw Refused("a mode of its setup header names a mapping it lacks");
    }
    // The last bit read, so it also catches some headers whose fields were misaligned.
    if (!bits.Flag()) throw Refused("its setup header has no framing bit");
}

} // namespace

std::optional<std::string> VorbisHeaders::Refusal(std::span<const uint8_t> file)
{
    try {
        const std::array<std::vector<uint8_t>, 3> packets = HeaderPackets(file);
        CheckIdentification(packets[0]);
        CheckComments(packets[1]);
        // Byte 11 holds the channel count; CheckIdentification has already ensured that the packet
        // reaches that far.
        CheckSetup(packets[2], packets[0][11]);
    } catch (const Refused& refused) {
        // The text is copied into the result before the exception is destroyed. Other exceptions,
        // such as running out of memory, pass through to the caller.
        return refused.what();
    }
    return std::nullopt;
}

} // namespace eng
