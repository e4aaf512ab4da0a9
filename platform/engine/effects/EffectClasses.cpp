// The server entries of the engine's effect transforms and their property
// pages: one description and one table line per effect.
#include "ClassTable.h"

#include "effects/AdjustVolume.h"
#include "effects/ChannelMixer.h"
#include "effects/Chorus.h"
#include "effects/ClickFilterTransform.h"
#include "effects/CurvePages.h"
#include "effects/Declipper.h"
#include "effects/Distortion.h"
#include "effects/Echo.h"
#include "effects/EffectPage.h"
#include "effects/EffectPageIds.h"
#include "effects/Flanger.h"
#include "effects/FrequencyRebirth.h"
#include "effects/Harmonizer.h"
#include "effects/Limiter.h"
#include "effects/MultibandCompressor.h"
#include "effects/NoiseReductionTransform.h"
#include "effects/PhonoFilter.h"
#include "effects/Reverb.h"
#include "effects/StereoEnhancerTransform.h"
#include "effects/TimeStretch.h"
#include "effects/TransformBase.h"
#include "effects/Transpose.h"
#include "effects/VolumeCurvePage.h"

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

constexpr TransformDescription kAdjustVolume = {
    &CLSID_AdjustVolumeTransform, "AudioCore.AdjustVolumeTransform.1", "AudioCore.AdjustVolumeTransform",
    "Adjust Volume", {0xDA98FFF8, 0xB884, 0x4263, {0xBE, 0xF8, 0x13, 0x27, 0x9C, 0x9C, 0xD6, 0xA0}},
    IDD_ADJUST_VOLUME_PAGE};
constexpr TransformDescription kVolumeCurve = {
    &CLSID_VolumeCurveTransform, "AudioCore.VolumeCurveTransform.1", "AudioCore.VolumeCurveTransform",
    "Freehand Volume Curve", {0xB3B91040, 0x07F0, 0x4F76, {0xA5, 0xA6, 0xEF, 0x5D, 0x71, 0xA0, 0xA8, 0xE8}},
    IDD_VOLUME_CURVE_PAGE};
constexpr TransformDescription kFades = {
    &CLSID_FadeTransform, "AudioCore.FadeTransform.1", "AudioCore.FadeTransform",
    "Fades", {0xF405ED15, 0xF637, 0x4F8D, {0xAD, 0xE4, 0x37, 0x6A, 0x91, 0x9C, 0xA5, 0x80}},
    IDD_FADES_PAGE};
constexpr TransformDescription kChannelMixer = {
    &CLSID_ChannelMixerTransform, "AudioCore.ChannelMixerTransform.1", "AudioCore.ChannelMixerTransform",
    "Channel Mixer", {0x396D78A8, 0x0AA5, 0x4D15, {0x98, 0xB6, 0x4D, 0x34, 0x99, 0x31, 0x3E, 0x00}},
    IDD_CHANNEL_MIXER_PAGE};
constexpr TransformDescription kDynamicProcessor = {
    &CLSID_DynamicProcessorTransform, "AudioCore.DynamicProcessorTransform.1", "AudioCore.DynamicProcessorTransform",
    "Dynamic Processor", {0x4E631FE2, 0x9FDC, 0x437D, {0x83, 0x64, 0x81, 0x91, 0xF2, 0x42, 0x3A, 0x1D}},
    IDD_DYNAMIC_PROCESSOR_PAGE};
constexpr TransformDescription kLimiter = {
    &CLSID_LimiterTransform, "AudioCore.LimiterTransform.1", "AudioCore.LimiterTransform",
    "Limiter", {0x83D90FC5, 0x291B, 0x45F1, {0x81, 0x4E, 0x9E, 0xC0, 0x58, 0xB3, 0xF1, 0x5B}},
    IDD_LIMITER_PAGE};
constexpr TransformDescription kMultibandCompressor = {
    &CLSID_MultibandCompressorTransform, "AudioCore.MultibandCompressorTransform.1", "AudioCore.MultibandCompressorTransform",
    "Multiband Compressor", {0x6454C523, 0x7CDA, 0x4105, {0x84, 0x70, 0xFB, 0xB3, 0xCD, 0xC9, 0xDA, 0x6A}},
    IDD_MULTIBAND_COMPRESSOR_PAGE};
constexpr TransformDescription kEcho = {
    &CLSID_EchoTransform, "AudioCore.EchoTransform.1", "AudioCore.EchoTransform",
    "Echo", {0xDFB366FA, 0xCD99, 0x45F7, {0xBB, 0x73, 0x52, 0xA5, 0x60, 0xC1, 0x39, 0x6D}},
    IDD_ECHO_PAGE};
constexpr TransformDescription kReverb = {
    &CLSID_ReverbTransform, "AudioCore.ReverbTransform.1", "AudioCore.ReverbTransform",
    "Reverb", {0x8A696A4F, 0x5F90, 0x491D, {0x99, 0x22, 0x75, 0xE8, 0x96, 0x4C, 0x0F, 0x03}},
    IDD_REVERB_PAGE};
