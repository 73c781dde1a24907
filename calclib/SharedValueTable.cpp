#include "calclib/SharedValueTable.h"

#include "calclib/dizedozev.h"

namespace calclib {

namespace shared_values_state {
bool g_enabled = true;
uint32_t g_generation = 1;
} // namespace shared_values_state

void ForgetSharedValues()
{
    ++shared_values_state::g_generation;
}

} // namespace calclib

void SetSharedValues(int32_t enabled)
{
    calclib::shared_values_state::g_enabled = enabled != 0;
    calclib::ForgetSharedValues();
}
