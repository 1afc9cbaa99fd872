/*
 * Hands out the memory API's factory as a plain IUnknown.
 */
#include "contracts/mem_api_factory.h"

#include "core/api/vanto_mem_api_factory.h"

IUnknown* MemAPI_Factory()
{
    return VantoMemAPIFactory::acquire();
}
