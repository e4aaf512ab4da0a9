#pragma once
// The signal processing of one effect, in plain C++ (no Windows headers), so
// that it builds and is tested natively as well. EffectRunner drives it;
// TransformBase puts it behind the effect's COM interfaces.
//
// An effect processes interleaved float frames in place and may lag its
// input by a fixed number of frames (Latency); the runner trims that lag so
// that output frame i belongs to input frame i, and asks for the lagging
// frames and any tail (TailFrames: reverberation, echoes) at Flush. An
// effect whose output length differs from its input (time stretch) sets
// ChangesLength and implements ProcessResized/FlushResized instead.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace audiocore {

// One setting of an effect, as IEffectParameters and the property page see
// it: a value between minimum and maximum in the unit shown. A step of 1
// over a range of whole numbers makes a choice (a list or a check box).
struct ParameterInfo
{
    const char* name;
    float minimum;
    float maximum;
    float initial;
    const char* unit;   // "%" shows value x 100, "dB", "Hz", "" plain
    float step = 0.0f;  // 0: continuous
};

// A named set of parameter values an effect ships with.
struct FactoryPreset
{
    const char* name;
    std::vector<float> values;
};

class Effect
{
public:
    Effect(std::span<const ParameterInfo> parameters, std::span<const FactoryPreset> presets = {});
    virtual ~Effect() = default;
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // Settings. SetParameter refuses an index out of range and a value that
    // is not a number or lies outside the parameter's range.
    std::span<const ParameterInfo> Parameters() const { return m_info; }
    std::span<const FactoryPreset> Presets() const { return m_presets; }
    float Parameter(std::size_t index) const { return m_values.at(index); }
    bool SetParameter(std::size_t index, float value);
    bool SelectPreset(std::size_t index);
    const std::vector<float>& Values() const { return m_values; }

    // The saved state names its effect and the version of its layout, so
    // that another effect's state, or one of an unknown version, is refused.
    virtual const char* StateKey() const = 0;
    virtual std::uint16_t StateVersion() const { return 1; }

    // Settings beyond the parameters (a noise profile) for the saved state;
    // LoadExtra refuses bytes it does not understand and then changes nothing.
    virtual std::vector<std::uint8_t> SaveExtra() const { return {}; }
    virtual bool LoadExtra(std::span<const std::uint8_t> bytes) { return bytes.empty(); }

    // Prepares for a stream of this format and forgets all history; false
    // for a format the effect cannot work in (it then stays unprepared).
    virtual bool Configure(int rate, int channels) = 0;
    // Forgets all history (a new run), keeping the format and settings.
    virtual void Reset() = 0;

    // The frames of the recording the next run covers (IAudioTransform::SetRange).
    virtual void SetRange(std::int64_t start, std::int64_t end)
    {
        (void)start;
        (void)end;
    }

    virtual std::size_t Latency() const { return 0; }
    virtual std::size_t TailFrames() const { return 0; }

    // In place: frames x channels samples, interleaved.
    virtual void Process(float* samples, std::size_t frames) = 0;
    // The run's input has ended: the silence processed next only pushes out
    // the frames the effect still holds, and is no part of the recording.
    // Until Reset.
    virtual void EndInput() {}

    virtual bool ChangesLength() const { return false; }
    // Effects that change the length append their output for the input
    // given, and at the end everything still held.
    virtual void ProcessResized(const float* samples, std::size_t frames, std::vector<float>& out);
    virtual void FlushResized(std::vector<float>& out);

protected:
    // Called after any parameter changed (also by a preset or a loaded
    // state), so that the effect can recompute what depends on it.
    virtual void ParametersChanged() {}

private:
    std::span<const ParameterInfo> m_info;
    std::span<const FactoryPreset> m_presets;
    std::vector<float> m_values;
};

} // namespace audiocore
