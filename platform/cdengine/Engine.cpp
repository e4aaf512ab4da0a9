// The engine and its factories.
#include "CDEngine.h"
#include "CDText.h"
#include "Device.h"
#include "DriveFolders.h"
#include "RefCounted.h"
#include "Session.h"

namespace cdengine {

namespace {

class DeviceList final : public RefCounted<IDeviceList>
{
public:
    explicit DeviceList(std::vector<std::string> folders) : m_folders(std::move(folders)) {}
    int GetCount() override { return static_cast<int>(m_folders.size()); }
    IDevice* GetItem(int nIndex, int) override
    {
        if (nIndex < 0 || nIndex >= GetCount())
            return nullptr;
        return new Device(m_folders[static_cast<size_t>(nIndex)]);
    }

private:
    std::vector<std::string> m_folders;
};

class Engine final : public RefCounted<IEngine>
{
public:
    explicit Engine(std::vector<std::string> folders) : m_folders(std::move(folders)) {}
    bool Initialize(int) override { return true; }
    IDeviceList* GetDevices() override { return new DeviceList(m_folders); }
    void Shutdown() override {}

private:
    std::vector<std::string> m_folders;
};

} // namespace

IEngine* CreateEngine()
{
    return CreateEngineOnFolders(ReadDriveFolders());
}

IEngine* CreateEngineOnFolders(const std::vector<std::string>& folders)
{
    return new Engine(folders);
}

ICDSession* CreateCDSession()
{
    return new CDSession;
}

ICDText* CreateCDText()
{
    return new CDText;
}

ICDTrack* CreateCDTrack()
{
    return new CDTrack;
}

} // namespace cdengine
