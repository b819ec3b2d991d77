// The engine's JSON client (framework/json/EngineJsonClient.h) on any text.
#include "JsonClientTarget.h"
#include "framework/json/EngineJsonClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzz::RunJsonClient<Tovrin::EngineJsonClient>(data, size);
}
