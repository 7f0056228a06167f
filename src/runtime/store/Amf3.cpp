/*
 * Turns a Value tree into AMF3 bytes and back. Encoder walks the tree and appends to one byte
 * vector; Decoder moves a cursor forward through the input, and its container readers call back
 * into value() for their members. Both sides number strings and object traits by first appearance,
 * so the order of writes and reads is part of the format: one skipped or extra table entry shifts
 * later references. The decoder numbers dates and containers too, which the encoder always writes
 * inline. A decoding error is thrown as Failure from whatever depth it occurs at, and decode()
 * turns it into a result.
 */
#include "runtime/store/Amf3.h"

#include <bit>
#include <deque>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace rt::amf3 {
namespace {

// The byte in front of a value, which decides how the bytes after it are read. The encoder writes
// just the plain kinds, date, array and object; the typed vectors matter to the decoder alone.
enum Marker : std::uint8_t {
    kUndefined = 0x00,
    kNull = 0x01,
    kFalse = 0x02,
    kTrue = 0x03,
    kInteger = 0x04,
    kDouble = 0x05,
    kString = 0x06,
    kXmlDoc = 0x07,
    kDate = 0x08,
    kArray = 0x09,
    kObject = 0x0A,
    kXml = 0x0B,
    kByteArray = 0x0C,
    kVectorInt = 0x0D,
    kVectorUint = 0x0E,
    kVectorDouble = 0x0F,
    kVectorObject = 0x10,
    kDictionary = 0x11,
};

// The signed 29-bit range, -268435456 to 268435455. An int outside it, such as 268435456, is
// written as a double and so decodes as a double.
constexpr int32_t kIntMin = -(1 << 28);
constexpr int32_t kIntMax = (1 << 28) - 1;
// Serves both as the mask that cuts a negative int to 29 bits and, halved, as the limit for
// lengths and indices that share their U29 with a flag bit.
constexpr uint32_t kU29Max = (1u << 29) - 1;

// Nesting of arrays and objects.
constexpr int kMaxDepth = 64;
// References share decoded values, so a small input can describe a huge tree; whoever walks
// the result (encoder, JSON dump) would pay for every node. Bound the expanded size.
constexpr std::size_t kMaxNodes = std::size_t(1) << 20;
// Total text of the expanded result: member names count, and so does each further copy of a
// referenced string.
constexpr std::size_t kMaxStringBytes = std::size_t(64) << 20;

// ---------------------------------------------------------------- encoder

class Encoder {
public:
    std::vector<std::uint8_t> out;

