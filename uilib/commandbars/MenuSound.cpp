#include "commandbars/MenuSound.h"

#include <mmsystem.h>

#include <mutex>
#include <system_error>
#include <thread>

namespace {

void PlaySystemSound(const char* alias)
{
    // No default sound: an alias without a sound in the user's scheme is silent.
    PlaySoundA(alias, nullptr, SND_ALIAS | SND_NOWAIT | SND_NODEFAULT);
}

} // namespace

void PlayMenuSound(int request)
{
    if (!CVaroMenuSounds::enabled)
        return;
    if (CVaroMenuSounds::request != CVaroMenuSounds::notStarted) {
        CVaroMenuSounds::Ask(request);
        return;
    }
    if (request == MenuSoundStop)
        return;
    static std::mutex startLock;
    const std::lock_guard<std::mutex> lock(startLock);
    if (CVaroMenuSounds::request != CVaroMenuSounds::notStarted) {
        CVaroMenuSounds::Ask(request);
        return;
    }
    try {
        std::thread(&CVaroMenuSounds::Run).detach();
        CVaroMenuSounds::Ask(request);
    } catch (const std::system_error&) {
        // The request is lost; the next one tries to start the thread again.
    }
}

void CVaroMenuSounds::Run()
{
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
    for (;;) {
        const int wanted = request;
        if (wanted == MenuSoundStop)
            break;
        if (wanted == MenuSoundCommand || wanted == MenuSoundPopup) {
            const Player play = player.load();
            (play ? play : PlaySystemSound)(wanted == MenuSoundCommand ? "MenuCommand" : "MenuPopup");
            // A request made while the sound played is dropped; a stop is kept.
            int current = request;
            while (current != MenuSoundStop && !request.compare_exchange_weak(current, idle)) {
            }
            continue;
        }
        // Asleep until the next request: an idle program's threads stay
        // still.
        request.wait(wanted);
    }
    PlaySoundA(nullptr, nullptr, SND_PURGE);
}
