/*
 * Holds the error and warning texts of the scene graph; {0} and {1} are filled in by position, so
 * their order must match the arguments at the place of use.
 */
#pragma once
// Texts of the scene graph.
namespace Platform::SceneMessages {

// Used as the text of the exception that ThrowMissingObject raises.
inline constexpr const char* MissingObject =
    "The object has been destroyed but you are still trying to access it.";
inline constexpr const char* DestroyTransform =
    "Destroying the transform component is not permitted. Destroy the GameObject instead.";
inline constexpr const char* CircularParent = "Cannot make '{0}' a child of '{1}': it is inside its own subtree.";
inline constexpr const char* ParentWhileDestroying = "Cannot change the parent of '{0}' while it is being destroyed.";
inline constexpr const char* TemplateParent =
    "Cannot make '{0}' a child of '{1}': object templates and scene objects do not mix.";
// The range repeats the check in SetLayer; change both together.
inline constexpr const char* BadLayer = "A game object can only be in one layer. The layer needs to be in the range [0...31]";
inline constexpr const char* NotCloneable = "The component '{0}' of '{1}' cannot be copied; the clone goes without it.";

}  // namespace Platform::SceneMessages
