/*
 * Times the AMF3 encoding and decoding of a profile-shaped value, and the flush of a batch of keys
 * to a database on disk. One generator supplies the values for all three; its salt changes the
 * contents but not the field names or their kinds. Decoding works on bytes encoded once before its
 * loop, and the flush case sets its keys while the timer is paused, so the preparation is not
 * counted.
 */
#include "runtime/store/Amf3.h"
#include "runtime/store/StoreDatabase.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Shaped like a player profile: 63 fields, a few lists of 100 entries, dates, flags, texts.
rt::Value profile(int salt) {
    rt::Value::Object o;
    for (int i = 0; i < 63; ++i) {
        const std::string name = "field" + std::to_string(i);
        // 63 fields over 7 kinds make 9 of each: field0, field7 and so on up to field56 are the
        // lists of 100 numbers.
        switch (i % 7) {
            case 0: {
                rt::Value::Array a;
                for (int k = 0; k < 100; ++k) a.emplace_back(k * salt);
                o.emplace_back(name, rt::Value(std::move(a)));
                break;
            }
            case 1: {
                rt::Value::Array a;
                for (int k = 0; k < 15; ++k) a.emplace_back(k % 2 == 0);
                o.emplace_back(name, rt::Value(std::move(a)));
                break;
            }
            case 2: o.emplace_back(name, rt::Value(rt::Value::DateMs{1391216461000.0 + salt})); break;
            case 3: o.emplace_back(name, rt::Value(9999999 + salt)); break;
            case 4: o.emplace_back(name, rt::Value(12.5 * salt)); break;
            case 5: o.emplace_back(name, rt::Value("Player " + std::to_string(salt))); break;
            default: o.emplace_back(name, rt::Value(salt % 2 == 0)); break;
        }
    }
    return rt::Value(std::move(o));
}

void BM_Amf3EncodeProfile(benchmark::State& state) {
    const rt::Value p = profile(3);
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto out = rt::amf3::encode(p);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Amf3EncodeProfile);

void BM_Amf3DecodeProfile(benchmark::State& state) {
    const auto bytes = rt::amf3::encode(profile(3));
    for (auto _ : state) {
        auto r = rt::amf3::decode(bytes);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Amf3DecodeProfile);

// One flush of 100 changed keys (a profile save writes every field at once).
void BM_StoreFlush100Keys(benchmark::State& state) {
    // mkdtemp replaces the six X in place, so the string must be writable and afterwards holds the
    // name of the real folder.
    std::string tmpl = (fs::temp_directory_path() / "storebenchXXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        // The enclosing block ends the database's life before the folder is removed below.
        auto db = rt::StoreDatabase::open(fs::path(tmpl) / "bench.db");
        if (!db) {
            state.SkipWithError("cannot open the database");
            return;
        }
        rt::Store& s = db->store("bench");
        const rt::Value::Object fields = *profile(1).asObject();
        int round = 0;
        for (auto _ : state) {
            state.PauseTiming();
            ++round;
            // There are more keys than fields, so the index wraps: key63 takes field0's value
            // again and key99 that of field36.
            for (int k = 0; k < 100; ++k)
                s.set("key" + std::to_string(k), fields[static_cast<std::size_t>(k % 63)].second);
            // round rises by one per iteration, so this key gets a new value before each flush.
            s.set("round", round);
            state.ResumeTiming();
            if (!s.flush()) state.SkipWithError("flush failed");
        }
    }
    fs::remove_all(tmpl);
}
BENCHMARK(BM_StoreFlush100Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
