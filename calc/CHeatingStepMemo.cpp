#include "calc/CHeatingStepMemo.h"

#include "calc/CCalcLibraryBase.h"

#include <algorithm>
#include <cstring>

CHeatingStepMemo::CHeatingStepMemo(std::size_t limitBytes) : m_limit(limitBytes) {}

void CHeatingStepMemo::Prepare(const CCalcLibraryBase& library, const float* profiles, int steps)
{
    const std::size_t count = steps > 0 ? static_cast<std::size_t>(steps) * 24 : 0;
    // Compared by bits: a profile that only compares equal (0.0 and -0.0) may give other results.
    const bool sameProfiles = m_profiles.size() == count &&
                              (count == 0 || std::memcmp(m_profiles.data(), profiles, count * sizeof(float)) == 0);
    if (&library == m_library && sameProfiles)
        return;
    Forget();
    m_library = &library;
    m_profiles.assign(profiles, profiles + count);
    m_enabled = library.RepeatsResults();
}

const float* CHeatingStepMemo::Find(const Key& key) const
{
    if (!m_enabled)
        return nullptr;
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : found->second.data();
}

const float* CHeatingStepMemo::Keep(const Key& key, const float* values, std::size_t count)
{
    const std::size_t bytes = count * sizeof(float);
    if (!m_enabled || bytes > m_limit - std::min(m_bytes, m_limit))
        return nullptr;
    const auto [entry, added] = m_entries.try_emplace(key, values, values + count);
    if (!added)
        return nullptr;
    m_bytes += bytes;
    return entry->second.data();
}

void CHeatingStepMemo::Forget()
{
    m_entries.clear();
    m_bytes = 0;
}

std::size_t CHeatingStepMemo::Hash::operator()(const Key& key) const
{
    // FNV-1a over the words: the keys are short and built once per element.
    std::uint64_t hash = 14695981039346656037ull;
    for (std::uint32_t word : key) {
        hash ^= word;
        hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
}
