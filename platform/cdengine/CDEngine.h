#pragma once
// The CD engine's objects as the program sees them: an engine lists the
// drives, a drive reports what it can do with the disc in it and burns a
// session laid out in tracks. Every object handed out belongs to the caller,
// who gives it back with Release; an object that another one keeps (a track
// added to a session, a session being written, CD-Text given to a session)
// stays alive until both have released it.
//
// Positions are sectors of 2352 bytes (588 stereo frames of 16 bits at
// 44,100 Hz) counted from the start of the session's first track.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cdengine {

const int kSectorBytes = 2352;
const int kFramesPerSector = 588;

// CD-Text pack types. Track number 0 is the disc; for the disc the UPC/ISRC
// pack holds its UPC/EAN, for a track its ISRC.
enum CDTextPack
{
    kPackTitle = 128,
    kPackPerformer = 129,
    kPackSongwriter = 130,
    kPackComposer = 131,
    kPackArranger = 132,
    kPackMessage = 133,
    kPackDiscId = 134,
    kPackGenre = 135,
    kPackUpcIsrc = 142,
};

class ICDText
{
public:
    // Stores the text of a pack for a track (0 the disc, 1 to 99 a track); an
    // empty or null text removes it. Other pack types and track numbers are ignored.
    virtual void SetItem(int nPack, int nTrack, const char* pszText) = 0;
    // The stored text, or null; valid until the item changes.
    virtual const char* GetItem(int nPack, int nTrack) = 0;
    virtual void Release() = 0;

protected:
    ~ICDText() = default;
};

// One track of a session: where its pause begins, where its audio begins
// (index 1), further index marks (2 and up, at most 98), where its audio
// ends and where the track ends (the same sector: there is no gap after
// a track).
class ICDTrack
{
public:
    virtual void Initialize(int nFlags) = 0;
    virtual void SetPauseStart(int nSector) = 0;
    virtual void SetStart(int nSector) = 0;
    virtual void AddIndex(int nSector) = 0;
    virtual void SetDataEnd(int nSector) = 0;
    virtual void SetEnd(int nSector) = 0;
    virtual void Release() = 0;

protected:
    ~ICDTrack() = default;
};

class ICDSession
{
public:
    virtual void Initialize(int nFlags) = 0;
    // Keeps the track; tracks are burnt in the order they are added.
    virtual void AddTrack(ICDTrack* pTrack) = 0;
    // The disc's and the tracks' CD-Text (kept by the session; null for none).
    // Track n of the CD-Text belongs to the n-th track added.
    virtual void SetCDText(ICDText* pText) = 0;
    // The disc's media catalog number; anything but 13 digits is left off the disc.
    virtual void SetCatalog(const char* pszCatalog) = 0;
    virtual void Release() = 0;

protected:
    ~ICDSession() = default;
};

class ISpeed
{
public:
    // KB/s of 1000 bytes: 176.4 is the speed of playing (1X).
    virtual int GetSpeed() = 0;
    virtual void Release() = 0;

protected:
    ~ISpeed() = default;
};

class ISpeedList
{
public:
    virtual int GetCount() = 0;
    virtual ISpeed* GetItem(int nIndex) = 0;
    virtual void Release() = 0;

protected:
    ~ISpeedList() = default;
};

// Error codes a device reports through GetLastError.
enum DeviceError
{
    kErrorNone = 0,
    kErrorNoMedium = 1,
    kErrorBadSession = 2,
    kErrorNoSpace = 3,
    kErrorImageFile = 4,
    kErrorNotWriting = 5,
    kErrorWriteFailed = 6,
    kErrorUnreadable = 7, // a disc is in the drive, but its table of contents cannot be read
};

// A sector read: the caller sets the first sector and the count (at most
// the request's capacity); a successful read puts the sectors' bytes at
// Data(), which begins at byte 28 of the request.
struct ReadRequest
{
    uint32_t nStartSector;
    uint32_t nSectors;
    uint32_t nSectorSize;
    uint32_t nCapacity; // sectors
    uint32_t reserved[3];

    unsigned char* Data() { return reinterpret_cast<unsigned char*>(this) + kReadRequestHeader; }
    static const int kReadRequestHeader = 28;
};

// The table of contents that ReadToc fills: MMC READ TOC, format 0.
const int kTocBytes = 1364;
const int kLeadOutTrack = 0xAA;

// One 8-byte descriptor of the table of contents.
struct TOCTRACK
{
    unsigned char reserved;
    unsigned char adrControl; // ADR in the high nibble, control in the low one
    unsigned char trackNumber;
    unsigned char reserved2;
    unsigned char address[4]; // the start sector, big-endian

