// The server entries of the engine's effect transforms and their property
// pages: one description and one table line per effect.
#include "ClassTable.h"

#include "effects/ClickFilterTransform.h"
#include "effects/Declipper.h"
#include "effects/EffectPage.h"
#include "effects/EffectPageIds.h"
#include "effects/FrequencyRebirth.h"
#include "effects/NoiseReductionTransform.h"
#include "effects/PhonoFilter.h"
#include "effects/TransformBase.h"

using namespace audiocore;

namespace {

constexpr TransformDescription kDeclipper = {
    &CLSID_DeclipperTransform, "AudioCore.DeclipperTransform.1", "AudioCore.DeclipperTransform", "Declipper",
    {0xA4448804, 0x12B6, 0x4E3F, {0x9C, 0x94, 0xCF, 0x0C, 0xDB, 0xAA, 0x48, 0xBB}}, IDD_DECLIPPER_PAGE};

constexpr TransformDescription kFrequencyRebirth = {
    &CLSID_FrequencyRebirthTransform, "AudioCore.FrequencyRebirthTransform.1", "AudioCore.FrequencyRebirthTransform",
    "High Frequency Rebirth", {0xB6A9E8DB, 0xB19B, 0x4489, {0xB5, 0x83, 0x86, 0xAF, 0x05, 0xB2, 0x6F, 0x2E}},
    IDD_FREQUENCY_REBIRTH_PAGE};

constexpr TransformDescription kPhonoFilter = {
    &CLSID_PhonoFilterTransform, "AudioCore.PhonoFilterTransform.1", "AudioCore.PhonoFilterTransform",
    "Phono Filter", {0xDF38006C, 0x59EA, 0x4103, {0xBC, 0x33, 0xAC, 0x9D, 0x4B, 0x24, 0xC5, 0x04}},
    IDD_PHONO_FILTER_PAGE};

struct EffectEntry
{
    const TransformDescription* description;
    ServerCreator transform;
    ServerCreator page;
};

// An effect whose transform class is TransformClass (CTransform over the
// effect unless it has interfaces of its own) and whose page edits
// EffectClass's parameters.
template <const TransformDescription& Description, class EffectClass,
          class TransformClass = CTransform<EffectClass, Description>>
constexpr EffectEntry Entry()
{
    return {&Description, &ComObject<TransformClass>::Create,
            &ComObject<CPage<EffectClass, Description>>::CreateStandalone};
}

const EffectEntry kEffects[] = {
    Entry<CClickFilterTransform::kDescription, ClickFilter, CClickFilterTransform>(),
    Entry<kDeclipper, Declipper>(),
    Entry<kFrequencyRebirth, FrequencyRebirth>(),
    Entry<CNoiseReductionTransform::kDescription, NoiseReduction, CNoiseReductionTransform>(),
    Entry<kPhonoFilter, PhonoFilter>(),
};

} // namespace

std::vector<ServerClass> EffectClasses()
{
    std::vector<ServerClass> classes;
    for (const EffectEntry& effect : kEffects) {
        const TransformDescription& d = *effect.description;
        classes.push_back({d.clsid, d.progId, d.versionIndependentProgId, d.name, "Both", effect.transform});
        classes.push_back({&d.pageClsid, nullptr, nullptr, "AudioCore effect property page", "Both", effect.page});
    }
    return classes;
}
