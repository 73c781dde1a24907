#include "calc/ResultByType.h"

#include "calc/ResultDispatch.h"
#include "model/CProjectData.h"

#include <cstddef>
#include <new>

namespace {
// Kept in front of the records of one allocation: how to reset and free them.
struct ResultBlockHeader
{
    int DesignType;
    int Steps;
    void (*Reset)(void* records, int steps, unsigned long long filled);
    void (*Destroy)(void* records, int steps);
    bool HasArrayBits; // records of hourly arrays, at most 64
    unsigned long long Filled = AnyResultArray;
};

// Records start at the next boundary after the header that suits any record class.
constexpr std::size_t kRecordOffset =
    (sizeof(ResultBlockHeader) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
    alignof(std::max_align_t);

char* BlockOf(const void* records)
{
    return static_cast<char*>(const_cast<void*>(records)) - kRecordOffset;
}

ResultBlockHeader& HeaderOf(const void* records)
{
    return *std::launder(reinterpret_cast<ResultBlockHeader*>(BlockOf(records)));
}

template <typename Record> constexpr bool HasArrayBits = requires(Record& r) { r.ResetArrays(0ull); };

template <typename Record> void ResetRecords(void* records, int steps, unsigned long long filled)
{
    auto* typed = static_cast<Record*>(records);
    if constexpr (HasArrayBits<Record>) {
        if (filled != AnyResultArray) {
            for (int i = 0; i < steps; ++i)
                typed[i].ResetArrays(filled);
            return;
        }
    }
    for (int i = 0; i < steps; ++i)
        typed[i].Reset();
}

template <typename Record> void DestroyRecords(void* records, int steps)
{
    auto* typed = static_cast<Record*>(records);
    for (int i = steps - 1; i >= 0; --i)
        typed[i].~Record();
}

template <typename Record> void* NewBlock(int designType, int steps)
{
    static_assert(alignof(Record) <= alignof(std::max_align_t));
    char* block = static_cast<char*>(::operator new(kRecordOffset + sizeof(Record) * steps));
    Record* records = reinterpret_cast<Record*>(block + kRecordOffset);
    int built = 0;
    try {
        for (; built < steps; ++built)
            new (records + built) Record;
    } catch (...) {
        DestroyRecords<Record>(records, built);
        ::operator delete(block);
        throw;
    }
    new (block) ResultBlockHeader{designType, steps, &ResetRecords<Record>, &DestroyRecords<Record>,
                                  HasArrayBits<Record>};
    return records;
}
} // namespace

int CurrentDesignType()
{
    return CProjectData::Exists() ? CProjectData::Current().DesignType : -1;
}

int ResultStepCount(int designType)
{
    int count = 0;
    VisitResultType(designType, [&](auto*, int steps) { count = steps; });
    return count;
}

void AllocResultByType(void*& result, int designType)
{
    VisitResultType(designType, [&](auto* tag, int steps) {
        result = NewBlock<ResultRecordOf<decltype(tag)>>(designType, steps);
    });
}

int ResultDesignType(const void* result)
{
    return result ? HeaderOf(result).DesignType : -1;
}

void ResetResultByType(void* result)
{
    if (!result)
        return;
    ResultBlockHeader& header = HeaderOf(result);
    header.Reset(result, header.Steps, header.Filled);
    // Whoever writes next may not say what.
    header.Filled = AnyResultArray;
}

unsigned long long ResultFilledArrays(const void* result)
{
    return result ? HeaderOf(result).Filled : AnyResultArray;
}

void SetResultFilledArrays(void* result, unsigned long long arrays)
{
    if (result && HeaderOf(result).HasArrayBits)
        HeaderOf(result).Filled = arrays;
}

void FreeResultByType(void* result)
{
    if (!result)
        return;
    const ResultBlockHeader& header = HeaderOf(result);
    header.Destroy(result, header.Steps);
    ::operator delete(BlockOf(result));
}