    void value(const Value& v) {
        switch (v.kind()) {
            case Value::Kind::Undefined: out.push_back(kUndefined); break;
            case Value::Kind::Null: out.push_back(kNull); break;
            case Value::Kind::Bool: out.push_back(v.toBool() ? kTrue : kFalse); break;
            case Value::Kind::Int: {
                const int32_t i = v.toInt();
                if (i >= kIntMin && i <= kIntMax) {
                    out.push_back(kInteger);
                    // Masking keeps the low 29 bits of the two's complement: -1 becomes 0x1FFFFFFF
                    // and goes out as FF FF FF FF. The decoder restores the sign from bit 28.
                    u29(static_cast<uint32_t>(i) & kU29Max);
                } else {
                    out.push_back(kDouble);
                    dbl(i);
                }
                break;
            }
            case Value::Kind::Double:
                out.push_back(kDouble);
                dbl(v.toNumber());
                break;
            case Value::Kind::String:
                out.push_back(kString);
                str(*v.asString());
                break;
            case Value::Kind::Date:
                out.push_back(kDate);
                // Low bit 1 says the date follows inline rather than as a reference.
                u29(1);
                dbl(v.asDate()->ms);
                break;
            case Value::Kind::Array: {
                const auto& a = *v.asArray();
                out.push_back(kArray);
                // The low bit marks inline content, the rest is the element count: 3 elements give
                // 7.
                u29(static_cast<uint32_t>(a.size()) << 1 | 1);
                out.push_back(0x01);  // no associative part
                for (const Value& e : a) value(e);
                break;
            }
            case Value::Kind::Object: {
                out.push_back(kObject);
                // One traits entry serves all objects of this output. The first object writes it
                // inline: in 0x0B, bit 0 means inline object, bit 1 inline traits, bit 3 dynamic,
                // and the sealed count above them is 0. Later objects write only its index, so
                // index 0 gives the header 0x01.
                if (m_anonymousTraits < 0) {
                    // Inline traits: dynamic, no sealed members, anonymous class.
                    u29(0x0B);
                    str("");
                    m_anonymousTraits = m_traitCount++;
                } else {
                    u29(static_cast<uint32_t>(m_anonymousTraits) << 2 | 1);
                }
                for (const auto& [k, e] : *v.asObject()) {
                    // The empty name ends the member list and cannot be written as a member.
                    if (k.empty()) continue;
                    str(k);
                    value(e);
                }
                // The terminator is needed even for an object without members, since the decoder
                // reads names until it meets an empty one.
                str("");
                break;
            }
        }
    }

private:
    // Index of each text by first appearance. It must match the table the decoder builds from the
    // same bytes.
    std::unordered_map<std::string, uint32_t> m_strings;
    // Negative until the first object has written its traits.
    int m_anonymousTraits = -1;
    int m_traitCount = 0;

    // Writes seven bits a byte, highest first, with the top bit set while more follow: 300 becomes
    // 82 2C. Bits above the 29th are dropped.
    void u29(uint32_t n) {
        n &= kU29Max;
        if (n < 0x80) {
            out.push_back(static_cast<std::uint8_t>(n));
        } else if (n < 0x4000) {
            out.push_back(static_cast<std::uint8_t>(n >> 7 | 0x80));
            out.push_back(static_cast<std::uint8_t>(n & 0x7F));
        } else if (n < 0x200000) {
            out.push_back(static_cast<std::uint8_t>(n >> 14 | 0x80));
            out.push_back(static_cast<std::uint8_t>((n >> 7 & 0x7F) | 0x80));
            out.push_back(static_cast<std::uint8_t>(n & 0x7F));
        } else {
            // A fourth byte carries eight full bits and no flag, 7+7+7+8 = 29, hence the shifts of
            // 22, 15 and 8 where the shorter forms use multiples of 7.
            out.push_back(static_cast<std::uint8_t>(n >> 22 | 0x80));
            out.push_back(static_cast<std::uint8_t>((n >> 15 & 0x7F) | 0x80));
            out.push_back(static_cast<std::uint8_t>((n >> 8 & 0x7F) | 0x80));
            out.push_back(static_cast<std::uint8_t>(n & 0xFF));
        }
    }

    // Writes the IEEE bits with the highest byte first, whatever the byte order of the machine:
    // 1.0 starts with 3F F0.
    void dbl(double d) {
        const auto bits = std::bit_cast<std::uint64_t>(d);
        for (int s = 56; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(bits >> s));
    }