constexpr TransformDescription kFlanger = {
    &CLSID_FlangerTransform, "AudioCore.FlangerTransform.1", "AudioCore.FlangerTransform",
    "Flanger", {0x84E8F637, 0x84A4, 0x40FB, {0x93, 0x87, 0xEB, 0x7F, 0xFD, 0xF6, 0x7F, 0x75}},
    IDD_FLANGER_PAGE};
constexpr TransformDescription kChorus = {
    &CLSID_ChorusTransform, "AudioCore.ChorusTransform.1", "AudioCore.ChorusTransform",
    "Chorus", {0x1C7097E8, 0xDD09, 0x468C, {0xB9, 0xAD, 0xFE, 0x3D, 0xFF, 0x9B, 0x93, 0xD1}},
    IDD_CHORUS_PAGE};
constexpr TransformDescription kDistortion = {
    &CLSID_DistortionTransform, "AudioCore.DistortionTransform.1", "AudioCore.DistortionTransform",
    "Distortion", {0x8C0527C8, 0x62D5, 0x4AC7, {0x97, 0xA0, 0xEA, 0xC3, 0x55, 0x0F, 0xFC, 0x2C}},
    IDD_DISTORTION_PAGE};
constexpr TransformDescription kHarmonizer = {
    &CLSID_HarmonizerTransform, "AudioCore.HarmonizerTransform.1", "AudioCore.HarmonizerTransform",
    "Harmonizer", {0x8AA6F68E, 0x72EA, 0x4CC8, {0xBB, 0x0C, 0x34, 0x03, 0xE9, 0xFA, 0x04, 0x02}},
    IDD_HARMONIZER_PAGE};
constexpr TransformDescription kTranspose = {
    &CLSID_TransposeTransform, "AudioCore.TransposeTransform.1", "AudioCore.TransposeTransform",
    "Transpose", {0x56B1562D, 0x7D26, 0x46B8, {0x82, 0xB0, 0x84, 0x37, 0xE9, 0x76, 0x58, 0xCF}},
    IDD_TRANSPOSE_PAGE};
constexpr TransformDescription kTimeStretch = {
    &CLSID_TimeStretchTransform, "AudioCore.TimeStretchTransform.1", "AudioCore.TimeStretchTransform",
    "Time Stretch", {0x2D369B0B, 0xF1AA, 0x4706, {0xA6, 0x10, 0xB3, 0xD6, 0xB7, 0xA4, 0x5F, 0xD9}},
    IDD_TIME_STRETCH_PAGE};
constexpr TransformDescription kEqualizer = {
    &CLSID_EqualizerTransform, "AudioCore.EqualizerTransform.1", "AudioCore.EqualizerTransform",
    "Equalizer", {0xBC005D9F, 0x4AF6, 0x4536, {0xA3, 0x1F, 0xF2, 0x13, 0x4C, 0x9F, 0xC1, 0x80}},
    IDD_EQUALIZER_PAGE};
struct EffectEntry
{
    const TransformDescription* description;
    ServerCreator transform;
    ServerCreator page;
};

// An effect whose transform class is TransformClass (CTransform over the
// effect unless it has interfaces of its own) and whose page edits
// EffectClass's parameters (PageClass when the page draws or edits more).
template <const TransformDescription& Description, class EffectClass,
          class TransformClass = CTransform<EffectClass, Description>,
          class PageClass = CPage<EffectClass, Description>>
constexpr EffectEntry Entry()
{
    return {&Description, &ComObject<TransformClass>::Create, &ComObject<PageClass>::CreateStandalone};
}

const EffectEntry kEffects[] = {
    Entry<CClickFilterTransform::kDescription, ClickFilter, CClickFilterTransform>(),
    Entry<kDeclipper, Declipper>(),
    Entry<kFrequencyRebirth, FrequencyRebirth>(),
    Entry<CNoiseReductionTransform::kDescription, NoiseReduction, CNoiseReductionTransform>(),
    Entry<kPhonoFilter, PhonoFilter>(),
    Entry<kAdjustVolume, AdjustVolume>(),
    Entry<kVolumeCurve, VolumeCurve, CTransform<VolumeCurve, kVolumeCurve>, CVolumeCurvePageOf<kVolumeCurve>>(),
    Entry<kFades, Fades, CTransform<Fades, kFades>, CFadesPage<kFades>>(),
    Entry<kChannelMixer, ChannelMixer>(),
    Entry<kDynamicProcessor, DynamicProcessor, CTransform<DynamicProcessor, kDynamicProcessor>,
          CDynamicProcessorPage<kDynamicProcessor>>(),
    Entry<kLimiter, Limiter>(),
    Entry<kMultibandCompressor, MultibandCompressor>(),
    Entry<kEcho, Echo>(),
    Entry<kReverb, Reverb>(),
    Entry<kFlanger, Flanger>(),
    Entry<kChorus, Chorus>(),
    Entry<kDistortion, Distortion>(),
    Entry<kHarmonizer, Harmonizer>(),
    Entry<kTranspose, Transpose>(),
    Entry<kTimeStretch, TimeStretch>(),
    Entry<kEqualizer, Equalizer, CTransform<Equalizer, kEqualizer>, CEqualizerPage<kEqualizer>>(),
    Entry<CStereoEnhancerTransform::kDescription, StereoEnhancer, CStereoEnhancerTransform,
          CStereoEnhancerPage<CStereoEnhancerTransform::kDescription>>(),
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
