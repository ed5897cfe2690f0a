#pragma once

#include <array>

/** The twenty host parameter identifiers. They name the PARAM elements of every saved
    project and preset file, so they never change once released. */
namespace ParameterIds
{
inline constexpr const char* delayTime = "delay_time";
inline constexpr const char* delayMultiplier = "delay_multiplier";
inline constexpr const char* delayType = "delay_type";
inline constexpr const char* feedback = "feedback";
inline constexpr const char* feedbackBufferLock = "feedback_buffer_lock";
inline constexpr const char* feedbackLimiter = "feedback_limiter";
inline constexpr const char* pan = "pan";
inline constexpr const char* panLfoSpeed = "pan_lfo_speed";
inline constexpr const char* panLfoShape = "pan_lfo_shape";
inline constexpr const char* panLfoSync = "pan_lfo_sync";
inline constexpr const char* panLfoAmount = "pan_lfo_amount";
inline constexpr const char* cutoff = "cutoff";
inline constexpr const char* resonance = "resonance";
inline constexpr const char* filterType = "filter_type";
inline constexpr const char* filterLfoSpeed = "filter_lfo_speed";
inline constexpr const char* filterLfoShape = "filter_lfo_shape";
inline constexpr const char* filterLfoSync = "filter_lfo_sync";
inline constexpr const char* filterLfoAmount = "filter_lfo_amount";
inline constexpr const char* filterPosition = "filter_position";
inline constexpr const char* mixAmount = "mix_amount";

/** The LFO bindings build their four identifiers as prefix + "_speed", "_shape", ... */
inline constexpr const char* panLfoPrefix = "pan_lfo";
inline constexpr const char* filterLfoPrefix = "filter_lfo";

/** Every identifier, in the order the processor lists its parameters to the host. */
inline constexpr std::array<const char*, 20> inHostOrder {
    delayTime, delayMultiplier, delayType, feedback, feedbackBufferLock, feedbackLimiter, pan,
    panLfoSpeed, panLfoShape, panLfoSync, panLfoAmount,
    cutoff, resonance, filterType,
    filterLfoSpeed, filterLfoShape, filterLfoSync, filterLfoAmount,
    filterPosition, mixAmount
};
} // namespace ParameterIds
