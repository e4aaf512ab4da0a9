#pragma once
// The user's system sounds for a menu popping up and for a menu command,
// played on a thread of their own so that a menu never waits for a sound.
#include <windows.h>

#include <atomic>

enum VaroMenuSound
{
    MenuSoundStop = -1,
    MenuSoundCommand = 1,
    MenuSoundPopup = 2,
};

// Asks the sound thread for a sound (starting it on the first request), or
// to stop. A request that arrives while a sound plays is dropped.
void PlayMenuSound(int request);

class CVaroMenuSounds
{
public:
    static inline std::atomic<BOOL> enabled{TRUE};
    // Plays a system sound alias; replaced by tests to hear what is played.
    using Player = void (*)(const char* alias);
    static inline std::atomic<Player> player{nullptr};
    static BOOL HasStarted() { return request.load() != notStarted; }

private:
    friend void PlayMenuSound(int request);
    static void Run();
    static void Ask(int wanted)
    {
        request = wanted;
        request.notify_all();
    }

    static constexpr int notStarted = -2;
    static constexpr int idle = 0;
    static inline std::atomic<int> request{notStarted};
};
