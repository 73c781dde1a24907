#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class CCalcLibraryBase;

// The values that heating library calls gave for every step of a run (twelve monthly design days,
// a year of days), kept for one calculation under the exact bits of the calls' arguments. The rooms
// of a building repeat their walls, windows and slabs: an element whose arguments all repeat an
// earlier element's takes its steps from here instead of calling the library once per step.
//
// Only a library that gives equal results for equal arguments is served (RepeatsResults); with any
// other every Find misses and nothing is kept. The memo holds at most its limit of values (bytes)
// and then keeps nothing more; it forgets everything when it is prepared for another library or
// for other outdoor profiles, on which every kept step depends without their being in the key.
class CHeatingStepMemo
{
public:
    using Key = std::vector<uint32_t>;
    static constexpr std::size_t DefaultLimitBytes = std::size_t{8} << 20;

    explicit CHeatingStepMemo(std::size_t limitBytes = DefaultLimitBytes);

    // Serves calls of the library over the profiles (steps rows of 24 outdoor temperatures): what
    // was kept for another library or other profiles is forgotten.
    void Prepare(const CCalcLibraryBase& library, const float* profiles, int steps);
    // Whether Find and Keep do anything: the prepared library repeats its results.
    bool Enabled() const { return m_enabled; }
    // The values kept under the key, or null.
    const float* Find(const Key& key) const;
    // Keeps a copy of count values under the key and returns it; nothing and null when disabled,
    // when the key is held already or when the values would pass the limit.
    const float* Keep(const Key& key, const float* values, std::size_t count);
    // Bytes of values kept.
    std::size_t Bytes() const { return m_bytes; }

private:
    struct Hash
    {
        std::size_t operator()(const Key& key) const;
    };
    void Forget();

    std::size_t m_limit;
    std::size_t m_bytes = 0;
    bool m_enabled = false;
    const CCalcLibraryBase* m_library = nullptr;
    std::vector<float> m_profiles;
    std::unordered_map<Key, std::vector<float>, Hash> m_entries;
};
