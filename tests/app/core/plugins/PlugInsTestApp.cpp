#include "PlugInsTestApp.h"

#include "EngineServerSupport.h"

namespace plugin_test {

namespace {

// Made before any test asks for the test application.
CPlugInsTestApp g_app;

} // namespace

CPlugInsTestApp& App()
{
    return g_app;
}

CComPtr<IAudioDevice> MakeNullDevice()
{
    auto device = engine_test::Create<IAudioDevice>(CLSID_MmePlaybackDriver);
    if (device)
        device->SetOption(40);   // milliseconds: keeps the play position close to the stream
    return device;
}

} // namespace plugin_test