    bool IsData() const { return (adrControl & 0x04) != 0; }
    bool IsAudio() const { return !IsData(); }
    uint32_t Address() const
    {
        return static_cast<uint32_t>(address[0]) << 24 | static_cast<uint32_t>(address[1]) << 16 |
               static_cast<uint32_t>(address[2]) << 8 | address[3];
    }
};
static_assert(sizeof(TOCTRACK) == 8);

class IDevice
{
public:
    virtual bool CanWrite() = 0;
    // The drive's name, zero-terminated within nSize bytes.
    virtual void GetDescription(char* pszBuffer, int nSize) = 0;
    // The speeds the drive writes at, slowest first; null for a reader.
    virtual ISpeedList* GetWriteSpeeds() = 0;
    virtual bool SupportsCDText() = 0;
    // The number of sectors that can be written on the disc in the drive;
    // 0 when no writable disc is loaded.
    virtual unsigned long GetWritableSectors() = 0;
    virtual bool IsBusy() = 0;
    // KB/s; writing takes the time a real drive would take at that speed.
    virtual void SetWriteSpeed(int nSpeed) = 0;
    // 0 before the first copy of a burn, 1 after the last (the disc stays in).
    virtual void MediumControl(int nAction) = 0;
    virtual void PrepareWriting(int bPrepare) = 0;
    // Starts writing the session on the blank disc (the device keeps the
    // session). The other arguments are 4, 1, 1. False with GetLastError
    // saying why.
    virtual bool StartWriting(int nFlags, ICDSession* pSession, int nMode, int nClose, int nSimulate) = 0;
    virtual int GetLastError() = 0;
    // Lends room for the next n (1 to 10) sectors in up to two areas; the
    // counts add up to n (the second may be 0). False on a write error.
    virtual bool LendBuffer(int nSectors, void** ppFirst, int* pnFirst, void** ppSecond, int* pnSecond) = 0;
    // Writes the n sectors lent last.
    virtual void CommitBuffer(int nSectors) = 0;
    // Ends writing. The disc holds its image only when every sector of the
    // session was written and writing was not abandoned; otherwise it is spoilt.
    virtual void FinishWriting() = 0;
    virtual void AbandonWriting() = 0;
    virtual void Close(int nEject, int nRelease) = 0;
    virtual void Release() = 0;

    // Reading the disc in the drive. The table of contents into a buffer of
    // kTocBytes (its 4-byte header holds the first and last track numbers in
    // bytes 2 and 3; a TOCTRACK per track and one for the lead-out follow);
    // false when no disc can be read, with GetLastError saying why:
    // kErrorNoMedium for an empty drive or a blank disc, kErrorUnreadable
    // for a disc whose table of contents cannot be read.
    virtual bool ReadToc(unsigned char* pBuffer) = 0;
    // The disc's CD-Text; false (and no object) when it has none.
    virtual bool ReadCDText(ICDText** ppText) = 0;
    // A request for up to nCapacity sectors of nSectorSize bytes (2352: raw).
    virtual ReadRequest* CreateReadRequest(int nSectorSize, int nCapacity) = 0;
    // False when a sector lies outside the disc or cannot be read.
    virtual bool Read(ReadRequest* pRequest) = 0;
    virtual void FreeReadRequest(ReadRequest* pRequest) = 0;

protected:
    ~IDevice() = default;
};

class IDeviceList
{
public:
    virtual int GetCount() = 0;
    // The drive at the index, or null. nFlags is 0.
    virtual IDevice* GetItem(int nIndex, int nFlags) = 0;
    virtual void Release() = 0;

protected:
    ~IDeviceList() = default;
};

class IEngine
{
public:
    // nFlags 0, then 1 when the first call returns false.
    virtual bool Initialize(int nFlags) = 0;
    // The drives, or null when they cannot be listed.
    virtual IDeviceList* GetDevices() = 0;
    virtual void Shutdown() = 0;
    virtual void Release() = 0;

protected:
    ~IEngine() = default;
};

// The engine over the drives the profile names (see DriveFolders.h).
IEngine* CreateEngine();
// The engine over the given drive folders, in that order.
IEngine* CreateEngineOnFolders(const std::vector<std::string>& folders);
ICDSession* CreateCDSession();
ICDText* CreateCDText();
ICDTrack* CreateCDTrack();

// Gives the object back to the engine when it goes out of scope.
struct Releaser
{
    template <class Object>
    void operator()(Object* pObject) const
    {
        pObject->Release();
    }
};
template <class Object>
using Owned = std::unique_ptr<Object, Releaser>;

} // namespace cdengine
