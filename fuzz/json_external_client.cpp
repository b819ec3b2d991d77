// The JSON client the game uses (framework/json/ExternalJsonClient.h) on any text.
#include "JsonClientTarget.h"
#include "framework/json/ExternalJsonClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzz::RunJsonClient<Tovrin::ExternalJsonClient>(data, size);
}
