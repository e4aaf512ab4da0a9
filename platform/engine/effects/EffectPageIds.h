#pragma once
// Resource identifiers of the effects' property pages, shared by
// EffectPages.rc and the code. A page's controls are numbered by the
// parameter they edit: parameter i has its trackbar or check box at
// kPageParameter + 10 * i, the text showing its value at + 1 and its
// caption at + 2.

#define kPageParameter 2000
// The picture of a page that draws its effect's curve.
#define kPageCurve 2900
// A live meter of the effect's output, and the text of its reading.
#define kPageMeter 2901
#define kPageMeterValue 2902

// Dialogs, one per effect.
#define IDD_PHONO_FILTER_PAGE 200
#define IDD_CLICK_FILTER_PAGE 201
#define IDD_DECLIPPER_PAGE 202
#define IDD_NOISE_REDUCTION_PAGE 203
#define IDD_FREQUENCY_REBIRTH_PAGE 204
#define IDD_ADJUST_VOLUME_PAGE 210
#define IDD_VOLUME_CURVE_PAGE 211
#define IDD_FADES_PAGE 212
#define IDD_CHANNEL_MIXER_PAGE 213
#define IDD_DYNAMIC_PROCESSOR_PAGE 214
#define IDD_LIMITER_PAGE 215
#define IDD_MULTIBAND_COMPRESSOR_PAGE 216
#define IDD_ECHO_PAGE 217
#define IDD_REVERB_PAGE 218
#define IDD_FLANGER_PAGE 219
#define IDD_CHORUS_PAGE 220
#define IDD_DISTORTION_PAGE 221
#define IDD_HARMONIZER_PAGE 222
#define IDD_TRANSPOSE_PAGE 223
#define IDD_TIME_STRETCH_PAGE 224
#define IDD_EQUALIZER_PAGE 225
#define IDD_STEREO_ENHANCER_PAGE 226
