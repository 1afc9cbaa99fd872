// Stands in the shell's folder for the tests. The add-on that it hands out lives in the test program.

#include "platform/export.h"

extern "C" {

/// Set by the test before the shell loads the library.
VANTO_EXPORT void* vanto_test_add_on;

#if defined(ADD_ON)
VANTO_EXPORT void* vanto_zephqz_vce_factory()
{
    return vanto_test_add_on;
}
#elif defined(NULL_FACTORY)
VANTO_EXPORT void* vanto_zephqz_vce_factory()
{
    return nullptr;
}
#endif

} // extern "C"
