/*
 * Holds the error texts for changing a particle system's duration; {0} takes the system's name and
 * {1} the rejected value.
 */
#pragma once
// Texts of the render state.
namespace Platform::RenderMessages {

inline constexpr const char* DurationWhilePlaying =
    "Setting the duration while the particle system '{0}' has not stopped is not supported; stop it with "
    "StopEmittingAndClear first.";
inline constexpr const char* BadDuration = "The duration of the particle system '{0}' must be positive, not {1}.";

}  // namespace Platform::RenderMessages