    // Writes a text in full once and as a table index afterwards. The first "ab" gives 05 61 62
    // (length 2, shifted, low bit set); if it got index 0, the next "ab" is the single byte 00.
    void str(const std::string& s) {
        if (s.empty()) {
            // The empty text stays out of the table on both sides; adding it here would put every
            // later index out of step with the decoder.
            out.push_back(0x01);
            return;
        }
        if (auto it = m_strings.find(s); it != m_strings.end()) {
            u29(it->second << 1);
            return;
        }
        // An index must still fit after the shift by one bit. Once the table is full, new texts
        // are written inline each time and the indices already given stay valid.
        if (m_strings.size() < kU29Max >> 1) m_strings.emplace(s, static_cast<uint32_t>(m_strings.size()));
        // Texts longer than 256 MiB cannot be told in a U29 length; they never occur in saves.
        const std::size_t n = std::min<std::size_t>(s.size(), kU29Max >> 1);
        u29(static_cast<uint32_t>(n) << 1 | 1);
        out.insert(out.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    }
};

// ---------------------------------------------------------------- decoder

struct Failure {
    // Thrown by fail() and caught in decode(), which copies it into the result.
    DecodeError error;
};

// The shape of an object, shared by every object that refers to it. Sealed values follow in the
// order of these names without repeating them; `dynamic` says that a list of name and value pairs
// comes after.
struct Traits {
    std::vector<std::string> sealed;
    bool dynamic = false;
};

// Builds an object with unique names; a repeated name replaces the earlier value in place.
class ObjectBuilder {
public:
    void set(std::string key, Value v) {
        // The size before the insertion is the position the new member will get. Setting a=1, b=2,
        // a=3 leaves a=3 at position 0 and b=2 at position 1.
        auto [it, inserted] = m_index.try_emplace(key, m_members.size());
        if (inserted) {
            m_members.emplace_back(std::move(key), std::move(v));
        } else {
            m_members[it->second].second = std::move(v);
        }
    }
    // The index still holds the old positions afterwards, so this must be the last call on a
    // builder.
    Value::Object take() { return std::move(m_members); }

private:
    Value::Object m_members;
    std::unordered_map<std::string, std::size_t> m_index;
};

// Each reader of a date or container keeps one sequence: read the header, try reference(), call
// begin() before reading any content, then finish(). The input is borrowed and must outlive the
// decoder.
class Decoder {
public:
    explicit Decoder(std::span<const std::uint8_t> in) : m_in(in) {}

    // `depth` is the number of containers around the value.
    Value value(int depth) {
        // Scalars leave the height at 0, while finish() and reference() set it for the rest.
        // Without the reset, a number read after a nested array would pass on that array's height.
        m_height = 0;
        const std::uint8_t marker = byte();
        switch (marker) {
            case kUndefined: count(1); return Value();
            case kNull: count(1); return Value::null();
            case kFalse: count(1); return Value(false);
            case kTrue: count(1); return Value(true);
            case kInteger: {
                const uint32_t n = u29();
                count(1);
                // Sign-extend the 29-bit value.
                return Value(static_cast<int32_t>(n << 3) >> 3);
            }
            case kDouble: count(1); return Value(dbl());
            case kString: {
                std::string s = str();
                // Charged for every occurrence, since each result holds its own text even where
                // the input has just a reference.
                count(1, s.size());
                return Value(std::move(s));
            }
            case kDate: return date(depth);
            case kArray: return array(depth);
            case kObject: return object(depth);
            case kVectorInt:
            case kVectorUint:
            case kVectorDouble: return numberVector(marker, depth);
            case kVectorObject: return objectVector(depth);
            default: break;  // XML, byte arrays, dictionaries and unknown markers
        }
        fail(DecodeError::Malformed);
    }

    std::size_t position() const { return m_pos; }

private:
    std::span<const std::uint8_t> m_in;
    std::size_t m_pos = 0;
    std::vector<std::string> m_strings;
    std::deque<Traits> m_traits;  // references stay valid while members are read
    // Complex values in the order they began; a value still being read is not usable yet
    // (a reference to it would make a cycle, which a Value cannot hold).
    struct Entry {
        // Set by finish(), together with the cost and height a later reference has to pay for.
        Value value;
        std::size_t nodes = 0;
        std::size_t stringBytes = 0;
        int height = 0;
        bool done = false;
    };
    std::vector<Entry> m_objects;
    std::size_t m_nodes = 0;
    std::size_t m_stringBytes = 0;
    // Containers in the value read last, itself included; a reference brings its own height
    // along, so the nesting of the expanded tree stays within kMaxDepth.
    int m_height = 0;

    // Does not return, so the checks that call it need no exit path of their own.
    [[noreturn]] static void fail(DecodeError e) { throw Failure{e}; }

    std::size_t remaining() const { return m_in.size() - m_pos; }

    // Adds to totals that only grow while decoding. Reaching a limit exactly is allowed; going
    // past it fails.
    void count(std::size_t nodes, std::size_t stringBytes = 0) {
        m_nodes += nodes;
        m_stringBytes += stringBytes;
        if (m_nodes > kMaxNodes || m_stringBytes > kMaxStringBytes) fail(DecodeError::TooLarge);
    }

    std::uint8_t byte() {
        if (m_pos >= m_in.size()) fail(DecodeError::EndedEarly);
        return m_in[m_pos++];
    }

    // Reads 82 2C as 2 * 128 + 44 = 300. The fourth byte is taken whole, so the result cannot
    // exceed kU29Max.
    uint32_t u29() {
        uint32_t n = 0;
        for (int i = 0; i < 3; ++i) {
            const std::uint8_t b = byte();
            n = n << 7 | (b & 0x7F);
            if (!(b & 0x80)) return n;
        }
        return n << 8 | byte();
    }

    double dbl() {
        // One check up front covers the eight unchecked reads below.
        if (remaining() < 8) fail(DecodeError::EndedEarly);
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = bits << 8 | m_in[m_pos++];
        return std::bit_cast<double>(bits);
    }

    uint32_t u32() {
        if (remaining() < 4) fail(DecodeError::EndedEarly);
        uint32_t n = 0;
        for (int i = 0; i < 4; ++i) n = n << 8 | m_in[m_pos++];
        return n;
    }

    // Reads a string and returns its index in the table, or -1 for the empty string.
    std::ptrdiff_t strIndex() {
        // Callers that have no use for the text must still call this, because an inline text
        // enters the table and later references count on its place.
        const uint32_t h = u29();
        if (!(h & 1)) {
            const uint32_t index = h >> 1;
            if (index >= m_strings.size()) fail(DecodeError::Malformed);
            return index;
        }
        const std::size_t n = h >> 1;
        if (n == 0) return -1;
        if (n > remaining()) fail(DecodeError::EndedEarly);
        m_strings.emplace_back(reinterpret_cast<const char*>(m_in.data() + m_pos), n);
        m_pos += n;
        return static_cast<std::ptrdiff_t>(m_strings.size() - 1);
    }

    std::string str() {
        const std::ptrdiff_t i = strIndex();
        return i < 0 ? std::string() : m_strings[static_cast<std::size_t>(i)];
    }

    // A name whose copy is accounted for.
    std::string name() {
        // Charges bytes but no node; the empty name that ends a member list costs nothing.
        std::string s = str();
        count(0, s.size());
        return s;
    }

    // Resolves a header whose low bit 0 means "reference" (accounted as a copy of its tree);
    // nullopt when the value follows inline.
    std::optional<Value> reference(uint32_t h, int depth) {
        if (h & 1) return std::nullopt;
        const uint32_t index = h >> 1;
        // Entries not yet done are containers around the current position. An array in slot 0
        // holding a reference to slot 0 stops here.
        if (index >= m_objects.size() || !m_objects[index].done) fail(DecodeError::Malformed);
        const Entry& e = m_objects[index];
        // A tree of height 3 fits at depth 61 (61 + 3 = 64) but not at depth 62.
        if (depth + e.height > kMaxDepth) fail(DecodeError::TooLarge);
        count(e.nodes, e.stringBytes);
        m_height = e.height;
        return e.value;
    }

    struct Begun {
        // The slot is kept as an index because m_objects may reallocate while children are read.
        // The totals are those at the start, so finish() can subtract them to get the cost of this
        // value alone.
        std::size_t slot, nodes, bytes;
    };

    Begun begin(int depth, bool container) {
        // A container at depth 63 is the 64th level and the last one allowed. Dates hold nothing
        // and are exempt.
        if (container && depth >= kMaxDepth) fail(DecodeError::TooLarge);
        // The slot is taken before the children are read, so in [[1],2] the outer array has index
        // 0 and the inner one index 1.
        m_objects.push_back({});
        return {m_objects.size() - 1, m_nodes, m_stringBytes};
    }

    Value finish(const Begun& b, Value v, int height) {
        Entry& e = m_objects[b.slot];
        e.value = v;
        // The running totals already include everything nested: [1,2] costs 3 nodes, the array and
        // its two numbers.
        e.nodes = m_nodes - b.nodes;
        e.stringBytes = m_stringBytes - b.bytes;
        e.height = height;
        e.done = true;
        m_height = height;
        return v;
    }

    // A count of items each at least `itemBytes` long cannot exceed what is left.
    void fits(std::size_t items, std::size_t itemBytes) {
        // Dividing avoids an overflow in items * itemBytes: with 10 bytes left, 10 / 8 allows one
        // double and refuses two. Callers check before they reserve, so a false count cannot cause
        // a huge allocation.
        if (items > remaining() / itemBytes) fail(DecodeError::EndedEarly);
    }

    // Reads a member value at `depth` and keeps the tallest child in `height`.
    Value child(int depth, int& height) {
        // m_height has to be picked up right after the read, as the next value overwrites it. For
        // [[]] the inner array reports 1 and the outer one becomes 2.
        Value v = value(depth);
        height = std::max(height, m_height + 1);
        return v;
    }

    Value date(int depth) {
        const uint32_t h = u29();
        if (auto ref = reference(h, depth)) return *ref;
        const Begun b = begin(depth, false);
        const double ms = dbl();
        count(1);
        return finish(b, Value(Value::DateMs{ms}), 0);
    }

    Value array(int depth) {
        const uint32_t h = u29();
        if (auto ref = reference(h, depth)) return *ref;
        const Begun b = begin(depth, true);
        const std::size_t dense = h >> 1;
        count(1);
        int height = 1;
        // An associative part turns the array into an object: its named members first,
        // then the dense elements under their indices.
        ObjectBuilder named;
        bool hasNamed = false;
        for (;;) {
            std::string key = name();
            if (key.empty()) break;
            hasNamed = true;
            Value v = child(depth + 1, height);
            named.set(std::move(key), std::move(v));
        }
        // Checked after the named part, which has used up input of its own. Every value takes at
        // least its marker byte.
        fits(dense, 1);
        if (hasNamed) {
            for (std::size_t i = 0; i < dense; ++i) {
                std::string key = std::to_string(i);
                // The index names are text the input never held, so they are charged here. A dense
                // element 0 replaces a named member "0".
                count(0, key.size());
                Value v = child(depth + 1, height);
                named.set(std::move(key), std::move(v));
            }
            return finish(b, Value(named.take()), height);
        }
        Value::Array a;
        a.reserve(dense);
        for (std::size_t i = 0; i < dense; ++i) a.push_back(child(depth + 1, height));
        return finish(b, Value(std::move(a)), height);
    }

    Value object(int depth) {
        const uint32_t h = u29();
        if (auto ref = reference(h, depth)) return *ref;
        const Begun b = begin(depth, true);
        const Traits* traits = nullptr;
        // Low bits 01 refer to known traits, 111 is externalizable, 011 brings new traits with bit
        // 3 for dynamic and the sealed count above it: 0x2B means two sealed members, dynamic.
        if ((h & 3) == 1) {
            const uint32_t index = h >> 2;
            if (index >= m_traits.size()) fail(DecodeError::Malformed);
            traits = &m_traits[index];
        } else if ((h & 7) == 7) {
            // Externalizable: the data that follows is the class's own; nothing can read it.
            fail(DecodeError::Malformed);
        } else {
            Traits t;
            t.dynamic = (h & 8) != 0;
            const std::size_t sealed = h >> 4;
            (void)strIndex();  // the class name: never used to make anything
            fits(sealed, 1);
            t.sealed.reserve(sealed);
            for (std::size_t i = 0; i < sealed; ++i) t.sealed.push_back(name());
            // Stored before any member is read: a nested object may already refer to these traits,
            // and those it brings itself must get later numbers.
            m_traits.push_back(std::move(t));
            traits = &m_traits.back();
        }
        count(1);
        int height = 1;
        ObjectBuilder members;
        // Referenced traits were measured against the input left at that time, so their count is
        // checked again for this object.
        fits(traits->sealed.size(), 1);
        for (const std::string& key : traits->sealed) {
            // The name is written once with the traits but copied into every object, so each
            // object pays for it.
            count(0, key.size());
            Value v = child(depth + 1, height);
            members.set(key, std::move(v));
        }
        if (traits->dynamic) {
            for (;;) {
                std::string key = name();
                if (key.empty()) break;
                Value v = child(depth + 1, height);
                members.set(std::move(key), std::move(v));
            }
        }
        return finish(b, Value(members.take()), height);
    }

    Value numberVector(std::uint8_t marker, int depth) {
        const uint32_t h = u29();
        if (auto ref = reference(h, depth)) return *ref;
        const Begun b = begin(depth, true);
        const std::size_t n = h >> 1;
        (void)byte();  // fixed-length flag
        fits(n, marker == kVectorDouble ? 8 : 4);
        // The elements carry no markers and do not pass through value(), so they are all charged
        // here, before the memory is reserved.
        count(1 + n);
        Value::Array a;
        a.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            if (marker == kVectorInt) {
                // Keeps the bits and reads them as signed: FF FF FF FF is -1.
                a.emplace_back(static_cast<int32_t>(u32()));
            } else if (marker == kVectorUint) {
                const uint32_t u = u32();
                if (u <= static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
                    a.emplace_back(static_cast<int32_t>(u));
                } else {
                    a.emplace_back(static_cast<double>(u));
                }
            } else {
                a.emplace_back(dbl());
            }
        }
        return finish(b, Value(std::move(a)), 1);
    }

    Value objectVector(int depth) {
        const uint32_t h = u29();
        if (auto ref = reference(h, depth)) return *ref;
        const Begun b = begin(depth, true);
        const std::size_t n = h >> 1;
        (void)byte();      // fixed-length flag
        (void)strIndex();  // element type name
        fits(n, 1);
        // Covers the vector alone. Unlike in number vectors, each element has its own marker and
        // is charged as it is read.
        count(1);
        int height = 1;
        Value::Array a;
        a.reserve(n);
        for (std::size_t i = 0; i < n; ++i) a.push_back(child(depth + 1, height));
        return finish(b, Value(std::move(a)), height);
    }
};

}  // namespace

std::vector<std::uint8_t> encode(const Value& v) {
    // A new Encoder for each call starts with empty tables, so every output can be decoded by
    // itself.
    Encoder e;
    e.value(v);
    return std::move(e.out);
}

DecodeResult decode(std::span<const std::uint8_t> bytes) {
    DecodeResult r;
    Decoder d(bytes);
    try {
        r.value = d.value(0);
        r.consumed = d.position();
    } catch (const Failure& f) {
        // A failed decode hands out no partial tree: the value is undefined and nothing counts as
        // consumed.
        r.value = Value();
        r.error = f.error;
        r.consumed = 0;
    }
    return r;
}

const char* toString(DecodeError e) {
    switch (e) {
        case DecodeError::None: return "none";
        case DecodeError::EndedEarly: return "ended early";
        case DecodeError::Malformed: return "malformed";
        case DecodeError::TooLarge: return "too large";
    }
    return "unknown";
}

}  // namespace rt::amf3
